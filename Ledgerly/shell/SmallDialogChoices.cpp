#include "Ledgerly/shell/SmallDialogChoices.h"

#include "Sundry/TextHelpers.h"
#include "platform/collections.h"

#include <algorithm>
#include <cctype>
#include <climits>

CcaRateChoice CcaRatesFor(double ccaClass) {
    // Classes compared exactly, as the class column holds them.
    static const struct {
        double ccaClass;
        std::vector<const char*> rates;
    } kClasses[] = {
        {1, {"4", "6", "10"}},
        {14.1, {"5", "7"}},
        {47, {"8", "30"}},
        {56, {"30", "55", "75", "100"}},
    };
    CcaRateChoice choice;
    for (const auto& entry : kClasses)
        if (entry.ccaClass == ccaClass) {
            for (const char* rate : entry.rates)
                choice.rates.push_back(rate);
            choice.defaultRate = entry.rates.front();
        }
    return choice;
}

int InitialCcaRateIndex(const std::vector<CString>& rates, const CString& previousRate) {
    if (rates.empty())
        return -1;
    if (!previousRate.IsEmpty())
        for (size_t i = 0; i < rates.size(); ++i)
            if (rates[i].Left(previousRate.GetLength()) == previousRate)
                return static_cast<int>(i);
    return 0;
}

int ParseDocumentControlNumber(const CString& text) {
    const char* p = text.GetString();
    while (std::isspace(static_cast<unsigned char>(*p)))
        ++p;
    bool negative = false;
    if (*p == '+' || *p == '-')
        negative = *p++ == '-';
    long long value = 0;
    for (; std::isdigit(static_cast<unsigned char>(*p)); ++p) {
        value = value * 10 + (*p - '0');
        // Past the limits the rest of the digits change nothing.
        if (value > static_cast<long long>(INT_MAX) + 1)
            value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative)
        return static_cast<int>(std::max(-value, static_cast<long long>(INT_MIN)));
    return static_cast<int>(std::min(value, static_cast<long long>(INT_MAX)));
}

std::vector<RelatedForm> ParseRelatedForms(const CString& list) {
    CStringArray items;
    sundry::GetArrayFromString(list, items, ";");
    std::vector<RelatedForm> forms;
    RelatedForm last;
    for (int i = 0; i < items.GetSize(); ++i) {
        const int bang = items[i].Find('!');
        if (bang >= 0)
            last = RelatedForm{items[i].Left(bang), items[i].Mid(bang + 1)};
        forms.push_back(last);
    }
    return forms;
}

int SelectionAfterDelete(int deleted, int count) {
    if (count <= 0)
        return -1;
    return deleted < count ? deleted : 0;
}

#include "engine/core/numfmt/date_names.h"

#include "engine/core/framework/locale.h"
#include "engine/core/framework/res_string.h"
#include "platform/cstring.h"

#include <charconv>
#include <cstring>
#include <string>
#include <vector>

namespace {
constexpr UINT kEraNamesString = 12127;
constexpr UINT kEraShortNamesString = 12128;
constexpr UINT kEraStartsString = 12129;
constexpr int kMaxEras = 25;

struct EraStart {
    int year, month, day;
};

struct EraTables {
    // The loaded texts are kept; each piece is a text of its own.
    std::string fullText, shortText;
    std::vector<const char*> fullNames, shortNames;
    std::vector<EraStart> starts;
};

DateNameTables& Tables() {
    static DateNameTables tables;
    return tables;
}

EraTables& Eras() {
    static EraTables eras;
    return eras;
}

// Splits a loaded text at ";" in place: each ";" becomes a terminator.
std::vector<const char*> SplitInPlace(std::string& text) {
    std::vector<const char*> pieces;
    if (text.empty())
        return pieces;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == ';') {
            if (i < text.size())
                text[i] = '\0';
            if (static_cast<int>(pieces.size()) < kMaxEras)
                pieces.push_back(text.data() + start);
            start = i + 1;
        }
    }
    return pieces;
}

int ReadNumber(const char*& p, const char* end) {
    int value = 0;
    auto [next, ec] = std::from_chars(p, end, value);
    if (ec != std::errc())
        return 0;
    p = next;
    return value;
}

// "year.month.day;year.month.day;..."; an empty piece ends the list.
std::vector<EraStart> ReadStarts(const CString& text) {
    std::vector<EraStart> starts;
    const char* p = text.GetString();
    const char* end = p + text.GetLength();
    while (p < end && static_cast<int>(starts.size()) < kMaxEras + 1) {
        if (*p == ';') {
            ++p;
            continue;
        }
        EraStart s{};
        s.year = ReadNumber(p, end);
        if (p < end && *p == '.')
            ++p;
        s.month = ReadNumber(p, end);
        if (p < end && *p == '.')
            ++p;
        s.day = ReadNumber(p, end);
        if (s.year == 0)
            break;
        starts.push_back(s);
        while (p < end && *p != ';')
            ++p;
    }
    return starts;
}

const char* PieceOrEmpty(const std::vector<const char*>& pieces, int index) {
    if (index < 0 || index >= static_cast<int>(pieces.size()))
        return "";
    return pieces[static_cast<std::size_t>(index)];
}

void CopyDesignator(char (&target)[32], const char* text) {
    const std::size_t length = strnlen(text, sizeof target - 1);
    std::memcpy(target, text, length);
    target[length] = '\0';
}
} // namespace

const DateNameTables& DateNames() {
    return Tables();
}

bool InitDateNames() {
    DateNameTables& t = Tables();
    Locale& locale = TheLocale();
    for (int m = 0; m < 12; ++m) {
        t.monthNames[m + 1] = locale.m_monthNames[m];
        t.monthAbbr[m + 1] = locale.m_monthAbbr[m];
    }
    for (int d = 0; d < 7; ++d) {
        t.dayNames[d + 1] = locale.m_dayNames[d];
        t.dayAbbr[d + 1] = locale.m_dayAbbr[d];
        t.dayNames2[d + 1] = locale.m_dayNames2[d];
        t.dayAbbr2[d + 1] = locale.m_dayAbbr2[d];
    }

    EraTables& eras = Eras();
    CString text;
    LoadEngineString(kEraNamesString, text);
    eras.fullText = text.str();
    eras.fullNames = SplitInPlace(eras.fullText);
    LoadEngineString(kEraShortNamesString, text);
    eras.shortText = text.str();
    eras.shortNames = SplitInPlace(eras.shortText);
    LoadEngineString(kEraStartsString, text);
    eras.starts = ReadStarts(text);

    CopyDesignator(t.designators[0], locale.m_am);
    CopyDesignator(t.designators[1], "AM");
    CopyDesignator(t.designators[2], "A");
    CopyDesignator(t.designators[3], locale.m_pm);
    CopyDesignator(t.designators[4], "PM");
    CopyDesignator(t.designators[5], "P");
    return true;
}

int FindEra(int year, int month, int day) {
    const std::vector<EraStart>& starts = Eras().starts;
    for (int i = static_cast<int>(starts.size()) - 1; i >= 0; --i) {
        const EraStart& s = starts[static_cast<std::size_t>(i)];
        if (s.year < year ||
            (s.year == year && (s.month < month || (s.month == month && s.day <= day))))
            return i;
    }
    return -1;
}

int EraYear(int year, int month, int day) {
    int era = FindEra(year, month, day);
    if (era < 0)
        return year % 100;
    return year - Eras().starts[static_cast<std::size_t>(era)].year + 1;
}

const char* EraName(int year, int month, int day) {
    return PieceOrEmpty(Eras().fullNames, FindEra(year, month, day));
}

const char* EraShortName(int year, int month, int day) {
    return PieceOrEmpty(Eras().shortNames, FindEra(year, month, day));
}

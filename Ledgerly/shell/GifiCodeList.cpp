#include "Ledgerly/shell/GifiCodeList.h"

#include "Sundry/Files.h"

#include <algorithm>
#include <cstdlib>
#include <initializer_list>

namespace {

struct GifiSectionSpec {
    const char* section;
    const char* title;
    std::initializer_list<const char*> before;
    std::initializer_list<const char*> after;
};

// The dash of the two "RETAIN" texts is Windows-1252's en dash (0x96); the
// missing blank in "3640:" is the program's own.
const GifiSectionSpec kGifiSections[] = {
    {"ASSETS", "Assets", {"1000: Cash and deposits"}, {"2599: Total assets"}},
    {"LIBILITIES", "Liabilities", {"2600: Bank overdraft"}, {"3499: Total liabilities"}},
    {"EQUITY",
     "Shareholder equity",
     {"3500: Common shares"},
     {"3600: Retained earnings/deficit", "3620: Total shareholder equity",
      "3640:Total liabilities and shareholder equity"}},
    {"RETAIN",
     "Retained earnings",
     {"3660: Retained earnings/deficit \x96 start", "3680: Net income/loss"},
     {"3849: Retained earnings/deficit \x96 end"}},
    {"REVENUE", "Revenue", {"8000: Trade sales of goods and services"}, {"8299: Total revenue"}},
    {"SALESCOST",
     "Cost of sales",
     {"8300: Opening inventory"},
     {"8518: Cost of sales", "8519: Gross profit/loss"}},
    {"OPERATINGEXP",
     "Operating expenses",
     {},
     {"9367: Total operating expenses", "9368: Total expenses", "9369: Net non-farming income"}},
    {"FARMINGREV", "Farming revenue", {"9370: Grains and oilseeds"}, {"9659: Total farm revenue"}},
    {"FARMINGEXP",
     "Farming expenses",
     {"9660: Corp expenses"},
     {"9898: Total farm expenses", "9899: Net farm income",
      "9970: Net income/loss before taxes and extraordinary items"}},
    {"OTHERCOMP", "Other comprehensive income", {}, {}},
    {"EXTRAORDINARY", "Extraordinary items and income taxes", {}, {}},
};

const char* const kTotalSalesLine = "8089: Total sales of goods and services";
constexpr int kTotalSalesAfter = 8053;

GifiCodeLine MakeLine(const CString& text) {
    return {text, GifiCodeOfText(text)};
}

CString Lower(CString text) {
    text.MakeLower();
    return text;
}

} // namespace

int GifiCodeOfText(const CString& text) {
    return std::atoi(text.Left(4).GetString());
}

std::vector<GifiCodeSection> LoadGifiCodeSections(const GifiSectionReader& read) {
    std::vector<GifiCodeSection> sections;
    for (const GifiSectionSpec& spec : kGifiSections) {
        GifiCodeSection section{spec.title, {}};
        for (const char* line : spec.before)
            section.lines.push_back(MakeLine(line));
        for (int key = 0;; ++key) {
            CString number;
            number.Format("%d", key);
            const CString value = read(spec.section, number);
            if (value.IsEmpty())
                break;
            section.lines.push_back(MakeLine(value));
            if (GifiCodeOfText(value) == kTotalSalesAfter)
                section.lines.push_back(MakeLine(kTotalSalesLine));
        }
        for (const char* line : spec.after)
            section.lines.push_back(MakeLine(line));
        sections.push_back(std::move(section));
    }
    return sections;
}

std::vector<GifiCodeSection> LoadGifiCodeSections() {
    return LoadGifiCodeSections(
        [](const CString& section, const CString& key) { return sundry::GetFileString(section, key); });
}

bool GifiLineMatches(const CString& text, const CString& keyword, bool fromStart) {
    if (keyword.IsEmpty() || text.GetLength() < 5 || text[4] != ':' || GifiCodeOfText(text) <= 0)
        return false;
    if (!fromStart)
        return Lower(text).Find(Lower(keyword).GetString()) >= 0;
    if (std::atoi(keyword.GetString()) > 0)
        return text.Left(keyword.GetLength()) == keyword;
    CString description = text.Mid(text.Find(':') + 1);
    description.Trim();
    return Lower(description).Left(keyword.GetLength()) == Lower(keyword);
}

std::vector<CString> SearchGifiCodes(const std::vector<GifiCodeSection>& sections,
                                     const CString& keyword, bool fromStart) {
    std::vector<CString> found;
    for (const GifiCodeSection& section : sections)
        for (const GifiCodeLine& line : section.lines)
            if (GifiLineMatches(line.text, keyword, fromStart))
                found.push_back(line.text);
    std::stable_sort(found.begin(), found.end(), [](const CString& a, const CString& b) {
        return a.CollateNoCase(b.GetString()) < 0;
    });
    return found;
}

CString GifiCodeOfResult(const CString& line) {
    return line.Left(4);
}

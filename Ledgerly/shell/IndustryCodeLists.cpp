#include "Ledgerly/shell/IndustryCodeLists.h"

#include "Ledgerly/forms/CsvParser.h"
#include "Sundry/Files.h"
#include "platform/folders.h"
#include "platform/paths.h"

#include <cstdlib>

namespace {

CString Lower(CString text) {
    text.MakeLower();
    return text;
}

// Whether the keyword (lower case) is in the field, or begins it.
bool FieldHolds(const CString& field, const CString& lowerKeyword, bool fromStart) {
    const int at = Lower(field).Find(lowerKeyword.GetString());
    return fromStart ? at == 0 : at >= 0;
}

CString DataFilePath(const char* name) {
    return JoinPath(JoinPath(GetInstallFolder(), "T2Data"), name);
}

const char* const kSicCatalogHeadings[kSicCatalogCount] = {"", "[Business", "[Farming",
                                                          "[Fishing"};

} // namespace

// ---- NAICS ----

std::vector<NaicsRow> ParseNaicsRows(std::string_view text) {
    // The first line is the file's title; blank lines give no row.
    std::vector<NaicsRow> rows;
    CsvParser csv;
    if (!csv.Open(CString(std::string(text)), ',', true))
        return rows;
    CsvParser::Row record;
    while (csv.ReadRow(record)) {
        if (record.empty() || (record.size() == 1 && record[0].IsEmpty()))
            continue;
        auto field = [&](size_t n) { return n < record.size() ? record[n] : CString(); };
        rows.push_back({field(0), field(1), field(2)});
    }
    return rows;
}

CString IndustryCodeFilePath() {
    return DataFilePath("IndustryCode.dat");
}

std::vector<NaicsRow> LoadNaicsRows(const CString& path) {
    return ParseNaicsRows(sundry::ReadTextFile(path).str());
}

std::vector<CString> NaicsListLines(const std::vector<NaicsRow>& rows, const CString& keyword,
                                    bool fromStart) {
    std::vector<CString> lines;
    if (keyword.IsEmpty()) {
        for (const NaicsRow& row : rows) {
            const int digits = row.code.GetLength();
            if (digits == 2)
                lines.push_back(row.title);
            else if (digits == 3)
                lines.push_back(" - " + row.title);
            else if (digits != 4 && digits != 5)
                lines.push_back("   " + row.code + ": " + row.title);
        }
        return lines;
    }
    const CString lowerKeyword = Lower(keyword);
    std::vector<CString> byOther;
    for (const NaicsRow& row : rows) {
        if (row.code.GetLength() != 6)
            continue;
        const CString line = "   " + row.code + ": " + row.title;
        if (FieldHolds(row.code, lowerKeyword, fromStart))
            byOther.push_back(line);
        else if (FieldHolds(row.title, lowerKeyword, fromStart))
            lines.push_back(line);
        else if (FieldHolds(row.description, lowerKeyword, fromStart))
            byOther.push_back(line);
    }
    return lines.empty() ? byOther : lines;
}

CString NaicsDescriptionOf(const std::vector<NaicsRow>& rows, const CString& line) {
    const CString code = IndustryCodeOfLine(line);
    if (code.IsEmpty())
        return CString();
    for (const NaicsRow& row : rows)
        if (row.code.CompareNoCase(code.GetString()) == 0) {
            CString description = row.description;
            description.Replace("\n", "\r\n");
            return description;
        }
    return CString();
}

// ---- SIC ----

std::vector<SicLine> ParseSicLines(std::string_view text) {
    std::vector<SicLine> lines;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        CString line(text.substr(start, end - start));
        start = end + 1;
        line.Trim();
        line.Remove('"');
        if (line.IsEmpty())
            continue;
        if (line[0] == '[') {
            CString heading = line;
            heading.Remove('[');
            heading.Remove(']');
            heading.Remove('\t');
            lines.push_back({SicLineKind::Heading, line, heading});
        } else if (const int tab = line.Find('\t'); tab >= 0) {
            const CString rest = line.Mid(tab + 1);
            const int nextTab = rest.Find('\t');
            const CString title = nextTab >= 0 ? rest.Left(nextTab) : rest;
            lines.push_back({SicLineKind::Code, line, line.Left(tab) + ": " + title});
        } else {
            lines.push_back({SicLineKind::SubHeading, line, line});
        }
    }
    return lines;
}

CString SicFilePath() {
    return DataFilePath("SIC.dat");
}

std::vector<SicLine> LoadSicLines(const CString& path) {
    return ParseSicLines(sundry::ReadTextFile(path).str());
}

std::vector<CString> SicListLines(const std::vector<SicLine>& lines, int catalog,
                                  const CString& keyword, bool fromStart) {
    std::vector<CString> shown;
    const bool all = catalog <= 0 || catalog >= kSicCatalogCount;
    const CString lowerKeyword = Lower(keyword);
    bool inCatalog = all;
    for (const SicLine& line : lines) {
        if (!all) {
            if (!inCatalog) {
                inCatalog = line.line.Find(kSicCatalogHeadings[catalog]) >= 0;
            } else if (line.line[0] == '[') {
                break;
            }
            if (!inCatalog)
                continue;
        }
        if (!keyword.IsEmpty()) {
            if (line.kind == SicLineKind::Code && FieldHolds(line.text, lowerKeyword, fromStart))
                shown.push_back("  " + line.text);
            continue;
        }
        switch (line.kind) {
        case SicLineKind::Heading: shown.push_back(line.text); break;
        case SicLineKind::SubHeading: shown.push_back("- " + line.text); break;
        case SicLineKind::Code: shown.push_back("  " + line.text); break;
        }
    }
    return shown;
}

// ---- the choice ----

CString IndustryCodeOfLine(const CString& line) {
    const int colon = line.Find(':');
    CString code = colon >= 0 ? line.Left(colon) : line;
    code.Trim();
    return std::atoi(code.GetString()) > 0 ? code : CString();
}

int FirstLineHolding(const std::vector<CString>& lines, const CString& code) {
    if (code.IsEmpty())
        return -1;
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].Find(code.GetString()) >= 0)
            return static_cast<int>(i);
    return -1;
}

CString NaicsNoteText() {
    return "North American Industry Classification System(NAICS) Code Update\n\nHarbinlow have "
           "been updated this year with the NAICS codes. You will need to select from these "
           "codes when you complete T2 returns. The code selected needs to identify the "
           "corporation's main revenue-generating business activity.\n\nBecause some codes are "
           "new or revised, it is important that you go through the drop-down list carefully "
           "to select the code that most accurately describes the business\x92 main "
           "revenue-generating activity. In subsequent years, you simply validate that the code "
           "selected is correct. \n\nFailure to select a NAICS code could result in errors in "
           "filing the return electronically and in completing or printing the bar-coded "
           "return. It can also result in returns being reviewed unnecessarily.\n\nIn addition, "
           "selecting the right NAICS code from the easy-to-use drop-down list is important for "
           "many reasons:\n\x95\tIt reduces the need for government follow-up with the business "
           "or taxpreparers to findaccurate descriptions of the main revenue-generating business "
           "activity.\n\x95\tSelecting the right code this year will mean quicker validation of "
           "the description in subsequent years ifthere is no change to the main "
           "revenue-generating business activity.\n\x95\tCorrect codes provide better quality "
           "data for statistical, economic and fiscal policy analysis by all levels of "
           "Government.";
}

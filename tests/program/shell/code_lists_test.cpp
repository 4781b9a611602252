// The code lists behind the GIFI code and industry code dialogs, headless:
// the GIFI sections with the program's fixed lines and the keyword search;
// the NAICS rows, their list lines and descriptions; the SIC catalogs; the
// code a chosen line gives; and the pick-list name predicates. Fixture files
// in code_lists/.
#include "Ledgerly/forms/PickLists.h"
#include "Ledgerly/shell/GifiCodeList.h"
#include "Ledgerly/shell/IndustryCodeLists.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace {

std::string CodeListFixtureText(const char* name) {
    std::ifstream in(std::string(CODE_LISTS_FIXTURES) + "/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The values of the fixture Vexa.dat, read as the profile reader reads it.
std::map<std::string, std::string> CodeListFixtureProfile() {
    std::map<std::string, std::string> values;
    std::istringstream in(CodeListFixtureText("Vexa.dat"));
    std::string line, section;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty() && line[0] == '[')
            section = line.substr(1, line.size() - 2);
        else if (const size_t eq = line.find('='); eq != std::string::npos)
            values[section + "/" + line.substr(0, eq)] = line.substr(eq + 1);
    }
    return values;
}

std::vector<GifiCodeSection> GifiFixtureSections() {
    const auto values = CodeListFixtureProfile();
    return LoadGifiCodeSections([&](const CString& section, const CString& key) {
        const auto found = values.find(std::string(section.GetString()) + "/" + key.GetString());
        return found == values.end() ? CString() : CString(found->second);
    });
}

std::vector<CString> GifiSectionTexts(const GifiCodeSection& section) {
    std::vector<CString> texts;
    for (const GifiCodeLine& line : section.lines)
        texts.push_back(line.text);
    return texts;
}

} // namespace

TEST(GifiCodeListTest, SectionsHoldTheFixedLinesAroundTheFileLinesAnd8089After8053) {
    const std::vector<GifiCodeSection> sections = GifiFixtureSections();
    const std::vector<CString> titles = {"Assets",
                                         "Liabilities",
                                         "Shareholder equity",
                                         "Retained earnings",
                                         "Revenue",
                                         "Cost of sales",
                                         "Operating expenses",
                                         "Farming revenue",
                                         "Farming expenses",
                                         "Other comprehensive income",
                                         "Extraordinary items and income taxes"};
    ASSERT_EQ(sections.size(), titles.size());
    for (size_t i = 0; i < titles.size(); ++i)
        EXPECT_EQ(sections[i].title, titles[i]);
    // The reading stops at the first empty value: 1120 stays out.
    EXPECT_EQ(GifiSectionTexts(sections[0]),
              (std::vector<CString>{"1000: Cash and deposits", "1001: Cash",
                                    "1002: Deposits in Canadian banks and institutions \x96 "
                                    "Canadian currency",
                                    "1007: Petty cash", "1060: Accounts receivable",
                                    "1066: Taxes receivable", "2599: Total assets"}));
    EXPECT_EQ(GifiSectionTexts(sections[4]),
              (std::vector<CString>{"8000: Trade sales of goods and services",
                                    "8050: Sales of goods and services",
                                    "8053: Sales of goods and services to related parties",
                                    "8089: Total sales of goods and services",
                                    "8090: Investment revenue", "8299: Total revenue"}));
    // Sections missing from the file keep their fixed lines, verbatim.
    EXPECT_EQ(GifiSectionTexts(sections[2]),
              (std::vector<CString>{"3500: Common shares", "3600: Retained earnings/deficit",
                                    "3620: Total shareholder equity",
                                    "3640:Total liabilities and shareholder equity"}));
    EXPECT_EQ(GifiSectionTexts(sections[3]),
              (std::vector<CString>{"3660: Retained earnings/deficit \x96 start",
                                    "3680: Net income/loss",
                                    "3849: Retained earnings/deficit \x96 end"}));
    EXPECT_EQ(GifiSectionTexts(sections[6]).front(), "8520: Advertising and promotion");
    EXPECT_EQ(GifiSectionTexts(sections[6]).back(), "9369: Net non-farming income");
    EXPECT_EQ(GifiSectionTexts(sections[8]).back(),
              "9970: Net income/loss before taxes and extraordinary items");
    EXPECT_TRUE(sections[9].lines.empty());
    EXPECT_TRUE(sections[10].lines.empty());
    // Every line carries the code its first four characters form.
    EXPECT_EQ(sections[0].lines.front().code, 1000);
    EXPECT_EQ(sections[2].lines.back().code, 3640);
}

TEST(GifiCodeListTest, TheKeywordSearchTable) {
    const std::vector<GifiCodeSection> sections = GifiFixtureSections();
    const CString deposits = "1002: Deposits in Canadian banks and institutions \x96 Canadian currency";
    const struct {
        const char* keyword;
        bool fromStart;
        std::vector<CString> found;
    } cases[] = {
        // Anywhere, ignoring case; sorted.
        {"cash", false, {"1000: Cash and deposits", "1001: Cash", "1007: Petty cash"}},
        // The description's start, ignoring case.
        {"cash", true, {"1000: Cash and deposits", "1001: Cash"}},
        {"CASH", true, {"1000: Cash and deposits", "1001: Cash"}},
        // A number: the line's start.
        {"10", true,
         {"1000: Cash and deposits", "1001: Cash", deposits, "1007: Petty cash",
          "1060: Accounts receivable", "1066: Taxes receivable"}},
        {"60", true, {}},
        {"RECEIVABLE", false, {"1060: Accounts receivable", "1066: Taxes receivable"}},
        {"total liabilities",
         true,
         {"3499: Total liabilities", "3640:Total liabilities and shareholder equity"}},
        {"8089", false, {"8089: Total sales of goods and services"}},
        {"nothing like it", false, {}},
        {"", false, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SearchGifiCodes(sections, c.keyword, c.fromStart), c.found)
            << c.keyword << " " << c.fromStart;
}

TEST(GifiCodeListTest, OnlyCodeLinesTakePartAndResultsGiveTheirFirstFourCharacters) {
    EXPECT_TRUE(GifiLineMatches("1000: Cash", "cash", false));
    EXPECT_FALSE(GifiLineMatches("Cash", "cash", false));         // too short
    EXPECT_FALSE(GifiLineMatches("10000 Cash", "cash", false));   // no ":" fifth
    EXPECT_FALSE(GifiLineMatches("0000: Cash", "cash", false));   // code 0
    EXPECT_TRUE(GifiLineMatches("3640:Total", "total", true));
    EXPECT_EQ(GifiCodeOfResult("8089: Total sales of goods and services"), "8089");
}

TEST(IndustryCodeListsTest, NaicsRowsAreReadLikeCsvWithQuotedLineBreaks) {
    const std::vector<NaicsRow> rows = ParseNaicsRows(CodeListFixtureText("IndustryCode.dat"));
    ASSERT_EQ(rows.size(), 11u);
    EXPECT_EQ(rows[0].code, "11");
    EXPECT_EQ(rows[0].title, "Agriculture, forestry, fishing and hunting");
    EXPECT_EQ(rows[0].description,
              "This sector comprises farms.\n\nIt also covers \"hunting\" establishments.");
    EXPECT_EQ(rows[10].description, "Caf\xe9s and dining rooms.");
    const struct {
        const char* text;
        std::vector<std::vector<CString>> rows;
    } cases[] = {
        {"", {}},
        {"Code,Title,Description", {}},
        {"Code\n\n\n1,a,b\n", {{"1", "a", "b"}}},
        {"T\n1,\"open quote,\nto the end", {{"1", "open quote,\nto the end", ""}}},
        {"T\r\n2,\"a\"\"b\",\r\n", {{"2", "a\"b", ""}}},
        {"T\n3,a\"b,c", {{"3", "a\"b", "c"}}},
        {"T\n4", {{"4", "", ""}}},
    };
    for (const auto& c : cases) {
        const std::vector<NaicsRow> parsed = ParseNaicsRows(c.text);
        ASSERT_EQ(parsed.size(), c.rows.size()) << c.text;
        for (size_t i = 0; i < parsed.size(); ++i) {
            EXPECT_EQ(parsed[i].code, c.rows[i][0]) << c.text;
            EXPECT_EQ(parsed[i].title, c.rows[i][1]) << c.text;
            EXPECT_EQ(parsed[i].description, c.rows[i][2]) << c.text;
        }
    }
}

TEST(IndustryCodeListsTest, NaicsListLinesWithoutAndWithAKeyword) {
    const std::vector<NaicsRow> rows = ParseNaicsRows(CodeListFixtureText("IndustryCode.dat"));
    EXPECT_EQ(NaicsListLines(rows, "", false),
              (std::vector<CString>{"Agriculture, forestry, fishing and hunting",
                                    " - Crop production", "   111110: Soybean farming",
                                    "   111120: Oilseed (except soybean) farming",
                                    "   112110: Beef cattle ranching and farming",
                                    "   114113: Salt water fishing", " - Food manufacturing",
                                    "   311111: Dog and cat food manufacturing",
                                    "   722511: Full-service restaurants"}));
    const struct {
        const char* keyword;
        bool fromStart;
        std::vector<CString> lines;
    } cases[] = {
        // Title matches win over the rows that mention farms elsewhere.
        {"farm",
         false,
         {"   111110: Soybean farming", "   111120: Oilseed (except soybean) farming",
          "   112110: Beef cattle ranching and farming"}},
        {"FARM", false,
         {"   111110: Soybean farming", "   111120: Oilseed (except soybean) farming",
          "   112110: Beef cattle ranching and farming"}},
        // Only descriptions hold it: those rows, in file order.
        {"pets", false, {"   311111: Dog and cat food manufacturing"}},
        // From the start: "farm" begins no 6-digit title; the descriptions
        // do not begin with it either.
        {"farm", true, {}},
        {"beef", true, {"   112110: Beef cattle ranching and farming"}},
        // Found through the code: the second list.
        {"1111", false,
         {"   111110: Soybean farming", "   111120: Oilseed (except soybean) farming",
          "   311111: Dog and cat food manufacturing"}},
        {"111", true,
         {"   111110: Soybean farming", "   111120: Oilseed (except soybean) farming"}},
        {"caf\xe9", false, {"   722511: Full-service restaurants"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NaicsListLines(rows, c.keyword, c.fromStart), c.lines)
            << c.keyword << " " << c.fromStart;
}

TEST(IndustryCodeListsTest, TheDescriptionOfTheSelectedLineHasCrLfLineBreaks) {
    const std::vector<NaicsRow> rows = ParseNaicsRows(CodeListFixtureText("IndustryCode.dat"));
    EXPECT_EQ(NaicsDescriptionOf(rows, "   111110: Soybean farming"),
              "Establishments growing soybeans.\r\nThey may also dry them.");
    EXPECT_EQ(NaicsDescriptionOf(rows, "Agriculture, forestry, fishing and hunting"), "");
    EXPECT_EQ(NaicsDescriptionOf(rows, " - Crop production"), "");
    EXPECT_EQ(NaicsDescriptionOf(rows, "   999999: Not there"), "");
    EXPECT_EQ(NaicsDescriptionOf(rows, ""), "");
}

TEST(IndustryCodeListsTest, SicCatalogsHeadingsSubHeadingsAndCodes) {
    const std::vector<SicLine> lines = ParseSicLines(CodeListFixtureText("SIC.dat"));
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[2].kind, SicLineKind::Code);
    EXPECT_EQ(lines[2].text, "0111: Wheat services"); // quotes gone, third field dropped
    EXPECT_EQ(lines[4].kind, SicLineKind::SubHeading);
    EXPECT_EQ(lines[4].text, "Mining");
    const std::vector<CString> business = {"Business or Professions", "- Agriculture services",
                                           "  0111: Wheat services", "  0112: Rice services",
                                           "- Mining", "  1011: Iron ores"};
    const std::vector<CString> farming = {"Farming", "- Field crops", "  0111: Wheat",
                                          "  0112: Rice"};
    const std::vector<CString> fishing = {"Fishing", "  0310: Commercial fishing"};
    std::vector<CString> all = business;
    all.insert(all.end(), farming.begin(), farming.end());
    all.insert(all.end(), fishing.begin(), fishing.end());
    EXPECT_EQ(SicListLines(lines, 0, "", false), all);
    EXPECT_EQ(SicListLines(lines, 1, "", false), business);
    EXPECT_EQ(SicListLines(lines, 2, "", false), farming);
    EXPECT_EQ(SicListLines(lines, 3, "", false), fishing);
    // A keyword lists code lines only.
    EXPECT_EQ(SicListLines(lines, 0, "WHEAT", false),
              (std::vector<CString>{"  0111: Wheat services", "  0111: Wheat"}));
    EXPECT_EQ(SicListLines(lines, 2, "0112", true), (std::vector<CString>{"  0112: Rice"}));
    EXPECT_EQ(SicListLines(lines, 0, "services", true), std::vector<CString>{});
    // A file without the catalog's heading lists nothing for it.
    EXPECT_TRUE(SicListLines(ParseSicLines("[Farming]\n0111\tWheat\n"), 3, "", false).empty());
}

TEST(IndustryCodeListsTest, TheChosenLineGivesItsCodeOrNothing) {
    const struct {
        const char* line;
        const char* code;
    } cases[] = {
        {"   111110: Soybean farming", "111110"},
        {"  0111: Wheat", "0111"},
        {"Agriculture, forestry, fishing and hunting", ""},
        {" - Crop production", ""},
        {"- Mining", ""},
        {"Business or Professions", ""},
        {"0000: zero", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IndustryCodeOfLine(c.line), c.code) << c.line;
    const std::vector<CString> lines = {"Agriculture", " - Crop production",
                                        "   111110: Soybean farming", "   111120: Oilseed"};
    EXPECT_EQ(FirstLineHolding(lines, "111120"), 3);
    EXPECT_EQ(FirstLineHolding(lines, "1111"), 2);
    EXPECT_EQ(FirstLineHolding(lines, "999"), -1);
    EXPECT_EQ(FirstLineHolding(lines, ""), -1);
    EXPECT_TRUE(LoadNaicsRows("/nonexistent/IndustryCode.dat").empty());
    EXPECT_TRUE(LoadSicLines("/nonexistent/SIC.dat").empty());
}

TEST(IndustryCodeListsTest, TheNoteTextKeepsItsWindows1252Characters) {
    const CString note = NaicsNoteText();
    EXPECT_EQ(note.Left(66), "North American Industry Classification System(NAICS) Code Update\n\n");
    EXPECT_GE(note.Find("business\x92 main"), 0);
    EXPECT_GE(note.Find("\n\x95\tIt reduces"), 0);
    EXPECT_GE(note.Find("taxpreparers to findaccurate"), 0);
    EXPECT_EQ(note.Right(11), "Government.");
}

TEST(PickListNamesTest, ThePredicatesCompareWithCase) {
    const struct {
        const char* name;
        BOOL file;
        BOOL gifi;
    } cases[] = {
        {"ForeignAffiliate", TRUE, FALSE}, {"PaymentCode", TRUE, FALSE},
        {"BookFormat", TRUE, FALSE},       {"BookClassification", TRUE, FALSE},
        {"CCA", TRUE, FALSE},              {"COUNTRYCODE1", TRUE, FALSE},
        {"AssetsDes", FALSE, TRUE},        {"LibilitiesDes", FALSE, TRUE},
        {"EquityDes", FALSE, TRUE},        {"RetainDes", FALSE, TRUE},
        {"RevenueDes", FALSE, TRUE},       {"SalesCostDes", FALSE, TRUE},
        {"OperatingExpDes", FALSE, TRUE},  {"FarmingRev", FALSE, TRUE},
        {"FarmingExp", FALSE, TRUE},       {"cca", FALSE, FALSE},
        {"countrycode1", FALSE, FALSE},    {"assetsdes", FALSE, FALSE},
        {"FARMINGEXP", FALSE, FALSE},      {"IndustryCode", FALSE, FALSE},
        {"SIC", FALSE, FALSE},             {"ERICodes", FALSE, FALSE},
        {"", FALSE, FALSE},                {"LiabilitiesDes", FALSE, FALSE},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsFileListName(c.name), c.file) << c.name;
        EXPECT_EQ(IsGifiDescriptionListName(c.name), c.gifi) << c.name;
    }
    // The editor's list table reads its names through them.
    EXPECT_EQ(FindPickListSource("CCA").source, PickListSource::Cca);
    EXPECT_EQ(FindPickListSource("PaymentCode").source, PickListSource::Vexa1Dat);
    EXPECT_EQ(FindPickListSource("PaymentCode").name, "PaymentCode");
    EXPECT_EQ(FindPickListSource("FarmingRev").source, PickListSource::GifiDescriptions);
    EXPECT_EQ(FindPickListSource("FarmingRev").name, "FarmingRev");
    EXPECT_EQ(FindPickListSource("paymentcode").source, PickListSource::None);
}

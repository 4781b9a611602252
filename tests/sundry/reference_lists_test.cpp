#include "Sundry/Sundry.h"
#include "Sundry/internal/CountryCode.h"
#include "Sundry/internal/NoCase.h"
#include "combo_fill_checks.h"
#include "fake_combo_box.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

using namespace sundry;
using sundry_test::FakeComboBox;

namespace {

std::vector<std::string> ListItems(const char* listName) {
    FakeComboBox box(false);
    FillComboBox(listName, &box);
    std::vector<std::string> items;
    for (int i = 0; i < box.GetCount(); ++i)
        items.push_back(box.Text(i));
    return items;
}

bool Holds(const std::vector<std::string>& items, const std::string& item) {
    return std::find(items.begin(), items.end(), item) != items.end();
}

const sundry_test::ComboBoxMaker kFakeBoxes = [](bool sorted) {
    return std::make_unique<FakeComboBox>(sorted);
};

} // namespace

TEST(SundryProvinceTest, FromCode) {
    const std::map<std::string, int> cases = {
        {"NL", 4}, {"nl", 4}, {"yt", 12}, {"Qc", 10}, {"AB", 0},
        {"XX", 0}, {"", 0},   {" AB", 0}, {"ON ", 0},
    };
    for (const auto& [code, value] : cases)
        EXPECT_EQ(GetProvinceFromAbbr(code.c_str()), value) << '"' << code << '"';
}

TEST(SundryProvinceTest, CodeFromName) {
    const std::map<std::string, std::string> cases = {
        {"prince edward island", "PE"},
        {"ONTARIO", "ON"},
        {"Yukon Territory", "YT"},
        {"yukon", ""},
        {"Yukon", ""},
        {"Other", "EX"},
        {"OTHER", "EX"},
        {" Ontario", ""},
        {"", ""},
        {"AB", ""},
    };
    for (const auto& [name, code] : cases)
        EXPECT_EQ(GetProvinceAbbr(CString(name.c_str())).str(), code) << name;
}

TEST(SundryProvinceTest, NamesAndCodesOfValues) {
    for (int v = 0; v < 13; ++v) {
        const auto province = static_cast<CA_PROVINCE>(v);
        EXPECT_EQ(GetProvinceFromAbbr(GetProvinceAbbr(province)), province);
        EXPECT_EQ(GetProvinceAbbr(GetProvinceName(province)), GetProvinceAbbr(province));
    }
    EXPECT_EQ(GetProvinceName(QUEBEC), "Quebec");
    EXPECT_EQ(GetProvinceName(YUKON_TERRITORY), "Yukon Territory");
    for (int v : {-1, 13, 1000}) {
        EXPECT_EQ(GetProvinceName(static_cast<CA_PROVINCE>(v)), "");
        EXPECT_EQ(GetProvinceAbbr(static_cast<CA_PROVINCE>(v)), "");
    }
}

TEST(SundryPersonalListsTest, TextsAndRanges) {
    EXPECT_EQ(GetRelationShip(RELATIONSHIP(0)), "Son");
    EXPECT_EQ(GetRelationShip(RELATIONSHIP(7)), "GrandDaughter");
    EXPECT_EQ(GetRelationShip(RELATIONSHIP(14)), "Other");
    EXPECT_EQ(GetHealthStatus(HEALTH_STATUS(2)), "Disabled");
    EXPECT_EQ(GetMarriedStatus(MARRIED_STATUS(1)), "Living common law");
    EXPECT_EQ(GetMarriedStatus(MARRIED_STATUS(5)), "Single");
    for (int v : {-1, 15})
        EXPECT_EQ(GetRelationShip(RELATIONSHIP(v)), "") << v;
    for (int v : {-1, 3})
        EXPECT_EQ(GetHealthStatus(HEALTH_STATUS(v)), "") << v;
    for (int v : {-1, 6})
        EXPECT_EQ(GetMarriedStatus(MARRIED_STATUS(v)), "") << v;
}

TEST(SundryNamedListsTest, JurisdictionsWordForWord) {
    const auto tax = ListItems("TAXJURISDICTION");
    EXPECT_EQ(tax[3], "MJ: Multiple Jurisdiction");
    EXPECT_EQ(tax[7], "NO: Nova Scotia Offshore");
    EXPECT_EQ(tax.back(), "YT: Yukon");
    const auto canUs = ListItems("CANUSPROVINCES");
    EXPECT_EQ(canUs[5], "NU: Nunavut"); // before Nova Scotia, as the forms list them
    EXPECT_EQ(canUs[12], "YT: Yukon");
    const auto us = ListItems("USPROVINCES");
    EXPECT_TRUE(std::equal(us.begin(), us.end(), canUs.begin() + 13));
    EXPECT_EQ(us[29], "MP: North Mariana Island");
    EXPECT_EQ(ListItems("PROVINCES").back(), "Yukon Territory");
}

TEST(SundryNamedListsTest, CountriesWordForWord) {
    const auto countries = ListItems("COUNTRIES");
    const auto codes = ListItems("COUNTRYCODE");
    const std::vector<std::string> present = {
        // accented letters in Windows-1252
        "BL: Saint Barth\xE9lemy",
        "RE: R\xE9union",
        "ALA: \xC5land Islands",
        "CUW: Cura\xE7"
        "ao",
        "REU: R\xE9union",
        "BLM: Saint Barth\xE9lemy",
        "CIV: C\xF4te d'Ivoire (Ivory Coast)",
        // trailing blanks and odd spellings stay
        "FK: Falkland Islands ",
        "KR: Korea, Republic of ",
        "NL: Netherlands ",
        "NC: New Calendonia",
        "FO: Fareo Islands",
        "TF: French Southern and AntarcticTerritories",
        "AX: Aland Islands",
        "EE: Republic Of Estonia",
        "XK: Kosovo",
        "X5: Stateless",
        "XX: Other Country",
        "AZO: Azores",
        "CMP: Campione",
        "CNP: Canary Islands",
        "MDR: Madeira",
        "0X5: Stateless",
        "0XX: Other Country",
        "BHS: Bahamas (the)",
        "USA: United States of America (the)",
        "COD: Congo (the Democratic Republic of the) (formerly Zaire)",
        "PSE: West Bank and Gaza Strip",
        "MDA: Moldova (the\xA0Republic of)",
        "GBR: Northern Ireland and the United\xA0Kingdom of Great Britain",
        "GBR: United Kingdom of Great\xA0"
        "Britain and Northern\xA0Ireland (the)",
        "NER: Niger\xA0(the)",
    };
    for (const auto& item : present)
        EXPECT_TRUE(Holds(countries, item) || Holds(codes, item)) << item;

    EXPECT_EQ(countries.front(), "CA: Canada");
    EXPECT_EQ(countries[1], "US: United States");
    EXPECT_EQ(codes[1], "USA: United States of America (the)");
    // Cabo Verde stands after the Canary Islands, the West Bank before Western Sahara.
    const auto at = [&](const std::string& item) {
        return std::find(codes.begin(), codes.end(), item) - codes.begin();
    };
    EXPECT_EQ(at("CPV: Cabo Verde"), at("CNP: Canary Islands") + 1);
    EXPECT_EQ(at("ESH: Western Sahara"), at("PSE: West Bank and Gaza Strip") + 1);
}

TEST(SundryNamedListsTest, CountryItemShapes) {
    const struct {
        const char* list;
        size_t codeLength;
        size_t items;
        size_t uniqueCodes;
    } lists[] = {{"COUNTRIES", 2, 248, 248}, {"COUNTRYCODE", 3, 256, 255}};
    for (const auto& l : lists) {
        const auto items = ListItems(l.list);
        ASSERT_EQ(items.size(), l.items) << l.list;
        std::set<std::string> codes;
        int noBreakSpaces = 0, namesWithThem = 0;
        for (const auto& item : items) {
            EXPECT_EQ(item.substr(l.codeLength, 2), ": ") << item;
            EXPECT_GT(item.size(), l.codeLength + 2) << item;
            codes.insert(item.substr(0, l.codeLength));
            const auto n = std::count(item.begin(), item.end(), '\xA0');
            noBreakSpaces += int(n);
            namesWithThem += n > 0;
        }
        EXPECT_EQ(codes.size(), l.uniqueCodes) << l.list;
        if (l.codeLength == 3) {
            EXPECT_EQ(noBreakSpaces, 28);
            EXPECT_EQ(namesWithThem, 27);
        } else {
            EXPECT_EQ(noBreakSpaces, 0);
        }
    }
}

TEST(SundryCountryCodeTest, TableRows) {
    const auto& table = internal::CountryCodeTable();
    ASSERT_EQ(table.size(), 258u);
    const auto codes = ListItems("COUNTRYCODE");
    std::vector<std::string> expected; // the list lower-cased, then the three changes
    for (const auto& item : codes)
        expected.push_back(internal::LowerCopy(item.substr(5).c_str()).str());
    std::vector<std::string> names;
    for (const auto& row : table)
        names.push_back(row.name.str());
    // The first rows are Canada's and the United States' own; the added ones come later.
    const auto pos = [&](const std::string& name) {
        return std::find(names.begin() + 2, names.end(), name) - names.begin();
    };
    const auto canada = pos("canada");
    EXPECT_EQ(canada, pos("cameroon") + 1);
    EXPECT_EQ(pos("campione"), canada + 1);
    EXPECT_EQ(table[canada].code, "CAN");
    const auto usa = pos("united states of america (the)");
    EXPECT_EQ(table[usa].code, "USA");
    EXPECT_EQ(table[usa - 1].code, "GBR");
    EXPECT_EQ(table[usa + 1].code, "UMI");
    EXPECT_TRUE(Holds(names, "bahamas(the)"));
    EXPECT_TRUE(Holds(names, "\xE5land islands")); // lowered as the input is
    names.erase(names.begin() + usa);
    names.erase(names.begin() + canada);
    std::replace(names.begin(), names.end(), std::string("bahamas(the)"),
                 std::string("bahamas (the)"));
    EXPECT_EQ(names, expected);
}

TEST(SundryCountryCodeTest, FirstRowHoldingTheTextWins) {
    const std::map<std::string, std::string> cases = {
        {"congo", "COG"},
        {"guinea", "GNQ"},
        {"sudan", "SSD"},
        {"niger", "NER"},
        {"nigeria", "NGA"},
        {"united states", "USA"},
        {"", "CAN"},
        {"CANADA", "CAN"},
        {"Bahamas (the)", ""},
        {"bahamas(the)", "BHS"},
        {"\xC5LAND", "ALA"},
        {"korea", "PRK"},
        {"great britain", "GBR"},
        {"france", "FRA"},
        {"atlantis", ""},
        {"CURA\xC7"
         "AO",
         "CUW"},
        {"stateless", "0X5"},
        {"moldova (the republic", ""},
        {"moldova (the\xA0republic", "MDA"},
    };
    for (const auto& [name, code] : cases)
        EXPECT_EQ(GetCountryCode(name.c_str()).str(), code) << name;
}

TEST(SundryComboFillTest, ProvinceBoxes) {
    sundry_test::CheckProvinceBoxes(kFakeBoxes);
}
TEST(SundryComboFillTest, PersonalLists) {
    sundry_test::CheckPersonalLists(kFakeBoxes);
}
TEST(SundryComboFillTest, NamedLists) {
    sundry_test::CheckNamedLists(kFakeBoxes);
}
TEST(SundryComboFillTest, BoxesFromFiles) {
    sundry_test::CheckBoxesFromFiles(kFakeBoxes);
}

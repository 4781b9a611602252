#include "combo_fill_checks.h"

#include "Sundry/Sundry.h"
#include "frame_sandbox.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace sundry;

namespace sundry_test {
namespace {

constexpr DWORD_PTR kOldData = 77;

// A box that already holds one item, so the checks see whether a filler
// empties it and whether data lands on the index the add returned.
std::unique_ptr<TestComboBox> Prefilled(const ComboBoxMaker& make, bool sorted) {
    auto box = make(sorted);
    box->SetItemData(box->AddString("Mmm already here"), kOldData);
    return box;
}

const char* Form(bool sorted) {
    return sorted ? "sorted box" : "unsorted box";
}

} // namespace

void CheckProvinceBoxes(const ComboBoxMaker& make) {
    for (bool sorted : {false, true}) {
        SCOPED_TRACE(Form(sorted));
        auto box = Prefilled(make, sorted);
        FillProvinceComboBox(box.get(), 0);
        ASSERT_EQ(box->GetCount(), 15);
        for (int i = 0; i < 15; ++i) {
            const std::string code = box->Text(i);
            const DWORD_PTR expected =
                code == "US" || code == "ZZ" ? 13 : GetProvinceFromAbbr(code.c_str());
            EXPECT_EQ(box->GetItemData(i), expected) << code;
            if (expected < 13) {
                EXPECT_EQ(GetProvinceAbbr(static_cast<CA_PROVINCE>(expected)).str(), code);
            }
        }
        const int found = SearchComboBoxData(box.get(), 13);
        ASSERT_GE(found, 0);
        EXPECT_EQ(box->Text(found), "US"); // the first of "US" and "ZZ" in either order
        EXPECT_EQ(found, sorted ? 12 : 13);
        EXPECT_EQ(SearchComboBoxData(box.get(), kOldData), -1);
        if (!sorted) {
            EXPECT_EQ(box->Text(0), "AB");
        }

        FillProvinceComboBox(box.get(), 1);
        ASSERT_EQ(box->GetCount(), 13);
        for (int i = 0; i < 13; ++i)
            EXPECT_EQ(GetProvinceName(static_cast<CA_PROVINCE>(box->GetItemData(i))).str(),
                      box->Text(i));
        EXPECT_EQ(box->Text(12), "Yukon Territory");
    }
}

void CheckPersonalLists(const ComboBoxMaker& make) {
    const struct {
        const char* name;
        void (*fill)(CComboBox*);
        std::function<CString(int)> text;
        int count;
    } lists[] = {
        {"relationship", FillRelationShip,
         [](int v) { return GetRelationShip(static_cast<RELATIONSHIP>(v)); }, 15},
        {"health", FillHealthStatus,
         [](int v) { return GetHealthStatus(static_cast<HEALTH_STATUS>(v)); }, 3},
        {"marital status", FillMarriedStatus,
         [](int v) { return GetMarriedStatus(static_cast<MARRIED_STATUS>(v)); }, 6},
    };
    for (bool sorted : {false, true})
        for (const auto& list : lists) {
            SCOPED_TRACE(std::string(list.name) + ", " + Form(sorted));
            auto box = Prefilled(make, sorted);
            list.fill(box.get());
            ASSERT_EQ(box->GetCount(), 1 + list.count); // appended, not emptied
            std::set<DWORD_PTR> values;
            for (int i = 0; i < box->GetCount(); ++i) {
                const DWORD_PTR data = box->GetItemData(i);
                values.insert(data);
                const std::string expected =
                    data == kOldData ? "Mmm already here" : list.text(int(data)).str();
                EXPECT_EQ(box->Text(i), expected) << "item " << i;
            }
            EXPECT_EQ(int(values.size()), 1 + list.count);
        }
}

void CheckNamedLists(const ComboBoxMaker& make) {
    const struct {
        const char* name;
        int count;
        const char* first; // in an unsorted box, after the item already there
    } lists[] = {
        {"PROVINCES", 13, "Alberta"},
        {"TAXJURISDICTION", 17, "AB: Alberta"},
        {"CANUSPROVINCES", 72, "AB: Alberta"},
        {"USPROVINCES", 59, "AK: Alaska"},
        {"COUNTRIES", 248, "CA: Canada"},
        {"COUNTRYCODE", 256, "CAN: Canada"},
        {"countries", 0, nullptr},
        {"Provinces", 0, nullptr},
        {"", 0, nullptr},
    };
    for (bool sorted : {false, true})
        for (const auto& list : lists) {
            SCOPED_TRACE(std::string(list.name) + ", " + Form(sorted));
            auto box = Prefilled(make, sorted);
            FillComboBox(list.name, box.get());
            ASSERT_EQ(box->GetCount(), 1 + list.count);
            if (list.first && !sorted) {
                EXPECT_EQ(box->Text(1), list.first);
            }
            for (int i = 0; i < box->GetCount(); ++i) { // no item data set
                const bool old = box->Text(i) == "Mmm already here";
                EXPECT_EQ(box->GetItemData(i), old ? kOldData : 0u) << box->Text(i);
            }
        }
}

void CheckBoxesFromFiles(const ComboBoxMaker& make) {
    const std::string sections = "[Kinds]\r\n0=Zeta\r\n1=Alpha\r\n3=Gamma\r\n"
                                 "[Blank]\r\n0=One\r\n1=\r\n2=Two\r\n"
                                 "[Long]\r\n0=" +
                                 std::string(600, 'v') + "\r\n";
    const struct {
        const char* section;
        std::vector<std::string> texts; // in key order
    } cases[] = {
        {"Kinds", {"Zeta", "Alpha"}},                          // stops at the missing key 2
        {"kinds", {"Zeta", "Alpha"}},      {"Blank", {"One"}}, // stops at the empty key 1
        {"Long", {std::string(511, 'v')}}, {"Missing", {}},
    };
    FrameSandbox sandbox;
    const std::string named = sandbox.Write("lists/pick.ini", sections);
    sandbox.Write("install/T2Data/Vexa.dat", sections);
    for (bool fromVexaDat : {false, true})
        for (bool sorted : {false, true})
            for (const auto& c : cases) {
                SCOPED_TRACE(std::string(c.section) + ", " + Form(sorted) +
                             (fromVexaDat ? ", Vexa.dat" : ", named file"));
                auto box = Prefilled(make, sorted);
                if (fromVexaDat)
                    FillComboBoxFromFile(c.section, box.get());
                else
                    FillComboBoxFromFile(c.section, box.get(), named.c_str());
                ASSERT_EQ(box->GetCount(), int(c.texts.size())); // emptied first
                for (int i = 0; i < box->GetCount(); ++i) {
                    const DWORD_PTR key = box->GetItemData(i);
                    ASSERT_LT(key, c.texts.size());
                    EXPECT_EQ(box->Text(i), c.texts[key]);
                }
                if (sorted && c.texts.size() == 2) {
                    EXPECT_EQ(box->Text(0), "Alpha");
                }
            }
    auto box = Prefilled(make, false);
    FillComboBoxFromFile("Kinds", box.get(), sandbox.Path("lists/none.ini").c_str());
    EXPECT_EQ(box->GetCount(), 0);
}

} // namespace sundry_test

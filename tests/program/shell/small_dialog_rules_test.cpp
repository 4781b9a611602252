// The rules of the worksheet pane's small dialogs without their windows:
// the address record and its checks, the CCA rates, the document control
// number as typed, the related forms of a line and the template list after
// a deletion.
#include "Ledgerly/shell/AddressRecord.h"
#include "Ledgerly/shell/SmallDialogChoices.h"
#include "Ledgerly/res/ResourceIds.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(AddressRecordTest, SplitAndBuildKeepTheWidths) {
    AddressFields fields{"12 Main St", "Unit 4", "Calgary", "AB", "CA", "T2P 1J9"};
    const CString record = BuildAddressRecord(fields);
    ASSERT_EQ(record.GetLength(), 104);
    EXPECT_EQ(record.Mid(90, 4), "ABCA");
    EXPECT_EQ(record.Mid(94), "T2P1J9    ");
    const AddressFields back = SplitAddressRecord(record);
    EXPECT_EQ(back.line1, "12 Main St");
    EXPECT_EQ(back.line2, "Unit 4");
    EXPECT_EQ(back.city, "Calgary");
    EXPECT_EQ(back.province, "AB");
    EXPECT_EQ(back.country, "CA");
    EXPECT_EQ(back.postal, "T2P1J9");
    // A short record fills what it reaches.
    const AddressFields shortOne = SplitAddressRecord("Only a line");
    EXPECT_EQ(shortOne.line1, "Only a line");
    EXPECT_EQ(shortOne.city, "");
    EXPECT_EQ(shortOne.postal, "");
}

AddressEntry AddressGoodEntry() {
    AddressEntry entry;
    entry.line1 = "12 Main St";
    entry.city = "Calgary";
    entry.provinceIndex = 2;
    entry.provinceCount = 10;
    entry.provinceItem = "AB: Alberta";
    entry.countryIndex = 1;
    entry.countryItem = "CA: Canada";
    entry.postal = "T2P 1J9";
    return entry;
}

TEST(AddressRecordTest, EachProblemNamesItsMessageAndControl) {
    const struct {
        const char* what;
        void (*change)(AddressEntry&);
        const char* message;
        int control;
    } cases[] = {
        {"empty line 1", [](AddressEntry& e) { e.line1 = "  "; }, "Please enter Address.",
         IDC_ADDRESS_LINE1},
        {"long line 1", [](AddressEntry& e) { e.line1 = CString('a', 31); },
         "Line Address exceeds maximum 30 Characters", IDC_ADDRESS_LINE1},
        {"bad line 1", [](AddressEntry& e) { e.line1 = "12 Main St\x01"; }, "Address is invalid",
         IDC_ADDRESS_LINE1},
        {"long line 2", [](AddressEntry& e) { e.line2 = CString('b', 31); },
         "Line Address exceeds maximum 30 Characters", IDC_ADDRESS_LINE2},
        {"empty city", [](AddressEntry& e) { e.city = ""; }, "Please enter City.",
         IDC_ADDRESS_CITY},
        {"long city", [](AddressEntry& e) { e.city = CString('c', 31); },
         "Line City exceeds maximum 30 Characters", IDC_ADDRESS_CITY},
        {"no province", [](AddressEntry& e) { e.provinceIndex = -1; }, "Please select Province.",
         IDC_ADDRESS_PROVINCE},
        {"other empty", [](AddressEntry& e) { e.provinceIndex = 9; },
         "Please enter provincial code.", IDC_ADDRESS_OTHER_CODE},
        {"other long",
         [](AddressEntry& e) {
             e.provinceIndex = 9;
             e.otherCode = "ZZZ";
         },
         "The length of provincial code is 2.", IDC_ADDRESS_OTHER_CODE},
        {"no country", [](AddressEntry& e) { e.countryIndex = -1; }, "Please select Country.",
         IDC_ADDRESS_COUNTRY},
        {"empty postal", [](AddressEntry& e) { e.postal = "   "; }, "Please enter Postal Code.",
         IDC_ADDRESS_POSTAL},
        {"long postal", [](AddressEntry& e) { e.postal = "12345678901"; },
         "Line Postal Code exceeds maximum 10 Characters", IDC_ADDRESS_POSTAL},
        {"bad postal", [](AddressEntry& e) { e.postal = "T2P-1J9"; }, "Postal Code is invalid",
         IDC_ADDRESS_POSTAL},
    };
    for (const auto& c : cases) {
        AddressEntry entry = AddressGoodEntry();
        c.change(entry);
        CString record = "untouched";
        AddressProblem problem;
        EXPECT_FALSE(CheckAddressEntry(entry, &record, &problem)) << c.what;
        EXPECT_EQ(problem.message, c.message) << c.what;
        EXPECT_EQ(problem.control, c.control) << c.what;
        EXPECT_EQ(record, "untouched") << c.what;
    }
}

TEST(AddressRecordTest, ThirtyCharactersPassAndOtherKeepsItsCode) {
    AddressEntry entry = AddressGoodEntry();
    entry.line1 = CString('a', 30);
    entry.provinceIndex = 9;
    entry.otherCode = " ZZ ";
    CString record;
    AddressProblem problem;
    ASSERT_TRUE(CheckAddressEntry(entry, &record, &problem)) << problem.message.GetString();
    EXPECT_EQ(record.Left(30), CString('a', 30));
    const AddressFields fields = SplitAddressRecord(record);
    EXPECT_EQ(fields.province, "ZZ");
    EXPECT_EQ(fields.country, "CA");
    EXPECT_EQ(fields.postal, "T2P1J9");
}

TEST(CcaRateTest, ClassesOfferTheirRatesAndOpenOnThePreviousOne) {
    const struct {
        double ccaClass;
        const char* previous;
        const char* selected;
        const char* fallback;
    } cases[] = {
        {56, "55", "55", "30"}, {56, "", "30", "30"},  {14.1, "7", "7", "5"},
        {1, "1", "10", "4"},    {47, "9", "8", "8"},   {47, "3", "30", "8"},
    };
    for (const auto& c : cases) {
        const CcaRateChoice choice = CcaRatesFor(c.ccaClass);
        const int index = InitialCcaRateIndex(choice.rates, c.previous);
        ASSERT_GE(index, 0) << c.ccaClass;
        EXPECT_EQ(choice.rates[index], c.selected) << c.ccaClass << " " << c.previous;
        EXPECT_EQ(choice.defaultRate, c.fallback) << c.ccaClass;
    }
    const CcaRateChoice other = CcaRatesFor(14.2);
    EXPECT_TRUE(other.rates.empty());
    EXPECT_EQ(other.defaultRate, "4");
    EXPECT_EQ(InitialCcaRateIndex(other.rates, "4"), -1);
}

TEST(DocumentControlNumberTest, ReadAsAtoiWithinTheIntRange) {
    const struct {
        const char* text;
        int value;
    } cases[] = {
        {"1234", 1234},         {"12ab", 12},           {"", 0},
        {"  +42", 42},          {"-7x", -7},            {"123456789", 123456789},
        {"2147483647", INT_MAX}, {"2147483648", INT_MAX}, {"99999999999999999999", INT_MAX},
        {"-2147483648", INT_MIN}, {"-99999999999999", INT_MIN}, {"abc", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseDocumentControlNumber(c.text), c.value) << c.text;
}

TEST(RelatedFormsTest, ItemsSplitIntoSheetAndCell) {
    const std::vector<RelatedForm> forms = ParseRelatedForms("S8!A10;T2_1!B5;orphan;S1!X!Y");
    ASSERT_EQ(forms.size(), 4u);
    EXPECT_EQ(forms[0].sheet, "S8");
    EXPECT_EQ(forms[0].cell, "A10");
    EXPECT_EQ(forms[1].sheet, "T2_1");
    EXPECT_EQ(forms[1].cell, "B5");
    EXPECT_EQ(forms[2].sheet, "T2_1");
    EXPECT_EQ(forms[2].cell, "B5");
    EXPECT_EQ(forms[3].cell, "X!Y");
    EXPECT_TRUE(ParseRelatedForms("").empty());
    const std::vector<RelatedForm> first = ParseRelatedForms("lonely");
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].sheet, "");
}

TEST(TemplateListTest, DeletingSelectsTheSamePlaceOrTheFirst) {
    EXPECT_EQ(SelectionAfterDelete(1, 3), 1);
    EXPECT_EQ(SelectionAfterDelete(2, 2), 0);
    EXPECT_EQ(SelectionAfterDelete(0, 0), -1);
}

} // namespace

// The pick lists on a real worksheet: the lists drawn from the return
// (related corporations, the T1134 information, the capital cost allowance
// classes of "Ref"), the GIFI descriptions of Vexa.dat, the data files and
// the built-in, custom and fixed lists, each with "(Empty)" first and the
// cell's value selected.
#include "editor_test_support.h"

#include "Ledgerly/forms/PickLists.h"
#include "T2Data/ContractCells.h"

#include <vector>

namespace {

std::vector<CString> Items(const PickListItems& list) {
    std::vector<CString> items;
    for (int i = 0; i < list.GetCount(); ++i)
        items.push_back(list.GetText(i));
    return items;
}

class PickListsTest : public EditorTest {
protected:
    PickListItems Fill(const char* format, const char* value = "", const char* custom = "") {
        PickListContext context;
        context.view = view.get();
        context.currentForm = host.selected;
        context.value = value;
        context.customList = custom;
        PickListItems list;
        flags = FillPickList(format, context, list);
        return list;
    }
    void Put(FORM_TYPE form, const cells::Address& column, int row, const char* text) {
        const int sheet = view->SheetIndexOf(form, 1);
        ASSERT_GT(sheet, 0);
        Sheet().SetCellText(sheet, row, column.firstCol, text);
    }
    PickListFlags flags;
};

const CString kMoreRelated = "More ... (Open Related Info worksheet for more)";

TEST_F(PickListsTest, RelatedCorporationsAreTheNamesOfAssociatedRowsElevenTo170) {
    Hold(forms::ASSOCIATED);
    const cells::Address& names = cells::RelatedCorpNames;
    Put(forms::ASSOCIATED, names, 11, "Maple Holdings Ltd");
    Put(forms::ASSOCIATED, names, 13, "  Maple Holdings Ltd  "); // named twice
    Put(forms::ASSOCIATED, names, 170, "Last Row Inc");
    Put(forms::ASSOCIATED, names, 171, "Import Only Ltd"); // the import's row
    Show(forms::S50, 1);
    const PickListItems list = Fill("CELL_FORMAT_ASSOCIATED_CORP", "maple");
    EXPECT_EQ(Items(list), (std::vector<CString>{"(Empty)", "Maple Holdings Ltd",
                                                 "Maple Holdings Ltd", "Last Row Inc",
                                                 kMoreRelated}));
    EXPECT_TRUE(flags.openRelatedCorps);
    EXPECT_FALSE(flags.openT1134Info);
    EXPECT_EQ(list.GetCurSel(), 1);
    // Choosing the last item opens the form instead of committing: it
    // commits nothing of its own.
    EXPECT_EQ(list.GetText(list.GetCount() - 1), kMoreRelated);
}

TEST_F(PickListsTest, T1134ListsFilterOnlyOnTheSupplementsLaterPagesAndForTheF) {
    Hold(forms::T1134INFO);
    Hold(forms::T1134SUPP);
    const char* columnC[] = {"abcd", "-1", "0", "ABC", "abcd", "Zed"};
    for (int i = 0; i < 6; ++i)
        Put(forms::T1134INFO, cells::T1134InfoListC, 4 + i, columnC[i]);
    Put(forms::T1134INFO, cells::T1134InfoListC, 53, "Last");
    Put(forms::T1134INFO, cells::T1134InfoListC, 54, "Beyond");
    Put(forms::T1134INFO, cells::T1134InfoListF, 4, "-1");
    Put(forms::T1134INFO, cells::T1134InfoListF, 5, "Fa");
    Put(forms::T1134INFO, cells::T1134InfoListF, 6, "fa");
    Put(forms::T1134INFO, cells::T1134InfoListI, 4, "x");
    Put(forms::T1134INFO, cells::T1134InfoListI, 5, "0");
    const CString more = kMoreT1134Item;
    const std::vector<CString> unfiltered = {"(Empty)", "abcd", "-1", "0", "ABC",
                                             "abcd",    "Zed",  "Last", more};
    const struct {
        FORM_TYPE form;
        int page;
        const char* format;
        std::vector<CString> items;
    } cases[] = {
        {forms::T1134SUPP, 2, "%80", {"(Empty)", "abcd", "Zed", "Last", more}},
        {forms::T1134SUPP, 1, "%80", unfiltered},
        {forms::S50, 1, "%80", unfiltered},
        {forms::S50, 1, "%81", {"(Empty)", "x", "0", more}},
        {forms::T1134SUPP, 2, "%82", {"(Empty)", "Fa", more}},
        {forms::S50, 1, "%82", {"(Empty)", more}},
    };
    for (const auto& c : cases) {
        if (c.form == forms::T1134SUPP || c.form == forms::S50)
            Show(c.form, c.page);
        const PickListItems list = Fill(c.format);
        EXPECT_EQ(Items(list), c.items) << c.format << " page " << c.page;
        EXPECT_TRUE(flags.openT1134Info);
        EXPECT_FALSE(flags.openRelatedCorps);
    }
}

TEST_F(PickListsTest, CapitalCostAllowanceClassesComeFromRefColumnNUpToTheFirstZero) {
    Show(forms::S50, 1);
    // Ref holds 10, 101, 80, 0, 12.
    PickListItems list = Fill("CCA", "8.0");
    EXPECT_EQ(Items(list), (std::vector<CString>{"(Empty)", "1", "10.1", "8"}));
    EXPECT_EQ(list.GetCurSel(), 3);
    EXPECT_EQ(list.GetItemData(1), static_cast<DWORD_PTR>(cells::RefCcaClasses.firstRow));
    EXPECT_EQ(list.GetItemData(3), static_cast<DWORD_PTR>(cells::RefCcaClasses.firstRow + 2));
    // The value 10.0 selects class 10 once Ref holds it, ahead of 10.1.
    const int n = cells::RefCcaClasses.firstCol;
    const int row = cells::RefCcaClasses.firstRow;
    ASSERT_EQ(view->SetCellValue(1, row, n, 100), 0);
    list = Fill("CCA", "10.0");
    EXPECT_EQ(Items(list), (std::vector<CString>{"(Empty)", "10", "10.1", "8"}));
    EXPECT_EQ(list.GetCurSel(), 1);
    EXPECT_EQ(list.CommittedText(nullptr, nullptr), "10");
    list = Fill("CCA", "");
    EXPECT_EQ(list.GetCurSel(), 0);
}

TEST_F(PickListsTest, GifiDescriptionsAreSortedByTheirBytesAndHeadingsSkipped) {
    WriteVexaDat("[ASSETS]\r\n0=1000:Cash\r\n1=---Current assets---\r\n2=1060:accounts receivable\r\n"
                 "3=no colon here\r\n4=1002:Beta deposits\r\n5=1003: alpha\r\n6=1004:\xC9pargne\r\n"
                 "7=\r\n8=1005:After the end\r\n");
    const PickListItems list = Fill("AssetsDes");
    EXPECT_EQ(Items(list), (std::vector<CString>{"(Empty)", "Beta deposits  1002", "Cash  1000",
                                                 "accounts receivable  1060", "alpha  1003",
                                                 "\xC9pargne  1004"}));
    EXPECT_EQ(list.GetItemData(1), 1002u);
    EXPECT_EQ(list.GetItemData(5), 1004u);
    // A category without keys, and a name with another case, hold "(Empty)".
    EXPECT_EQ(Items(Fill("LibilitiesDes")), std::vector<CString>{"(Empty)"});
    PickListItems other;
    FillGifiDescriptionList("assetsdes", &other);
    EXPECT_EQ(other.GetCount(), 0);
}

TEST_F(PickListsTest, DataFilesBuiltInCustomAndFixedListsStartWithEmpty) {
    WriteVexaDat("[REGULATION]\r\n0=100:First\r\n1=200:Second\r\n2=\r\n3=300:Hidden\r\n"
                 "[TRADECODE]\r\n0=T1:Trade\r\n");
    WriteVexa1Dat("[NAICSCODE]\r\n0=111110:Soybean farming\r\n1=111120:Oilseed farming\r\n"
                  "[ERICodes]\r\n0=01:One\r\n[CURRENCYCODE_FOREIGN]\r\n0=USD:US dollar\r\n");
    const struct {
        const char* format;
        const char* value;
        const char* custom;
        std::vector<CString> items;
        int selected;
        BOOL number;
    } cases[] = {
        {"CELL_FORMAT_REGULATION", "200", "", {"(Empty)", "100:First", "200:Second"}, 2, FALSE},
        {"cell_format_trade_code", "", "", {"(Empty)", "T1:Trade"}, 0, FALSE},
        {"CELL_FORMAT_NAICS_CODE", "11112", "",
         {"(Empty)", "111110:Soybean farming", "111120:Oilseed farming"}, 2, FALSE},
        {"71", "", "", {"(Empty)", "01:One"}, 0, FALSE},
        {"CELL_FORMAT_CURRENCY_CODE_FOREIGN", "usd", "", {"(Empty)", "USD:US dollar"}, 1, FALSE},
        {"PaymentCode", "", "", {"(Empty)"}, 0, FALSE},
        {"CELL_FORMAT_CUSTOM_COMBOBOX", "two", "One;Two;Three", {"(Empty)", "One", "Two", "Three"},
         2, FALSE},
        {"CELL_FORMAT_CUSTOM_NUMBER_COMBOBOX", "", "1;2", {"(Empty)", "1", "2"}, 0, TRUE},
        {"*", "fa", "",
         {"(Empty)", "Rental", "Business", "Commission", "Professional", "Fish", "Farm",
          "CAIS Farm"},
         6, FALSE},
        {"CELL_FORMAT_DEPENDANTS", "x", "", {"(Empty)"}, CB_ERR, FALSE},
    };
    for (const auto& c : cases) {
        const PickListItems list = Fill(c.format, c.value, c.custom);
        EXPECT_EQ(Items(list), c.items) << c.format;
        EXPECT_EQ(list.GetText(0), "(Empty)");
        EXPECT_EQ(list.GetCurSel(), c.selected) << c.format;
        EXPECT_EQ(flags.numberList, c.number) << c.format;
    }
    // Custom items carry their position, province codes their province.
    const PickListItems custom = Fill("CELL_FORMAT_CUSTOM_COMBOBOX", "", "a;b;c");
    EXPECT_EQ(custom.GetItemData(3), 2u);
    const PickListItems provinces = Fill("CELL_FORMAT_PROVINCES", "on");
    EXPECT_EQ(provinces.GetText(provinces.GetCurSel()), "Ontario");
    const PickListItems codes = Fill("CELL_FORMAT_PROVINCES_ABBR", "on");
    EXPECT_EQ(codes.GetText(codes.GetCurSel()), "ON");
    EXPECT_EQ(codes.GetCount(), 16); // "(Empty)", 13 provinces, "US" and "ZZ"
}

} // namespace

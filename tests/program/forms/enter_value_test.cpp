// Entering values as a user would: the refusals and their texts, the map of
// entered values, typed entry, clearing one cell, the form a sheet would
// add, the header columns, the formula items of a sheet, the shortcuts and
// the EFILE block, on the lines fixture's return.
#include "lines_test_fixture.h"

#include "engine/GRX.h"

namespace {

class EnterValueTest : public LinesTest {
protected:
    void SetUp() override {
        LinesTest::SetUp();
        Hold(forms::T2);
    }
    CString Entry(const char* key) const {
        const auto found = view->Entries().find(key);
        return found == view->Entries().end() ? CString("(none)") : found->second;
    }
};

TEST_F(EnterValueTest, AShownWorksheetRefusesFormulaCellsAndTheLineColumns) {
    const int page3 = Index("T2_3");
    const int page1 = Index("T2_1");
    Sheet().SetCellValue(page3, 4, 2, 21);
    Sheet().Recal();
    responder.Answer(IDOK).Answer(IDOK).Answer(IDOK);
    EXPECT_EQ(view->EnterCellValue(page3, 5, 2, "7", 1), -1);
    EXPECT_EQ(view->EnterCellValue(page3, 5, 2, "seven", 0), -1);
    EXPECT_EQ(view->EnterCellValue(page1, 39, 26, "5", 1), -1);
    EXPECT_EQ(Boxes(), (std::vector<CString>{"Invalid position: T2_3-5-2>7",
                                             "Invalid position: T2_3-5-2>seven",
                                             "Position outboundry: T2_1-39-26>5"}));
    EXPECT_TRUE(view->Entries().empty());
    EXPECT_EQ(host.modified, 0);
    EXPECT_EQ(Sheet().GetCellFormula(page3, 5, 2), "B4*2");
    // A formula may replace a formula, and force writes over one.
    EXPECT_EQ(view->EnterCellValue(page3, 5, 2, "B4*3", 2), 0);
    EXPECT_EQ(Sheet().GetCellValue(page3, 5, 2), 63.0);
    EXPECT_EQ(Entry("S=T2_3,R=5,C=2"), "2;B4*3");
    EXPECT_EQ(view->EnterCellValue(page3, 5, 2, "8", 1, TRUE, FALSE, FALSE, TRUE), 0);
    EXPECT_EQ(Entry("S=T2_3,R=5,C=2"), "1;8");
    EXPECT_EQ(Sheet().GetCellFormula(page3, 5, 2), "B4*3");
    EXPECT_EQ(host.modified, 2);
    EXPECT_EQ(Boxes().size(), 3u);
}

TEST_F(EnterValueTest, AHiddenWorksheetRecordsWhatItCannotWrite) {
    ShowWindow(Worksheet(), SW_HIDE);
    const int page3 = Index("T2_3");
    EXPECT_EQ(view->EnterCellValue(page3, 5, 2, "7", 1), 0);
    EXPECT_EQ(view->EnterCellValue(page3, 5, 3, "text", 0), 0);
    EXPECT_EQ(view->EnterCellValue(Index("T2_1"), 39, 26, "5", 1), 0);
    EXPECT_TRUE(responder.MessageBoxes().empty());
    EXPECT_EQ(Sheet().GetCellFormula(page3, 5, 2), "B4*2");
    EXPECT_EQ(Entry("S=T2_3,R=5,C=2"), "1;7");
    EXPECT_EQ(Entry("S=T2_1,R=39,C=26"), "1;5");
    EXPECT_EQ(Sheet().GetCellValue(Index("T2_1"), 39, 26), 5.0);
}

TEST_F(EnterValueTest, NothingOutsideTheWorkbookIsEntered) {
    const int page1 = Index("T2_1");
    const int count = static_cast<int>(Sheet().GetCount());
    Sheet().SetIndex(page1);
    struct Case {
        int sheet, row, col;
    };
    const Case cases[] = {{0, 5, 2},         {-1, 5, 2},    {count + 1, 5, 2}, {page1, 0, 2},
                          {page1, 65536, 2}, {page1, 5, 0}, {page1, 5, 256}};
    for (const Case& c : cases) {
        EXPECT_EQ(view->EnterCellValue(c.sheet, c.row, c.col, "9", 1), -1)
            << c.sheet << " " << c.row << " " << c.col;
        EXPECT_EQ(view->EnterCellText(c.sheet, c.row, c.col, "9", TRUE), -1);
    }
    EXPECT_TRUE(view->Entries().empty());
    EXPECT_EQ(host.modified, 0);
    EXPECT_EQ(Sheet().GetCellValue(page1, 5, 2), 0.0);
    EXPECT_TRUE(responder.MessageBoxes().empty());
    EXPECT_EQ(view->EnterCellValue(Index("Ref"), 65535, 255, "9", 1), 0);
}

TEST_F(EnterValueTest, OnlyAnEmptyTextOrZeroWithDecimalsRemovesAnEntry) {
    const int page1 = Index("T2_1");
    ASSERT_EQ(view->EnterCellValue(page1, 39, 25, "12.00", 1), 0);
    EXPECT_EQ(Sheet().GetCellValue(page1, 39, 25), 12.0);
    // "0.00" removes the entry and clears the cell; the original keeps the
    // entry it replaced.
    ASSERT_EQ(view->EnterCellValue(page1, 39, 25, "0.00", 1, TRUE, TRUE, TRUE), 0);
    EXPECT_EQ(Entry("S=T2_1,R=39,C=25"), "(none)");
    EXPECT_EQ(view->Originals().at("S=T2_1,R=39,C=25"), "1;12.00");
    EXPECT_EQ(Sheet().GetCellText(page1, 39, 25), "");
    // A plain zero is an entry like any other.
    ASSERT_EQ(view->EnterCellValue(page1, 39, 25, "0", 1, TRUE, TRUE), 0);
    EXPECT_EQ(Entry("S=T2_1,R=39,C=25"), "1;0");
    ASSERT_EQ(view->EnterCellValue(page1, 41, 25, "", 0, TRUE, TRUE, TRUE), 0);
    EXPECT_EQ(view->Originals().at("S=T2_1,R=41,C=25"), "");
    // Without apply only the map changes; the return is changed all the same.
    ASSERT_EQ(view->EnterCellValue(page1, 41, 25, "3", 1, FALSE), 0);
    EXPECT_EQ(Entry("S=T2_1,R=41,C=25"), "1;3");
    EXPECT_EQ(Sheet().GetCellText(page1, 41, 25), "");
    EXPECT_EQ(host.modified, 5);
}

// The engine's range clear reaches every selected sheet; the removal of one
// entry clears its own cell only.
TEST_F(EnterValueTest, ClearingAnEntryReachesItsSheetAlone) {
    const int page1 = Index("T2_1");
    const int page2 = Index("T2_2");
    Sheet().SetCellValue(page1, 39, 25, 5);
    Sheet().SetCellValue(page2, 39, 25, 6);
    Sheet().SetIndex(page2);
    Sheet().SetSelectedWS(page1, 1);
    ASSERT_TRUE(Sheet().GetSelectedWS(page1));
    ASSERT_EQ(view->EnterCellValue(page1, 39, 25, "0.00", 1, TRUE, TRUE), 0);
    EXPECT_EQ(Sheet().GetCellText(page1, 39, 25), "");
    EXPECT_EQ(Sheet().GetCellValue(page2, 39, 25), 6.0);
    EXPECT_EQ(Sheet().GetIndex(), page1);
}

TEST_F(EnterValueTest, TextIsEnteredAsTyped) {
    const int page3 = Index("T2_3");
    Sheet().SetCellValue(page3, 4, 2, 21);
    struct Case {
        int row, col;
        const char* typed;
        const char* formula;
        double value;
    };
    const Case cases[] = {
        {6, 3, "=B4*2", "B4*2", 42},
        {7, 3, "15%", "", 0.15},
        {9, 3, "0001", "", 1},
        {9, 4, "twelve", "", 0},
        {9, 5, "1,234.5", "", 1234.5},
        // The engine's date order is year, month, day: 15 March 2024.
        {8, 3, "2024/3/15", "", 45366},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(view->EnterCellText(page3, c.row, c.col, c.typed, TRUE), 0) << c.typed;
        EXPECT_EQ(Sheet().GetCellFormula(page3, c.row, c.col), c.formula) << c.typed;
        EXPECT_EQ(Sheet().GetCellValue(page3, c.row, c.col), c.value) << c.typed;
        int kind = -1;
        EXPECT_EQ(view->GetCellEntry(page3, c.row, c.col, &kind), c.typed);
        EXPECT_EQ(kind, DetailsViewCore::kEntryText);
    }
    // The text format keeps a code's zeros.
    ASSERT_EQ(view->EnterCellText(Index("Ref"), 1, 8, "0001", TRUE), 0);
    EXPECT_EQ(Sheet().GetCellText(Index("Ref"), 1, 8), "0001");
}

TEST_F(EnterValueTest, TheFormASheetWouldAddIsTheOneTheReturnLacks) {
    Hold(MakeFormCopy(forms::S8, 2));
    host.held.erase(MakeFormCopy(forms::S8, 2));
    host.asked.clear();
    EXPECT_EQ(view->FormToAddFor(Index("T2_4")), FORM_TYPE(-1));
    EXPECT_EQ(view->FormToAddFor(Index("S8_2")), forms::S8);
    EXPECT_EQ(view->FormToAddFor(Index("S8__2_2")), MakeFormCopy(forms::S8, 2));
    EXPECT_EQ(view->FormToAddFor(Index("Ref")), FORM_TYPE(-1));
    EXPECT_EQ(view->FormToAddFor(0), FORM_TYPE(-1));
    EXPECT_EQ(host.asked,
              (std::vector<FORM_TYPE>{forms::T2, forms::S8, MakeFormCopy(forms::S8, 2)}));
}

TEST_F(EnterValueTest, HeaderColumnsAreFoundAndTheLineColumnKept) {
    const int page1 = Index("T2_1");
    const int page2 = Index("T2_2");
    Sheet().SetIndex(page1);
    // Sheet -1 searches the displayed sheet from the right and keeps nothing.
    EXPECT_EQ(view->FindHeaderColumn(-1, "R"), 26);
    EXPECT_EQ(view->FindHeaderColumn(-1, "n"), 27);
    PutItemText(*view, page1, 1, 26, "x");
    EXPECT_EQ(view->FindHeaderColumn(-1, "R"), -1);
    PutItemText(*view, page1, 1, 26, "R");
    // An explicit sheet searches columns 2 to 99 from the left and keeps "R".
    EXPECT_EQ(view->FindHeaderColumn(page2, "R"), 26);
    PutItemText(*view, page2, 1, 26, "x");
    PutItemText(*view, page2, 1, 3, "r");
    EXPECT_EQ(view->FindHeaderColumn(page2, "R"), 26);
    EXPECT_EQ(view->FindHeaderColumn(page2, "N"), 27);
    // "N" after a kept "R" is that column's neighbour or nothing.
    PutItemText(*view, page2, 1, 27, "M");
    PutItemText(*view, page2, 1, 40, "N");
    EXPECT_EQ(view->FindHeaderColumn(page2, "N"), -1);
    // Other headers are searched every time.
    PutItemText(*view, page2, 1, 5, "Total");
    EXPECT_EQ(view->FindHeaderColumn(page2, "TOTAL"), 5);
    EXPECT_EQ(view->FindHeaderColumn(page2, "Nothing"), -1);
    // Another worksheet window is searched, and keeps nothing here: its
    // sheet indexes name other sheets.
    const int page3 = Index("T2_3");
    CSheet_main other;
    ASSERT_TRUE(other.Create(CSheet_main::kClassName, "GRX", 0, RECT{}, window, 1071));
    InsertWS(other.GetSafeHwnd(), 2, page3);
    SetCellValue(other.GetSafeHwnd(), page3, 1, 7, 0, "R");
    EXPECT_EQ(view->FindHeaderColumn(page3, "R", &other), 7);
    EXPECT_EQ(view->FindHeaderColumn(page3, "R"), 26);
    EXPECT_EQ(view->FindHeaderColumn(page3, "R", &other), 7);
    other.Release();
}

// The items of a sheet's "R" column, written as a template holds them.
TEST_F(EnterValueTest, FormulaItemsAreAppliedInTheirRowsOrder) {
    Hold(forms::S552);
    Hold(forms::S8);
    const int sheet = Index("S552_1");
    const int s8 = Index("S8_1");
    const int shown = Index("Ref");
    Sheet().SetIndex(shown);
    const std::pair<int, const char*> items[] = {
        {3, "/B|%2C|B,A3+1"},      {4, "/B|%2C"},
        {5, "[C,]S8_1!B5"},        {6, "[[C,1"},
        {7, "}B,S8_1!B6|}X-D4,E"}, {8, "{,S60!B12|B,2|D,B8*3"},
        {9, "$CAFLAG,1-2-3-4"},    {10, "B,SUM(A10:A12)"},
    };
    for (const auto& [row, text] : items)
        PutItemText(*view, sheet, row, 26, text);
    Sheet().SetCellValue(sheet, 3, 1, 4);
    EXPECT_TRUE(view->ApplyFormulaItems(sheet));
    EXPECT_EQ(Sheet().GetIndex(), shown);
    EXPECT_EQ(Sheet().GetCellFormula(sheet, 3, 2), "A3+1");
    EXPECT_EQ(Sheet().GetCellFormula(sheet, 4, 2), "");
    EXPECT_EQ(Sheet().GetCellFormula(sheet, 5, 3), "");
    EXPECT_EQ(Sheet().GetCellFormula(sheet, 6, 3), "");
    EXPECT_EQ(Sheet().GetCellFormula(sheet, 8, 2), "2");
    EXPECT_EQ(Sheet().GetCellFormula(sheet, 8, 4), "B8*3");
    EXPECT_EQ(Sheet().GetCellFormula(sheet, 10, 2), "SUM(A10:A12)");
    ASSERT_EQ(view->CarrySources().size(), 2u);
    ASSERT_EQ(view->CarryTargets().size(), 2u);
    const auto same = [](const DetailsViewCore::CellRecord& r, int sheet, int row, int col) {
        return r.sheet == sheet && r.row == row && r.col == col;
    };
    EXPECT_TRUE(same(view->CarrySources()[0], sheet, 7, 2));
    EXPECT_TRUE(same(view->CarryTargets()[0], s8, 6, 2));
    EXPECT_TRUE(same(view->CarrySources()[1], sheet, 4, 4));
    EXPECT_TRUE(same(view->CarryTargets()[1], sheet, 7, 5));
    EXPECT_TRUE(responder.MessageBoxes().empty());
    // A sheet without an "R" column has nothing to apply.
    EXPECT_TRUE(view->ApplyFormulaItems(Index("INCOME")));
}

TEST_F(EnterValueTest, ItemsOverTheOtherReturnWaitForASecondReturn) {
    Hold(forms::S552);
    const int sheet = Index("S552_1");
    PutItemText(*view, sheet, 5, 26, "[C,]S8_1!B5*2|[[D,1");
    EXPECT_TRUE(view->ApplyFormulaItems(sheet));
    EXPECT_EQ(Sheet().GetCellFormula(sheet, 5, 3), "");

    // The other return's book, open in the engine beside this one.
    CSheet_main other;
    ASSERT_TRUE(other.Create(CSheet_main::kClassName, "GRX", 0, RECT{}, window, 1876));
    SetTName(other.GetSafeHwnd(), "Other.hbt");
    SetWSName(other.GetSafeHwnd(), 1, "S8_1");
    other.SetCellValue(1, 5, 2, 21);
    host.openReturns = 2;
    host.otherWorksheet = &other;
    view->SelectSheet(sheet);
    Sheet().SetSel(5, 3, 5, 3);
    Sheet().SetPatStyle(1, 0xFFFFFF, 0xFFFFFF);
    view->SelectSheet(Index("Ref"));
    EXPECT_TRUE(view->ApplyFormulaItems(sheet));
    EXPECT_EQ(Sheet().GetCellFormula(sheet, 5, 3), "[Other.hbt]S8_1!B5*2");
    EXPECT_EQ(Sheet().GetCellFormula(sheet, 5, 4), "");
    view->SelectSheet(sheet);
    Sheet().SetSel(5, 3, 5, 3);
    EXPECT_EQ(Sheet().GetFtColor(), 0x008000u);
    other.Release();
}

TEST_F(EnterValueTest, ACopysFormulasNameTheCopysSheets) {
    Hold(MakeFormCopy(forms::S8, 2));
    const int sheet = Index("S8__2_1");
    PutItemText(*view, sheet, 8, 26, "C,S8_2!C7+S8_1!B5");
    EXPECT_TRUE(view->ApplyFormulaItems(sheet));
    EXPECT_EQ(Sheet().GetCellFormula(sheet, 8, 3), "S8__2_2!C7+S8__2_1!B5");
}

TEST_F(EnterValueTest, AFormulaTheEngineRefusesEndsTheSheet) {
    Hold(forms::S552);
    const int sheet = Index("S552_1");
    Sheet().SetIndex(Index("Ref"));
    PutItemText(*view, sheet, 3, 26, "B,1+1");
    PutItemText(*view, sheet, 4, 26, "B,1+|C,2");
    PutItemText(*view, sheet, 5, 26, "B,3");
    responder.Answer(IDOK);
    EXPECT_FALSE(view->ApplyFormulaItems(sheet));
    EXPECT_EQ(Boxes(), std::vector<CString>{"Failed to set formula S552_1, r=4, c=B, f=1+"});
    EXPECT_EQ(Sheet().GetCellFormula(sheet, 3, 2), "1+1");
    EXPECT_EQ(Sheet().GetCellFormula(sheet, 4, 3), "");
    EXPECT_EQ(Sheet().GetCellFormula(sheet, 5, 2), "");
    EXPECT_EQ(Sheet().GetIndex(), Index("Ref"));
    // A printed line number before an item is read as an item, which names
    // no column.
    PutItemText(*view, sheet, 4, 26, "210|C,2");
    responder.Answer(IDOK);
    EXPECT_FALSE(view->ApplyFormulaItems(sheet));
    EXPECT_EQ(Boxes().back(), "Failed to set formula S552_1, r=4, c=, f=");
}

TEST_F(EnterValueTest, TheShortcutsRecordTheirTexts) {
    const int page1 = Index("T2_1");
    EXPECT_EQ(view->EnterFormAmount(forms::T2, 9, "O70", 1234.5, TRUE), 0);
    EXPECT_EQ(Entry("S=T2_9,R=70,C=15"), "1;1234.50");
    EXPECT_EQ(view->EnterFormAmount(forms::T2, 1, "Y39", 2.005, TRUE), 0);
    EXPECT_EQ(Entry("S=T2_1,R=39,C=25"), "1;2.00");
    EXPECT_EQ(view->EnterCellAmount(page1, 41, 25, -7.125, TRUE, FALSE), 0);
    EXPECT_EQ(Entry("S=T2_1,R=41,C=25"), "1;-7.12");
    EXPECT_EQ(view->EnterCellInt(page1, 45, 2, -3, FALSE), 0);
    EXPECT_EQ(Entry("S=T2_1,R=45,C=2"), "1;-3");
    EXPECT_EQ(Sheet().GetCellValue(page1, 45, 2), 0.0);
    EXPECT_EQ(view->EnterFormInt(forms::T2, 1, "B45", 4, TRUE), 0);
    EXPECT_EQ(Sheet().GetCellValue(page1, 45, 2), 4.0);
    EXPECT_EQ(view->EnterFormText(forms::T2, 3, "C9", "words", TRUE), 0);
    EXPECT_EQ(Entry("S=T2_3,R=9,C=3"), "0;words");
    EXPECT_EQ(view->EnterFormValue(forms::T2, 3, "C6", "B4+1", 2, TRUE), 0);
    EXPECT_EQ(Sheet().GetCellFormula(Index("T2_3"), 6, 3), "B4+1");
    EXPECT_EQ(view->EnterFormInt(forms::T2, 1, "5B", 4, TRUE), 1);
    EXPECT_EQ(view->EnterFormInt(forms::T2, 10, "B5", 4, TRUE), 1);
    EXPECT_EQ(Entry("S=T2_1,R=5,C=2"), "(none)");
    // The formula cell is refused through a shortcut as through the entry.
    responder.Answer(IDOK);
    EXPECT_EQ(view->EnterFormAmount(forms::T2, 3, "B5", 1, TRUE), -1);
    EXPECT_EQ(Boxes(), std::vector<CString>{"Invalid position: T2_3-5-2>1.00"});
    EXPECT_EQ(view->EnterCellAmount(Index("T2_3"), 5, 2, 1, TRUE, TRUE), 0);
}

TEST_F(EnterValueTest, OnlyTheFlaggedFormsTakeAPresenceFlag) {
    view->SetFormFlag(forms::S5, TRUE);
    EXPECT_EQ(Sheet().GetCellValue(Index("S5_1"), 1, 1), 1.0);
    EXPECT_EQ(Entry("S=S5_1,R=1,C=1"), "1;1");
    view->SetFormFlag(forms::S5, FALSE);
    EXPECT_EQ(Entry("S=S5_1,R=1,C=1"), "1;0");
    view->SetFormFlag(forms::S7, TRUE);
    view->SetFormFlag(forms::S53, TRUE);
    EXPECT_EQ(Sheet().GetCellValue(Index("S7"), 1, 1), 1.0);
    EXPECT_EQ(Sheet().GetCellValue(Index("S53"), 1, 1), 1.0);
    const std::size_t entries = view->Entries().size();
    view->SetFormFlag(forms::S8, TRUE);
    view->SetFormFlag(forms::T2, TRUE);
    EXPECT_EQ(view->Entries().size(), entries);
    EXPECT_EQ(Sheet().GetCellText(Index("S8_1"), 1, 1), "");
}

TEST_F(EnterValueTest, AChosenCodesDescriptionGoesToColumnE) {
    Hold(forms::S552);
    const int page2 = Index("S552_2");
    const std::pair<const char*, const char*> cases[] = {
        {"07: Word", "Word"}, {"07:  Two words  ", "Two words"}, {"07", ""}, {"a:b:c", "b:c"}};
    int row = 37;
    for (const auto& [choice, description] : cases) {
        view->AfterCommitS552Code(page2, row, choice);
        EXPECT_EQ(Sheet().GetCellText(page2, row, 5), description) << choice;
        CString entry;
        entry.Format("S=S552_2,R=%d,C=5", row);
        EXPECT_EQ(Entry(entry), CString("0;") + description);
        ++row;
    }
}

class EfileBlockTest : public EnterValueTest {
protected:
    void SetUp() override {
        EnterValueTest::SetUp();
        EfileInfo& info = options.efileInfo;
        info.efileNumber = "0042K";
        info.efilePassword = "secret";
        info.webAccessCode = "wac123";
        info.businessName = "ABC Ltd";
        info.address = "1 Main St";
        info.city = "Ottawa";
        info.province = "ON";
        info.postalCode = "K1A 0B1";
        info.phone = "6135550100";
        info.poBox = "0007";
        info.firstName = "Ann";
        info.lastName = "Lee";
        info.repId = "0001234";
        info.groupId = "G1";
        info.groupName = "Group";
        info.businessNumber = "123456789RC0001";
    }
};

TEST_F(EfileBlockTest, TheBlockGoesToColumnHOfRefAsTypedAndUnrecorded) {
    view->WriteEfileInfoToRefSheet();
    const int ref = Index("Ref");
    const std::pair<int, const char*> cells[] = {
        {1, "0042K"},    {2, ""},     {3, "ABC Ltd"}, {4, "1 Main St"},
        {5, "Ottawa"},   {6, "ON"},   {7, "K1A 0B1"}, {8, "6135550100"},
        {9, "0007"},     {10, "Ann"}, {11, "Lee"},    {12, ""},
        {13, "0001234"}, {14, "G1"},  {15, "Group"},  {16, "123456789RC0001"},
    };
    for (const auto& [row, text] : cells)
        EXPECT_EQ(Sheet().GetCellText(ref, row, 8), text) << row;
    // A new return takes the EFILE number into T2 page 9 O70, recorded.
    EXPECT_EQ(view->GetFormText(forms::T2, 9, "O70"), "0042K");
    ASSERT_EQ(view->Entries().size(), 1u);
    EXPECT_EQ(Entry("S=T2_9,R=70,C=15"), "0;0042K");
    // O70 is filled once.
    options.efileInfo.efileNumber = "0099Z";
    view->WriteEfileInfoToRefSheet();
    EXPECT_EQ(Sheet().GetCellText(ref, 1, 8), "0099Z");
    EXPECT_EQ(view->GetFormText(forms::T2, 9, "O70"), "0042K");
}

TEST_F(EfileBlockTest, ASavedReturnKeepsItsOwnO70) {
    host.path = "/returns/abc.hbt";
    view->WriteEfileInfoToRefSheet();
    EXPECT_EQ(view->GetFormText(forms::T2, 9, "O70"), "");
    EXPECT_TRUE(view->Entries().empty());
}

TEST_F(EfileBlockTest, AnEmptyEfileNumberLeavesO70EmptyAndClearsH1) {
    const int ref = Index("Ref");
    Sheet().SetCellText(ref, 1, 8, "old");
    options.efileInfo.efileNumber = "";
    view->WriteEfileInfoToRefSheet();
    EXPECT_EQ(Sheet().GetCellText(ref, 1, 8), "");
    EXPECT_EQ(view->GetFormText(forms::T2, 9, "O70"), "");
    EXPECT_TRUE(view->Entries().empty());
    // A cell of the block that holds a formula keeps it.
    Sheet().SetCellFormula(ref, 3, 8, "B2");
    view->WriteEfileInfoToRefSheet();
    EXPECT_EQ(Sheet().GetCellFormula(ref, 3, 8), "B2");
}

} // namespace

// Cell access by sheet index, by sheet name and reference and by form page
// on the lines fixture's return: neutral answers for every bad address with
// the displayed sheet untouched, page numbers, copies, flagged forms, and the
// keys of entered values.
#include "lines_test_fixture.h"

#include "engine/GRX.h"

#include <functional>

namespace {

class CellAccessTest : public LinesTest {};

TEST_F(CellAccessTest, APageWithoutASheetReadsZeroAndEmpty) {
    Hold(forms::T2);
    EXPECT_EQ(view->SheetNameOf(forms::T2, -1), "T2");
    Sheet().SetCellValue(Index("T2_1"), 1, 1, 5);
    EXPECT_EQ(view->GetFormValue(forms::T2, -1, "A1"), 0.0);
    EXPECT_EQ(view->GetFormText(forms::T2, -1, "A1"), "");
    EXPECT_EQ(view->GetFormValue(forms::T2, 1, "A1"), 5.0);
}

TEST_F(CellAccessTest, ASheetsNameGivesItsPage) {
    Hold(MakeFormCopy(forms::S8, 2));
    const std::pair<const char*, int> cases[] = {{"T2_3", 3}, {"T2_9", 9},    {"Ref", -1},
                                                 {"S7", -1},  {"S8__2_1", 1}, {"S8__2_2", 2}};
    for (const auto& [sheet, page] : cases)
        EXPECT_EQ(view->GetSheetPageNumber(Index(sheet)), page) << sheet;
    EXPECT_EQ(view->GetSheetPageNumber(0), -1);
    EXPECT_EQ(view->GetSheetPageNumber(static_cast<int>(Sheet().GetCount()) + 1), -1);
}

TEST_F(CellAccessTest, CopiesAreThoseTheReturnHoldsUpToTheHighestCopyNumber) {
    EXPECT_EQ(view->GetCopyCount(forms::S8), 0);
    Hold(forms::S8);
    EXPECT_EQ(view->GetCopyCount(forms::S8), 1);
    EXPECT_FALSE(view->HasSeveralCopies(forms::S8));
    Hold(MakeFormCopy(forms::S8, 3));
    EXPECT_EQ(host.maxCopy, 3);
    EXPECT_EQ(view->GetCopyCount(forms::S8), 2);
    EXPECT_TRUE(view->HasSeveralCopies(forms::S8));
    // Copy 4 lies past the highest copy number in use.
    host.held.insert(MakeFormCopy(forms::S8, 4));
    EXPECT_EQ(view->GetCopyCount(forms::S8), 2);
    EXPECT_FALSE(view->HasSeveralCopies(forms::S100));
}

TEST_F(CellAccessTest, OnlyS5S7AndS53AreFlagged) {
    const std::pair<FORM_TYPE, BOOL> cases[] = {
        {forms::S5, TRUE},  {forms::S7, TRUE},  {forms::S53, TRUE},
        {forms::S8, FALSE}, {forms::T2, FALSE}, {MakeFormCopy(forms::S5, 1), FALSE}};
    for (const auto& [form, flagged] : cases)
        EXPECT_EQ(DetailsViewCore::IsFlaggedForm(form), flagged) << form;
}

// Every accessor against a good address and the bad ones; the displayed
// sheet must keep its cells whatever a bad address asked.
TEST_F(CellAccessTest, BadAddressesGiveNeutralAnswersAndReachNoSheet) {
    Hold(forms::T2);
    const int page1 = Index("T2_1");
    const int shown = Index("T2_2");
    Sheet().SetIndex(shown);
    for (long row = 1; row <= 6; ++row)
        for (long col = 1; col <= 3; ++col)
            Sheet().SetCellValue(shown, row, col, 100 * row + col);
    const long endRow = Sheet().GetEndRow(), endCol = Sheet().GetEndCol();
    const auto shownUntouched = [&]() {
        for (long row = 1; row <= 6; ++row)
            for (long col = 1; col <= 3; ++col)
                if (Sheet().GetCellValue(shown, row, col) != 100 * row + col)
                    return false;
        return Sheet().GetIndex() == shown && Sheet().GetEndRow() == endRow &&
               Sheet().GetEndCol() == endCol;
    };
    Sheet().SetCellValue(page1, 5, 2, 7.5);

    struct Address {
        const char* what;
        CString sheet;
        FORM_TYPE form;
        int page;
        CString ref;
        bool good;
    };
    const Address addresses[] = {
        {"good", "T2_1", forms::T2, 1, "B5", true},
        {"good, lower case", "t2_1", forms::T2, 1, "b5", true},
        {"row with a zero first", "T2_1", forms::T2, 1, "A05", false},
        {"column 256", "T2_1", forms::T2, 1, "IV1", false},
        {"a column alone", "T2_1", forms::T2, 1, "B", false},
        {"empty", "T2_1", forms::T2, 1, "", false},
        {"row 0", "T2_1", forms::T2, 1, "B0", false},
        {"a sheet not in the map", "T2_10", forms::T2, 10, "B5", false},
        {"a missing copy", "S8__5_1", MakeFormCopy(forms::S8, 5), 1, "B5", false},
    };
    for (const Address& a : addresses) {
        SCOPED_TRACE(a.what);
        EXPECT_EQ(view->GetCellValue(a.sheet, a.ref), a.good ? 7.5 : 0.0);
        EXPECT_EQ(view->GetCellText(a.sheet, a.ref), a.good ? "7.5" : "");
        EXPECT_EQ(view->GetCellFormula(a.sheet, a.ref), "");
        EXPECT_EQ(view->GetFormValue(a.form, a.page, a.ref), a.good ? 7.5 : 0.0);
        EXPECT_EQ(view->GetFormText(a.form, a.page, a.ref), a.good ? "7.5" : "");
        const int bad = a.good ? 0 : 1;
        const std::function<int()> writes[] = {
            [&] { return view->SetCellValue(a.sheet, a.ref, 7.5); },
            [&] { return view->SetCellText(a.sheet, a.ref, "7.5"); },
            [&] { return view->SetFormValue(a.form, a.page, a.ref, 7.5); },
            [&] { return view->SetFormText(a.form, a.page, a.ref, "7.5"); },
            [&] { return view->EnterFormValue(a.form, a.page, a.ref, "7.5", 1, TRUE); },
            [&] { return view->EnterFormText(a.form, a.page, a.ref, "7.5", TRUE); },
            [&] { return view->EnterFormInt(a.form, a.page, a.ref, 7, TRUE); },
            [&] { return view->EnterFormAmount(a.form, a.page, a.ref, 7.5, TRUE); },
        };
        for (const auto& write : writes) {
            const int answer = write();
            EXPECT_EQ(answer, bad);
            Sheet().SetCellValue(page1, 5, 2, 7.5);
        }
        EXPECT_TRUE(shownUntouched());
    }
    // Bad entries left no entry behind; the good ones did.
    for (const auto& [key, value] : view->Entries())
        EXPECT_EQ(key, "S=T2_1,R=5,C=2");
}

TEST_F(CellAccessTest, IndexesOutsideTheWorkbookAreNeutral) {
    const int shown = Index("Ref");
    Sheet().SetIndex(shown);
    Sheet().SetCellValue(shown, 3, 3, 9);
    const int count = static_cast<int>(Sheet().GetCount());
    for (int index : {0, -1, count + 1}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(view->GetCellValue(index, 3, 3), 0.0);
        EXPECT_EQ(view->GetCellText(index, 3, 3), "");
        EXPECT_EQ(view->SetCellValue(index, 3, 3, 4), 0);
        EXPECT_EQ(view->EnterCellInt(index, 3, 3, 4, TRUE), -1);
        EXPECT_EQ(Sheet().GetCellValue(shown, 3, 3), 9.0);
    }
    EXPECT_EQ(view->GetCellValue(shown, 3, 3), 9.0);
    EXPECT_EQ(view->SetCellValue(count, 3, 3, 4), 0);
    EXPECT_EQ(view->GetCellValue(count, 3, 3), 4.0);
    EXPECT_TRUE(view->Entries().empty());
}

TEST_F(CellAccessTest, KeysCarryTheEnginesSheetNameAndEntriesTheirKind) {
    Hold(forms::T2);
    EXPECT_EQ(view->MakeCellKey(Index("ref"), 2, 2), "S=Ref,R=2,C=2");
    EXPECT_EQ(view->MakeCellKey(Index("t2_9"), 70, 15), "S=T2_9,R=70,C=15");
    int kind = 99;
    EXPECT_EQ(view->GetCellEntry(Index("T2_1"), 39, 25, &kind), "");
    EXPECT_EQ(kind, -1);
    ASSERT_EQ(view->EnterCellValue(Index("T2_1"), 39, 25, "1234.00", 1), 0);
    EXPECT_EQ(view->GetCellEntry(Index("T2_1"), 39, 25, &kind), "1234.00");
    EXPECT_EQ(kind, 1);
    ASSERT_EQ(view->EnterCellValue(Index("T2_1"), 41, 25, "a;b", 0), 0);
    EXPECT_EQ(view->GetCellEntry(Index("T2_1"), 41, 25, &kind), "a;b");
    EXPECT_EQ(kind, 0);
}

} // namespace

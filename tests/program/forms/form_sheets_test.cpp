// Adding a form's sheets from its template on the sheets fixture's return
// (copies, one-sheet templates, S101, S7WS, empty pages, the failure
// latch), the "R" column's hide markers and pictures, the summary rows of
// schedule copies, the marks of removed forms and the temporary drawing
// objects of a print run.
#include "sheets_test_fixture.h"

#include "Ledgerly/forms/TempSheetItems.h"
#include "T2Data/ContractCells.h"

#include <filesystem>
#include <memory>
#include <stdexcept>

namespace {

class FormSheetsTest : public SheetsTest {};

TEST_F(FormSheetsTest, ASecondCopyOfS8GetsFullPagesAtTheEndAndItsTermsInRef) {
    const long before = Sheet().GetCount();
    ASSERT_TRUE(view->AddFormSheets(MakeFormCopy(forms::S8, 2)));
    ASSERT_EQ(Sheet().GetCount(), before + 2);
    EXPECT_EQ(Index("S8__2_1"), before + 1);
    EXPECT_EQ(Index("S8__2_2"), before + 2);
    EXPECT_EQ(Sheet().GetWSName(static_cast<int>(before + 1)), "S8__2_1");

    // The template page's cells, row heights, column widths and frozen rows.
    templates.SetIndex(1);
    const int copy = Index("S8__2_1");
    Sheet().SetIndex(copy);
    EXPECT_NE(Sheet().GetCellFormula(copy, 6, kColB), "");
    EXPECT_EQ(Sheet().GetCellSize(5, 0), templates.GetCellSize(5, 0));
    EXPECT_EQ(Sheet().GetColWidthTp(kColB), templates.GetColWidthTp(kColB));
    EXPECT_EQ(Sheet().GetColWidthTp(kColC), templates.GetColWidthTp(kColC));
    EXPECT_EQ(Sheet().GetStatRows(), 2);
    // The marked formula names the copy's own second page.
    EXPECT_NE(Sheet().GetCellFormula(copy, 6, kColC).Find("S8__2_2!C7"), -1)
        << Sheet().GetCellFormula(copy, 6, kColC).GetString();

    // Every Ref line-table row of S8 adds the copy's cell on the same page;
    // other forms' rows, and a row without a name, keep their formulas.
    const cells::Address& table = cells::RefLineForms;
    const struct {
        long row;
        const char* term;
    } rows[] = {{32, "S8__2_1!B5"}, {33, "S8__2_2!C7"}};
    for (const auto& r : rows)
        EXPECT_NE(Sheet().GetCellFormula(1, r.row, table.lastCol).Find(r.term), -1) << r.row;
    EXPECT_EQ(Sheet().GetCellFormula(1, 34, table.lastCol).Find("S8__2"), -1);
    EXPECT_EQ(Sheet().GetCellFormula(1, 35, table.lastCol).Find("S8__2"), -1);
    // Row 36, empty in both columns, ends the walk: row 37 names S8 but
    // stays.
    EXPECT_EQ(Sheet().GetCellFormula(1, 37, table.lastCol).Find("S8__2"), -1);
    EXPECT_EQ(host.numbered, 0);
    EXPECT_EQ(view->m_bRecalcFollowUp, 1);
}

TEST_F(FormSheetsTest, AFirstCopyFillsItsOwnSheetsAndKeepsRefAsItIs) {
    const long before = Sheet().GetCount();
    const CString refTotal = Sheet().GetCellFormula(1, 32, cells::RefLineForms.lastCol);
    ASSERT_TRUE(view->AddFormSheets(forms::S8));
    EXPECT_EQ(Sheet().GetCount(), before);
    const int page1 = Index("S8_1");
    EXPECT_NE(Sheet().GetCellFormula(page1, 6, kColB), "");
    // The mark goes; the sheet it names stays the template's own.
    const CString marked = Sheet().GetCellFormula(page1, 6, kColC);
    EXPECT_EQ(marked.Find("[]"), -1);
    EXPECT_NE(marked.Find("S8_2!C7"), -1) << marked.GetString();
    EXPECT_EQ(Sheet().GetCellFormula(1, 32, cells::RefLineForms.lastCol), refTotal);
}

TEST_F(FormSheetsTest, AOneSheetTemplateNamesItsPageByTheCodeAlone) {
    ASSERT_TRUE(view->AddFormSheets(MakeFormCopy(forms::t217, 2)));
    EXPECT_NE(Index("t217__2"), -1);
    EXPECT_EQ(Index("t217__2_1"), -1);
    EXPECT_EQ(Sheet().GetCellValue(Index("t217__2"), 1, 1), 217.0);
    EXPECT_EQ(DetailsViewCore::PageSheetName("t217__2", 1, 1), "t217__2");
    EXPECT_EQ(DetailsViewCore::PageSheetName("S8__2", 2, 2), "S8__2_2");
}

TEST_F(FormSheetsTest, S101TakesThreePagesOfS100NamesItselfAndMarksL9) {
    ASSERT_TRUE(view->AddFormSheets(forms::S101));
    for (int page = 2; page <= 3; ++page)
        EXPECT_EQ(Sheet().GetCellValue(view->SheetIndexOf(forms::S101, page), 1, 1), page);
    const int page1 = view->SheetIndexOf(forms::S101, 1);
    const CString marked = Sheet().GetCellFormula(page1, 2, kColC);
    EXPECT_NE(marked.Find("S101_2!A1"), -1) << marked.GetString();
    EXPECT_EQ(marked.Find("S100"), -1);
    const cells::Address& flag = cells::S101OpeningFlag;
    EXPECT_EQ(Sheet().GetCellValue(page1, flag.firstRow, flag.firstCol), 1.0);
    // S100 itself keeps its four pages and its own name.
    ASSERT_TRUE(view->AddFormSheets(forms::S100));
    EXPECT_EQ(Sheet().GetCellValue(view->SheetIndexOf(forms::S100, 4), 1, 1), 4.0);
    EXPECT_EQ(Sheet().GetCellValue(view->SheetIndexOf(forms::S100, 1), flag.firstRow,
                                   flag.firstCol),
              0.0);
}

TEST_F(FormSheetsTest, S7WSCopiesItsSecondPageOntoEveryLaterPage) {
    ASSERT_TRUE(view->AddFormSheets(forms::S7WS));
    const cells::Address& start = cells::S7WSPageStart;
    const struct {
        int page;
        const char* a1;
        double start;
    } pages[] = {{1, "first", 0}, {2, "later", 0}, {3, "later", 22}, {4, "later", 43}};
    for (const auto& p : pages) {
        const int sheet = view->SheetIndexOf(forms::S7WS, p.page);
        EXPECT_EQ(Sheet().GetCellText(sheet, 1, 1), p.a1) << p.page;
        EXPECT_EQ(Sheet().GetCellValue(sheet, start.firstRow, start.firstCol), p.start) << p.page;
    }
}

TEST_F(FormSheetsTest, AnEmptyTemplatePageLeavesItsSheetUntouched) {
    const int page2 = view->SheetIndexOf(forms::S72, 2);
    Sheet().SetCellValue(page2, 2, 2, 5);
    ASSERT_TRUE(view->AddFormSheets(forms::S72));
    EXPECT_EQ(Sheet().GetCellValue(page2, 2, 2), 5.0);
    EXPECT_EQ(Sheet().GetCellValue(view->SheetIndexOf(forms::S72, 1), 1, 1), 1.0);
    EXPECT_EQ(Sheet().GetCellValue(view->SheetIndexOf(forms::S72, 3), 1, 1), 3.0);
}

TEST_F(FormSheetsTest, AFormWithoutTemplateGetsNoSheetAndNoLatch) {
    const long before = Sheet().GetCount();
    EXPECT_FALSE(view->AddFormSheets(MakeFormCopy(forms::S53, 2)));
    EXPECT_EQ(Sheet().GetCount(), before);
    EXPECT_FALSE(view->TemplateCopyFailed());
    EXPECT_EQ(view->m_bRecalcFollowUp, 1);
    EXPECT_TRUE(view->AddFormSheets(forms::t217));
}

TEST_F(FormSheetsTest, AFailedCopyLatchesEveryLaterAddOnThatReturn) {
    responder.Answer(IDOK);
    view->throwAtCall = 2;
    EXPECT_FALSE(view->AddFormSheets(forms::S8));
    EXPECT_EQ(Boxes(), (std::vector<CString>{
                           "Please exit Harbinlow, reinstall Harbinlow T2 2025.2 and try again."}));
    EXPECT_TRUE(view->TemplateCopyFailed());
    EXPECT_EQ(view->m_bRecalcFollowUp, 1);
    // The page copied before the failure stays.
    EXPECT_NE(Sheet().GetCellFormula(Index("S8_1"), 6, kColB), "");
    // Nothing more is added, silently.
    const long before = Sheet().GetCount();
    EXPECT_FALSE(view->AddFormSheets(forms::t217));
    EXPECT_FALSE(view->AddFormSheets(MakeFormCopy(forms::S8, 2)));
    EXPECT_EQ(Sheet().GetCellValue(Index("t217"), 1, 1), 0.0);
    EXPECT_EQ(Sheet().GetCount(), before);
    EXPECT_EQ(Boxes().size(), 1u);
}

TEST_F(FormSheetsTest, HideMarkersHideRowsAlwaysOrByTheirColumn) {
    ASSERT_TRUE(view->AddFormSheets(forms::S8));
    const int sheet = Index("S8_1");
    Sheet().SetIndex(sheet);
    const struct {
        double f8, f10;
        int hidden8, hidden10;
    } cases[] = {{5, 0, 1, 0}, {0, 0.5, 0, 1}, {-2, -1, 0, 0}, {1, 1, 1, 1}};
    for (const auto& c : cases) {
        Sheet().SetCellValue(sheet, 8, kColF, c.f8);
        Sheet().SetCellValue(sheet, 10, kColF, c.f10);
        view->ApplyRowVisibility(sheet);
        EXPECT_EQ(Sheet().GetRowHid(7), 1) << c.f8;  // a bare "/"
        EXPECT_EQ(Sheet().GetRowHid(8), c.hidden8) << c.f8;
        EXPECT_EQ(Sheet().GetRowHid(9), 0) << c.f8;  // "10/2": a "/" after a digit
        EXPECT_EQ(Sheet().GetRowHid(10), c.hidden10) << c.f10;
    }
}

TEST_F(FormSheetsTest, PicturesArePlacedForTheKnownNamesWhoseFilesExist) {
    ASSERT_TRUE(view->AddFormSheets(forms::S8));
    Sheet().SetIndex(Index("S8_1"));
    // No picture file: nothing placed.
    EXPECT_EQ(view->InsertFormPictures(""), -1);
    InstallPicture("caflag.emf");
    const long flag = view->InsertFormPictures("");
    EXPECT_NE(flag, -1);
    // Asked again, the picture is placed again; with both files, the
    // second item's picture is the last one placed.
    InstallPicture("can.emf");
    const long again = view->InsertFormPictures("$CAFLAG,1-1-2-2");
    EXPECT_NE(again, -1);
    EXPECT_NE(again, flag);
    const long both = view->InsertFormPictures("");
    EXPECT_NE(both, -1);
    EXPECT_GT(both, again);
    EXPECT_EQ(view->InsertFormPictures("$OTHER,1-1-2-2"), -1);
    EXPECT_EQ(view->InsertFormPictures("$caflag,bad"), -1);
    // A sheet without an "R" column holds no items.
    Sheet().SetIndex(Index("Ref"));
    EXPECT_EQ(view->InsertFormPictures(""), -1);
}

TEST_F(FormSheetsTest, SummaryRowsTakeTheNextFreeRowWithTheCopysName) {
    ASSERT_TRUE(view->AddFormSheets(forms::S73));
    ASSERT_TRUE(view->AddFormSheets(MakeFormCopy(forms::S71, 3)));
    const int summary = view->SheetIndexOf(forms::S73, 1);
    const FORM_TYPE copy = MakeFormCopy(forms::S71, 3);
    // Rows 31 and 32 hold formulas: the copy gets row 33, both names of the
    // base form replaced.
    EXPECT_EQ(view->AddCopyFormulaRow(copy, forms::S73, 1, -1, kColC, 8, 31, 56), 2);
    const CString written = Sheet().GetCellFormula(summary, 33, kColC);
    EXPECT_NE(written.Find("S71__3!B5"), -1) << written.GetString();
    EXPECT_NE(written.Find("S71__3!C5"), -1) << written.GetString();
    // A given offset is used as it is.
    EXPECT_EQ(view->AddCopyFormulaRow(copy, forms::S73, 1, 5, kColB, 8, 31, 56), 5);
    EXPECT_EQ(Sheet().GetCellFormula(summary, 36, kColB), "");  // template row 56 of B is empty
    // With rows 31 to 39 all formulas the copy goes to row 40.
    for (long row = 33; row <= 39; ++row)
        Sheet().SetCellFormula(summary, row, kColC, "1");
    EXPECT_EQ(view->AddCopyFormulaRow(copy, forms::S73, 1, -1, kColC, 8, 31, 56), 9);
    EXPECT_NE(Sheet().GetCellFormula(summary, 40, kColC).Find("S71__3"), -1);
}

TEST_F(FormSheetsTest, ARemovedFormIsMarkedOnEveryRowOfTheFormsListThatNamesIt) {
    const cells::Address& list = cells::RefFormsList;
    view->MarkFormInRefSheet(forms::S8);
    const struct {
        long row;
        double mark;
    } rows[] = {{32, 1}, {33, 0}, {34, 1}, {36, 0}};
    for (const auto& r : rows)
        EXPECT_EQ(Sheet().GetCellValue(1, r.row, list.lastCol), r.mark) << r.row;
    int kind = -1;
    EXPECT_EQ(view->GetCellEntry(1, 32, list.lastCol, &kind), "1");
}

TEST_F(FormSheetsTest, TemporaryItemsGoWithTheirGuardAndTheSheetComesBack) {
    ASSERT_TRUE(view->AddFormSheets(forms::S8));
    InstallPicture("caflag.emf");
    const int page1 = Index("S8_1"), page2 = Index("S8_2");
    Sheet().SetIndex(page1);
    Sheet().SetCellValue(page1, 1, 1, 11);
    Sheet().SetSel(1, 1, 1, 1);
    {
        CTempSheetItems items(&Sheet(), page2);
        items.Add(page1, static_cast<int>(view->InsertFormPictures("$CAFLAG,0-0-2-2")));
        items.Add(page1, static_cast<int>(view->InsertFormPictures("$CAFLAG,2-0-4-2")));
    }
    EXPECT_EQ(Sheet().GetIndex(), page2);
    // The objects were deleted, not the cells under the selection.
    EXPECT_EQ(Sheet().GetCellValue(page1, 1, 1), 11.0);
    {
        CTempSheetItems none(&Sheet(), page1);
        Sheet().SetIndex(1);
    }
    EXPECT_EQ(Sheet().GetIndex(), page1);
}

} // namespace

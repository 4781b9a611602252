// Snapshots and whole-book copies.
#include "book_test_support.h"

#include "engine/core/book/draw_objects.h"
#include "engine/core/book/ext_book.h"
#include "engine/core/book/name.h"
#include "engine/core/formats/cell_format.h"
#include "engine/core/formats/font.h"
#include "engine/core/formats/palette.h"
#include "engine/core/model/fmla_cell.h"

#include <memory>

namespace {
void PutNumber(CWBBook& book, LONG row, LONG col, double x, int sheet = 0) {
    book.GetSheet(sheet)->GetCellForWrite(row, col)->Value().SetNumber(x);
}
double NumberAt(CWBBook& book, LONG row, LONG col, int sheet = 0) {
    // Reads from whichever book is passed, so after a revert callers must pass the view's current
    // book and not an old pointer.
    return book.GetSheet(sheet)->GetCellNumber(row, col);
}

// A drawing object that cannot be copied: its copy runs out of memory.
class UncopyableObj : public CWBRectObj {
public:
    using CWBRectObj::CWBRectObj;
    // Throws while a sheet's objects are being copied, so the copy fails when it is already partly
    // built.
    CWBDrawObj* CreateEmpty(CWBSheet*) const override { throw CWSMemoryException(); }
};
} // namespace

class BookSnapshotTest : public BookTest {};

// Values 1 and 2 are saved and 3 is current, so two reverts give 2 and then 1, and a third finds
// nothing. The snapshot becomes the shown book and carries the older snapshots along.
TEST_F(BookSnapshotTest, RevertsWalkBackThroughTheSavedStatesNewestFirst) {
    // The view holds the book's only reference: each revert lets the shown
    // book go while the revert still runs.
    CWBBook* book = NewBook();
    RecordingView view;
    view.Open(book, 0);
    PutNumber(*book, 0, 0, 1);
    ASSERT_EQ(book->SaveSnapshot(), WBERR_NONE);
    PutNumber(*book, 0, 0, 2);
    ASSERT_EQ(book->SaveSnapshot(), WBERR_NONE);
    PutNumber(*book, 0, 0, 3);
    // A stored snapshot is not on the list of open books until a revert brings it back.
    EXPECT_FALSE(CWBBook::IsOpen(book->GetSnapshot()));

    EXPECT_EQ(view.GetBook()->RevertToSnapshot(), WBERR_NONE);
    // The first revert has released this book, so from here on the pointer may only be looked up,
    // not followed. Later steps ask the view for its book.
    EXPECT_FALSE(CWBBook::IsOpen(book));
    EXPECT_TRUE(CWBBook::IsOpen(view.GetBook()));
    EXPECT_EQ(NumberAt(*view.GetBook(), 0, 0), 2);
    EXPECT_EQ(view.GetSheet(), view.GetBook()->GetSheet(0));

    EXPECT_EQ(view.GetBook()->RevertToSnapshot(), WBERR_NONE);
    EXPECT_EQ(NumberAt(*view.GetBook(), 0, 0), 1);
    // The view is again the sole holder, so the revert left no extra reference behind.
    EXPECT_EQ(view.GetBook()->GetRefCount(), 1);

    EXPECT_EQ(view.GetBook()->RevertToSnapshot(), WBERR_NO_SNAPSHOT);
    view.Close();
}

TEST_F(BookSnapshotTest, DroppingForgetsTheNewestAndRevertingThenReachesTheOlder) {
    std::unique_ptr<CWBBook> book(NewBook());
    EXPECT_EQ(book->DropSnapshot(), WBERR_NO_SNAPSHOT);
    PutNumber(*book, 4, 2, 10);
    ASSERT_EQ(book->SaveSnapshot(), WBERR_NONE);
    PutNumber(*book, 4, 2, 20);
    ASSERT_EQ(book->SaveSnapshot(), WBERR_NONE);
    // Forgets the state with 20 without touching the current cells; the state with 10 becomes the
    // newest.
    EXPECT_EQ(book->DropSnapshot(), WBERR_NONE);

    // A watching view moves onto the older copy; the book stays its owner's.
    RecordingView view;
    view.Show(book.get(), 0);
    EXPECT_EQ(book->RevertToSnapshot(), WBERR_NONE);
    // The view has moved to another book object, while the unique_ptr still owns the first one.
    // That one therefore stays usable after the revert.
    ASSERT_NE(view.GetBook(), book.get());
    EXPECT_EQ(NumberAt(*view.GetBook(), 4, 2), 10);
    // The original book's last snapshot was handed over by the revert, so none is left to drop.
    EXPECT_EQ(book->DropSnapshot(), WBERR_NO_SNAPSHOT);
    view.Close();
}

TEST_F(BookSnapshotTest, ACopyStoppedByAnEngineExceptionGivesThreeAndLeavesNoBook) {
    std::unique_ptr<CWBBook> book(NewBook());
    // Taken before the uncopyable object is added, so this one succeeds and can serve as the
    // earlier snapshot.
    ASSERT_EQ(book->SaveSnapshot(), WBERR_NONE);
    CWBSheet* sheet = book->GetSheet(0);
    sheet->GetObjList().AddTail(new UncopyableObj(sheet));
    int openBooks = 0;
    // Counts the books on the open list by walking it. The same walk after the failed save would
    // reveal a half-built copy still linked in.
    for (CWBBook* b = CWBBook::FirstOpenBook(); b != nullptr; b = b->GetNextBook())
        ++openBooks;

    // The exception must not escape: the save has to turn it into an error code and undo what it
    // had built.
    EXPECT_EQ(book->SaveSnapshot(), WBERR_MEMORY);
    int after = 0;
    for (CWBBook* b = CWBBook::FirstOpenBook(); b != nullptr; b = b->GetNextBook())
        ++after;
    EXPECT_EQ(after, openBooks);
    // The earlier snapshot is still the newest.
    EXPECT_EQ(book->DropSnapshot(), WBERR_NONE);
    // Only one snapshot could be dropped, so the failed save added nothing to the chain.
    EXPECT_EQ(book->DropSnapshot(), WBERR_NO_SNAPSHOT);
}

TEST_F(BookSnapshotTest, CopyFromKeepsTakesSetsAndClearsEachFlag) {
    // Kept means the target's own value survives, Taken means the source's value replaces it. Set
    // and Cleared hold whatever either book had before.
    enum Rule { Kept, Taken, Set, Cleared };
    struct Case {
        WORD bit;
        Rule rule;
    };
    const Case cases[] = {
        {CWBBook::kVisited, Kept},
        {CWBBook::kCalculating, Kept},
        {CWBBook::kCalcEnabled, Kept},
        {CWBBook::kQuietDataLoss, Kept},
        {CWBBook::kModified, Cleared},
        {CWBBook::kChainChanged, Set},
        {CWBBook::kChainRebuild, Set},
        {CWBBook::kRecalcPending, Taken},
        {CWBBook::kAutoRecalc, Taken},
        {CWBBook::kRecalcBeforeSave, Taken},
        {CWBBook::kIterationAllowed, Taken},
        {CWBBook::kCircular, Taken},
        {CWBBook::kSetUp, Taken},
        {CWBBook::kCharUnits, Taken},
        {CWBBook::kEmptyPlainSave, Taken},
        {CWBBook::kNoDirtyAll, Taken},
    };
    for (const Case& c : cases) {
        // The flag is put into exactly one of the two books on each pass, so a kept flag and a
        // taken one give opposite results.
        for (bool inTarget : {false, true}) {
            std::unique_ptr<CWBBook> source(NewBook(false));
            std::unique_ptr<CWBBook> target(NewBook(false));
            // Only the flag under test differs between the two books.
            source->ClearFlags(0xFFFF);
            target->ClearFlags(0xFFFF);
            (inTarget ? target : source)->SetFlags(c.bit);
            target->CopyFrom(*source);
            // For a kept flag such as kVisited the result is true only when the target had it. For
            // a taken one such as kCircular it is true only when the source had it. kModified
            // matches none of the three terms and is expected false on both passes.
            bool expected =
                c.rule == Set || (c.rule == Kept && inTarget) || (c.rule == Taken && !inTarget);
            EXPECT_EQ(target->HasFlags(c.bit), expected)
                << std::hex << c.bit << " in target " << inTarget;
        }
    }
}

TEST_F(BookSnapshotTest, CopyFromTakesTheIncrementalOptionAndTheCalculationSettings) {
    for (bool incremental : {false, true}) {
        std::unique_ptr<CWBBook> source(NewBook());
        std::unique_ptr<CWBBook> target(NewBook());
        // The two books get opposite settings, so on both passes the copy has to change the
        // target's option to match the source.
        incremental ? source->SetOptions(CWBBook::kIncremental)
                    : source->ClearOptions(CWBBook::kIncremental);
        incremental ? target->ClearOptions(CWBBook::kIncremental)
                    : target->SetOptions(CWBBook::kIncremental);
        // This option is set in the target, and the check below requires it to survive: options
        // are merged, not copied as a whole.
        target->SetOptions(CWBBook::kDataLostToo);
        source->SetMaxIterations(7);
        source->SetMaxChange(0.5);
        // Makes the counter non-zero, so the zero expected later shows that copying resets it.
        target->CountFormulaReplacement();
        target->CopyFrom(*source);
        EXPECT_EQ((target->GetOptions() & CWBBook::kIncremental) != 0, incremental);
        EXPECT_NE(target->GetOptions() & CWBBook::kDataLostToo, 0);
        EXPECT_EQ(target->GetMaxIterations(), 7);
        EXPECT_EQ(target->GetMaxChange(), 0.5);
        EXPECT_EQ(target->GetFormulaReplacements(), 0);
    }
}

// Fills a source with one item of each kind, copies it into a book already shown by a view, then
// compares the two. Back-pointers must lead to the target, and later edits of the source must not
// reach it.
TEST_F(BookSnapshotTest, CopyFromMakesAnIndependentCopyOfTablesAndSheets) {
    std::unique_ptr<CWBBook> source(NewBook());
    ASSERT_EQ(source->InsertSheets(1, 1), WBERR_NONE);
    ASSERT_EQ(source->SetBookName("c:\\books\\source.xls", 0), WBERR_NONE);
    source->GetPalette().SetColor(20, RGB(1, 2, 3));
    CWBFont font;
    font.SetName("Copied Face");
    int fontIndex = source->GetFontTable().AddUnique(font);
    CWBCellFormat format;
    // The format refers to its font by table index, so the font is added first. Cells refer to
    // formats the same way, so the copy must keep the order of both tables.
    format.SetFont(static_cast<WORD>(fontIndex));
    WORD formatIndex = static_cast<WORD>(source->AddCellFormat(format));
    source->SetCustomList(1, "red;green;blue");
    ASSERT_EQ(source->DefineName({}, 0, u"Kept", nullptr, 0, false), WBERR_NONE);
    // This entry refers to the source book itself. In the copy it has to refer to the copy, or
    // formulas using it would reach back into the source.
    const int ownEntry = source->AddExtSheet(source.get(), 0, 0);

    CWBSheet* second = source->GetSheet(1);
    ASSERT_EQ(second->SetName("Totals", true, false), WBERR_NONE);
    second->GetCellForWrite(3, 1)->Value().SetNumber(42);
    second->GetCell(3, 1)->SetFormat(formatIndex);
    const BYTE tokens[] = {0x1E, 0x07, 0x00}; // the integer 7
    // The cell is given sheet, row 5 and column 2 when it is made, and is then stored at that same
    // place in the row.
    CWBFmlaCell* formula = CWBFmlaCell::New(tokens, 3, second, 5, 2, formatIndex);
    second->GetRowCreate(5)->SetCell(2, formula);
    ASSERT_EQ(second->SetColWidth(4, 4, 5000, false), WBERR_NONE);
    second->GetObjList().AddTail(new CWBRectObj(second));
    second->SetProtected(true);

    // The view holds the copy's only reference and lets it go at the end.
    RecordingView view;
    CWBBook* target = NewBook();
    // The target is opened before copying, so CopyFrom has to replace the sheet that the view is
    // showing.
    view.Open(target, 0);
    target->CopyFrom(*source);

    EXPECT_EQ(target->GetBookName(), source->GetBookName());
    EXPECT_EQ(target->GetPalette().GetColor(20), RGB(1, 2, 3));
    EXPECT_EQ(target->GetFontCount(), source->GetFontCount());
    EXPECT_EQ(target->GetCellFormatCount(), source->GetCellFormatCount());
    EXPECT_EQ(target->GetCustomListCount(), source->GetCustomListCount());
    EXPECT_NE(target->FindName("Kept", 0, nullptr), nullptr);
    ASSERT_NE(target->GetExtBookOf(ownEntry), nullptr);
    EXPECT_EQ(target->GetExtBookOf(ownEntry)->GetBook(), target);
    ASSERT_EQ(target->GetSheetCount(), 2);
    CWBSheet* copied = target->GetSheet(1);
    EXPECT_EQ(copied->GetBook(), target);
    EXPECT_EQ(copied->GetIndex(), 1);
    EXPECT_EQ(copied->GetName(), "Totals");
    EXPECT_EQ(copied->GetCellNumber(3, 1), 42);
    EXPECT_EQ(copied->GetCell(3, 1)->GetFormat(), formatIndex);
    // Follows the indexes through the target's own tables, from cell to format to font, so it
    // would notice a table copied in another order.
    EXPECT_STREQ(
        target->GetFont(target->GetCellFormat(copied->GetCell(3, 1))->GetFont())->GetName(),
        "Copied Face");
    // Must hold before the static_cast below, which does no check of its own.
    ASSERT_TRUE(copied->GetCell(5, 2) != nullptr && copied->GetCell(5, 2)->IsFormula());
    auto* copiedFormula = static_cast<CWBFmlaCell*>(copied->GetCell(5, 2));
    EXPECT_EQ(copiedFormula->GetSheet(), copied);
    // Byte 1 is the low byte of the integer, which shows that the tokens were copied along with
    // the cell.
    EXPECT_EQ(copiedFormula->Formula().Tokens()[1], 0x07);
    EXPECT_EQ(copied->GetColInfo().GetSize(4), 5000);
    ASSERT_EQ(copied->GetObjList().GetCount(), 1);
    // A drawing object knows its sheet; the copied one has to name the new sheet and not the
    // source's.
    EXPECT_EQ(copied->GetObjList().GetHead()->GetSheet(), copied);
    EXPECT_TRUE(copied->IsProtected());
    // The view now shows the new sheets, and the copy waits for its chain.
    EXPECT_EQ(view.GetSheet(), target->GetSheet(0));
    EXPECT_TRUE(target->HasFlags(CWBBook::kChainChanged | CWBBook::kChainRebuild));

    // Later edits of the source leave the copy alone.
    second->GetCellForWrite(3, 1)->Value().SetNumber(1);
    source->GetPalette().SetColor(20, RGB(9, 9, 9));
    EXPECT_EQ(copied->GetCellNumber(3, 1), 42);
    EXPECT_EQ(target->GetPalette().GetColor(20), RGB(1, 2, 3));
    view.Close();
}

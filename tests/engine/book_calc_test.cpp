/*
 * Exercises a book's recalculation: the start and end events its views receive, the flags that
 * hold a run back or record that one is due, calls made back into the book from inside those
 * events, the iterative walk, and automatic row heights. The fixture keeps one book in which B1
 * depends on A1. A typical test makes B1 stale, sets the pending flag, runs the calculation, then
 * judges it by B1, by the flags left over and by the events a recording view counted. Watching
 * views are locals that die before the book, so they are removed before a test ends.
 */
#include "book_test_support.h"

#include "engine/core/formats/cell_format.h"

#include <functional>
#include <map>
#include <memory>

namespace {
// Books whose recalculation runs the engine's own chain: A1 holds 1 and B1
// the formula A1+1, so a walk shows in B1.
class BookCalcTest : public BookTest {
protected:
    void SetUp() override {
        BookTest::SetUp();
        m_book.reset(NewBook());
        Sheet().CreateCell(0, 0)->Value().SetNumber(1);
        ASSERT_EQ(Sheet().SetCellFormula(0, 1, "A1+1", 0), WBERR_NONE);
    }
    // The reverse of the setup order: the book goes while what the base class prepared is still in
    // place.
    void TearDown() override {
        m_book.reset();
        BookTest::TearDown();
    }

    CWBBook& Book() { return *m_book; }
    CWBSheet& Sheet() { return *m_book->GetSheet(0); }
    // A new number in A1: B1 is stale until a walk computes A1+1 again.
    void MarkStale() {
        // Counting up from the present value guarantees a mismatch: if A1 is 1 and B1 is 2, A1
        // becomes 2 and B1 would have to be 3. A failed assertion leaves only this helper, and the
        // calling test goes on.
        ASSERT_EQ(Sheet().SetCellNumber(0, 0, Sheet().GetCellNumber(0, 0) + 1), WBERR_NONE);
    }
    bool Walked() { return Sheet().GetCellNumber(0, 1) == Sheet().GetCellNumber(0, 0) + 1; }

private:
    std::unique_ptr<CWBBook> m_book;
};

TEST_F(BookCalcTest, EveryViewHearsStartAndEndAndThePendingFlagClears) {
    RecordingView a, b;
    a.Watch(&Book());
    b.Watch(&Book());
    MarkStale();
    // Both flags are raised by hand so that finding them clear afterwards proves that the run
    // cleared them.
    Book().SetFlags(CWBBook::kRecalcPending | CWBBook::kChainChanged);
    EXPECT_EQ(Book().Recalc(-1), WBERR_NONE);
    EXPECT_TRUE(Walked());
    for (const RecordingView* view : {&a, &b}) {
        EXPECT_EQ(view->Count(CWBBook::kEventCalcStart), 1);
        EXPECT_EQ(view->Count(CWBBook::kEventCalcDone), 1);
    }
    EXPECT_EQ(Book().GetFlags() &
                  (CWBBook::kRecalcPending | CWBBook::kCalculating | CWBBook::kChainChanged),
              0);
    Book().RemoveView(&a);
    Book().RemoveView(&b);
}

TEST_F(BookCalcTest, NothingRunsWhileCalculatingOrWithCalculationOff) {
    RecordingView view;
    view.Watch(&Book());
    // Starts at a value the handler would not leave behind, so a nested call that never happened
    // shows up as a failure.
    int nested = -1;
    view.onEvent = [&](UINT code) {
        if (code == CWBBook::kEventCalcStart)
            nested = Book().Recalc(-1);
    };
    Book().SetFlags(CWBBook::kRecalcPending);
    EXPECT_EQ(Book().Recalc(-1), WBERR_NONE);
    EXPECT_EQ(nested, WBERR_NONE);
    EXPECT_EQ(view.Count(CWBBook::kEventCalcStart), 1);

    // The handler goes first, so the second half tests the disabled state alone and not nesting.
    view.onEvent = nullptr;
    Book().SetCalcEnabled(0);
    MarkStale();
    Book().SetFlags(CWBBook::kRecalcPending);
    EXPECT_EQ(Book().Recalc(-1), WBERR_NONE);
    EXPECT_EQ(view.Count(CWBBook::kEventCalcStart), 1);
    EXPECT_FALSE(Walked());
    // A refused run still reports no error, so the pending flag is the sign that work is
    // outstanding; it has to survive for a later run.
    EXPECT_NE(Book().GetFlags() & CWBBook::kRecalcPending, 0);
    Book().RemoveView(&view);
}

TEST_F(BookCalcTest, RecalcIfNeededHonoursPendingAndAutomatic) {
    RecordingView view;
    view.Watch(&Book());
    auto runs = [&] { return view.Count(CWBBook::kEventCalcStart); };
    Book().ClearFlags(CWBBook::kRecalcPending);
    Book().RecalcIfNeeded(0);
    EXPECT_EQ(runs(), 0);
    Book().SetFlags(CWBBook::kRecalcPending);
    Book().ClearFlags(CWBBook::kAutoRecalc);
    // Passing 1 makes the run depend on the automatic flag as well, so nothing happens here.
    // Passing 0, as further down, needs only the pending flag and runs although the automatic flag
    // is still off.
    Book().RecalcIfNeeded(1);
    EXPECT_EQ(runs(), 0);
    MarkStale();
    Book().RecalcIfNeeded(0);
    EXPECT_EQ(runs(), 1);
    EXPECT_TRUE(Walked());
    // Switching automatic recalculation on runs what is pending.
    Book().SetFlags(CWBBook::kRecalcPending);
    Book().SetAutoRecalc(1);
    EXPECT_EQ(runs(), 2);
    Book().RemoveView(&view);
}

// The pending flag has to be cleared before the views hear the end. Cleared afterwards, it would
// wipe out the mark left by the edit to D4 made in the handler, and that edit would never be
// calculated.
TEST_F(BookCalcTest, AnEditMadeWhenTheHostHearsTheEndStaysPending) {
    RecordingView view;
    view.Watch(&Book());
    view.onEvent = [&](UINT code) {
        if (code == CWBBook::kEventCalcDone)
            Sheet().MarkDirty(CWBCellPos{3, 3});
    };
    Book().SetFlags(CWBBook::kRecalcPending);
    Book().Recalc(-1);
    EXPECT_NE(Book().GetFlags() & CWBBook::kRecalcPending, 0);
    Book().RemoveView(&view);
}

TEST_F(BookCalcTest, StructuralAndFormulaEditsDuringTheCalculationAreRefused) {
    RecordingView view;
    view.Watch(&Book());
    // Results are collected in the handler and checked after the run; the size check then proves
    // that the handler was reached. The keys are compared as pointers, so the order of the entries
    // means nothing.
    std::map<const char*, WBError> results;
    view.onEvent = [&](UINT code) {
        if (code != CWBBook::kEventCalcStart)
            return;
        results["insert"] = Book().InsertSheets(1, 1);
        results["delete"] = Book().DeleteSheets(0, 1);
        results["formula"] = Sheet().SetCellFormula(0, 0, "=1+1", 0);
    };
    Book().SetFlags(CWBBook::kRecalcPending);
    Book().Recalc(-1);
    ASSERT_EQ(results.size(), 3u);
    for (const auto& [what, error] : results)
        EXPECT_EQ(error, WBERR_WRONG_REQUEST) << what;
    EXPECT_EQ(Book().GetSheetCount(), 1);
    Book().RemoveView(&view);
}

// Both views close from within the end event, so the book loses its last user while Recalc is
// still on the stack. The second view must still be told after the first has gone. Afterwards the
// pointer serves only as a value to ask IsOpen about and must not be dereferenced.
TEST_F(BookCalcTest, AHostReleasingTheBookInsideTheEndDoesNotBreakTheWalk) {
    CWBBook* book = NewBook();
    RecordingView first, second;
    first.Open(book, 0);
    second.Open(book, 0);
    first.onEvent = [&](UINT code) {
        if (code == CWBBook::kEventCalcDone)
            first.Close();
    };
    second.onEvent = [&](UINT code) {
        if (code == CWBBook::kEventCalcDone)
            second.Close();
    };
    book->SetFlags(CWBBook::kRecalcPending);
    EXPECT_EQ(book->Recalc(-1), WBERR_NONE);
    EXPECT_EQ(second.Count(CWBBook::kEventCalcDone), 1);
    EXPECT_FALSE(CWBBook::IsOpen(book));
}

TEST_F(BookCalcTest, TheIterativeWalkNeedsACycleIterationAndPasses) {
    struct Case {
        const char* formula; // in C1
        bool allowed;
        WORD maxIterations;
        double c1; // one pass gives 1; the iterative walk one per pass
    };
    // C1 starts at 0 and adds 1 to itself on each pass, so its value counts the passes: 100 with
    // iteration allowed, 1 when it is forbidden or limited to one pass. The last row reads A1,
    // which holds 1, and has no cycle to repeat.
    const Case cases[] = {
        {"C1+1", true, 100, 100},
        {"C1+1", false, 100, 1},
        {"C1+1", true, 1, 1},
        {"A1", true, 100, 1}, // no cycle
    };
    for (const Case& c : cases) {
        ASSERT_EQ(Sheet().SetCellFormula(0, 2, c.formula, 0), WBERR_NONE);
        // Reset after the formula is set, because C1 reads its own old value: 100 left from the
        // first case would turn the second case's 1 into 101.
        Sheet().GetCell(0, 2)->Value().SetNumber(0);
        Book().ClearFlags(CWBBook::kIterationAllowed | CWBBook::kCircular);
        if (c.allowed)
            Book().SetFlags(CWBBook::kIterationAllowed);
        Book().SetMaxIterations(c.maxIterations);
        Book().Recalc(-1);
        EXPECT_EQ(Sheet().GetCellNumber(0, 2), c.c1)
            << c.formula << " " << c.allowed << " " << c.maxIterations;
    }
}

// The new book has no formulas to walk. The end must still be announced and the calculating flag
// dropped, since a book that stays marked as calculating ignores later runs.
TEST_F(BookCalcTest, AnEmptyChainSkipsTheWalkButEndsTheCalculation) {
    std::unique_ptr<CWBBook> book(NewBook());
    RecordingView view;
    view.Watch(book.get());
    book->SetFlags(CWBBook::kRecalcPending);
    book->Recalc(-1);
    EXPECT_EQ(view.Count(CWBBook::kEventCalcDone), 1);
    EXPECT_EQ(book->GetFlags() & (CWBBook::kRecalcPending | CWBBook::kCalculating), 0);
    book->RemoveView(&view);
}

TEST_F(BookCalcTest, IncrementalModeAndDirtyingAllSheets) {
    std::unique_ptr<CWBBook> book(NewBook());
    // Cleared first, so that finding it set at the end of this part is the work of switching
    // incremental mode on.
    book->ClearFlags(CWBBook::kStructureChanged);
    book->SetIncrementalCalc(0);
    EXPECT_EQ(book->GetOptions() & CWBBook::kIncremental, 0);
    book->SetIncrementalCalc(1);
    EXPECT_NE(book->GetOptions() & CWBBook::kIncremental, 0);
    EXPECT_EQ(book->GetFlags() & CWBBook::kStructureChanged, CWBBook::kStructureChanged);

    // Books read from files may forbid dirtying everything.
    book->ClearFlags(CWBBook::kRecalcPending);
    // Without this flag on the new book, the unchanged pending flag below would prove nothing
    // about the refusal.
    ASSERT_NE(book->GetFlags() & CWBBook::kNoDirtyAll, 0);
    book->DirtyAllSheets();
    EXPECT_EQ(book->GetFlags() & CWBBook::kRecalcPending, 0);
    book->ClearFlags(CWBBook::kNoDirtyAll);
    book->DirtyAllSheets();
    EXPECT_NE(book->GetFlags() & CWBBook::kRecalcPending, 0);
}

// The walk the engine's README tells: a formula and a number typed, the
// book recalculated, the result read back as text.
using TypedFormulaTest = BookTest;

// The formula is typed before the number it reads, so B1 can show 10 only if the later 5 reached
// it. The value text gives the result, while the edit text gives back the formula.
TEST_F(TypedFormulaTest, ATypedFormulaReadsATypedNumberAfterRecalculation) {
    std::unique_ptr<CWBBook> book(NewBook());
    CWBSheet& sheet = *book->GetSheet(0);
    ASSERT_EQ(sheet.EnterCellText(nullptr, 0, 1, "=A1*2"), WBERR_NONE);
    ASSERT_EQ(sheet.EnterCellText(nullptr, 0, 0, "5"), WBERR_NONE);
    EXPECT_NE(book->GetFlags() & CWBBook::kRecalcPending, 0);
    ASSERT_EQ(book->Recalc(-1), WBERR_NONE);
    EXPECT_EQ(sheet.GetCellValueText(0, 1), "10");
    EXPECT_EQ(sheet.GetCellEditText(0, 1), "=A1*2");
}

using BookRowHeightTest = BookTest;

TEST_F(BookRowHeightTest, ChangedAutomaticRowsTakeTheirMeasuredHeights) {
    std::unique_ptr<CWBBook> book(NewBook());
    CWBSheet* sheet = book->GetSheet(0);
    CWBRowColInfo& rows = sheet->GetRowInfo();
    WORD standard = rows.GetDefaultSize();
    sheet->CreateCell(2, 0);
    sheet->CreateCell(4, 0);
    sheet->CreateCell(6, 0);
    rows.SetSize(nullptr, 6, 6, 600, true, false); // measured before, now back to default
    RecordingView view;
    view.Watch(book.get());
    // Row 2 measures differently from its present height, row 4 the same, and row 6 has a cell but
    // no entry here. Row 3 has no cell and must keep the default.
    view.heights = {{2, 400}, {4, standard}};
    rows.MarkChanged(0, 10);
    auto* format = static_cast<CWBCellFormat*>(book->GetCellFormatTable().Get(15));
    // Any non-zero mark would do; applying the heights has to bring it back to 0.
    format->SetChangeMark(7);

    book->ApplyAutoRowHeights();
    EXPECT_EQ(rows.GetSize(2), 400);
    EXPECT_EQ(rows.GetSize(4), standard);
    EXPECT_EQ(rows.GetSize(6), standard); // 0 measured: the default
    EXPECT_EQ(rows.GetSize(3), standard);
    EXPECT_EQ(format->GetChangeMark(), 0);
    EXPECT_EQ(rows.GetPending(), 0);
    for (const CWBRowColRun* run = rows.FirstRun(); run != nullptr; run = run->next)
        EXPECT_EQ(run->flags & CWBRowColRun::kChanged, 0) << run->first;
    // Rows 2 and 6 both changed height, yet the view is told once for the whole pass.
    EXPECT_EQ(view.Count(CWBBook::kEventModified), 1);

    // Measured again with nothing different: the views hear nothing.
    book->ClearModified();
    rows.MarkChanged(0, 10);
    book->ApplyAutoRowHeights();
    EXPECT_EQ(view.Count(CWBBook::kEventModified), 1);
    book->RemoveView(&view);
}
} // namespace

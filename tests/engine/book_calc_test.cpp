#include "book_test_support.h"

#include "engine/core/formats/cell_format.h"

#include <functional>
#include <map>
#include <memory>

namespace {
// A stand-in chain: never empty; its walk counts and runs the test's
// action.
struct StandInChain {
    static inline int builds = 0;
    static inline int walks = 0;
    static inline bool lastIterative = false;
    static inline std::function<void(CWBBook&)> duringWalk;

    static void Build(CWBBook&, int) { ++builds; }
    static bool NotEmpty(const CWBBook&) { return false; }
    static void Walk(CWBBook& book, bool iterative) {
        ++walks;
        lastIterative = iterative;
        if (duringWalk) duringWalk(book);
    }
};

class BookCalcTest : public BookTest {
protected:
    void SetUp() override {
        BookTest::SetUp();
        StandInChain::builds = StandInChain::walks = 0;
        StandInChain::duringWalk = nullptr;
        m_saved = SetCalcChainHooks({&StandInChain::Build, &StandInChain::NotEmpty, &StandInChain::Walk});
    }
    void TearDown() override {
        SetCalcChainHooks(m_saved);
        StandInChain::duringWalk = nullptr;
        BookTest::TearDown();
    }

private:
    CWBCalcChainHooks m_saved{};
};

TEST_F(BookCalcTest, EveryViewHearsStartAndEndAndThePendingFlagClears) {
    std::unique_ptr<CWBBook> book(NewBook());
    RecordingView a, b;
    a.Watch(book.get());
    b.Watch(book.get());
    book->SetFlags(CWBBook::kRecalcPending | CWBBook::kChainChanged);
    EXPECT_EQ(book->Recalc(-1), WBERR_NONE);
    EXPECT_EQ(StandInChain::builds, 1);
    EXPECT_EQ(StandInChain::walks, 1);
    for (const RecordingView* view : {&a, &b}) {
        EXPECT_EQ(view->Count(CWBBook::kEventCalcStart), 1);
        EXPECT_EQ(view->Count(CWBBook::kEventCalcDone), 1);
    }
    EXPECT_EQ(book->GetFlags() & (CWBBook::kRecalcPending | CWBBook::kCalculating | CWBBook::kChainChanged), 0);
    book->RemoveView(&a);
    book->RemoveView(&b);
}

TEST_F(BookCalcTest, NothingRunsWhileCalculatingOrWithCalculationOff) {
    std::unique_ptr<CWBBook> book(NewBook());
    book->SetFlags(CWBBook::kRecalcPending);
    int nested = -1;
    StandInChain::duringWalk = [&](CWBBook& b) { nested = b.Recalc(-1); };
    EXPECT_EQ(book->Recalc(-1), WBERR_NONE);
    EXPECT_EQ(nested, WBERR_NONE);
    EXPECT_EQ(StandInChain::walks, 1);

    book->SetCalcEnabled(0);
    book->SetFlags(CWBBook::kRecalcPending);
    EXPECT_EQ(book->Recalc(-1), WBERR_NONE);
    EXPECT_EQ(StandInChain::walks, 1);
    EXPECT_NE(book->GetFlags() & CWBBook::kRecalcPending, 0);
}

TEST_F(BookCalcTest, RecalcIfNeededHonoursPendingAndAutomatic) {
    std::unique_ptr<CWBBook> book(NewBook());
    book->ClearFlags(CWBBook::kRecalcPending);
    book->RecalcIfNeeded(0);
    EXPECT_EQ(StandInChain::walks, 0);
    book->SetFlags(CWBBook::kRecalcPending);
    book->ClearFlags(CWBBook::kAutoRecalc);
    book->RecalcIfNeeded(1);
    EXPECT_EQ(StandInChain::walks, 0);
    book->RecalcIfNeeded(0);
    EXPECT_EQ(StandInChain::walks, 1);
    // Switching automatic recalculation on runs what is pending.
    book->SetFlags(CWBBook::kRecalcPending);
    book->SetAutoRecalc(1);
    EXPECT_EQ(StandInChain::walks, 2);
}

TEST_F(BookCalcTest, AnEditMadeWhenTheHostHearsTheEndStaysPending) {
    std::unique_ptr<CWBBook> book(NewBook());
    RecordingView view;
    view.Watch(book.get());
    view.onEvent = [&](UINT code) {
        if (code == CWBBook::kEventCalcDone) book->GetSheet(0)->MarkDirty(CWBCellPos{3, 3});
    };
    book->SetFlags(CWBBook::kRecalcPending);
    book->Recalc(-1);
    EXPECT_NE(book->GetFlags() & CWBBook::kRecalcPending, 0);
    book->RemoveView(&view);
}

TEST_F(BookCalcTest, StructuralAndFormulaEditsDuringTheWalkAreRefused) {
    std::unique_ptr<CWBBook> book(NewBook());
    std::map<const char*, WBError> results;
    StandInChain::duringWalk = [&](CWBBook& b) {
        results["insert"] = b.InsertSheets(1, 1);
        results["delete"] = b.DeleteSheets(0, 1);
        results["formula"] = b.GetSheet(0)->SetCellFormula(0, 0, "=1+1", 0);
    };
    book->SetFlags(CWBBook::kRecalcPending);
    book->Recalc(-1);
    for (const auto& [what, error] : results) EXPECT_EQ(error, WBERR_WRONG_REQUEST) << what;
    EXPECT_EQ(book->GetSheetCount(), 1);
}

TEST_F(BookCalcTest, AHostReleasingTheBookInsideTheEndDoesNotBreakTheWalk) {
    CWBBook* book = NewBook();
    RecordingView first, second;
    first.Open(book, 0);
    second.Open(book, 0);
    first.onEvent = [&](UINT code) {
        if (code == CWBBook::kEventCalcDone) first.Close();
    };
    second.onEvent = [&](UINT code) {
        if (code == CWBBook::kEventCalcDone) second.Close();
    };
    book->SetFlags(CWBBook::kRecalcPending);
    EXPECT_EQ(book->Recalc(-1), WBERR_NONE);
    EXPECT_EQ(second.Count(CWBBook::kEventCalcDone), 1);
    EXPECT_FALSE(CWBBook::IsOpen(book));
}

TEST_F(BookCalcTest, TheIterativeWalkNeedsACycleIterationAndPasses) {
    struct Case {
        WORD flags;
        WORD maxIterations;
        bool iterative;
    };
    const Case cases[] = {
        {CWBBook::kCircular | CWBBook::kIterationAllowed, 100, true},
        {CWBBook::kCircular, 100, false},
        {CWBBook::kIterationAllowed, 100, false},
        {CWBBook::kCircular | CWBBook::kIterationAllowed, 1, false},
    };
    // The chain build finds the cycle; a stand-in build keeps the flag.
    for (const Case& c : cases) {
        std::unique_ptr<CWBBook> book(NewBook());
        book->ClearFlags(CWBBook::kIterationAllowed | CWBBook::kCircular);
        book->SetFlags(c.flags);
        book->SetMaxIterations(c.maxIterations);
        book->Recalc(-1);
        EXPECT_EQ(StandInChain::lastIterative, c.iterative) << c.flags << " " << c.maxIterations;
    }
}

TEST_F(BookCalcTest, AnEmptyChainSkipsTheWalkButEndsTheCalculation) {
    SetCalcChainHooks({});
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
    book->ClearFlags(CWBBook::kStructureChanged);
    book->SetIncrementalCalc(0);
    EXPECT_EQ(book->GetOptions() & CWBBook::kIncremental, 0);
    book->SetIncrementalCalc(1);
    EXPECT_NE(book->GetOptions() & CWBBook::kIncremental, 0);
    EXPECT_EQ(book->GetFlags() & CWBBook::kStructureChanged, CWBBook::kStructureChanged);

    // Books read from files may forbid dirtying everything.
    book->ClearFlags(CWBBook::kRecalcPending);
    ASSERT_NE(book->GetFlags() & CWBBook::kNoDirtyAll, 0);
    book->DirtyAllSheets();
    EXPECT_EQ(book->GetFlags() & CWBBook::kRecalcPending, 0);
    book->ClearFlags(CWBBook::kNoDirtyAll);
    book->DirtyAllSheets();
    EXPECT_NE(book->GetFlags() & CWBBook::kRecalcPending, 0);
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
    rows.SetSize(nullptr, 6, 6, 600, true, false);  // measured before, now back to default
    RecordingView view;
    view.Watch(book.get());
    view.heights = {{2, 400}, {4, standard}};
    rows.MarkChanged(0, 10);
    auto* format = static_cast<CWBCellFormat*>(book->GetCellFormatTable().Get(15));
    format->SetChangeMark(7);

    book->ApplyAutoRowHeights();
    EXPECT_EQ(rows.GetSize(2), 400);
    EXPECT_EQ(rows.GetSize(4), standard);
    EXPECT_EQ(rows.GetSize(6), standard);  // 0 measured: the default
    EXPECT_EQ(rows.GetSize(3), standard);
    EXPECT_EQ(format->GetChangeMark(), 0);
    EXPECT_EQ(rows.GetPending(), 0);
    for (const CWBRowColRun* run = rows.FirstRun(); run != nullptr; run = run->next)
        EXPECT_EQ(run->flags & CWBRowColRun::kChanged, 0) << run->first;
    EXPECT_EQ(view.Count(CWBBook::kEventModified), 1);

    // Measured again with nothing different: the views hear nothing.
    book->ClearModified();
    rows.MarkChanged(0, 10);
    book->ApplyAutoRowHeights();
    EXPECT_EQ(view.Count(CWBBook::kEventModified), 1);
    book->RemoveView(&view);
}
} // namespace

/*
 * Exercises a book through its life: the state a reset leaves, the shared tables filled
 * afterwards, change events, counted references, the open list, custom lists and the answers given
 * to the cell model. Books come from NewBook, which resets and then runs InitDefaults unless
 * passed false, so a test passing false sees the state between those two steps. The two tests that
 * release counted references hold a raw pointer, because the last release deletes the book and a
 * unique_ptr would delete it again. RecordingView supplies both the references and the record of
 * events.
 */
#include "book_test_support.h"

#include "engine/core/book/page_units.h"
#include "engine/core/formats/cell_format.h"
#include "engine/core/formats/cell_rule.h"
#include "engine/core/formats/font.h"
#include "engine/core/formats/num_fmt_element.h"
#include "engine/core/model/model_host.h"
#include "engine/view/ws_app.h"
#include "platform/responder.h"

#include <memory>
#include <string>

namespace {
using BookLifeTest = BookTest;

TEST_F(BookLifeTest, ResetGivesOneSheetAndTheCalculationDefaults) {
    std::unique_ptr<CWBBook> book(NewBook(false));
    EXPECT_EQ(book->GetSheetCount(), 1);
    EXPECT_EQ(book->GetFlags(), 0x63C0);
    EXPECT_EQ(book->GetMaxIterations(), 100);
    EXPECT_DOUBLE_EQ(book->GetMaxChange(), 0.001);
    EXPECT_NE(book->GetOptions() & CWBBook::kIncremental, 0);
    EXPECT_EQ(book->GetSheet(0)->GetName(), "Sheet1");
    EXPECT_TRUE(book->GetBookWindow().IsSheetSelected(0));
    EXPECT_EQ(book->GetBookWindow().activeSheet, 0);
}

TEST_F(BookLifeTest, ResetKeepsOnlyTheVisitedAndModifiedBits) {
    std::unique_ptr<CWBBook> book(NewBook());
    // Flags are disturbed in both directions first, so the exact comparison at the end shows that
    // Reset rebuilds them and does not merely add its defaults.
    book->SetFlags(CWBBook::kModified | CWBBook::kRecalcPending | CWBBook::kCharUnits);
    book->ClearFlags(CWBBook::kAutoRecalc);
    book->Clear();
    book->SetFlags(CWBBook::kModified | CWBBook::kVisited | CWBBook::kCalculating);
    book->Reset(0);
    EXPECT_EQ(book->GetFlags(), 0x63C0 | CWBBook::kModified | CWBBook::kVisited);
}

TEST_F(BookLifeTest, EachBookIsCountedOnceByItsFirstReset) {
    // A fresh app object takes the global's place so that counting starts apart from other tests'
    // books. The saved pointer must go back before `app` is destroyed, or the global would dangle.
    CWSApp* saved = TheApp();
    auto app = std::make_unique<CWSApp>();
    SetTheApp(app.get());
    {
        // NewBook has already reset this book once, so the Reset(0) below is its second and must
        // leave the count at 1.
        std::unique_ptr<CWBBook> book(NewBook());
        book->Clear();
        book->Reset(0);
        std::unique_ptr<CWBBook> kept(new CWBBook);
        kept->Reset(1); // a book that keeps the count as it is
        EXPECT_EQ(app->GetBookCount(), 1);
        EXPECT_NE(book->GetOptions() & CWBBook::kCounted, 0);
        EXPECT_EQ(kept->GetOptions() & CWBBook::kCounted, 0);
    }
    EXPECT_EQ(app->GetBookCount(), 1); // nothing counts down
    SetTheApp(saved);
}

TEST_F(BookLifeTest, InitDefaultsFillsTheSharedTables) {
    std::unique_ptr<CWBBook> book(NewBook());
    // The 21 defaults, and the format the sheet keeps for its own rows,
    // columns and whole area.
    EXPECT_EQ(book->GetCellFormatCount(), 22);
    // The defaults take indexes 0 to 20, so the sheet's own format lands at 21.
    EXPECT_EQ(book->GetSheet(0)->GetDefaultFormat(0), 21);
    EXPECT_EQ(book->GetFontCount(), 6);
    EXPECT_EQ(book->GetNumFmtCount(), 64);
    EXPECT_EQ(book->GetRuleCount(), 1);
    EXPECT_EQ(book->GetRuleTextCount(), 1);
    EXPECT_NE(book->GetFlags() & CWBBook::kSetUp, 0);
    // Every built-in entry is compiled.
    for (int i = 0; i < 64; ++i) {
        auto* entry = static_cast<CWBNumFmtElement*>(book->GetNumFmtTable().Get(i));
        ASSERT_NE(entry, nullptr) << i;
        EXPECT_FALSE(entry->m_entry.format.m_sections[0].IsUnused()) << i;
    }
}

TEST_F(BookLifeTest, InitDefaultsAgainKeepsWhatACellFormatShows) {
    std::unique_ptr<CWBBook> book(NewBook());
    // A loaded book whose entry 2 differs and is used by format 21.
    auto* odd = new CWBNumFmtElement;
    ASSERT_TRUE(odd->m_entry.format.Compile("0.000"));
    // Put stores the pointer itself, not a copy, so the entry can be recognised by its address
    // after it has moved.
    book->GetNumFmtTable().Put(2, odd);
    CWBCellFormat format;
    format.SetNumFmt(2);
    int index = book->GetCellFormatTable().AddUnique(format);
    // This is the second set-up, as NewBook ran the first. Built-in entry 2 must return to its
    // index, while the displaced one moves past the built-ins (0 to 63) and the format's number is
    // rewritten from 2 to follow it. A count of 65 means that exactly one entry was appended.
    book->InitDefaults();
    auto* used = static_cast<CWBCellFormat*>(book->GetCellFormatTable().Get(index));
    ASSERT_GE(used->GetNumFmt(), 64);
    EXPECT_EQ(book->GetNumFmtTable().Get(used->GetNumFmt()), odd);
    auto* builtin = static_cast<CWBNumFmtElement*>(book->GetNumFmtTable().Get(2));
    EXPECT_NE(builtin, odd);
    EXPECT_EQ(book->GetNumFmtCount(), 65);
    EXPECT_EQ(book->GetCellFormatCount(), index + 1);
}

TEST_F(BookLifeTest, ChangesAreReportedOnceUntilCleared) {
    std::unique_ptr<CWBBook> book(NewBook(false));
    RecordingView view;
    view.Watch(book.get());
    // Before InitDefaults has run, SetModified neither sets the bit nor tells the views.
    book->SetModified();
    EXPECT_EQ(view.Count(CWBBook::kEventModified), 0);
    EXPECT_EQ(book->GetFlags() & CWBBook::kModified, 0);

    book->InitDefaults();
    book->SetModified();
    // The bit is already set by the call before, so this one sends no event; ClearModified below
    // makes the next change report again.
    book->SetModified();
    EXPECT_EQ(view.Count(CWBBook::kEventModified), 1);
    EXPECT_NE(book->GetFlags() & CWBBook::kModified, 0);

    book->ClearModified();
    EXPECT_EQ(book->GetFlags() & CWBBook::kModified, 0);
    book->SetModified();
    EXPECT_EQ(view.Count(CWBBook::kEventModified), 2);
    book->RemoveView(&view);
}

TEST_F(BookLifeTest, EarlierReleasesTellTheViewsAndTheLastDeletes) {
    CWBBook* book = NewBook();
    RecordingView first, second;
    first.Open(book, 0);
    second.Open(book, 0);
    // NewBook takes no reference itself, so the two opened views account for both.
    ASSERT_EQ(book->GetRefCount(), 2);
    book->Release(1);
    EXPECT_EQ(first.Count(CWBBook::kEventReleased), 1);
    EXPECT_EQ(second.Count(CWBBook::kEventReleased), 1);
    EXPECT_TRUE(CWBBook::IsOpen(book));
    book->Release(1);
    // The pointer serves only as an address from here on, since the release above deleted the
    // book.
    EXPECT_FALSE(CWBBook::IsOpen(book));
    EXPECT_EQ(first.GetSheet(), nullptr);
}

TEST_F(BookLifeTest, AHandlerReleasingTheBookInsideTheBroadcastEndsItSafely) {
    CWBBook* book = NewBook();
    RecordingView first, second, third;
    first.Open(book, 0);
    second.Open(book, 0);
    third.Open(book, 0);
    // The first view's host lets go of its reference, and the second's of
    // the last one, while the book tells them it was released.
    first.onEvent = [&](UINT code) {
        if (code == CWBBook::kEventReleased)
            first.Close();
    };
    second.onEvent = [&](UINT code) {
        if (code == CWBBook::kEventReleased)
            second.Close();
    };
    // Three references are held: this release leaves 2, the first view's Close leaves 1 and the
    // second's leaves 0, so the book is deleted while its own broadcast is still running. The loop
    // over the views must notice that and stop before it reaches the third. The releases made
    // inside the handlers must not bring either view a second event.
    book->Release(1);
    EXPECT_FALSE(CWBBook::IsOpen(book));
    EXPECT_EQ(first.Count(CWBBook::kEventReleased), 1);
    EXPECT_EQ(second.Count(CWBBook::kEventReleased), 1);
    // The book was going: the third view heard nothing more.
    EXPECT_EQ(third.Count(CWBBook::kEventReleased), 0);
}

TEST_F(BookLifeTest, ABookNobodyCountedIsNotDeletedByARelease) {
    std::unique_ptr<CWBBook> book(NewBook());
    // No view opened this book, so its count is already zero. The release must not take that for
    // the last reference, because the unique_ptr still owns the book.
    book->Release(0);
    EXPECT_TRUE(CWBBook::IsOpen(book.get()));
}

TEST_F(BookLifeTest, NewBooksJoinTheOpenListAtTheHead) {
    std::unique_ptr<CWBBook> a(NewBook());
    std::unique_ptr<CWBBook> b(NewBook());
    EXPECT_EQ(CWBBook::FirstOpenBook(), b.get());
    EXPECT_EQ(b->GetNextBook(), a.get());
    a.reset();
    // Destroying `a` must unlink it from behind `b`. The null also depends on earlier tests having
    // left no book open.
    EXPECT_EQ(b->GetNextBook(), nullptr);
}

TEST_F(BookLifeTest, CustomListsStartWithFourAndCheckTheirIndexes) {
    std::unique_ptr<CWBBook> book(NewBook());
    ASSERT_EQ(book->GetCustomListCount(), 4);
    char text[512];
    ASSERT_EQ(book->GetCustomList(3, text, sizeof text), WBERR_NONE);
    EXPECT_EQ(std::string(text).substr(0, 4), "Jan;");
    // Four bytes cannot hold "Jan;" and its terminator, let alone the rest of the list.
    EXPECT_EQ(book->GetCustomList(3, text, 4), WBERR_BUFFER_TOO_SMALL);
    // List indexes start at 1, so 0 is refused.
    EXPECT_EQ(book->GetCustomList(0, text, sizeof text), WBERR_INVALID_PARAMETER);
    // With four lists, 5 is the next free index and adds a list; 6 would leave a gap.
    EXPECT_EQ(book->SetCustomList(6, "a;b"), WBERR_INVALID_PARAMETER);
    EXPECT_EQ(book->SetCustomList(5, "a;b"), WBERR_NONE);
    EXPECT_EQ(book->RemoveCustomList(6), WBERR_INVALID_PARAMETER);
    EXPECT_EQ(book->RemoveCustomList(5), WBERR_NONE);
    EXPECT_EQ(book->GetCustomListCount(), 4);
}

TEST_F(BookLifeTest, StartUpLoadsThePageSetupUnits) {
    ASSERT_TRUE(InitPageSetupUnits());
    EXPECT_EQ(PageSetupCentimetreText(), "cm");
    EXPECT_EQ(PageSetupInchText(), "\"");
    EXPECT_FALSE(PageSetupIsMetric());
    EXPECT_EQ(PageSetupUnitText(), "\"");
}

// What the book answers the cell model (model_host.h).
TEST_F(BookLifeTest, TheBookAnswersTheCellModel) {
    std::unique_ptr<CWBBook> book(NewBook());
    CWBSheet* sheet = book->GetSheet(0);
    // Cleared beforehand so that the bits found below can only come from the call. The comparison
    // is with the whole mask, which also holds if the constant has several bits.
    book->ClearFlags(CWBBook::kStructureChanged);
    CWBModelHost::FormulaGaveWayToValue(sheet);
    EXPECT_EQ(book->GetFlags() & CWBBook::kStructureChanged, CWBBook::kStructureChanged);

    CWBCellFormat twoDecimals;
    twoDecimals.SetNumFmt(2); // 0.00
    auto index = static_cast<WORD>(book->GetCellFormatTable().AddUnique(twoDecimals));
    CWBNumFmtDigits digits;
    ASSERT_TRUE(CWBModelHost::NumFmtDigits(book.get(), index, &digits));
    EXPECT_EQ(digits.kind, kKindNumber);
    EXPECT_EQ(digits.decimals, 2);
    // An index far past the end of the table gives false, and the rule lookup below answers null
    // in the same case.
    EXPECT_FALSE(CWBModelHost::NumFmtDigits(book.get(), 9'000, &digits));

    auto* rule = new CWBCellRule;
    int ruleIndex = book->GetCellRuleTable().AppendSlot();
    // The table keeps this very object, which is why the lookups below can compare addresses and
    // the test does not delete it.
    book->GetCellRuleTable().Put(ruleIndex, rule);
    CWBCellFormat ruled;
    ruled.SetRule(static_cast<WORD>(ruleIndex));
    auto ruledIndex = static_cast<WORD>(book->GetCellFormatTable().AddUnique(ruled));
    // The lookup goes from the format's index to the format, then through the rule number stored
    // there to the rule.
    EXPECT_EQ(sheet->RuleOfFormat(ruledIndex), rule);
    EXPECT_EQ(sheet->RuleOfFormat(9'000), nullptr);
    EXPECT_EQ(book->GetCellRuleOf(ruled), rule);
    // Adding an equal format again returns the existing index instead of a new one.
    EXPECT_EQ(book->AddCellFormat(ruled), ruledIndex);
    // With no cell to ask, the book answers with format 0.
    EXPECT_EQ(static_cast<CWBTableElement*>(book->GetCellFormat(nullptr)),
              book->GetCellFormatTable().Get(0));
}
} // namespace

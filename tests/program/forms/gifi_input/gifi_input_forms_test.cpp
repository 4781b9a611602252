// The GIFI input forms on a real worksheet: the rows their flag columns
// show in each mode, the code check as a table, and their callers (the
// forms tree adding S125, the page display, the commit of a code, a key
// typed into a calculated total).
#include "gifi_fixture.h"

#include "Ledgerly/forms/EditCommitRules.h"
#include "Ledgerly/shell/FormsTree.h"
#include "Ledgerly/shell/ProgramSettings.h"
#include "Ledgerly/shell/TreeControl.h"

#include <fstream>

namespace gifi_test {
namespace {

// The GIFI forms and each page's flag column and first input row.
struct GifiPage {
    FORM_TYPE form;
    int page;
    // The flags start one row above the first input row. That row, 14 or 24, carries a flag of its
    // own, so the all-pages mode has to keep it visible too.
    int firstFlagRow, firstInputRow;
    // Letter of the column the tests put their codes in. The pages switch between the left block
    // (C) and the right block (K); page 3 of S125 has to use C because it has no right block.
    const char* codeCol;
};
// S125 is listed as copy 2, so the rows are also checked on a form whose value is not the plain
// S125.
const GifiPage kPages[] = {
    {forms::S100, 1, 14, 15, "C"}, {forms::S100, 2, 14, 15, "K"}, {forms::S100, 3, 14, 15, "C"},
    {forms::S101, 1, 14, 15, "K"}, {forms::S101, 2, 14, 15, "C"}, {forms::S101, 3, 14, 15, "K"},
    {MakeFormCopy(forms::S125, 2), 1, 24, 25, "C"},
    {MakeFormCopy(forms::S125, 2), 2, 24, 25, "K"},
    {MakeFormCopy(forms::S125, 2), 3, 24, 25, "C"},
};
// The same on every page above: S100 and S101 have 76 flagged rows (14 to 89), S125 has 66 (24 to
// 89).
constexpr int kLastFlagRow = 89;

// Page -1 stands for all pages of the form, row -1 for no particular row. This mode works both
// ways, hiding rows flagged 0 and showing those flagged 1 or 2, so every row's hidden state is
// compared with its flag.
TEST_F(GifiFormsTest, AllPagesModeHidesExactlyTheRowsFlaggedZero) {
    for (FORM_TYPE form : {forms::S100, forms::S101, MakeFormCopy(forms::S125, 2)}) {
        // Page 2 is on display while all three pages are worked through, so a call that left
        // another sheet current would change the index saved here.
        Show(form, 2);
        const int shown = static_cast<int>(Sheet().GetIndex());
        for (const GifiPage& p : kPages) {
            if (p.form != form)
                continue;
            // Two rows in use, a gap, one more: flags 1 1 2 0 ... 1 2 0 ...
            PutCode(form, p.page, p.codeCol, p.firstInputRow, "1");
            PutCode(form, p.page, p.codeCol, p.firstInputRow + 1, "1");
            PutCode(form, p.page, p.codeCol, p.firstInputRow + 10, "1");
            // On S100 this hides rows 14 to 19, of which 14 to 17 have a non-zero flag. Without it
            // the test could not tell whether the call shows rows as well as hiding them.
            HideRows(form, p.page, p.firstFlagRow, p.firstFlagRow + 5);
        }
        view->ShowGifiRows(form, -1, -1);
        EXPECT_EQ(Sheet().GetIndex(), shown) << "the displayed sheet is put back";
        for (const GifiPage& p : kPages) {
            if (p.form != form)
                continue;
            int hiddenRows = 0;
            for (int row = p.firstFlagRow; row <= kLastFlagRow; ++row) {
                EXPECT_EQ(Hidden(form, p.page, row), Flag(form, p.page, row) == 0)
                    << GetFormCodeName(form) << " page " << p.page << " row " << row;
                hiddenRows += Hidden(form, p.page, row);
            }
            // Six rows stay visible: the one above the input rows, three with codes and two
            // offered. That leaves 89 - 14 + 1 - 6 = 70 hidden rows on S100 and 60 on S125. The
            // count catches flags that are wrong themselves, which the comparison above would
            // accept.
            EXPECT_EQ(hiddenRows, kLastFlagRow - p.firstFlagRow + 1 - 6);
            EXPECT_EQ(Flag(form, p.page, p.firstInputRow + 2), gifi_input::kRowOfferedNext);
            EXPECT_FALSE(Hidden(form, p.page, p.firstInputRow + 11));
        }
    }
}

// With a page but no row, the call unhides the rows flagged 2 and leaves the rest as they were.
// Rows that hold a code are flagged 1 and stay hidden here, unlike in the all-pages mode.
TEST_F(GifiFormsTest, OnePageShowsTheOfferedRowsAndLeavesTheOthers) {
    for (const GifiPage& p : kPages) {
        Show(p.form, p.page);
        PutCode(p.form, p.page, p.codeCol, p.firstInputRow, "1");
        PutCode(p.form, p.page, p.codeCol, p.firstInputRow + 5, "1");
        HideRows(p.form, p.page, p.firstFlagRow, kLastFlagRow);
        view->ShowGifiRows(p.form, p.page, -1);
        for (int row = p.firstFlagRow; row <= kLastFlagRow; ++row) {
            // On S100 the codes in rows 15 and 20 make 16 and 21 the offered rows. Both must
            // appear, as this mode does not stop at the first one.
            const bool offered = row == p.firstInputRow + 1 || row == p.firstInputRow + 6;
            EXPECT_EQ(Hidden(p.form, p.page, row), !offered)
                << GetFormCodeName(p.form) << " page " << p.page << " row " << row;
        }
    }
}

TEST_F(GifiFormsTest, ARowShowsTheFirstOfferedRowBelowItOnly) {
    for (const GifiPage& p : kPages) {
        Show(p.form, p.page);
        PutCode(p.form, p.page, p.codeCol, p.firstInputRow, "1");
        PutCode(p.form, p.page, p.codeCol, p.firstInputRow + 5, "1");
        HideRows(p.form, p.page, p.firstFlagRow, kLastFlagRow);
        // On S100 the offered rows are 16 and 21. Starting from 17 finds 21, starting from 15
        // finds 16 and leaves 21 hidden. Starting from 21 finds nothing, since the given row
        // itself does not count, and below 89 there are no flags left.
        const struct {
            int row;
            int shownRow; // 0: none
        } cases[] = {{p.firstInputRow + 2, p.firstInputRow + 6},
                     {p.firstInputRow, p.firstInputRow + 1},
                     {kLastFlagRow, 0},
                     {p.firstInputRow + 6, 0}};
        for (const auto& c : cases) {
            // Each case starts again with all rows hidden, or the row shown by the case before
            // would count against this one.
            HideRows(p.form, p.page, p.firstFlagRow, kLastFlagRow);
            view->ShowGifiRows(p.form, p.page, c.row);
            for (int row = p.firstFlagRow; row <= kLastFlagRow; ++row)
                EXPECT_EQ(Hidden(p.form, p.page, row), row != c.shownRow)
                    << GetFormCodeName(p.form) << " page " << p.page << " after row " << c.row
                    << ": row " << row;
        }
    }
}

// The code check: what is typed where, what the cell's counterpart then
// holds, the column returned and the messages shown.
struct CheckCase {
    const char* what;
    FORM_TYPE form;
    int page;
    const char* col;
    int row;
    const char* text;
    // True passes FORM_TYPE(-1) as the check's form argument, false passes the form itself. In the
    // cases below only the first gives the preset-code message and the message that names the
    // range.
    bool interactive;
    // Code of the item picked from the descriptions, 0 when the text was typed.
    int chosen;
    // The column right of the block's code column, 4 (D) or 12 (L), whether the code is right or
    // wrong; -1 when the cell belongs to no code or description column, or lies above the input
    // rows.
    int result;
    const char* otherCol; // the counterpart's column (null: none written)
    const char* otherText;
    // The exact texts in the order shown; an empty list means that the check must stay silent.
    std::vector<CString> boxes;
};

// A listed code gets its description and no message, even outside the page's range. An unlisted
// one gets the invalid text as its description and a message. That message names the range only if
// the code was typed and lies outside it: 999 is below 1000, while 2599 equals the upper bound and
// counts as inside.
TEST_F(GifiFormsTest, TheCodeCheckCompletesCodesAndDescriptionsAndSaysWhatIsWrong) {
    const FORM_TYPE copy2 = MakeFormCopy(forms::S125, 2);
    // The range in a message tells which page's bounds were read: 5500 on page 3 of S100 is held
    // to 1000 to 2599, the range of page 1, and 4000 on page 3 of S101 to 2600 to 3499.
    const std::vector<CheckCase> cases = {
        {"a listed code", forms::S100, 1, "C", 15, "1001", false, 0, 4, "B",
         "Cash and deposits", {}},
        {"a listed liability", forms::S100, 1, "K", 15, "2620", true, 0, 12, "J",
         "Amounts payable and accrued liabilities", {}},
        {"an unknown code within range", forms::S100, 1, "C", 16, "1234", true, 0, 4, "B",
         "Invalid Code entered in this section!", {kInvalidCode + kHint}},
        {"an unknown code out of range", forms::S100, 1, "C", 17, "999", true, 0, 4, "B",
         "Invalid Code entered in this section!",
         {"This code should be between 1000 and 2599." + kHint}},
        {"the same, not typed", forms::S100, 1, "C", 17, "999", false, 0, 4, "B",
         "Invalid Code entered in this section!", {kInvalidCode + kHint}},
        {"a total typed", forms::S100, 1, "C", 18, "2599", true, 0, 4, "B",
         "Invalid Code entered in this section!", {kPresetCode, kInvalidCode + kHint}},
        {"a total carried", forms::S100, 1, "C", 18, "2599", false, 0, 4, "B",
         "Invalid Code entered in this section!", {kInvalidCode + kHint}},
        {"a total out of range", forms::S100, 2, "C", 15, "2599", true, 0, 4, "B",
         "Invalid Code entered in this section!",
         {kPresetCode, "This code should be between 3500 and 3620." + kHint}},
        {"page 3 checks against page 1", forms::S100, 3, "C", 15, "5500", true, 0, 4, "B",
         "Invalid Code entered in this section!",
         {"This code should be between 1000 and 2599." + kHint}},
        {"S101 reads its own page 1", forms::S101, 3, "K", 15, "4000", true, 0, 12, "J",
         "Invalid Code entered in this section!",
         {"This code should be between 2600 and 3499." + kHint}},
        {"a listed code is not held to the range", copy2, 2, "C", 25, "8100", true, 0, 4, "B",
         "Misplaced code", {}},
        {"an unknown operating expense", copy2, 2, "C", 26, "8200", true, 0, 4, "B",
         "Invalid Code entered in this section!",
         {"This code should be between 8520 and 9369." + kHint}},
        {"the right block's description is H", copy2, 1, "K", 25, "8320", true, 0, 12, "H",
         "Purchases/cost of materials", {}},
        {"a picked description", copy2, 1, "H", 26, "Purchases/cost of materials  8320", true,
         8320, 12, "K", "8320", {}},
        {"a typed description", forms::S100, 1, "B", 20, "Accounts receivable", true, 0, 4, "C",
         "1060", {}},
        {"an unknown description", forms::S100, 1, "J", 20, "Something else", true, 0, 12, "K",
         "", {}},
        {"row 18 of S125", copy2, 1, "C", 18, "8000", true, 0, -1, nullptr, nullptr, {}},
        {"an amount column", forms::S100, 1, "D", 15, "100", true, 0, -1, nullptr, nullptr, {}},
        {"no right block on page 3", copy2, 3, "K", 25, "9661", true, 0, -1, nullptr, nullptr,
         {}},
        {"a form of no section", forms::S140, 1, "B", 5, "1001", false, 0, -1, nullptr, nullptr,
         {}},
    };
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.what);
        Show(c.form, c.page);
        const int sheet = Index(c.form, c.page);
        // The responder keeps the boxes of all cases, so only those after this mark belong to the
        // current one.
        const size_t before = responder.MessageBoxes().size();
        // The boxes come up while the check runs, so one answer for each expected box has to be
        // queued before the call.
        for (size_t i = 0; i < c.boxes.size(); ++i)
            responder.Answer(IDOK);
        view->chosen = c.chosen;
        const int result = view->CheckGifiCode(c.text, sheet, c.row, Col(c.col),
                                               c.interactive ? FORM_TYPE(-1) : c.form, c.chosen);
        EXPECT_EQ(result, c.result);
        if (c.otherCol) {
            EXPECT_EQ(Text(c.form, c.page, c.otherCol, c.row), c.otherText);
            int kind = -1;
            // The counterpart must read back as a text entry even when it is a code such as 8320,
            // so the digits may not be stored as a number.
            EXPECT_EQ(view->GetCellEntry(sheet, c.row, Col(c.otherCol), &kind), c.otherText);
            EXPECT_EQ(kind, DetailsViewCore::kEntryText);
        }
        const std::vector<CString> boxes = Boxes();
        EXPECT_EQ(std::vector<CString>(boxes.begin() + before, boxes.end()), c.boxes);
    }
    // A description written back loses its last word: the item's code.
    EXPECT_EQ(Text(copy2, 1, "H", 26), "Purchases/cost of materials");
    EXPECT_EQ(Text(forms::S100, 1, "B", 20), "Accounts");
    // A wrong code stays where it was typed (the check writes beside it).
    EXPECT_EQ(responder.Failures(), std::vector<std::string>{});
}

// Empty text is not treated as an unknown code: the counterpart is cleared, no message appears and
// the amount column is still returned.
TEST_F(GifiFormsTest, EmptyingACodeOrADescriptionEmptiesTheOther) {
    Show(forms::S100, 1);
    const int sheet = Index(forms::S100, 1);
    // Fills B15 by way of the check, so that there is a description to lose when the code is
    // emptied.
    EXPECT_EQ(view->CheckGifiCode("1001", sheet, 15, Col("C"), forms::S100, 0), 4);
    ASSERT_EQ(Text(forms::S100, 1, "B", 15), "Cash and deposits");
    EXPECT_EQ(view->CheckGifiCode("", sheet, 15, Col("C"), FORM_TYPE(-1), 0), 4);
    EXPECT_EQ(Text(forms::S100, 1, "B", 15), "");

    // The other direction needs a code in C16. It is entered as text, the kind the check itself
    // uses for a code it writes.
    view->EnterCellValue(sheet, 16, Col("C"), "1060", DetailsViewCore::kEntryText);
    ASSERT_EQ(Text(forms::S100, 1, "C", 16), "1060");
    EXPECT_EQ(view->CheckGifiCode("", sheet, 16, Col("B"), FORM_TYPE(-1), 0), 4);
    EXPECT_EQ(Text(forms::S100, 1, "C", 16), "");
    EXPECT_TRUE(Boxes().empty());
}

// ---- through the callers ----

class TreeHost : public FormsTreeHost {
public:
    // Borrowed from the fixture, which keeps ownership of the view; null until the test sets it.
    DetailsViewCore* details = nullptr;
    int maxCopy = 0;
    DetailsViewCore* Details() override { return details; }
    void SetModifiedFlag(BOOL) override {}
    int GetMaxCopyNumber() const override { return maxCopy; }
    void SetMaxCopyNumber(int n) override { maxCopy = n; }
    void SetT1134HeaderValue(int) override {}
    void AddHistoryEntry(FORM_TYPE, int) override {}
    void PostFormShown() override {}
    void NumberFormCopies() override {}
    INT_PTR EditComment(CString&) override { return IDCANCEL; }
};

// An empty S125 needs only row 24 and the first offered row, 25. Rows 26 to 89 must be hidden on
// all three pages once the tree has added the form through the view it gets from Details().
TEST_F(GifiFormsTest, AddingS125InTheTreeHidesTheRowsItDoesNotNeed) {
    TreeHost treeHost;
    treeHost.details = view.get();
    MemoryTreeControl memory;
    FormsTree tree(&memory, &treeHost);
    tree.MakeFolders();
    host.held.insert(forms::S125);
    ASSERT_NE(tree.AddForm(forms::S125, TRUE, TRUE, FALSE), kNoTreeItem);
    for (int page = 1; page <= 3; ++page)
        for (int row = 24; row <= kLastFlagRow; ++row)
            EXPECT_EQ(Hidden(forms::S125, page, row), row > 25) << "page " << page << " row "
                                                                << row;
    // Added without notices (as a loaded return's forms are), rows stay.
    host.held.insert(forms::S100);
    // The third argument is the only one that differs from the call above. Row 50 of an empty form
    // would be hidden by the all-pages mode, so finding it visible shows that the rows were not
    // touched.
    ASSERT_NE(tree.AddForm(forms::S100, TRUE, FALSE, FALSE), kNoTreeItem);
    EXPECT_FALSE(Hidden(forms::S100, 1, 50));
}

// Only page 2 is activated, yet pages 1 and 3 must be trimmed as well. Rows 15, 16 and 89 stand
// for the offered row, the first one not needed and the last one with a flag.
TEST_F(GifiFormsTest, ShowingAPageHidesTheRowsOfAllItsFormsPages) {
    Add(forms::S101);
    host.selected = forms::S101;
    FORM_TYPE form = forms::S101;
    ASSERT_GE(view->ActivateFormPage(&form, 2), 1);
    EXPECT_EQ(Sheet().GetIndex(), Index(forms::S101, 2));
    for (int page = 1; page <= 3; ++page) {
        EXPECT_FALSE(Hidden(forms::S101, page, 15));
        EXPECT_TRUE(Hidden(forms::S101, page, 16));
        EXPECT_TRUE(Hidden(forms::S101, page, 89));
    }
}

// Follows one commit through its steps: selecting C15 opens the editor, the commit runs the code
// check, which writes B15, row 16 becomes the offered row and is shown, and the selection goes to
// D, the column the check returns for C.
TEST_F(GifiFormsTest, CommittingACodeCompletesItShowsTheNextRowAndMovesToTheAmount) {
    FORM_TYPE form = forms::S100;
    Add(form);
    host.selected = form;
    host.page = 1;
    ASSERT_GE(view->ActivateFormPage(&form, 1), 1);
    // Row 16 has to start hidden, or finding it visible after the commit would prove nothing.
    ASSERT_TRUE(Hidden(form, 1, 16));
    ASSERT_TRUE(view->SelectCell(15, Col("C")));
    ASSERT_TRUE(view->visible);
    view->Type("1001");
    view->CommitEditor(FALSE, FALSE);
    EXPECT_EQ(Text(form, 1, "B", 15), "Cash and deposits");
    EXPECT_FALSE(Hidden(form, 1, 16));
    // One commit brings one new row: 17 is not offered until 16 holds a code.
    EXPECT_TRUE(Hidden(form, 1, 17));
    long r1 = 0, c1 = 0, r2 = 0, c2 = 0;
    Sheet().GetSel(0, &r1, &c1, &r2, &c2);
    EXPECT_EQ(std::make_pair(r1, c1), std::make_pair(15L, Col("D")));
    EXPECT_EQ(view->m_bSkipMove, 1);
    EXPECT_TRUE(Boxes().empty());
}

// A committed total raises three boxes in a fixed order: the preset-code message, the invalid-code
// message and the notice. Only the answer to the notice decides whether the guide opens; the code
// stays in its cell and the selection moves on either way.
TEST_F(GifiFormsTest, CommittingATotalGivesTheNoticeThenMovesToTheAmount) {
    // The opened field is a running total over both passes. Cancel comes first so that the total
    // reads 0 and then 1.
    const struct {
        int answer;
        size_t opened;
    } answers[] = {{IDCANCEL, 0}, {IDOK, 1}};
    // The guide's address is a program setting.
    const CString guide = "https://guide.example/rc4088";
    // The stream is a temporary, closed at the end of this statement, so the address is in the
    // file before it is read back below.
    std::ofstream(box->Install() + "/Harbinlow.ini")
        << "[Program]\nGifiGuideAddress=" << guide.GetString() << "\n";
    ASSERT_EQ(GifiGuideAddress(), guide);
    FORM_TYPE form = forms::S100;
    Add(form);
    host.selected = form;
    host.page = 1;
    ASSERT_GE(view->ActivateFormPage(&form, 1), 1);
    int row = 15;
    for (const auto& a : answers) {
        ASSERT_TRUE(view->SelectCell(row, Col("C")));
        ASSERT_TRUE(view->visible);
        view->Type("1599");
        // Answers are used in the order queued: the first two go to the messages, the last one to
        // the notice.
        responder.Answer(IDOK).Answer(IDOK).Answer(a.answer);
        view->CommitEditor(FALSE, FALSE);
        const std::vector<MessageBoxRequest> boxes = responder.MessageBoxes();
        // The checks below count back from the end of the list; with fewer than three boxes the
        // unsigned index would wrap around.
        ASSERT_GE(boxes.size(), 3u);
        const MessageBoxRequest& notice = boxes.back();
        EXPECT_EQ(boxes[boxes.size() - 3].text, kPresetCode);
        EXPECT_EQ(boxes[boxes.size() - 2].text, kInvalidCode + kHint);
        EXPECT_EQ(notice.type & MB_TYPEMASK, MB_OKCANCEL);
        EXPECT_NE(notice.text.Find("The code 1599 will be calculated"), -1) << notice.text;
        EXPECT_NE(notice.text.Find(guide), -1);
        EXPECT_EQ(responder.OpenedDocuments().size(), a.opened);
        // Calling back() on an empty list is undefined, and after Cancel nothing has been opened.
        if (a.opened) {
            EXPECT_EQ(responder.OpenedDocuments().back(), guide);
        }
        long r1 = 0, c1 = 0, r2 = 0, c2 = 0;
        Sheet().GetSel(0, &r1, &c1, &r2, &c2);
        EXPECT_EQ(std::make_pair(r1, c1), std::make_pair(long(row), Col("D")));
        EXPECT_EQ(Text(form, 1, "C", row), "1599");
        EXPECT_EQ(Text(form, 1, "B", row), kInvalidCode);
        // The second pass uses row 16, which the first commit has made the offered row.
        ++row;
    }
    EXPECT_EQ(responder.Failures(), std::vector<std::string>{});
}

// A key typed into a calculated total of these forms names the detail codes
// to claim and where the guide lists them; it opens nothing, hides the
// editor and swallows the key. F2 still passes.
TEST_F(GifiFormsTest, TypingIntoACalculatedTotalGivesTheDetailCodesNotice) {
    const CString guide = "https://guide.example/rc4088";
    std::ofstream(box->Install() + "/Harbinlow.ini")
        << "[Program]\nGifiGuideAddress=" << guide.GetString() << "\n";
    // The whole text is compared because each form names its own detail codes and sample totals.
    // Copy 2 of S125 must be recognised as S125 to get the revenue and expense wording.
    const struct {
        FORM_TYPE form;
        CString notice;
    } cases[] = {
        {forms::S100,
         "CRA needs the details, not the total amount only. \n\nPlease claim your detail codes "
         "for current assets, detail codes for current liabilities. The blue fields such as "
         "2008, 2589... will be calculated after detail codes are entered.\n\nRefer to GIFI "
         "guide from CRA for the code list: " +
             guide},
        {MakeFormCopy(forms::S125, 2),
         "CRA needs the details, not the total amount only. \n\nPlease claim your detail codes "
         "for current revenue, detail codes for current expenses. The blue fields such as 8299, "
         "8518... will be calculated after detail codes are entered.\n\nRefer to GIFI guide "
         "from CRA for the code list: " +
             guide},
    };
    for (const auto& c : cases) {
        ASSERT_GE(Show(c.form, 1), 1);
        // Row 92 lies below the last flagged row, 89, so hiding unused rows does not affect it.
        // Selecting the total still opens the editor; the notice waits for a key.
        ASSERT_TRUE(view->SelectCell(92, Col("D")));
        ASSERT_TRUE(view->visible) << c.form;
        const size_t before = responder.MessageBoxes().size();
        // F2 goes first, while the editor is open. FALSE leaves the message to normal handling,
        // and neither the editor nor the number of boxes may change.
        MSG f2{Sheet().GetSafeHwnd(), WM_KEYDOWN, edit_rules::vk::F2, 0, 0, {}};
        EXPECT_FALSE(view->PreTranslateMessage(&f2));
        EXPECT_TRUE(view->visible);
        EXPECT_EQ(responder.MessageBoxes().size(), before);
        // Queued only now, so that a box raised by F2 would have found no answer waiting.
        responder.Answer(IDOK);
        MSG five{Sheet().GetSafeHwnd(), WM_KEYDOWN, '5', 0, 0, {}};
        // TRUE marks the message as handled, so the 5 is not dispatched any further.
        EXPECT_TRUE(view->PreTranslateMessage(&five));
        EXPECT_FALSE(view->visible);
        const std::vector<MessageBoxRequest> boxes = responder.MessageBoxes();
        ASSERT_EQ(boxes.size(), before + 1);
        EXPECT_EQ(boxes.back().text, c.notice);
        // This box has OK alone, unlike the OK/Cancel notice on a committed total, so it offers no
        // way to open the guide.
        EXPECT_EQ(boxes.back().type & MB_TYPEMASK, MB_OK);
    }
    EXPECT_TRUE(responder.OpenedDocuments().empty());
    EXPECT_EQ(responder.Failures(), std::vector<std::string>{});
}

} // namespace
} // namespace gifi_test

// The check-box prompts headless on fixture pages of the jacket, AT1, INFO,
// S8, S31 and the information returns: the question or notice before a
// tick and what each answer lets through, the notes and the e-mail
// notification texts after it, and the answers AT1 repeats after a commit;
// each also through the editing controller that calls it.
#include "editing_fixture.h"

#include "Ledgerly/forms/FormCodes.h"

namespace {

using namespace editing_test;

// The fixed clock's day (2025-01-01) as the worksheet counts days; the peer
// script holds it against Python's calendar.
constexpr double kFixedClockDay = 45658; // 2025-01-01

// Expected in full for S24 on the T106 slip and its copy and for L11 on page 2 of T1134SUPP. The
// tests compare the whole string, so each character and line break has to match what the
// controller shows.
const CString kPaperCopy =
    "Please send all related financial statements by paper copy to the following address:\n\n"
    "Ottawa Technolgy Centre\nData Assessment & Evaluation Programs\nValidation & Verification "
    "Section\nForeign Reporting Returns\n875 Heron Rd.\nOttawa, ON\nK1A 1A2";
// A real question rather than a notice: IDYES lets ConfirmCheckBox return TRUE, IDNO makes it
// return FALSE and the box stays empty.
const CString kExemptQuestion =
    "Please confirm you have claimed line 030 as 5 (Corporations exempt under the federal ITA "
    "section 149). If yes, line 080 (Alberta Tax Payable) on page 2 of AT1 will be set to zero.";
const CString kNameChanged =
    "You are claiming \"Corporation's name changed\":\n\n1. You cannot submit electronically, you "
    "have to print bar code of your tax return and mail it to CRA if your tax return is eligible "
    "for mailing (Check with CRA to confirm the eligibility).\n\nOr\n\n2. You can claim it as No. "
    "However, you need to set up the information via CRA business account or contact CRA help "
    "desk. Then go ahead to submit your tax return.\n\nClick OK button to continue.\nClick Cancel "
    "button to cancel the selection.";
// Belongs to I18 on page 1 of INFO. The AT1 text below differs only in the button it names and
// belongs to I10 on page 2, so a mix-up of the two pages shows up as a text mismatch.
const CString kAmendedCor =
    "You are selecting \"Amended return indicator\".\n\nAfter your tax return is amended, "
    "remember to click \"Ready to File T2(.COR)\" button at the top of tool bar to submit your "
    "amended T2 tax return.";
const CString kAmendedAt1 =
    "You are selecting \"Amended return indicator\".\n\nAfter your tax return is amended, "
    "remember to click \"AT1 Net File\" button at the top of tool bar to submit your amended T2 "
    "tax return.";
// The first of the message boxes that follow a tick in INFO I35; the register information and the
// terms of use come after it.
const CString kOnlineMail =
    "Please confirm that you didn't sign up the Online mail for your T2 account before.\n\nIf "
    "already signed, you will get 'Error: (395) According to CRA's records, your corporation is "
    "already registered to receive email notifications.' on submitting.\n\nSolution for Error "
    "395: select No and submit your tax return again.";

// The row and column of a reference such as "AB59".
std::pair<int, int> RowCol(const char* ref) {
    // Capital letters are collected up to the first other character and the rest is read as the
    // row, so "AB59" gives {59, Col("AB")}. The row comes first, as GetCellEntry and
    // AfterCommitJacket take it. A page digit in front would stop the loop at once, which is why
    // callers step over it.
    CString letters;
    const char* p = ref;
    for (; *p >= 'A' && *p <= 'Z'; ++p)
        letters += *p;
    return {std::atoi(p), static_cast<int>(Col(letters))};
}

// Adds to the editing fixture the two halves of a box click, which the tests drive separately:
// Tick runs the selection change with its question, and Deliver hands over the follow-up message
// that Tick only causes to be posted.
class CheckBoxPromptsTest : public EditingControllerTest {
protected:
    // Adds the form's pages to the view and also enters it in host.held, which makes it part of
    // the return. The check on held keeps a second call from adding the pages twice. A failed
    // ASSERT leaves only this helper, not the test that called it, and the form is then not marked
    // as held.
    void Hold(FORM_TYPE form) {
        if (!host.held.count(form)) {
            ASSERT_TRUE(AddFormPages(*view, form));
            host.held.insert(form);
        }
    }
    // The user clicks the box of the displayed page.
    void Tick(const char* col, long row) {
        // The selection has to be in place before OnSelChange runs; TRUE marks the change as the
        // user's own. Going this way instead of calling ConfirmCheckBox directly tests that the
        // controller asks the question by itself.
        Sheet().SetSel(row, Col(col), row, Col(col));
        view->OnSelChange(TRUE);
    }
    // Pumps first so that messages still waiting in the queue reach the recorder. The count covers
    // the whole test so far, so a test with several ticks compares it with an earlier count.
    size_t CheckBoxCodes() {
        Pump();
        return static_cast<size_t>(
            std::count_if(messages.begin(), messages.end(), [](const RecordedMessage& m) {
                return m.message == DetailsViewCore::kPostLoadMessage &&
                       m.wParam == DetailsViewCore::kCheckBoxCode;
            }));
    }
    // The view's code 4 for the box, as its window would dispatch it.
    void Deliver(const char* col, long row) {
        // The row travels in the low word and the column in the high word. Swapping them would
        // address another cell: for C8 the low word is 8 and the high word is Col("C").
        view->OnUserCommand(DetailsViewCore::kCheckBoxCode,
                            MAKELPARAM(static_cast<WORD>(row), static_cast<WORD>(Col(col))));
    }
    CString RefText(const char* ref) { return view->GetCellText("Ref", ref); }
    // The page is named by form and number, so a test can read what was copied to AT1 without
    // displaying it.
    CString FormText(FORM_TYPE form, int page, const char* ref) {
        return view->GetFormText(form, page, ref);
    }
};

// Calls ConfirmCheckBox directly, row by row, and checks its result, the message box, the pending
// mark and the day cell. No tick is made here, so what is tested is the decision before the X is
// written.
TEST_F(CheckBoxPromptsTest, ConfirmCheckBoxAsksAndAnswersAsItsTableSays) {
    AdvanceClock(12 * 3600 * 1000ULL); // midday: the same date in any time zone
    const struct {
        const char* why;
        FORM_TYPE shown;
        int page;
        FORM_TYPE selected; // the tree's form (a copy for the slips)
        const char* col;
        long row;
        int answer; // 0: no box expected
        BOOL result;
        // Left empty on a row with an answer, the text is not compared but the box must still
        // appear. T2 V39 does this, and its wording is checked after the loop.
        CString text;
        UINT type;
        // Expected m_bTickPending after the call: set for the T2 boxes whose tick may still be
        // refused once the follow-up message arrives, as in C8 on page 2, and not for B40 on page
        // 3.
        bool pending;
        const char* day; // "Ref" cell that receives the day, or null
    } cases[] = {
        {"AT1 F77 Yes", forms::AT1, 1, forms::AT1, "F", 77, IDYES, TRUE, kExemptQuestion,
         MB_YESNO | MB_ICONQUESTION, false, nullptr},
        {"AT1 F77 No", forms::AT1, 1, forms::AT1, "F", 77, IDNO, FALSE, kExemptQuestion,
         MB_YESNO | MB_ICONQUESTION, false, nullptr},
        {"T106 slip S24", forms::T106SLIP, 1, forms::T106SLIP, "S", 24, IDOK, TRUE, kPaperCopy,
         MB_OK | MB_ICONINFORMATION, false, nullptr},
        {"a T106 slip copy's S24", forms::T106SLIP, 1, FORM_TYPE(forms::T106SLIP | 0x10000), "S",
         24, IDOK, TRUE, kPaperCopy, MB_OK | MB_ICONINFORMATION, false, nullptr},
        {"T106 slip S24 of another page", forms::T106SLIP, 1, forms::T106SLIP, "S", 25, 0, TRUE,
         "", 0, false, nullptr},
        {"T1134SUPP page 2 L11", forms::T1134SUPP, 2, forms::T1134SUPP, "L", 11, IDOK, TRUE,
         kPaperCopy, MB_OK | MB_ICONINFORMATION, false, nullptr},
        {"T2 page 2, an empty box", forms::T2, 2, forms::T2, "C", 8, 0, TRUE, "", 0, true,
         nullptr},
        {"T2 page 3 row 12", forms::T2, 3, forms::T2, "B", 12, 0, TRUE, "", 0, true, nullptr},
        {"T2 page 3 row 40", forms::T2, 3, forms::T2, "B", 40, 0, TRUE, "", 0, false, nullptr},
        {"T2 V39", forms::T2, 1, forms::T2, "V", 39, IDOK, TRUE, "", MB_OK | MB_ICONINFORMATION,
         false, nullptr},
        {"INFO I22 OK", forms::INFO, 1, forms::INFO, "I", 22, IDOK, TRUE, kNameChanged,
         MB_OKCANCEL | MB_ICONINFORMATION, false, nullptr},
        {"INFO I22 Cancel", forms::INFO, 1, forms::INFO, "I", 22, IDCANCEL, FALSE, kNameChanged,
         MB_OKCANCEL | MB_ICONINFORMATION, false, nullptr},
        {"INFO I18", forms::INFO, 1, forms::INFO, "I", 18, IDOK, TRUE, kAmendedCor,
         MB_OK | MB_ICONINFORMATION, false, nullptr},
        {"INFO page 2 I10", forms::INFO, 2, forms::INFO, "I", 10, IDOK, TRUE, kAmendedAt1,
         MB_OK | MB_ICONINFORMATION, false, nullptr},
        {"T1135 H13", forms::T1135, 1, forms::T1135, "H", 13, 0, TRUE, "", 0, false, "E5"},
        {"T1134 H21", forms::T1134, 1, forms::T1134, "H", 21, 0, TRUE, "", 0, false, "E7"},
        {"T106 H10", forms::T106, 1, forms::T106, "H", 10, 0, TRUE, "", 0, false, "E8"},
        {"RC4649 H14", forms::CBC, 1, forms::CBC, "H", 14, 0, TRUE, "", 0, false, "E6"},
        {"another cell", forms::INFO, 1, forms::INFO, "I", 19, 0, TRUE, "", 0, false, nullptr},
    };
    for (const auto& c : cases) {
        Show(c.shown, c.page);
        // The form selected in the tree is set apart from the one displayed. For the slip copy it
        // carries an extra high bit (T106SLIP | 0x10000), and the notice must appear all the same.
        host.selected = c.selected;
        // All rows share one view, so a mark left by the row before, such as T2 page 2 C8, would
        // otherwise make the next row look pending.
        view->m_bTickPending = FALSE;
        // The responder keeps every box since the test began, so each row counts from here. An
        // answer is queued only where a box is expected, which keeps it from being used up by a
        // later row.
        const size_t before = responder.MessageBoxes().size();
        if (c.answer)
            responder.Answer(c.answer);
        EXPECT_EQ(view->ConfirmCheckBox(c.row, Col(c.col)), c.result) << c.why;
        const auto boxes = responder.MessageBoxes();
        // Has to be an ASSERT: boxes.back() below is only meaningful if this row really added its
        // box.
        ASSERT_EQ(boxes.size(), before + (c.answer ? 1 : 0)) << c.why;
        if (c.answer) {
            if (!c.text.IsEmpty()) {
                EXPECT_EQ(boxes.back().text, c.text) << c.why;
            }
            EXPECT_EQ(boxes.back().type, c.type) << c.why;
        }
        EXPECT_EQ(view->m_bTickPending != FALSE, c.pending) << c.why;
        if (c.day) {
            // The day must arrive twice: as the number 45658 in the cell and as the recorded entry
            // "45658.00", with two decimals.
            EXPECT_EQ(view->GetCellValue("Ref", c.day), kFixedClockDay) << c.why;
            int kind = -1;
            const auto [row, col] = RowCol(c.day);
            EXPECT_EQ(view->GetCellEntry(view->SheetIndexOf("Ref"), row, col, &kind), "45658.00")
                << c.why;
        }
    }
    // The first-year notice is the string table's text.
    const auto boxes = responder.MessageBoxes();
    // Searches all boxes of the test for one that starts with this sentence, since Find returns 0
    // only for a match at the very beginning. This makes up for the empty text in the V39 row.
    const auto firstYear = std::find_if(boxes.begin(), boxes.end(), [](const MessageBoxRequest& b) {
        return b.text.Find("You are claiming line 070 -- First Year of Filing.") == 0;
    });
    ASSERT_NE(firstYear, boxes.end());
    EXPECT_NE(firstYear->text.Find("Print bar code return and mail it to CRA."), -1);
}

// A refused tick must leave no trace: no X, no recorded entry and no follow-up message. Because
// the box is still empty, the second click ticks it instead of clearing it.
TEST_F(CheckBoxPromptsTest, AnsweringNoLeavesTheExemptBoxEmpty) {
    Show(forms::AT1, 1);
    responder.Answer(IDNO);
    Tick("F", 77);
    EXPECT_EQ(Text("F", 77), "");
    EXPECT_EQ(Entry("F", 77), "");
    EXPECT_EQ(CheckBoxCodes(), 0u);
    responder.Answer(IDYES);
    Tick("F", 77);
    EXPECT_EQ(Text("F", 77), "X");
    EXPECT_EQ(CheckBoxCodes(), 1u);
    // One question for each click, so the refusal is not remembered and the second click asks
    // again.
    EXPECT_EQ(responder.MessageBoxes().size(), 2u);
}

// Checks both steps of a T2 tick: the click posts the check-box code without a note, and only
// handling that code shows which form has to be claimed.
TEST_F(CheckBoxPromptsTest, ABoxItsBlackFieldKeepsEmptyNamesTheFormToClaim) {
    const struct {
        const char* why;
        int page;
        const char* col;
        long row;
        std::function<void()> set;
        CString note; // empty: none
    } cases[] = {
        {"the name reads 8", 2, "C", 8, [] {},
         "Please claim black field(s) on Schedule 8 in order to tick the check box"},
        {"a T name", 2, "C", 9, [] {},
         "Please claim black field(s) on T106 in order to tick the check box"},
        {"two columns right on page 3", 3, "B", 12, [] {},
         "Please claim black field(s) on Schedule 50 in order to tick the check box"},
        {"a box that takes its X", 2, "C", 10, [] {}, ""},
        {"page 3 below row 31", 3, "B", 40, [] {}, ""},
        {"the black field filled", 2, "C", 8,
         [&] {
             // The same box as in the first row, now with 1 in G8 and a blank in E8, and no note
             // is expected. This row stands last because the change stays in the view and would
             // alter the result of the first one.
             ASSERT_EQ(view->SetFormValue(forms::T2, 2, "G8", 1), 0);
             ASSERT_EQ(view->EnterFormText(forms::T2, 2, "E8", " ", TRUE), 0);
         },
         ""},
    };
    for (const auto& c : cases) {
        Show(forms::T2, c.page);
        c.set();
        const size_t before = responder.MessageBoxes().size();
        const size_t posted = CheckBoxCodes();
        Tick(c.col, c.row);
        // The code must be posted even where the tick ends in a note, because the note comes from
        // handling it. Deliver then repeats by hand what the window would do with the message.
        ASSERT_EQ(CheckBoxCodes(), posted + 1) << c.why;
        if (!c.note.IsEmpty())
            responder.Answer(IDOK);
        Deliver(c.col, c.row);
        const auto boxes = responder.MessageBoxes();
        // Counted from before the tick, so an unwanted prompt during the click itself would fail
        // here too.
        ASSERT_EQ(boxes.size(), before + (c.note.IsEmpty() ? 0 : 1)) << c.why;
        if (!c.note.IsEmpty()) {
            EXPECT_EQ(boxes.back().text, c.note) << c.why;
            EXPECT_EQ(boxes.back().type, MB_OK | MB_ICONINFORMATION) << c.why;
        }
        // Whether the tick was kept or refused, handling the code must end the pending state, or
        // it would carry over to the next box.
        EXPECT_FALSE(view->m_bTickPending) << c.why;
    }
    // The filled black field lets the tick show.
    Show(forms::T2, 2);
    EXPECT_EQ(Text("C", 8), "X");
}

// Calls OnCheckBoxSet without ticking anything first, so most notes here depend on the form, page
// and cell alone. Neighbouring cells and pages serve as counter-examples: AM on S8 gives the note,
// AL does not.
TEST_F(CheckBoxPromptsTest, OnCheckBoxSetShowsTheNotesOfItsBoxes) {
    // Built from GetFormTitle so that the expected text follows the forms' titles instead of
    // repeating them.
    const CString smallBusiness = "To claim 'Small business deduction': Line 040 on " +
                                  GetFormTitle(forms::T2) +
                                  " should be CCPC, or if it is Other corporation, Type of "
                                  "Operation on " +
                                  GetFormTitle(forms::INFO) + " should be 05/06.";
    const CString s49 = GetFormTitle(forms::S49);
    const struct {
        const char* why;
        FORM_TYPE form;
        int page;
        const char* col;
        long row;
        // Runs after the page is shown and before the call. Its changes last: setting B15 on "Ref"
        // to 0 ends the CCPC case, so the row that needs a CCPC has to come first.
        std::function<void()> set;
        CString note; // empty: none
    } cases[] = {
        {"T2 I2 while a CCPC", forms::T2, 4, "I", 2, [] {}, ""},
        {"T2 I2 otherwise", forms::T2, 4, "I", 2,
         [&] { ASSERT_EQ(view->SetCellValue("Ref", "B15", 0), 0); }, smallBusiness},
        {"T1134SUPP Q46", forms::T1134SUPP, 3, "Q", 46, [] {},
         "Please attach your documents and all related financial statements electronically "
         "now."},
        {"S8 page 2 AM", forms::S8, 2, "AM", 30, [] {},
         "You claimed Terminal Loss, please double check the amount on line 217."},
        {"S8 page 3 AM", forms::S8, 3, "AM", 30, [] {},
         "You claimed Terminal Loss, please double check the amount on line 217."},
        {"S8 page 2 AL", forms::S8, 2, "AL", 30, [] {}, ""},
        {"S31 O22", forms::S31, 5, "O", 22, [] {},
         "If line 385 is Yes, you need to claim " + s49 +
             ", and line 400 on this page will be transferred from " + s49 +
             " if the corporation is a CCPC."},
        {"S31 O22 of page 4", forms::S31, 4, "O", 22, [] {}, ""},
        {"INFO I35 left empty", forms::INFO, 1, "I", 35, [] {}, ""},
    };
    for (const auto& c : cases) {
        Show(c.form, c.page);
        c.set();
        const size_t before = responder.MessageBoxes().size();
        if (!c.note.IsEmpty())
            responder.Answer(IDOK);
        // TRUE on every row, note or not: these notes only inform and do not take the tick back.
        // I35 holds no X here, so the e-mail texts stay away.
        EXPECT_TRUE(view->OnCheckBoxSet(c.row, Col(c.col))) << c.why;
        const auto boxes = responder.MessageBoxes();
        ASSERT_EQ(boxes.size(), before + (c.note.IsEmpty() ? 0 : 1)) << c.why;
        if (!c.note.IsEmpty()) {
            EXPECT_EQ(boxes.back().text, c.note) << c.why;
        }
    }
}

TEST_F(CheckBoxPromptsTest, DecliningTheEmailTermsTakesTheTickBack) {
    Show(forms::INFO, 1);
    // OK to the notice and to the online-mail text, then the terms declined.
    responder.Answer(IDOK).Answer(IDOK).Answer(IDCANCEL);
    Tick("I", 35);
    // The X is already in the cell before any e-mail text appears, so declining has to undo it
    // rather than prevent it.
    ASSERT_EQ(Text("I", 35), "X");
    ASSERT_EQ(CheckBoxCodes(), 1u);
    // Called directly instead of through Deliver so that the FALSE of a withdrawn tick can be
    // seen. The cell and its entry end as a single blank, not as an empty string.
    EXPECT_FALSE(view->OnCheckBoxSet(35, Col("I")));
    EXPECT_EQ(Text("I", 35), " ");
    EXPECT_EQ(Entry("I", 35), " ");
    const auto boxes = responder.MessageBoxes();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].text, kOnlineMail);
    EXPECT_EQ(boxes[1].caption, "Online Register Information");
    // Only the button part of the type is compared; icon or other flags may vary without failing
    // the test.
    EXPECT_EQ(boxes[1].type & MB_TYPEMASK, MB_OK);
    EXPECT_EQ(boxes[2].caption, "Terms of use for email notifications");
    EXPECT_EQ(boxes[2].text, "<b>Terms of use for email notifications</b>");
    EXPECT_EQ(boxes[2].type & MB_TYPEMASK, MB_OKCANCEL);

    // Agreed: the privacy notice follows and the tick stays.
    responder.Answer(IDOK).Answer(IDOK).Answer(IDOK).Answer(IDOK);
    Tick("I", 35);
    ASSERT_EQ(Text("I", 35), "X");
    Deliver("I", 35);
    EXPECT_EQ(Text("I", 35), "X");
    const auto agreed = responder.MessageBoxes();
    // The list still holds the three boxes of the declined round, so the agreed round's four are
    // numbers 3 to 6 and the privacy notice is the last, at index 6.
    ASSERT_EQ(agreed.size(), 7u);
    EXPECT_EQ(agreed[6].caption, "Email notifications - Privacy notice");
    EXPECT_EQ(agreed[6].text, "<b>Email notifications - Privacy notice</b>");
}

// Commits are imitated by writing the source cell and then calling AfterCommitJacket. The rows
// build on one another: after V26 is cleared, W33 on AT1 still reads the X of the row before,
// while clearing R39 does blank Z59.
TEST_F(CheckBoxPromptsTest, AfterCommitJacketCopiesTheAnswersAt1Repeats) {
    // AT1 has to be part of the return, otherwise nothing would be copied, as the next test shows.
    Hold(forms::AT1);
    const struct {
        const char* why;
        FORM_TYPE form;
        int page;
        const char* ref;
        CString text;
        // The first character is the page and the rest the cell, so "1AB59" means AB59 on page 1.
        // This allows for one-digit pages only.
        std::vector<std::pair<const char*, CString>> at1; // {page and cell, text}
    } cases[] = {
        {"T2 G44", forms::T2, 1, "G44", "Ontario", {{"1D28", "Ontario"}}},
        {"T2 C46", forms::T2, 1, "C46", "Canada", {{"1J28", "Canada"}}},
        {"T2 V26 ticked", forms::T2, 1, "V26", "X", {{"1W33", "X"}, {"1Z33", " "}}},
        {"T2 V26 cleared", forms::T2, 1, "V26", " ", {{"1W33", "X"}, {"1Z33", " "}}},
        {"AT1 R39", forms::AT1, 1, "R39", "X", {{"1Z59", "X"}, {"1AB59", " "}}},
        {"AT1 R39 cleared", forms::AT1, 1, "R39", " ", {{"1Z59", " "}, {"1AB59", " "}}},
        {"AT1 page 2 W8 cleared", forms::AT1, 2, "W8", " ", {{"2W10", ""}, {"2Y10", ""}}},
        {"AT1 page 2 W8", forms::AT1, 2, "W8", "X", {{"2W10", "X"}, {"2Y10", " "}}},
        {"AT1 page 2 W10", forms::AT1, 2, "W10", "Y", {{"2W10", "Y"}, {"2Y10", " "}}},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(view->EnterFormText(c.form, c.page, c.ref, c.text, TRUE), 0) << c.why;
        const auto [row, col] = RowCol(c.ref);
        view->AfterCommitJacket(view->SheetIndexOf(c.form, c.page), row, col);
        for (const auto& [where, text] : c.at1) {
            EXPECT_EQ(FormText(forms::AT1, where[0] - '0', where + 1), text) << c.why << " " << where;
            // A copied answer must also be recorded as an entry, not just displayed. Cells
            // expected to be empty were never written, so they have no entry to compare.
            if (!text.IsEmpty()) {
                int kind = -1;
                const auto [r, k] = RowCol(where + 1);
                EXPECT_EQ(view->GetCellEntry(view->SheetIndexOf(forms::AT1, where[0] - '0'), r, k,
                                             &kind),
                          text)
                    << c.why << " " << where;
            }
        }
    }
}

// The counterpart of Hold: the pages exist in the view but host.held lacks the form. Being in the
// return is what counts, not having sheets.
TEST_F(CheckBoxPromptsTest, WithoutAt1TheJacketChangesNothingThere) {
    Show(forms::T2, 1);
    ASSERT_TRUE(AddFormPages(*view, forms::AT1)); // its sheets, yet not in the return
    const int t2 = view->SheetIndexOf(forms::T2, 1);
    for (const char* ref : {"G44", "C46", "V26"}) {
        ASSERT_EQ(view->EnterFormText(forms::T2, 1, ref, "X", TRUE), 0);
        const auto [row, col] = RowCol(ref);
        view->AfterCommitJacket(t2, row, col);
    }
    // Expects truly empty cells, not the blank " " that a copy leaves in the opposite box, so even
    // that write would be noticed.
    for (const char* ref : {"D28", "J28", "W33", "Z33"})
        EXPECT_EQ(FormText(forms::AT1, 1, ref), "") << ref;
}

// Goes through the editor's commit instead of calling AfterCommitJacket, which proves that the
// controller makes the call itself: "Yes" in R39 reaches Z59 as text and entry, and AB59 is
// blanked.
TEST_F(CheckBoxPromptsTest, ACommitOnAt1RepeatsItsAnswer) {
    Show(forms::AT1, 1);
    // A lone "X" is never committed (boxes take it by a click): a word.
    Commit("R", 39, "Yes");
    EXPECT_EQ(Text("R", 39), "Yes");
    EXPECT_EQ(Text("Z", 59), "Yes");
    EXPECT_EQ(Entry("Z", 59), "Yes");
    EXPECT_EQ(Text("AB", 59), " ");
    // Writing the repeated answers must not leave the editor open or bring it back.
    EXPECT_FALSE(view->visible);
}

} // namespace

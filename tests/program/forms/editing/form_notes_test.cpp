// The form notes and the checks of a text about to be committed, headless
// on fixture pages of S1, S3, S4, S8, T661, RC59 and the jacket: which
// note shows and for how long, S50's notice of the related corporations,
// each rule of the commit's check (through CommitEditor where the editor
// decides), the supported tax-year period and S8's row mark.
#include "editing_fixture.h"

#include "Ledgerly/shell/ProgramSettings.h"

namespace {

using namespace editing_test;

// Keeps the texts handed to the business name button in call order, on top of what RecordingPane
// records, so a test can empty the list, commit once and count exactly the updates that commit
// caused.
class NamedPane : public RecordingPane {
public:
    std::vector<CString> names;
    void SetBusinessNameText(const CString& text) override { names.push_back(text); }
};

// Puts a NamedPane in place of the pane the host would otherwise use, so these tests can see name
// updates as well as the forms added and shown.
class FormNotesTest : public EditingControllerTest {
protected:
    // The base set-up has to run first because it makes the view whose pointer the pane takes. The
    // host keeps only the address of named, which is why the pane is a member and not a local.
    void SetUp() override {
        EditingControllerTest::SetUp();
        named.host = &host;
        named.view = view.get();
        host.pane = &named;
    }
    // Adds a form's pages once and then counts the form as held; a second call does nothing. If
    // adding fails, the assertion leaves this helper before the form is marked as held.
    void Hold(FORM_TYPE form) {
        if (!host.held.count(form)) {
            ASSERT_TRUE(AddFormPages(*view, form));
            host.held.insert(form);
        }
    }
    // Writes a value straight into a form's cell, without the editor or its commit checks. The
    // form is held first so that its sheet exists, and the recalculation brings formulas that
    // depend on the cell up to date before the test goes on.
    void SetValue(FORM_TYPE form, int page, const char* ref, double value) {
        Hold(form);
        ASSERT_EQ(view->SetFormValue(form, page, ref, value), 0) << ref;
        Sheet().Recal();
    }
    // A hidden note reads as an empty text, so one comparison checks both whether a note shows and
    // what it says.
    CString Note() { return view->FormNote().shown ? view->FormNote().text : CString(); }
    NamedPane named;
};

const CString kTail = "\r\n\r\nPress Ctrl + F1 to show the message again.";

TEST_F(FormNotesTest, NotesShowWhereTheirCellsAskForThem) {
    const CString s8 = "Note:\r\n\r\nLine 060 and 061 on T2 is not a full calendar year, line 217 on "
                       "Schedule 8 will be prorated.";
    const CString s3 = "Note:\r\n\r\nThe default Line 330 = Line 135 - Line 130 (Schedule 4). Or you "
                       "can enter at Line 330, however it cannot not be more than Line 135 on "
                       "Schedule 4.\r\n\r\nLine 335 = Line 135 (Schedule 4) - Line 330.";
    const CString s4 = "Note:\r\n\r\nLine 130 can be claimed on column Applied at Part 1 of page 7. "
                       "Apply your loss in that year which generated loss.\r\n\r\nVisit " +
                       MakerWebSite() + "/t2/tips.php for more details.";
    // The rows run in order on one view and build on each other's cell values. AN23 is 1 after the
    // first row, so the second shows that force overrides a full year; the 0.5 set by the third is
    // still there when page -1 is asked for. A new row has to go where the values left by earlier
    // rows suit it.
    const struct {
        const char* why;
        FORM_TYPE form;
        int page;
        // Force shows a note although the cells do not ask for it, but it cannot give a note to a
        // page or form that has none, as S8 page 3, S3 page 1 and S50 show.
        BOOL force;
        std::function<void()> set;
        CString note; // empty: none
    } cases[] = {
        {"S8 a full year", forms::S8, 2, FALSE, [&] { SetValue(forms::S8, 2, "AN23", 1); }, ""},
        {"S8 forced", forms::S8, 2, TRUE, [] {}, s8},
        {"S8 a short year", forms::S8, 2, FALSE, [&] { SetValue(forms::S8, 2, "AN23", 0.5); }, s8},
        {"S8 any page", forms::S8, -1, FALSE, [] {}, s8},
        {"S8 page 3", forms::S8, 3, TRUE, [] {}, ""},
        {"S3 page 1 even forced", forms::S3, 1, TRUE, [] {}, ""},
        {"S3 lines filled",
         forms::S3,
         2,
         FALSE,
         [&] {
             SetValue(forms::S3, 2, "B10", 100);
             SetValue(forms::S3, 2, "B11", 50);
         },
         ""},
        {"S3 forced", forms::S3, 2, TRUE, [] {}, s3},
        {"S3 line 335 at 0", forms::S3, 2, FALSE, [&] { SetValue(forms::S3, 2, "B11", 0); }, s3},
        {"S3 line 330 at 0",
         forms::S3,
         2,
         FALSE,
         [&] {
             // B11 was left at 0 by the row before. It goes back to 50 so that B10 alone brings up
             // the note here.
             SetValue(forms::S3, 2, "B11", 50);
             SetValue(forms::S3, 2, "B10", 0.4); // rounds to 0
         },
         s3},
        {"S4 line 130 at 0", forms::S4, 1, FALSE, [&] { Hold(forms::S4); }, s4},
        {"S4 line 130 filled", forms::S4, 1, FALSE, [&] { SetValue(forms::S4, 1, "B10", 7); }, ""},
        {"S4 page 2", forms::S4, 2, TRUE, [] {}, ""},
        {"another form forced", forms::S50, 1, TRUE, [] {}, ""},
    };
    for (const auto& c : cases) {
        c.set();
        view->ShowFormNote(c.form, c.page, c.force);
        EXPECT_EQ(Note(), c.note.IsEmpty() ? CString() : c.note + kTail) << c.why;
    }
}

TEST_F(FormNotesTest, TheNoteSitsOverTheWorksheetAndHidesAfterTwentySeconds) {
    // Drops the messages recorded during set-up, so the timer messages counted below belong to
    // this note.
    messages.clear();
    view->ShowFormNote(forms::S8, 2, TRUE);
    ASSERT_TRUE(view->FormNote().shown);
    POINT corner{0, 0};
    ClientToScreen(Sheet().GetSafeHwnd(), &corner);
    EXPECT_EQ(view->FormNote().at.x, corner.x + 10);
    EXPECT_EQ(view->FormNote().at.y, corner.y + 10);
    // The two steps close in on the limit from both sides: nothing may have fired at 19990 ms, and
    // the timer must have fired by 19990 + 20 = 20010 ms.
    AdvanceClock(19990);
    Pump();
    EXPECT_EQ(std::count_if(messages.begin(), messages.end(),
                            [](const RecordedMessage& m) {
                                return m.message == WM_TIMER &&
                                       m.wParam == DetailsViewCore::kFormNoteTimer;
                            }),
              0);
    AdvanceClock(20);
    Pump();
    EXPECT_TRUE(std::any_of(messages.begin(), messages.end(), [](const RecordedMessage& m) {
        return m.message == WM_TIMER && m.wParam == DetailsViewCore::kFormNoteTimer;
    }));
    // The timer is handed to the view directly. TRUE means the view took it as its own, and the
    // note must be gone after the call.
    EXPECT_TRUE(view->OnTimer(DetailsViewCore::kFormNoteTimer));
    EXPECT_FALSE(view->FormNote().shown);

    // The same form keeps the window's texts; another form empties them.
    view->FormNote().texts = {"kept"};
    view->ShowFormNote(forms::S8, 2, TRUE);
    EXPECT_EQ(view->FormNote().texts.size(), 1u);
    view->ShowFormNote(forms::S4, 1, TRUE);
    EXPECT_TRUE(view->FormNote().texts.empty());
    EXPECT_EQ(view->FormNote().form, forms::S4);
}

TEST_F(FormNotesTest, ShowingAPageShowsItsNote) {
    Hold(forms::S8);
    host.selected = forms::S8;
    host.page = 2;
    FORM_TYPE form = forms::S8;
    ASSERT_GE(view->ActivateFormPage(&form, 2), 1);
    EXPECT_TRUE(view->FormNote().shown);
    // The note from the first showing is taken down by hand, so a note seen after the next
    // activation could only have come from that activation.
    view->HideFormNote();
    SetValue(forms::S8, 2, "AN23", 1);
    ASSERT_GE(view->ActivateFormPage(&form, 2), 1);
    EXPECT_FALSE(view->FormNote().shown);
}

TEST_F(FormNotesTest, S50TellsWhereTheRelatedCorporationsGoWhenThereAreNone) {
    Show(forms::S50, 1);
    // Filled (the fixture's A10 is 1): nothing.
    Select("B", 5);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_TRUE(named.shown.empty());
    // Empty and missing from the return: the message, then added and shown.
    host.held.erase(forms::ASSOCIATED);
    ASSERT_EQ(view->SetFormValue(forms::ASSOCIATED, 1, "A10", 0), 0);
    // The answer is queued before the selection because the message box opens, and needs its
    // reply, while the cell is being selected.
    responder.Answer(IDOK);
    Select("B", 5);
    ASSERT_EQ(Boxes().size(), 1u);
    const CString title = GetFormTitle(forms::ASSOCIATED);
    EXPECT_EQ(Boxes()[0], "Information can be entered on the '" + title +
                              "' worksheet on the left hand side under the 'Other' folder. "
                              "\n\nClick OK button to open the " +
                              title + " worksheet.");
    // Clicking OK must first add the missing form and also open it; the pane records the two
    // requests separately.
    EXPECT_EQ(named.added, std::vector<FORM_TYPE>{forms::ASSOCIATED});
    EXPECT_EQ(named.shown, std::vector<FORM_TYPE>{forms::ASSOCIATED});
    // Another sheet: nothing.
    view->ShowCellNotice(view->SheetIndexOf(forms::S9, 1), 5, 2);
    EXPECT_EQ(Boxes().size(), 1u);
}

TEST_F(FormNotesTest, ReferenceNumbersAreFourDigitsOrEmpty) {
    Show(forms::RC59, 2);
    // Both the length and the characters matter: 12.5 and -001 are four characters long and still
    // refused, because one of the four is not a digit. An empty text is taken, as it stands for
    // all reference numbers.
    const struct {
        const char* text;
        bool taken;
    } cases[] = {{"0001", true}, {"", true},       {"1", false},
                 {"00001", false}, {"12.5", false}, {"-001", false}};
    for (const auto& c : cases) {
        ASSERT_TRUE(Select("K", 27));
        view->Type(c.text);
        if (!c.taken)
            responder.Answer(IDOK);
        view->CommitEditor(FALSE, FALSE);
        // A refused text leaves the editor open, while an accepted one closes it.
        EXPECT_EQ(view->visible, !c.taken) << c.text;
        if (c.taken) {
            EXPECT_EQ(Entry("K", 27), c.text);
        } else {
            EXPECT_NE(Entry("K", 27), c.text);
        }
    }
    const std::vector<CString> boxes = Boxes();
    // One box for each of the four refused texts, so the two accepted ones opened none.
    ASSERT_EQ(boxes.size(), 4u);
    EXPECT_EQ(boxes[0], "\"All reference numbers or specific reference number\" is invalid.\n\n1. "
                        "For all reference numbers: leave it BLANK.\n\n2. For Specific reference "
                        "number: enter 0001, 0002,0003 etc. The length is 4 digits.");
    // The editor still shows the refused text for the user to correct.
    ASSERT_TRUE(Select("K", 26));
    view->Type("1");
    responder.Answer(IDOK);
    view->CommitEditor(FALSE, FALSE);
    EXPECT_TRUE(view->visible);
    EXPECT_EQ(view->typed, "1");
    EXPECT_EQ(Entry("K", 26), "");
}

TEST_F(FormNotesTest, EachCommitRuleAdvisesOrReacts) {
    host.held.insert(forms::S140); // only its title is read
    // S4 page 6 Q29 asks for the apply-loss notice.
    Show(forms::S4, 6);
    // Clears what showing the page recorded, so the notice found below was posted by this commit.
    messages.clear();
    Commit("Q", 29, "500");
    Pump();
    EXPECT_TRUE(std::any_of(messages.begin(), messages.end(), [](const RecordedMessage& m) {
        return m.message == WM_USER + 1 && m.wParam == DetailsViewCore::kApplyLossCode;
    }));
    // The notice only advises: the amount is stored all the same.
    EXPECT_EQ(Value("Q", 29), 500);

    // T661 page 4 W11 while line 160 is 0, then with it filled.
    Show(forms::T661, 4);
    responder.Answer(IDOK);
    Commit("W", 11, "10");
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0], "Please claim line 160 on page 2 of " + GetFormTitle(forms::T661) + ".");
    SetValue(forms::T661, 2, "B10", 3);
    Show(forms::T661, 4);
    Commit("W", 11, "20");
    EXPECT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Value("W", 11), 20);

    // S1: code 9980 against P97 of page 3, on both sides; 0 is no amount.
    const CString negative = "Please make sure you have claimed an negative amount at code 9980 "
                             "on page 3 of " +
                             GetFormTitle(forms::S140) + ".";
    const CString positive = "Please make sure you have claimed an positive amount at code 9980 "
                             "on page 3 of " +
                             GetFormTitle(forms::S140) + ".";
    // J99 on page 3 wants P97 below zero and J59 on page 4 wants it above zero, so a P97 of 0
    // draws the message on both pages. In the row that types 0, P97 is 10 and would draw it, but a
    // zero amount skips the check.
    const struct {
        int page;
        const char* col;
        long row;
        double p97;
        const char* text;
        CString message;
    } s1[] = {
        {3, "J", 99, 0, "5", negative},   {3, "J", 99, 10, "5", negative},
        {3, "J", 99, -10, "5", ""},       {3, "J", 99, 10, "0", ""},
        {4, "J", 59, 0, "5", positive},   {4, "J", 59, -10, "5", positive},
        {4, "J", 59, 10, "5", ""},
    };
    // Starts from the box T661 has already opened, so each row is judged by whether it adds one
    // more.
    int seen = static_cast<int>(Boxes().size());
    int value = 1;
    for (const auto& c : s1) {
        SetValue(forms::S1, 3, "P97", c.p97);
        Show(forms::S1, c.page);
        // A different amount each time, so the commit is a change.
        CString typed = c.text;
        // The 5 in the table only means a nonzero amount. The texts really typed are 2, 3, 4, then
        // the literal 0, then 5, 6 and 7.
        if (typed != "0")
            typed.Format("%d", ++value);
        if (!c.message.IsEmpty())
            responder.Answer(IDOK);
        Commit(c.col, c.row, typed);
        const std::vector<CString> boxes = Boxes();
        if (c.message.IsEmpty()) {
            EXPECT_EQ(static_cast<int>(boxes.size()), seen) << c.page << " " << c.p97;
        } else {
            ASSERT_EQ(static_cast<int>(boxes.size()), seen + 1) << c.page << " " << c.p97;
            EXPECT_EQ(boxes.back(), c.message);
        }
        seen = static_cast<int>(boxes.size());
    }
    // Without S140 the statement is S125.
    host.held.erase(forms::S140);
    // P97 is put back to 0 because the last row left it at 10; the message is then due, and only
    // the form named in it changes.
    SetValue(forms::S1, 3, "P97", 0);
    Show(forms::S1, 3);
    responder.Answer(IDOK);
    Commit("J", 99, "77");
    EXPECT_EQ(Boxes().back(), "Please make sure you have claimed an negative amount at code 9980 "
                              "on page 3 of " +
                                  GetFormTitle(forms::S125) + ".");
}

TEST_F(FormNotesTest, TheNameButtonFollowsBothNameLines) {
    Show(forms::T2, 1);
    const struct {
        const char* col;
        long row;
        const char* text;
        const char* other; // the other line's text first
        const char* shown;
    } cases[] = {
        {"C", 21, "Maple Ltd", "", "Maple Ltd"},
        {"C", 21, "Maple Ltd", "Holdings", "Maple Ltd Holdings"},
        {"C", 22, "Holdings", "", "Holdings"},
        {"C", 22, "Holdings", "Maple Ltd", "Maple Ltd Holdings"},
    };
    // Both lines are emptied before the other one is filled, so nothing carries over from the row
    // before. The list of names is cleared last, which leaves the commit's own update as the only
    // one counted.
    for (const auto& c : cases) {
        view->SetFormText(forms::T2, 1, "C21", "");
        view->SetFormText(forms::T2, 1, "C22", "");
        view->SetFormText(forms::T2, 1, c.row == 21 ? "C22" : "C21", c.other);
        named.names.clear();
        Commit(c.col, c.row, c.text);
        ASSERT_EQ(named.names.size(), 1u) << c.row << c.other;
        EXPECT_EQ(named.names[0], c.shown);
    }
}

TEST_F(FormNotesTest, TaxYearDatesWithinTheSupportedPeriod) {
    const CString message = "Harbinlow T2 2025.2 supports periods 2023/01/01 - 2026/05/31. "
                            "Download a supported version from " +
                            MakerWebSite() + "/t2/download.php for your tax return.";
    // The day numbers come from the peer script's calendar (tests/program/
    // forms/editing/serial_days.py checks the same boundaries).
    const struct {
        // Excel day numbers: 44927 is 2023/01/01 and 46173 is 2026/05/31, so the first row is the
        // whole period with both ends included. 44926 starts one day early and 46174 ends one day
        // late; each alone is enough to refuse.
        int start, end;
        bool taken;
    } cases[] = {
        {44927, 46173, true}, {44926, 45291, false}, {45000, 46174, false},
        {46174, 46200, false}, {44000, 46173, false},
    };
    Show(forms::T2, 1);
    for (const auto& c : cases) {
        // Empties the jacket's start and end before a call that passes its own day numbers.
        view->SetFormText(forms::T2, 1, "R22", "");
        view->SetFormText(forms::T2, 1, "X22", "");
        Sheet().Recal();
        if (!c.taken)
            responder.Answer(IDOK);
        EXPECT_EQ(view->CheckTaxYearDates(c.start, c.end), c.taken ? TRUE : FALSE)
            << c.start << " " << c.end;
    }
    for (const CString& box : Boxes())
        EXPECT_EQ(box, message);
    // -1 reads the jacket's start and end.
    view->SetFormValue(forms::T2, 1, "R22", 44926);
    view->SetFormValue(forms::T2, 1, "X22", 45290);
    Sheet().Recal();
    responder.Answer(IDOK);
    EXPECT_FALSE(view->CheckTaxYearDates(-1, -1));
    view->SetFormValue(forms::T2, 1, "R22", 45292);
    view->SetFormValue(forms::T2, 1, "X22", 45657);
    Sheet().Recal();
    EXPECT_TRUE(view->CheckTaxYearDates(-1, -1));
}

TEST_F(FormNotesTest, APositiveClassAmountMarksItsS8Row) {
    const struct {
        int page;
        long row;
        const char* amount;
        const char* markBefore;
        const char* markAfter;
    } cases[] = {
        {2, 30, "100", "", "X"},
        {2, 31, "0", "", ""},
        {3, 30, "100", "", "X"},
    };
    for (const auto& c : cases) {
        Show(forms::S8, c.page);
        Commit("I", c.row, c.amount);
        EXPECT_EQ(Text("X", c.row), c.markAfter) << c.page << " " << c.row;
        // The mark must be stored as an entry of its own and not merely be visible in the cell.
        if (*c.markAfter) {
            EXPECT_EQ(Entry("X", c.row), "X");
        }
    }
    // A mark already there is not entered again.
    Show(forms::S8, 2);
    view->EnterCellValue(Index(), 31, Col("X"), "X", DetailsViewCore::kEntryText);
    // Calling AfterCommitS8 directly leaves out the commit's own entry, so a changed count could
    // only come from the mark.
    const int entries = static_cast<int>(view->Entries().size());
    view->AfterCommitS8(Index(), 31, Col("I"));
    EXPECT_EQ(static_cast<int>(view->Entries().size()), entries);
    // Column B of the same page is no class amount.
    view->EnterCellValue(Index(), 40, Col("I"), "5", DetailsViewCore::kEntryNumber);
    view->AfterCommitS8(Index(), 40, Col("B"));
    EXPECT_EQ(Text("X", 40), "");
}

} // namespace

// The editing controller headless on a real worksheet: what a selected
// cell becomes (editor, box, refusal), the boxes and the forms they add
// and remove, SelectCell's scrolling, the commit's paths, the keys and the
// moves to the next input cell. The editor is a stand-in that records what
// the controller shows and answers what the user "typed".
#include "editing_fixture.h"

namespace {

using namespace editing_test;


TEST_F(EditingControllerTest, GatesKeepTheSelectionChangeQuiet) {
    Show(forms::S50, 1);
    Sheet().SetSel(5, Col("B"), 5, Col("B"));
    const struct {
        const char* why;
        std::function<void()> set, reset;
    } gates[] = {
        {"before the post-load step", [&] { view->m_bLoadDone = 0; }, [&] { view->m_bLoadDone = 1; }},
        {"event handling off", [&] { view->m_bHandleEvents = 0; }, [&] { view->m_bHandleEvents = 1; }},
        {"frame busy", [&] { host.busy = true; }, [&] { host.busy = false; }},
    };
    for (const auto& gate : gates) {
        gate.set();
        EXPECT_FALSE(view->OnSelChange(TRUE)) << gate.why;
        EXPECT_FALSE(view->visible) << gate.why;
        gate.reset();
    }
    EXPECT_TRUE(view->OnSelChange(TRUE));
    EXPECT_TRUE(view->visible);
    EXPECT_EQ(view->m_bHandleEvents, 1); // restored on exit
}

TEST_F(EditingControllerTest, InputCellsGetTheirEditorWithItsRecord) {
    Show(forms::S50, 1);
    const struct {
        const char* col;
        long row;
        bool editor;
        const char* format;
    } cases[] = {
        {"B", 5, true, "General"},
        {"C", 5, true, "#,##0"},
        {"E", 5, true, "0.00%"},
        {"B", 6, true, "YYYY/MM/DD"},
        {"B", 9, true, "General"},                                      // %2C is for column C
        {"C", 9, true, "CELL_FORMAT_PROVINCES_TAX_JURISDICTION"}, // applies
        {"B", 12, false, ""},                                      // "x" is reserved
        {"C", 12, true, "General"},                                     // "X" takes an editor
        {"B", 13, true, "*"},                                      // "*" alone
        {"C", 13, true, "CELL_FORMAT_CUSTOM_NUMBER_COMBOBOX"},
        {"B", 15, false, ""}, // no border, no fill
        {"F", 30, false, ""}, // empty space
    };
    for (const auto& c : cases) {
        view->visible = false;
        EXPECT_TRUE(Select(c.col, c.row));
        EXPECT_EQ(view->visible, c.editor) << c.col << c.row;
        if (c.editor) {
            EXPECT_EQ(view->format, c.format) << c.col << c.row;
            EXPECT_EQ(view->m_editCell.row, c.row);
            EXPECT_EQ(view->m_editCell.col, Col(c.col));
            EXPECT_EQ(view->m_editCell.sheet, Index());
        }
    }
    Select("C", 13);
    EXPECT_EQ(view->list, "1;2;3");
    // The hidden-protected cell shows its editor but is flagged.
    Select("B", 14);
    EXPECT_TRUE(view->visible);
    EXPECT_EQ(view->m_bHiddenCell, 1);
    view->Type("abc");
    view->CommitEditor(FALSE, FALSE);
    EXPECT_EQ(Text("B", 14), "");
    EXPECT_FALSE(view->visible);
}

TEST_F(EditingControllerTest, CheckBoxesToggleOnlyByTheUser) {
    Show(forms::S50, 1);
    // A selection change the view makes itself toggles nothing.
    Select("B", 7);
    EXPECT_EQ(Text("B", 7), "");
    EXPECT_FALSE(view->visible);
    // The user checks B7: C7 is cleared (a group) and S9 is added.
    Sheet().SetSel(7, Col("B"), 7, Col("B"));
    view->OnSelChange(TRUE);
    EXPECT_EQ(Text("B", 7), "X");
    EXPECT_EQ(Entry("B", 7), "X");
    ASSERT_EQ(pane.added.size(), 1u);
    EXPECT_EQ(pane.added[0], forms::S9);
    EXPECT_TRUE(view->IsInfoReturnChanged());
    // Checking C7 clears B7; S9 is there already.
    Show(forms::S50, 1);
    Sheet().SetSel(7, Col("C"), 7, Col("C"));
    view->OnSelChange(TRUE);
    EXPECT_EQ(Text("C", 7), "X");
    EXPECT_EQ(Text("B", 7), " ");
    EXPECT_EQ(pane.added.size(), 1u);
    // Clearing C7 off the jacket removes nothing.
    Sheet().SetSel(7, Col("C"), 7, Col("C"));
    view->OnSelChange(TRUE);
    EXPECT_EQ(Text("C", 7), " ");
    EXPECT_TRUE(pane.removed.empty());
    // "~~": both boxes stay checked.
    for (const char* col : {"B", "C"}) {
        Sheet().SetSel(8, Col(col), 8, Col(col));
        view->OnSelChange(TRUE);
    }
    EXPECT_EQ(Text("B", 8), "X");
    EXPECT_EQ(Text("C", 8), "X");
    // While navigating nothing toggles.
    view->m_bNavigating = 1;
    Sheet().SetSel(8, Col("B"), 8, Col("B"));
    view->OnSelChange(TRUE);
    EXPECT_EQ(Text("B", 8), "X");
    view->m_bNavigating = 0;
    // -100 on the left disables the box.
    responder.Answer(IDOK);
    Sheet().SetSel(19, Col("C"), 19, Col("C"));
    view->OnSelChange(TRUE);
    EXPECT_EQ(Text("C", 19), "");
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0], "This checkbox is disabled.");
}

// While the main frame is busy a row with a box group takes no selection
// change: the box a user lands on stays as it was and no editor shows;
// rows without a group still get their editor.
TEST_F(EditingControllerTest, ABusyMainFrameLeavesTheBoxRowsAlone) {
    Show(forms::S50, 1);
    host.mainBusy = true;
    for (const char* col : {"B", "C"}) {
        Sheet().SetSel(8, Col(col), 8, Col(col));
        EXPECT_FALSE(view->OnSelChange(TRUE)) << col;
        EXPECT_EQ(Text(col, 8), "") << col;
        EXPECT_FALSE(view->visible) << col;
    }
    Sheet().SetSel(9, Col("C"), 9, Col("C"));
    EXPECT_TRUE(view->OnSelChange(TRUE));
    EXPECT_TRUE(view->visible);
    host.mainBusy = false;
    Sheet().SetSel(8, Col("B"), 8, Col("B"));
    view->OnSelChange(TRUE);
    EXPECT_EQ(Text("B", 8), "X");
    EXPECT_TRUE(pane.added.empty());
}

TEST_F(EditingControllerTest, ASecondReturnRefusesTheSpouseClaim) {
    Show(forms::S50, 1);
    host.openReturns = 2;
    view->EnterCellValue(Index(), 8, Col("B"), "X", DetailsViewCore::kEntryText);
    view->EnterCellValue(Index(), 8, Col("D"), "Disability Amount", DetailsViewCore::kEntryText);
    responder.Answer(IDOK);
    Sheet().SetSel(8, Col("C"), 8, Col("C"));
    view->OnSelChange(TRUE);
    EXPECT_EQ(Text("C", 8), "");
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0], "Your spouse or common-law partner have already claimed "
                          "\"disability amount\". Only ONE of you can claim this credit at the "
                          "same time.");
}

TEST_F(EditingControllerTest, ClearingAJacketBoxAsksBeforeDroppingEntries) {
    Show(forms::T2, 2);
    const int jacket = Index();
    Sheet().SetSel(5, Col("C"), 5, Col("C"));
    view->OnSelChange(TRUE);
    ASSERT_EQ(pane.added.size(), 1u);
    // S9 now holds an entry: clearing the box asks; Cancel keeps the form.
    const int s9 = view->SheetIndexOf(forms::S9, 1);
    view->EnterCellValue(s9, 5, Col("B"), "7", DetailsViewCore::kEntryNumber);
    view->SelectSheet(jacket);
    responder.Answer(IDCANCEL);
    Sheet().SetSel(5, Col("C"), 5, Col("C"));
    view->OnSelChange(TRUE);
    EXPECT_EQ(Text("C", 5), " ");
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0], "Do you want to remove S9?");
    EXPECT_TRUE(pane.removed.empty());
    // Checked again and cleared with OK: S9 goes.
    Sheet().SetSel(5, Col("C"), 5, Col("C"));
    view->OnSelChange(TRUE);
    responder.Answer(IDOK);
    Sheet().SetSel(5, Col("C"), 5, Col("C"));
    view->OnSelChange(TRUE);
    ASSERT_EQ(pane.removed.size(), 1u);
    EXPECT_EQ(pane.removed[0], forms::S9);
    EXPECT_EQ(Index(), jacket);
}

TEST_F(EditingControllerTest, SelectCellIgnoresCellsOutOfRangeAndScrolls) {
    Show(forms::T2, 1);
    EXPECT_TRUE(view->SelectCell(0, 2));
    EXPECT_TRUE(view->SelectCell(2, 0));
    EXPECT_TRUE(view->SelectCell(Sheet().GetMxRow() + 1, 2));
    EXPECT_FALSE(view->visible);
    Sheet().SetTpRow(1);
    Select("B", 30);
    EXPECT_EQ(Where(), std::make_pair(30L, Col("B")));
    EXPECT_EQ(Sheet().GetCellsVisible(30, Col("B"), 30, Col("B")), 1);
    EXPECT_TRUE(view->visible);
}

TEST_F(EditingControllerTest, CommitConvertsByFormatAndRecordsTheEntry) {
    Show(forms::S50, 1);
    Commit("D", 5, "12.345");
    EXPECT_DOUBLE_EQ(Value("D", 5), 12.34);
    EXPECT_EQ(Entry("D", 5), "12.34");
    EXPECT_FALSE(view->visible);
    Commit("E", 5, "50");
    EXPECT_DOUBLE_EQ(Value("E", 5), 0.5);
    Commit("E", 5, "150");
    EXPECT_DOUBLE_EQ(Value("E", 5), 1.0);
    Commit("C", 5, "-5");
    EXPECT_DOUBLE_EQ(Value("C", 5), 0);
    Commit("B", 17, "-5");
    EXPECT_DOUBLE_EQ(Value("B", 17), -5);
    Commit("B", 6, "1900/01/15");
    EXPECT_DOUBLE_EQ(Value("B", 6), 15);
    Commit("B", 6, "1900/03/01");
    EXPECT_DOUBLE_EQ(Value("B", 6), 61);
    Commit("B", 6, "0000/00/00");
    EXPECT_EQ(Entry("B", 6), "");
    Commit("B", 5, "Acme   ");
    EXPECT_EQ(Text("B", 5), "Acme");
    EXPECT_EQ(Entry("B", 5), "Acme");
    ASSERT_EQ(view->remembered.size(), 1u);
    EXPECT_EQ(view->remembered[0], "Acme");
    // The commit ends with the editor hidden and the change mark set.
    EXPECT_FALSE(view->visible);
    EXPECT_TRUE(view->IsInfoReturnChanged());
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(EditingControllerTest, RefusalsKeepTheEditorOrHideItAsTheRulesSay) {
    Show(forms::S50, 1);
    // A 25-digit whole number is over the limit: nothing written, editor stays.
    responder.Answer(IDOK);
    Commit("C", 5, "1234567890123456789012345");
    EXPECT_TRUE(view->visible);
    EXPECT_EQ(Text("C", 5), "");
    // A text over 15,000 characters likewise.
    responder.Answer(IDOK);
    Commit("B", 5, CString('a', 15001));
    EXPECT_TRUE(view->visible);
    EXPECT_EQ(Text("B", 5), "");
    // An invalid date stays with its message.
    responder.Answer(IDOK);
    Commit("B", 6, "2023/02/30");
    EXPECT_TRUE(view->visible);
    // "x" or "X" alone: hidden, nothing written.
    for (const char* mark : {"x", "X", "="}) {
        Commit("B", 5, mark);
        EXPECT_FALSE(view->visible) << mark;
        EXPECT_EQ(Text("B", 5), "") << mark;
    }
    // An unchanged editor is hidden without a write.
    Select("B", 5);
    view->CommitEditor(FALSE, FALSE);
    EXPECT_FALSE(view->visible);
    // A formula cell is not written.
    Commit("C", 17, "5");
    EXPECT_EQ(Text("C", 17), "2");
    const std::vector<CString> boxes = Boxes();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0], "The input is over the limit.");
    EXPECT_EQ(boxes[1], "The input is over the limit.");
    EXPECT_EQ(boxes[2], "Invalid date is entered.");

    // The jacket's business and account numbers.
    Show(forms::T2, 1);
    const struct {
        const char* col;
        const char* text;
        const char* message;
    } jacket[] = {
        {"G", "12345678", "Business number should be 9 digits."},
        {"G", "12345678A", "Business number should be 9 digits."},
        {"J", "01", "The length of Account number should be 4, such as 0001."},
    };
    for (const auto& c : jacket) {
        responder.Answer(IDOK);
        Commit(c.col, 18, c.text);
        EXPECT_TRUE(view->visible) << c.text;
        EXPECT_EQ(Boxes().back(), c.message);
    }
    Commit("G", 18, "123 456 789");
    EXPECT_FALSE(view->visible);
    EXPECT_EQ(Text("G", 18), "123 456 789");
}

TEST_F(EditingControllerTest, LimitOneOfAndTheYearEndFollowTheRow) {
    Show(forms::S50, 1);
    Commit("B", 10, "600");
    EXPECT_DOUBLE_EQ(Value("B", 10), 500);
    EXPECT_EQ(Entry("B", 10), "500.00");
    Commit("B", 10, "1,234");
    EXPECT_DOUBLE_EQ(Value("B", 10), 500);
    Commit("B", 10, "42");
    EXPECT_DOUBLE_EQ(Value("B", 10), 42);
    Commit("C", 10, "y");
    EXPECT_EQ(Text("C", 10), "Y");
    Commit("C", 10, "q");
    EXPECT_EQ(Text("C", 10), "Y");
    // A committed row whose "!" lists S9 adds it.
    Commit("B", 18, "yes");
    ASSERT_EQ(pane.added.size(), 1u);
    EXPECT_EQ(pane.added[0], forms::S9);

    Show(forms::T2, 1);
    Commit("R", 22, "2023/03/01");
    COleDateTime start;
    start.SetDate(2023, 3, 1);
    COleDateTime end;
    end.SetDate(2024, 2, 29);
    EXPECT_DOUBLE_EQ(Value("R", 22), start.m_dt);
    EXPECT_DOUBLE_EQ(Value("X", 22), end.m_dt);
}

TEST_F(EditingControllerTest, KeysRefuseCalculatedAndLinkedCellsAndPick) {
    Show(forms::S50, 1);
    // The calculated C6 and the linked D6.
    const struct {
        const char* col;
        UINT key;
        const char* message;
    } refusals[] = {
        {"C", '5', "Blue line means it is a calculated line that is automatically calculated by "
                   "Harbinlow. It cannot be changed."},
        {"D", 'A', "Green line means you enter this value in other place.\nDouble-click or press "
                   "F2 to modify the information."},
    };
    for (const auto& r : refusals) {
        Select(r.col, 6);
        if (!view->visible) {
            ADD_FAILURE() << r.col << " shows no editor";
            continue;
        }
        responder.Answer(IDOK);
        Key(r.key);
        EXPECT_FALSE(view->visible);
        EXPECT_EQ(Boxes().back(), r.message);
    }
    // F2 passes on the calculated cell.
    Select("C", 6);
    const size_t before = Boxes().size();
    Key(edit_rules::vk::F2);
    EXPECT_TRUE(view->visible);
    EXPECT_EQ(Boxes().size(), before);
    // "??": n picks No, x nothing, Backspace empties.
    Select("B", 11);
    Key('N');
    EXPECT_EQ(Text("B", 11), "No");
    EXPECT_FALSE(view->visible);
    Select("B", 11);
    Key('X');
    EXPECT_EQ(Text("B", 11), "No");
    Select("B", 11);
    Key(edit_rules::vk::Back);
    EXPECT_EQ(Text("B", 11), "");
    // Delete under "hh:mm" empties the time.
    view->EnterCellValue(Index(), 16, Col("B"), "10:30", DetailsViewCore::kEntryText);
    Select("B", 16);
    Key(edit_rules::vk::Delete);
    EXPECT_EQ(Entry("B", 16), "");
    EXPECT_FALSE(view->visible);
    // Esc hides.
    Select("B", 5);
    Key(edit_rules::vk::Escape);
    EXPECT_FALSE(view->visible);
}

// The blue cells of S4 and S8 say why they refuse: the loss applied on S4
// page 6 opens the loss notice, S8's rate texts say how to choose a rate,
// any other page of the same forms gives the plain refusal.
TEST_F(EditingControllerTest, BlueCellsOfS4AndS8SayWhyTheyRefuse) {
    const CString calculated = "Blue line means it is a calculated line that is automatically "
                               "calculated by Harbinlow. It cannot be changed.";
    const struct {
        FORM_TYPE form;
        int page;
        const char* col;
        long row;
        int lossNotices;
        CString message; // empty: no message box
    } cases[] = {
        {forms::S4, 6, "Q", 30, 1, ""},
        {forms::S8, 2, "R", 100, 0,
         "Please click the Class Number on line 200 and select it again. A screen will prompt "
         "up for rates selection if applicable; otherwise only one rate is for the Class "
         "Number."},
        {forms::S50, 1, "C", 6, 0, calculated},
    };
    for (const auto& c : cases) {
        Show(c.form, c.page);
        ASSERT_TRUE(Select(c.col, c.row));
        ASSERT_TRUE(view->visible) << c.col << c.row;
        const size_t before = Boxes().size();
        view->lossNotices = 0;
        if (!c.message.IsEmpty())
            responder.Answer(IDOK);
        Key('5');
        EXPECT_FALSE(view->visible) << c.col << c.row;
        EXPECT_EQ(view->lossNotices, c.lossNotices) << c.col << c.row;
        if (c.message.IsEmpty()) {
            EXPECT_EQ(Boxes().size(), before) << c.col << c.row;
        } else {
            ASSERT_EQ(Boxes().size(), before + 1) << c.col << c.row;
            EXPECT_EQ(Boxes().back(), c.message);
        }
    }
}

TEST_F(EditingControllerTest, TabAndEnterCommitAndVisitTheInputCellsInOrder) {
    Show(forms::S50, 1);
    Select("B", 5);
    view->Type("First");
    Key(edit_rules::vk::Tab);
    EXPECT_EQ(Text("B", 5), "First");
    EXPECT_EQ(Where(), std::make_pair(5L, Col("C")));
    EXPECT_TRUE(view->visible);
    Key(edit_rules::vk::Tab);
    Key(edit_rules::vk::Tab);
    Key(edit_rules::vk::Tab);
    // Past the row end to the next row's first input cell.
    EXPECT_EQ(Where(), std::make_pair(6L, Col("B")));
    // Shift+Tab goes back.
    DefaultHeadlessBackend().SetKeyState(VK_SHIFT, true);
    Key(edit_rules::vk::Tab);
    DefaultHeadlessBackend().SetKeyState(VK_SHIFT, false);
    EXPECT_EQ(Where(), std::make_pair(5L, Col("E")));
    // The skip flag: the next move only clears it.
    view->m_bSkipMove = 1;
    EXPECT_TRUE(view->MoveToInputCell(TRUE, FALSE));
    EXPECT_EQ(view->m_bSkipMove, 0);
    EXPECT_EQ(Where(), std::make_pair(5L, Col("E")));
    // Boxes on the way are not toggled.
    Select("E", 6);
    Select("D", 6);
    EXPECT_EQ(Text("B", 7), "");

    // On S100 Enter moves down the column.
    Show(forms::S100, 1);
    Select("C", 10);
    view->Type("100");
    Key(edit_rules::vk::Return);
    EXPECT_DOUBLE_EQ(Value("C", 10), 100);
    EXPECT_EQ(Where(), std::make_pair(11L, Col("C")));
}

TEST_F(EditingControllerTest, AClickOutsideTheEditorCommitsAndARightClickToo) {
    Show(forms::S50, 1);
    Select("B", 5);
    view->Type("inside");
    MSG inside{Sheet().GetSafeHwnd(), WM_LBUTTONDOWN, 0, MAKELPARAM(150, 110), 0, {}};
    EXPECT_FALSE(view->CommitOnClickOutside(&inside));
    EXPECT_TRUE(view->visible);
    MSG outside{Sheet().GetSafeHwnd(), WM_LBUTTONDOWN, 0, MAKELPARAM(5, 5), 0, {}};
    EXPECT_FALSE(view->PreTranslateMessage(&outside));
    EXPECT_EQ(Text("B", 5), "inside");
    EXPECT_FALSE(view->visible);
    Select("B", 5);
    view->Type("right");
    MSG right{Sheet().GetSafeHwnd(), WM_RBUTTONDOWN, 0, MAKELPARAM(5, 5), 0, {}};
    EXPECT_TRUE(view->PreTranslateMessage(&right));
    EXPECT_EQ(Text("B", 5), "right");
    // A press for another window leaves the editor.
    Select("B", 5);
    view->Type("kept");
    MSG other{window, WM_LBUTTONDOWN, 0, MAKELPARAM(5, 5), 0, {}};
    EXPECT_FALSE(view->CommitOnClickOutside(&other));
    EXPECT_TRUE(view->visible);
}

} // namespace

// A class chosen from the list asks for what the class needs: the rate of a
// class with several rates (the class's previous rate preselected, the
// chosen rate written 72 rows below), the half-year rule of class 12 (its
// mark in AL); a class chosen anew forgets the rate chosen before; a class
// typed rather than chosen asks nothing.
TEST_F(EditingControllerTest, AClassChosenFromTheListAsksForItsRateOrTheHalfYearRule) {
    Show(forms::S8, 2);
    const auto pick = [&](const char* col, long row, const CString& text) {
        ASSERT_TRUE(Select(col, row));
        ASSERT_TRUE(view->visible);
        view->Type(text);
        view->CommitEditor(TRUE, FALSE);
    };
    pick("C", 24, "1");
    ASSERT_EQ(view->rateAsks.size(), 1u);
    EXPECT_DOUBLE_EQ(view->rateAsks[0].first, 1);
    EXPECT_EQ(view->rateAsks[0].second, "6");
    EXPECT_DOUBLE_EQ(Value("U", 96), 10);
    EXPECT_EQ(Text("C", 24), "1");

    Commit("C", 24, "47");
    EXPECT_EQ(view->rateAsks.size(), 1u);
    EXPECT_DOUBLE_EQ(Value("U", 96), 10);

    pick("C", 24, "8");
    EXPECT_EQ(view->rateAsks.size(), 1u);
    EXPECT_EQ(Text("U", 96), "");
    EXPECT_TRUE(view->halfYearAsks.empty());

    view->rateAnswer = "7";
    pick("C", 25, "14.1");
    ASSERT_EQ(view->rateAsks.size(), 2u);
    EXPECT_DOUBLE_EQ(view->rateAsks[1].first, 14.1);
    EXPECT_EQ(view->rateAsks[1].second, "");
    EXPECT_DOUBLE_EQ(Value("U", 97), 7);

    // Without its mark the rule starts as not applied; "Yes" marks the row,
    // and with the mark the question starts at "Yes".
    pick("C", 26, "12");
    ASSERT_EQ(view->halfYearAsks.size(), 1u);
    EXPECT_EQ(view->halfYearAsks[0], 1);
    EXPECT_EQ(Text("AL", 26), "X");
    view->halfYearAnswer = 1;
    pick("C", 26, "12");
    ASSERT_EQ(view->halfYearAsks.size(), 2u);
    EXPECT_EQ(view->halfYearAsks[1], 0);
    EXPECT_EQ(Text("AL", 26), "");
    EXPECT_EQ(view->rateAsks.size(), 2u);
    EXPECT_TRUE(Boxes().empty());
}

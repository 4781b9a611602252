// The edits as real wx text controls, typed into through wx's UI-action
// simulator (X's XTest).
#include "edits_gui_support.h"

#include "VexaExt/edits/AutoCompleteHistory.h"
#include "platform/window/message_queue.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/panel.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

using namespace vexaext_gui;

namespace {

using Range = std::pair<long, long>;

// Each letter completes by itself: "a" becomes "abc" with "bc" selected, then "b" replaces that
// tail and the text is completed again, which makes the two text events. Of the two entries that
// fit, "abc" is the one offered.
TEST_F(EditsGuiTest, AutocompleteSelectsTheCompletedTail) {
    // The entries are static and shared by every edit in the program, so the test clears them
    // before and after itself.
    CACEditCtrl::ClearAllEntries();
    CACEditCtrl::AddACEntry("abc");
    CACEditCtrl::AddACEntry("abd");
    auto* edit = new CACEditCtrl;
    Place(edit);
    wxUIActionSimulator sim;
    sim.Text("ab");
    EXPECT_TRUE(PumpWxUntil([&] { return Text(edit) == "abc" && Selection(edit) == Range(2, 3); }))
        << Text(edit) << " " << Selection(edit).first << "-" << Selection(edit).second;
    EXPECT_TRUE(edit->IsModified());
    EXPECT_EQ(textEvents, 2); // the completions' own changes only

    // Typing on replaces the tail; Backspace does not complete again.
    sim.Char('d');
    EXPECT_TRUE(PumpWxUntil([&] { return Text(edit) == "abd"; })) << Text(edit);
    sim.Char(WXK_BACK);
    EXPECT_TRUE(PumpWxUntil([&] { return Text(edit) == "ab"; })) << Text(edit);
    // Gives a late completion time to appear before the text is checked again.
    PumpWxFor(100);
    EXPECT_EQ(Text(edit), "ab");
    CACEditCtrl::ClearAllEntries();
}

TEST_F(EditsGuiTest, APasteWithTheMouseIsCompletedToo) {
    CACEditCtrl::ClearAllEntries();
    CACEditCtrl::AddACEntry("abc");
    auto* edit = new CACEditCtrl;
    Place(edit);
    // On X a middle click pastes the primary selection, not the clipboard, so the text has to go
    // there. The clipboard takes ownership of the data object, and the switch is set back for
    // later users.
    wxTheClipboard->UsePrimarySelection(true);
    ASSERT_TRUE(wxTheClipboard->Open());
    wxTheClipboard->SetData(new wxTextDataObject("ab"));
    wxTheClipboard->Close();
    wxTheClipboard->UsePrimarySelection(false);
    wxUIActionSimulator sim;
    sim.MouseClick(wxMOUSE_BTN_MIDDLE);
    EXPECT_TRUE(PumpWxUntil([&] { return Text(edit) == "abc" && Selection(edit) == Range(2, 3); }))
        << Text(edit) << " " << Selection(edit).first << "-" << Selection(edit).second;
    PumpWxFor(100);
    EXPECT_EQ(Selection(edit), Range(2, 3));
    CACEditCtrl::ClearAllEntries();
}

// The caret steps over the slashes, so eight digits fill the ten characters.
TEST_F(EditsGuiTest, DateTimeDigitsOvertypeAndEveryValueIsReported) {
    VDateTimeEdit* edit = PlaceEmptyDate();
    wxUIActionSimulator sim;
    sim.Text("20240229");
    EXPECT_TRUE(PumpWxUntil([&] { return Text(edit) == "2024/02/29"; })) << Text(edit);
    PumpWxFor(100);
    EXPECT_EQ(edit->GetLastPosition(), 10);
    EXPECT_EQ(Selection(edit), Range(10, 10));
    // Values were written at the day's two digits.
    EXPECT_EQ(dateTimeMessages.size(), 2u);
    for (size_t i = 0; i < dateTimeMessages.size(); ++i) {
        EXPECT_EQ(dateTimeMessages[i], RegisterWindowMessage("WM_DATETIME_EDIT"));
        EXPECT_EQ(dateTimeWParams[i], 1u);
    }

    // Up and Down step the field under the caret.
    edit->SetInsertionPoint(6);
    sim.Char(WXK_DOWN);
    EXPECT_TRUE(PumpWxUntil([&] { return Text(edit) == "2024/01/29"; })) << Text(edit);
    sim.Char(WXK_UP);
    sim.Char(WXK_UP);
    // The two steps up pass through 2024/02/29, which exists because 2024 is a leap year.
    EXPECT_TRUE(PumpWxUntil([&] { return Text(edit) == "2024/03/29"; })) << Text(edit);
    PumpWxFor(100);
    // The two messages from typing plus one for each of the three steps.
    EXPECT_EQ(dateTimeMessages.size(), 5u);
    EXPECT_EQ(Selection(edit), Range(6, 6));

    // Delete empties the field; Backspace zeroes the digit left of the caret.
    sim.Char(WXK_DELETE);
    // The year and the day are zeroed as well, not just the month the caret is in.
    EXPECT_TRUE(PumpWxUntil([&] { return Text(edit) == "0000/00/00"; })) << Text(edit);
    edit->ChangeValue("2024/03/29");
    edit->SetInsertionPoint(10);
    sim.Char(WXK_BACK);
    EXPECT_TRUE(PumpWxUntil([&] { return Text(edit) == "2024/03/20"; })) << Text(edit);
    // Still five: neither Delete nor Backspace added a message, although 2024/03/20 is a valid
    // date.
    EXPECT_EQ(dateTimeMessages.size(), 5u);
}

// The limit is on the single digit: 5 is refused in first place but 4 is taken, and the 7 after it
// passes too, so 47:59 is accepted. One Backspace then empties the whole text.
TEST_F(EditsGuiTest, TimeMaskRefusesAFiveAsTheFirstHourDigit) {
    auto* edit = new CMaskEdit;
    edit->SetMask("00:00", "__:__");
    Place(edit);
    wxUIActionSimulator sim;
    sim.Text("5");
    // A refused key changes nothing that could be waited for, so the test allows a fixed time.
    PumpWxFor(200);
    EXPECT_EQ(Text(edit), "");
    sim.Text("4759");
    EXPECT_TRUE(PumpWxUntil([&] { return Text(edit) == "47:59"; })) << Text(edit);
    sim.Char(WXK_BACK);
    EXPECT_TRUE(PumpWxUntil([&] { return Text(edit).empty(); })) << Text(edit);
}

// The caret is on the first month digit. The 2 is refused there and leaves the caret in place,
// then the 1 overtypes the 0 of "03". The 3 stays, so the text may pass through month 13.
TEST_F(EditsGuiTest, DateEditTakesAMonthDigitWithinItsLimit) {
    auto* edit = new CDateEdit;
    Place(edit);
    COleDateTime date(2025, 3, 15, 0, 0, 0);
    edit->SetDate(date);
    EXPECT_EQ(Text(edit), "2025/03/15");
    edit->SetInsertionPoint(5);
    wxUIActionSimulator sim;
    sim.Text("21");
    EXPECT_TRUE(PumpWxUntil([&] { return Text(edit) == "2025/13/15"; })) << Text(edit);
    EXPECT_EQ(Selection(edit), Range(6, 6));
}

TEST_F(EditsGuiTest, RightClickOpensNoMenuOnTheDateTimeEdit) {
    wxUIActionSimulator sim;
    // A plain text control shows the toolkit's menu: the check can see one.
    auto* plain = new wxTextCtrl(panel, wxID_ANY, "plain", wxPoint(20, 80), wxSize(240, -1));
    PumpWxFor(100);
    sim.MouseMove(plain->GetScreenRect().GetPosition() + wxPoint(10, 10));
    PumpWxFor(50);
    // Taken before any menu opens; both the rise and the return to this count are measured against
    // it.
    const int before = VisiblePopups();
    sim.MouseClick(wxMOUSE_BTN_RIGHT);
    ASSERT_TRUE(PumpWxUntil([&] { return VisiblePopups() > before; }))
        << "the toolkit's own menu did not show";
    sim.Char(WXK_ESCAPE);
    // The menu must be gone before the next part, or it would still be counted and could take the
    // clicks meant for the edit.
    ASSERT_TRUE(PumpWxUntil([&] { return VisiblePopups() == before; }));

    auto* edit = new VDateTimeEdit;
    Place(edit, "2025/03/15");
    sim.MouseClick(wxMOUSE_BTN_RIGHT);
    // Long enough for a menu to show if one were coming, as there is no event to wait for.
    PumpWxFor(500);
    EXPECT_EQ(VisiblePopups(), before);
    // Nor from the keyboard (a plain text control opens its menu for both).
    sim.Char(WXK_MENU);
    sim.Char(WXK_F10, wxMOD_SHIFT);
    PumpWxFor(500);
    EXPECT_EQ(VisiblePopups(), before);
    // The menu keys must not reach the text as input either.
    EXPECT_EQ(Text(edit), "2025/03/15");
}

} // namespace

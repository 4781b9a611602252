// The in-cell editor over a details view's worksheet in a wx frame under
// Xvfb, with a faked return: each kind of editor shown over its cell,
// clicked and typed into with xdotool as a user would, with a screenshot
// per kind (build/.../screenshots/editor_*.png); pasting with xclip and
// Ctrl+V; the controls made once and one shown at a time; hiding; the
// list that drops down by itself on the GIFI statements; the list that
// cannot be made.
#include "Ledgerly/efile/TempValue.h"
#include "Ledgerly/forms/ComboBoxField.h"
#include "Ledgerly/forms/DetailsView.h"
#include "Ledgerly/res/ResourceIds.h"
#include "Ledgerly/shell/AppOptions.h"
#include "Ledgerly/shell/FormsPane.h"
#include "Ledgerly/shell/SelIndustryCodesDlg.h"
#include "Sundry/WindowHelpers.h"
#include "lines_test_support.h"
#include "platform/responder.h"
#include "platform/window.h"
#include "platform/wx/controls/wx_text.h"
#include "tests/platform_wx/wx_test_app.h"
#include "tests/platform_wx/wx_test_environment.h"
#include "tests/program/forms/gui_fixture_install.h"
#include "tests/program/forms/quiet_return_host.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>

namespace {

std::string Folder() {
    return TestAreaFolder("program_editor_gui");
}

[[maybe_unused]] auto* const g_environment =
    ::testing::AddGlobalTestEnvironment(new WxTestEnvironment("program_editor_gui_tests", Folder));

class FakeReturnHost : public QuietReturnHost {
public:
    FORM_TYPE selected = forms::S50;
    FORM_TYPE GetSelectedFormId(int* page) const override {
        if (page)
            *page = 1;
        return selected;
    }
    FormsPane* GetFormsPane() const override { return formsPane; }
    FormsPane* formsPane = nullptr;
};

std::string Number(long value) {
    return std::to_string(value);
}

class InplaceEditorGuiTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::filesystem::path install = InstallFixtureForGui(Folder(), EDITOR_FIXTURE_TPL);
        std::ofstream(install / "T2Data" / "Vexa1.dat", std::ios::binary)
            << "[NAICSCODE]\r\n0=111110:Soybean farming\r\n1=111120:Oilseed farming\r\n";
        std::ofstream(install / "T2Data" / "Vexa.dat", std::ios::binary)
            << "[ASSETS]\r\n0=1000:Cash\r\n1=1060:Accounts receivable\r\n";
        options.disableAutoComplete = 0;
        // The editing controller answers the selection: on S50 it tells
        // where the related corporations are entered. Its message is
        // answered instead of waiting for a click.
        responderScope = std::make_unique<ResponderScope>(responder);
        frame = new wxFrame(nullptr, wxID_ANY, "Return", wxPoint(40, 40), wxSize(760, 560));
        view = new CDetailsView(&host, options);
        ASSERT_TRUE(view->Create(frame, nullptr));
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(view, 1, wxEXPAND);
        frame->SetSizer(sizer);
        frame->Show();
        view->OnInitialUpdate();
        PumpWxFor(100);
    }
    void TearDown() override {
        frame->Destroy();
        PumpWxFor(100);
        responderScope.reset();
    }
    ScriptedResponder responder;
    std::unique_ptr<ResponderScope> responderScope;
    CInplaceEditing& Editor() { return *view->GetEditor(); }
    CSheet_main& Sheet() { return *view->GetSheet(); }
    // Shows the form's first page with its title.
    void ShowPage(FORM_TYPE form) {
        if (view->SheetIndexOf(form, 1) < 1 || !added.count(form)) {
            ASSERT_TRUE(AddFormPages(*view, form));
            added.insert(form);
        }
        host.selected = form;
        view->GetTitleStatic()->SetWindowText(GetFormCodeName(form));
        view->ShowFormPage(form, 1);
        view->SetupSheetView(form);
        ShowWindow(Sheet().GetSafeHwnd(), SW_SHOW);
        view->LayOut();
        PumpWxFor(150);
    }
    // Shows the editor over the cell as the editing controller will.
    int ShowOver(long row, long col, const char* format, const char* value = "", BOOL wrap = FALSE,
                 const char* custom = "", int pumpMs = 150) {
        {
            // The selection moves without the editing controller, which
            // would choose the cell's editor itself.
            CTempValue quiet(view->m_bHandleEvents, 0);
            Sheet().SetSel(row, col, row, col);
        }
        const RECT cell = Sheet().CellsToRct(row, col, row, col);
        const int shown = Editor().ShowEditor(format, &Sheet(), cell.left, cell.top, cell.right,
                                              cell.bottom, 0, value, wrap, custom);
        PumpWxFor(pumpMs);
        return shown;
    }
    // Clicks the visible control near its left end, then moves the caret
    // home, as a user starting to type.
    void ClickEditor() {
        wxWindow* control = Editor().GetVisibleEditor();
        ASSERT_NE(control, nullptr);
        const wxPoint at = control->ClientToScreen(wxPoint(4, control->GetSize().y / 2));
        RunPeerCommand("xdotool mousemove " + Number(at.x) + " " + Number(at.y) + " click 1");
        // Typing starts once the click has given the control the focus.
        PumpWxUntil([&] {
            const wxWindow* focus = wxWindow::FindFocus();
            return focus && (focus == control || focus->GetParent() == control);
        }, 3000);
        PumpWxFor(50);
    }
    void Keys(const std::string& keys) {
        RunPeerCommand("xdotool key --delay 20 " + keys);
        PumpWxFor(150);
    }
    void Type(const std::string& text) {
        RunPeerCommand("xdotool type --delay 30 \"" + text + "\"");
        PumpWxFor(200);
    }
    CString VisibleText() {
        auto* edit = dynamic_cast<wxTextCtrl*>(Editor().GetVisibleEditor());
        return edit ? CStringFromWx(edit->GetValue()) : CString();
    }
    // The frame's client area, read from the display by imagemagick (a
    // second read of the screen through wx in one process gives the first
    // picture again).
    void Screenshot(const std::string& name) {
        const std::filesystem::path shots =
            std::filesystem::path(HARBINLOW_BINARY_DIR) / "screenshots";
        std::filesystem::create_directories(shots);
        PumpWxFor(100);
        const wxPoint origin = frame->ClientToScreen(wxPoint(0, 0));
        const wxSize size = frame->GetClientSize();
        const std::string path = (shots / name).string();
        std::filesystem::remove(path);
        RunPeerCommand("import -window root -crop " + Number(size.x) + "x" + Number(size.y) + "+" +
                       Number(origin.x) + "+" + Number(origin.y) + " " + path);
        EXPECT_TRUE(std::filesystem::exists(path)) << path;
    }

    FakeReturnHost host;
    std::set<FORM_TYPE> added;
    AppOptions options;
    wxFrame* frame = nullptr;
    CDetailsView* view = nullptr;
};

TEST_F(InplaceEditorGuiTest, EachEditorSitsOverItsCellAndTakesWhatAUserTypes) {
    ShowPage(forms::S50);
    const struct {
        const char* name;
        const char* format;
        BOOL wrap;
        EditorKind kind;
        const char* keys; // pressed before typing, if any
        const char* typed;
        const char* shown;
    } cases[] = {
        {"autocomplete", "@", FALSE, EditorKind::AutoComplete, nullptr, "Maple Ltd", "Maple Ltd"},
        {"numeric", "#,##0.00", FALSE, EditorKind::Numeric, nullptr, "1234.5", "1234.5"},
        {"date", "YYYY/MM/DD", FALSE, EditorKind::Date, "Home", "20240229", "2024/02/29"},
        {"sin", "###-###-###", FALSE, EditorKind::SocialInsurance, "Home", "046454286",
         "046-454-286"},
        {"phone", "(###)###-####", FALSE, EditorKind::Telephone, "Home", "6135551234",
         "(613)555-1234"},
        {"postal", "L0L 0L0", FALSE, EditorKind::PostalCode, "Home", "K1A0B1", "K1A 0B1"},
        {"business_number", "######### RC####", FALSE, EditorKind::BusinessNumber, "Home",
         "1234567821234", "123456782 RC1234"},
        {"multiline", "@", TRUE, EditorKind::MultiLine, nullptr, "two lines", "two lines"},
    };
    long row = 10;
    for (const auto& c : cases) {
        ASSERT_EQ(ShowOver(row, 4, c.format, "", c.wrap), 0) << c.name;
        wxWindow* control = Editor().GetControl(c.kind);
        ASSERT_NE(control, nullptr) << c.name;
        EXPECT_EQ(Editor().GetVisibleEditor(), control) << c.name;
        // One pixel right and down of the engine's cell.
        const RECT cell = Sheet().CellsToRct(row, 4, row, 4);
        EXPECT_EQ(control->GetRect(),
                  wxRect(cell.left + 1, cell.top + 1, cell.right - cell.left - 1,
                         cell.bottom - cell.top - 1))
            << c.name;
        ClickEditor();
        if (c.keys)
            Keys(c.keys);
        Type(c.typed);
        EXPECT_EQ(VisibleText(), c.shown) << c.name;
        EXPECT_EQ(Editor().GetEditorText(nullptr, nullptr), c.shown) << c.name;
        // Typing marks every edit changed, the date edit too.
        EXPECT_TRUE(Editor().IsModified()) << c.name;
        EXPECT_EQ(Editor().IsDateEditor(), c.kind == EditorKind::Date) << c.name;
        EXPECT_EQ(Editor().IsPhoneEditor(), c.kind == EditorKind::Telephone) << c.name;
        Screenshot(std::string("editor_") + c.name + ".png");
        row += 10;
        if (row > 60)
            row = 10;
    }
    // The multi-line edit set its flag; the next editor clears it.
    EXPECT_EQ(Editor().m_bMultiLine, 1);
    ASSERT_EQ(ShowOver(10, 4, "@"), 0);
    EXPECT_EQ(Editor().m_bMultiLine, 0);
}

TEST_F(InplaceEditorGuiTest, APickListShowsOverItsCellAndItsChoiceGivesTheCode) {
    ShowPage(forms::S50);
    ASSERT_EQ(ShowOver(20, 4, "CELL_FORMAT_NAICS_CODE", "111110"), 0);
    CComboBoxField* list = Editor().GetPickList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(Editor().GetVisibleEditor(), list);
    const RECT cell = Sheet().CellsToRct(20, 4, 20, 4);
    // One pixel right; the top 3 higher, the right edge 1 further and the
    // bottom 2 higher than the edits.
    EXPECT_EQ(list->GetPosition(), wxPoint(cell.left + 1, cell.top + 1 - 3));
    EXPECT_EQ(list->GetSize().x, cell.right + 1 - (cell.left + 1));
    ASSERT_EQ(list->GetCount(), 3u);
    EXPECT_EQ(list->GetString(0), "(Empty)");
    EXPECT_EQ(list->GetSelection(), 1);
    EXPECT_EQ(Editor().GetEditorText(nullptr, nullptr), "111110");
    // The row's line-number column is highlighted while the list shows.
    EXPECT_EQ(Editor().GetRowHighlight().GetColumn(), 2);
    list->Popup();
    EXPECT_TRUE(PumpWxUntil([&] { return list->IsPopupShown(); }, 3000));
    Screenshot("editor_pick_list.png");
    // The list closing up without a choice hides the editor and clears
    // the highlight.
    list->Dismiss();
    EXPECT_TRUE(PumpWxUntil([&] { return !Editor().IsEditorVisible(); }, 3000));
    EXPECT_EQ(Editor().GetRowHighlight().GetColumn(), 0);
    EXPECT_EQ(list->GetSelection(), 0);
    // A choice ends the edit: its code goes into the cell. The entry is
    // chosen as the list's own keys would choose it (a Down on the closed
    // list is the worksheet's once a return is loaded: it commits and
    // moves on, which the editing tests cover).
    ASSERT_EQ(ShowOver(20, 4, "CELL_FORMAT_NAICS_CODE", "111110"), 0);
    // The cell the editing controller would have recorded for the editor.
    view->m_editCell = {static_cast<int>(Sheet().GetIndex()), 20, 4, 20, 4,
                        "CELL_FORMAT_NAICS_CODE"};
    list->SetSelection(2);
    CString full;
    int data = -1;
    EXPECT_EQ(Editor().GetEditorText(&full, &data), "111120");
    EXPECT_EQ(full, "111120:Oilseed farming");
    EXPECT_EQ(data, 1);
    wxCommandEvent chosen(wxEVT_COMBOBOX, list->GetId());
    chosen.SetInt(2);
    chosen.SetEventObject(list);
    list->GetEventHandler()->ProcessEvent(chosen);
    EXPECT_TRUE(PumpWxUntil([&] { return !Editor().IsEditorVisible(); }, 3000));
    EXPECT_EQ(view->GetCellText(static_cast<int>(Sheet().GetIndex()), 20, 4), "111120");
    // Shown again, the same list comes back with the value selected.
    ASSERT_EQ(ShowOver(20, 4, "CELL_FORMAT_NAICS_CODE", "111120"), 0);
    EXPECT_EQ(Editor().GetPickList(), list);
    EXPECT_EQ(list->GetSelection(), 2);
}

// A forms pane that records the forms it is asked to show.
class RecordingFormsPane : public FormsPane {
public:
    std::vector<std::pair<FORM_TYPE, int>> shown;
    BOOL AddForm(FORM_TYPE, BOOL, BOOL, BOOL) override { return TRUE; }
    void RemoveForm(FORM_TYPE) override {}
    int GoToForm(FORM_TYPE form, int page) override {
        shown.emplace_back(form, page);
        return 0;
    }
    int GoToSheet(const CString&) override { return 0; }
    FORM_TYPE GetSelectedFormId(int*) const override { return forms::S50; }
    bool HasSelection() const override { return true; }
    BOOL HasForm(FORM_TYPE) const override { return TRUE; }
    std::vector<FORM_TYPE> GetFormMap() const override { return {}; }
    int GetCopyPosition(FORM_TYPE) const override { return 0; }
    BOOL IsUpdating() const override { return FALSE; }
    void SerializeTree(CArchive&, BOOL) override {}
    void EditComments() override {}
    void RunPaneCommand() override {}
    void RepaintTree() override {}
    void ScrollByWheel(WPARAM, LPARAM) override {}
    bool ContainsScreenPoint(POINT) const override { return false; }
};

TEST_F(InplaceEditorGuiTest, TheMoreItemsOpenTheirWorksheetsThroughTheFormsPane) {
    RecordingFormsPane pane;
    host.formsPane = &pane;
    ShowPage(forms::S50);
    const struct {
        const char* format;
        FORM_TYPE form;
    } cases[] = {{"CELL_FORMAT_ASSOCIATED_CORP", forms::ASSOCIATED}, {"%81", forms::T1134INFO}};
    for (const auto& c : cases) {
        ASSERT_EQ(ShowOver(30, 4, c.format), 0);
        CComboBoxField* list = Editor().GetPickList();
        EXPECT_TRUE(list->m_bOpenRelatedCorps || list->m_bOpenT1134Info);
        // A user goes to the last item, "More ...".
        Keys("End");
        EXPECT_TRUE(PumpWxUntil([&] { return !pane.shown.empty(); }, 3000)) << c.format;
        ASSERT_EQ(pane.shown.size(), 1u);
        EXPECT_EQ(pane.shown[0].first, c.form);
        EXPECT_EQ(pane.shown[0].second, 1);
        EXPECT_FALSE(list->IsShown());
        pane.shown.clear();
    }
    // The next editor starts with the flags clear.
    ASSERT_EQ(ShowOver(30, 4, "CELL_FORMAT_COUNTRIES"), 0);
    EXPECT_FALSE(Editor().GetPickList()->m_bOpenRelatedCorps);
    EXPECT_FALSE(Editor().GetPickList()->m_bOpenT1134Info);
    host.formsPane = nullptr;
}

TEST_F(InplaceEditorGuiTest, ControlsAreMadeOnceOneShowsAtATimeAndHidingEmptiesThem) {
    ShowPage(forms::S50);
    ASSERT_EQ(ShowOver(10, 4, "(###)###-####", "(613)555-0199"), 0);
    wxWindow* phone = Editor().GetControl(EditorKind::Telephone);
    ASSERT_EQ(ShowOver(10, 4, "CELL_FORMAT_PROVINCES", "Ontario"), 0);
    EXPECT_FALSE(phone->IsShown());
    // The provinces' list keeps the cell's exact left.
    const RECT cell = Sheet().CellsToRct(10, 4, 10, 4);
    EXPECT_EQ(Editor().GetPickList()->GetPosition(), wxPoint(cell.left, cell.top - 3));
    ASSERT_EQ(ShowOver(10, 4, "(###)###-####", ""), 0);
    EXPECT_EQ(Editor().GetControl(EditorKind::Telephone), phone);
    EXPECT_EQ(VisibleText(), "(000)000-0000");
    EXPECT_FALSE(Editor().GetPickList()->IsShown());
    EXPECT_FALSE(Editor().IsModified());
    int visible = 0;
    for (int i = 0; i < kEditorControlCount; ++i) {
        wxWindow* control = Editor().GetControl(static_cast<EditorKind>(i));
        visible += control && control->IsShown();
    }
    EXPECT_EQ(visible, 1);
    Editor().HideEditor();
    EXPECT_FALSE(Editor().IsEditorVisible());
    EXPECT_EQ(Editor().GetVisibleEditor(), nullptr);
    EXPECT_EQ(CStringFromWx(static_cast<wxTextCtrl*>(phone)->GetValue()), "");
    EXPECT_EQ(Editor().GetPickList()->GetSelection(), 0);
    EXPECT_EQ(Editor().GetEditorText(nullptr, nullptr), "");
    EXPECT_TRUE(Editor().IsModified()); // nothing shows
    // The view's range key follows the editor once it shows. The
    // selection moves here without the editing controller, which would
    // end the edit and move the editor with it.
    CTempValue quiet(view->m_bHandleEvents, 0);
    view->m_editCell = {static_cast<int>(Sheet().GetIndex()), 10, 4, 10, 4, "@"};
    Sheet().SetSel(20, 2, 20, 2);
    EXPECT_GE(view->GetRangeKey().Find(",20-20,2-2"), 0);
    ASSERT_EQ(ShowOver(10, 4, "@", "x"), 0);
    Sheet().SetSel(20, 2, 20, 2);
    EXPECT_GE(view->GetRangeKey().Find(",10-10,4-4"), 0);
    EXPECT_TRUE(view->OnUpdateComments());
}

TEST_F(InplaceEditorGuiTest, PastingFormatsTheMaskedFieldsAndRefusesWhatDoesNotFit) {
    ShowPage(forms::S50);
    const struct {
        const char* format;
        const char* clipboard;
        const char* shown;
    } cases[] = {
        {"YYYY/MM/DD", "20240229", "2024/02/29"},
        {"(###)###-####", "6135551234", "(613)555-1234"},
        {"(###)###-####", "12345", "(000)000-0000"}, // not ten digits: not pasted
        {"###-###-###", "046 454 286", "046-454-286"},
        {"@", "Any text, as it is", "Any text, as it is"},
    };
    for (const auto& c : cases) {
        // xclip stays behind to serve the clipboard until the next one takes
        // it (or the display ends), so it must not hold the command's output.
        RunPeerCommand(std::string("printf %s \"") + c.clipboard +
                       "\" | xclip -selection clipboard -i >/dev/null 2>&1");
        PumpWxFor(300);
        ASSERT_EQ(ShowOver(30, 4, c.format), 0) << c.format;
        ClickEditor();
        Keys("ctrl+v");
        EXPECT_TRUE(PumpWxUntil([&] { return VisibleText() == c.shown; }, 3000))
            << c.format << " " << c.clipboard << ": " << VisibleText().GetString();
    }
}

// What the return window asks of the editor for its Undo, Cut, Copy and
// Paste commands and for a turn of the wheel.
TEST_F(InplaceEditorGuiTest, TheEditCommandsAndTheWheelActOnTheVisibleEditor) {
    ShowPage(forms::S50);
    for (UINT command : {ID_EDIT_UNDO, ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE})
        EXPECT_FALSE(Editor().IsEditCommandEnabled(command)) << command;
    EXPECT_FALSE(Editor().SendWheel(MAKEWPARAM(0, WORD(-WHEEL_DELTA)), 0));
    // The editor shows its value selected: Cut and Copy are enabled.
    ASSERT_EQ(ShowOver(10, 4, "@", "Birch Inc"), 0);
    EXPECT_TRUE(Editor().IsEditCommandEnabled(ID_EDIT_COPY));
    EXPECT_TRUE(Editor().IsEditCommandEnabled(ID_EDIT_CUT));
    EXPECT_TRUE(Editor().DoEditCommand(ID_EDIT_COPY));
    EXPECT_TRUE(PumpWxUntil([] { return sundry::GetClipBoardString() == "Birch Inc"; }, 3000));
    EXPECT_TRUE(Editor().IsEditCommandEnabled(ID_EDIT_PASTE));
    // Paste goes through the editor: a telephone number gets its mask.
    ASSERT_TRUE(sundry::SetClipData("613 555 0199"));
    ASSERT_EQ(ShowOver(10, 4, "(###)###-####"), 0);
    EXPECT_FALSE(Editor().IsEditCommandEnabled(ID_EDIT_CUT)); // nothing selected
    EXPECT_TRUE(Editor().DoEditCommand(ID_EDIT_PASTE));
    EXPECT_EQ(VisibleText(), "(613)555-0199");
    EXPECT_TRUE(Editor().IsModified());
    // A pick list is no edit: the commands are greyed, the wheel steps it.
    ASSERT_EQ(ShowOver(10, 4, "CELL_FORMAT_CUSTOM_COMBOBOX", "b", FALSE, "a;b;c"), 0);
    for (UINT command : {ID_EDIT_UNDO, ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE})
        EXPECT_FALSE(Editor().IsEditCommandEnabled(command)) << command;
    ASSERT_EQ(Editor().GetPickList()->GetSelection(), 2);
    EXPECT_TRUE(Editor().SendWheel(MAKEWPARAM(0, WORD(-WHEEL_DELTA)), 0));
    EXPECT_EQ(Editor().GetPickList()->GetSelection(), 3);
    EXPECT_TRUE(Editor().SendWheel(MAKEWPARAM(0, WORD(3 * WHEEL_DELTA)), 0));
    EXPECT_EQ(Editor().GetPickList()->GetSelection(), 0);
    EXPECT_EQ(Editor().GetEditorText(nullptr, nullptr), "");
}

TEST_F(InplaceEditorGuiTest, OnTheGifiStatementsTheListDropsDownByItself) {
    ShowPage(forms::S100);
    ASSERT_EQ(ShowOver(10, 2, "CELL_FORMAT_ASSETS", "", FALSE, "", 0), 0);
    // Closed when shown; open once the 100 ms have passed.
    EXPECT_FALSE(Editor().GetPickList()->IsPopupShown());
    EXPECT_TRUE(PumpWxUntil([&] { return Editor().GetPickList()->IsPopupShown(); }, 3000));
    Screenshot("editor_gifi_drop_down.png");
    Editor().GetPickList()->Dismiss();
    EXPECT_TRUE(PumpWxUntil([&] { return !Editor().GetPickList()->IsPopupShown(); }, 3000));
    EXPECT_TRUE(PumpWxUntil([&] { return !Editor().IsEditorVisible(); }, 3000));
    ShowPage(forms::S50);
    ASSERT_EQ(ShowOver(10, 4, "CELL_FORMAT_COUNTRIES"), 0);
    EXPECT_FALSE(Editor().GetPickList()->IsPopupShown());
    PumpWxFor(500);
    EXPECT_FALSE(Editor().GetPickList()->IsPopupShown());
}

TEST_F(InplaceEditorGuiTest, AListThatCannotBeMadeShowsNothingAndHighlightsNothing) {
    ShowPage(forms::S50);
    CSheet_main noWindow;
    EXPECT_EQ(
        Editor().ShowEditor("CELL_FORMAT_COUNTRIES", &noWindow, 0, 0, 80, 18, 0, "", FALSE, ""),
        -1);
    EXPECT_EQ(Editor().GetPickList(), nullptr);
    EXPECT_FALSE(Editor().IsEditorVisible());
    EXPECT_EQ(Editor().GetRowHighlight().GetRow(), 0);
}

// The code dialog a user opens from an "IndustryCode" cell: a keyword typed
// narrows the NAICS list, a double click on a line enters its code into the
// cell as text; opened again it selects that code's line, and Cancel leaves
// the cell as it was. A "SIC" cell opens the SIC list.
TEST_F(InplaceEditorGuiTest, AnIndustryCodeCellTakesTheCodePickedInTheDialog) {
    std::ofstream(std::filesystem::path(Folder()) / "install" / "T2Data" / "IndustryCode.dat",
                  std::ios::binary)
        << "Code,Title,Description\r\n11,Agriculture,\"Farms.\nAnd more.\"\r\n"
           "111110,Soybean farming,Soybeans.\r\n111120,Oilseed farming,Canola.\r\n";
    ShowPage(forms::S50);
    const int sheet = static_cast<int>(Sheet().GetIndex());
    auto shownDialog = [] {
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* dialog = dynamic_cast<CSelIndustryCodesDlg*>(window);
                dialog && dialog->IsShownOnScreen())
                return dialog;
        return static_cast<CSelIndustryCodesDlg*>(nullptr);
    };
    // Steps while the dialog shows; whatever they leave open is cancelled.
    auto whileShown = [&](const std::function<void(CSelIndustryCodesDlg&)>& steps) {
        auto ran = std::make_shared<bool>(false);
        RunPeerCommand("xdotool mousemove 1 1");
        wxTheApp->CallAfter([=] {
            if (PumpWxUntil([&] { return shownDialog() != nullptr; }, 5000)) {
                CSelIndustryCodesDlg* dialog = shownDialog();
                steps(*dialog);
                if (dialog->IsModal())
                    dialog->EndModal(IDCANCEL);
            }
            *ran = true;
        });
        return ran;
    };
    auto ran = whileShown([&](CSelIndustryCodesDlg& dialog) {
        EXPECT_EQ(dialog.GetTitle(), "NAICS Codes");
        const wxPoint edit = dialog.KeywordEdit()->GetScreenRect().GetPosition();
        const wxPoint target(edit.x + 20, edit.y + 10);
        // Without a window manager the keyboard follows xdotool's focus,
        // which another window of an earlier case can still hold for a
        // moment: the dialog is focused and its edit clicked again, as a
        // user would click again, until the edit has the focus.
        const auto editFocused = [&] { return wxWindow::FindFocus() == dialog.KeywordEdit(); };
        for (int attempt = 0; attempt < 3 && !editFocused(); ++attempt) {
            RunPeerCommand("timeout 5 xdotool search --onlyvisible --name '^NAICS Codes$' windowraise "
                           "windowfocus --sync");
            RunPeerCommand("xdotool mousemove " + Number(target.x) + " " + Number(target.y) +
                           " click 1");
            PumpWxUntil(editFocused, 1500);
        }
        ASSERT_TRUE(editFocused()) << "the click missed the edit; focus on "
                                   << (wxWindow::FindFocus() ? wxWindow::FindFocus()->GetClassInfo()->GetClassName() : L"nothing")
                                   << ", X focus on " << RunPeerCommand("xdotool getwindowfocus getwindowname 2>&1");
        RunPeerCommand("xdotool type --delay 40 soy");
        ASSERT_TRUE(PumpWxUntil([&] { return dialog.List()->GetItemCount() == 1; }, 4000))
            << "the list was not narrowed";
        EXPECT_EQ(dialog.List()->GetItemText(0), "   111110: Soybean farming");
        Screenshot("editor_industry_code.png");
        wxRect line;
        dialog.List()->GetItemRect(0, line);
        const wxPoint at = dialog.List()->ClientToScreen(line.GetPosition() + wxPoint(60, 6));
        RunPeerCommand("xdotool mousemove " + Number(at.x) + " " + Number(at.y) +
                       " click --repeat 2 --delay 80 1");
        PumpWxUntil([&] { return !dialog.IsModal(); }, 3000);
        EXPECT_FALSE(dialog.IsModal()) << "the double click did not choose the line";
    });
    ASSERT_EQ(ShowOver(30, 4, "IndustryCode"), 0);
    EXPECT_TRUE(*ran);
    EXPECT_EQ(view->GetCellText(sheet, 30, 4), "111110");
    EXPECT_EQ(Editor().GetVisibleEditor(), nullptr);

    ran = whileShown([&](CSelIndustryCodesDlg& dialog) {
        EXPECT_TRUE(dialog.RemoveButton()->IsShown());
        EXPECT_EQ(dialog.List()->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED), 1);
        dialog.OnCancel();
    });
    ASSERT_EQ(ShowOver(30, 4, "IndustryCode"), 0);
    EXPECT_TRUE(*ran);
    EXPECT_EQ(view->GetCellText(sheet, 30, 4), "111110");

    ran = whileShown([&](CSelIndustryCodesDlg& dialog) { EXPECT_EQ(dialog.GetTitle(), "SIC Codes"); });
    ASSERT_EQ(ShowOver(40, 4, "SIC"), 0);
    EXPECT_TRUE(*ran);
    EXPECT_EQ(view->GetCellText(sheet, 40, 4), "");
}

} // namespace

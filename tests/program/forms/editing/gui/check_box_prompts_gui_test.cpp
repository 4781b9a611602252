// The check-box prompts in a wx frame under Xvfb, as a new user meets them:
// xdotool clicks a box of the jacket that its black field keeps empty and
// the note says why; clicks INFO's online-mail box, reads the e-mail
// notification texts in their HTML dialogs and declines the terms, which
// takes the tick back; answers AT1's exempt question and sees the tick;
// types an answer on AT1 and sees it repeated further down the page. Message boxes
// are the responder's; the HTML dialogs are real and clicked. Screenshots:
// build/.../screenshots/check_box_*.png.
#include "Ledgerly/forms/DetailsView.h"
#include "Ledgerly/res/ResourceIds.h"
#include "Ledgerly/shell/AppOptions.h"
#include "Ledgerly/shell/FormsPane.h"
#include "VexaExt/tips/window/HtmlMessageDlg.h"
#include "lines_test_support.h"
#include "platform/responder.h"
#include "platform/window.h"
#include "platform/wx/wx_backend.h"
#include "tests/platform_wx/wx_test_app.h"
#include "tests/platform_wx/wx_test_environment.h"
#include "tests/program/forms/gui_fixture_install.h"
#include "tests/program/forms/quiet_return_host.h"
#include "tests/program/forms/gui_details_frame.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/timer.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>

namespace {

constexpr const char* kTitle = "Check boxes";

std::string Folder() {
    return TestAreaFolder("program_check_box_gui");
}

[[maybe_unused]] auto* const g_environment = ::testing::AddGlobalTestEnvironment(
    new WxTestEnvironment("program_check_box_gui_tests", Folder));

class HeldFormsHost : public QuietReturnHost {
public:
    FORM_TYPE selected = forms::T2;
    int page = 1;
    std::set<FORM_TYPE> held;
    FORM_TYPE GetSelectedFormId(int* p) const override {
        if (p)
            *p = page;
        return selected;
    }
    BOOL HasForm(FORM_TYPE form) const override { return held.count(form) != 0; }
};

std::string Number(long value) {
    return std::to_string(value);
}

void ShootScreen(const wxRect& area, const std::string& name) {
    const std::filesystem::path shots = std::filesystem::path(HARBINLOW_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(shots);
    const std::string path = (shots / name).string();
    std::filesystem::remove(path);
    RunPeerCommand("import -window root -crop " + Number(area.width) + "x" + Number(area.height) +
                   "+" + Number(area.x) + "+" + Number(area.y) + " " + path);
    EXPECT_TRUE(std::filesystem::exists(path)) << path;
}

// Answers the HTML dialogs as they map, from inside their modal loops, one
// small step a tick so that no tick waits on the dialog it answers: a look
// (title, text, screenshot), then a click on the chosen button, then the
// dialog must leave the screen.
class HtmlDialogClicker : public wxTimer {
public:
    struct Step {
        std::string title;
        int button; // IDOK or IDCANCEL
        std::string shot;
    };
    explicit HtmlDialogClicker(std::vector<Step> steps) : m_steps(std::move(steps)) {
        Start(100);
    }
    ~HtmlDialogClicker() override {
        Stop();
        // A dialog still up ends here, so that the test never waits on it.
        if (CHtmlMessageDlg* dialog = Shown())
            dialog->EndModal(IDCANCEL);
    }
    std::vector<std::string> titles, texts;
    bool clickMissed = false;
    size_t Done() const { return m_done; }

    void Notify() override {
        CHtmlMessageDlg* dialog = Shown();
        switch (m_state) {
        case State::Seek:
            if (!dialog)
                return;
            m_title = dialog->GetTitle().ToStdString();
            titles.push_back(m_title);
            texts.push_back(dialog->HtmlStatic() ? dialog->HtmlStatic()->GetWindowText().GetString()
                                                 : "");
            m_ticks = 0;
            m_state = State::Look;
            return;
        case State::Look: {
            if (!dialog || ++m_ticks < 3)
                return;
            if (m_next >= m_steps.size()) {
                ADD_FAILURE() << "an unexpected dialog: " << m_title;
                dialog->EndModal(IDCANCEL);
                m_state = State::Seek;
                return;
            }
            const Step& step = m_steps[m_next];
            EXPECT_EQ(m_title, step.title);
            RunPeerCommand("timeout 5 xdotool search --onlyvisible --name '^" + m_title +
                           "$' windowraise windowfocus --sync 2>/dev/null");
            ShootScreen(dialog->GetScreenRect(), step.shot);
            auto* button = dynamic_cast<wxButton*>(dialog->FindWindow(step.button));
            if (!button) {
                ADD_FAILURE() << "no button " << step.button << " on " << m_title;
                dialog->EndModal(IDCANCEL);
                m_state = State::Seek;
                return;
            }
            const wxRect at = button->GetScreenRect();
            RunPeerCommand("xdotool mousemove 1 1");
            RunPeerCommand("xdotool mousemove " + std::to_string(at.x + at.width / 2) + " " +
                           std::to_string(at.y + at.height / 2) + " click 1");
            m_ticks = 0;
            m_state = State::Leave;
            return;
        }
        case State::Leave:
            if (dialog && dialog->GetTitle().ToStdString() == m_title) {
                // The click must end the dialog; else it is ended here.
                if (++m_ticks > 30) {
                    clickMissed = true;
                    dialog->EndModal(m_steps[m_next].button);
                }
                return;
            }
            ++m_next;
            ++m_done;
            m_state = State::Seek;
            return;
        }
    }

private:
    enum class State { Seek, Look, Leave };
    static CHtmlMessageDlg* Shown() {
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* dialog = dynamic_cast<CHtmlMessageDlg*>(window))
                if (dialog->IsModal() && dialog->IsShownOnScreen())
                    return dialog;
        return nullptr;
    }

    std::vector<Step> m_steps;
    size_t m_next = 0, m_done = 0;
    State m_state = State::Seek;
    std::string m_title;
    int m_ticks = 0;
};

class CheckBoxGuiTest : public ::testing::Test {
protected:
    void SetUp() override {
        InstallFixtureForGui(Folder(), EDITING_FIXTURE_TPL);
        responder.SetFailureHandler([](const std::string& failure) { ADD_FAILURE() << failure; });
        responderScope = std::make_unique<ResponderScope>(responder);
        frame = new wxFrame(nullptr, wxID_ANY, kTitle, wxPoint(40, 40), wxSize(900, 600));
        view = ShowDetailsViewInFrame(frame, &host, options);
        ASSERT_NE(view, nullptr);
        for (FORM_TYPE form : {forms::T2, forms::INFO, forms::AT1}) {
            ASSERT_TRUE(AddFormPages(*view, form));
            host.held.insert(form);
        }
        view->m_bLoadDone = 1;
        PumpWxFor(150);
        RunPeerCommand("timeout 5 xdotool search --onlyvisible --name '^" + std::string(kTitle) +
                       "$' windowraise windowfocus --sync 2>/dev/null");
        PumpWxFor(150);
    }
    void TearDown() override {
        frame->Destroy();
        PumpWxFor(100);
        responderScope.reset();
    }
    void ShowPage(FORM_TYPE form, int page, const char* title) {
        host.selected = form;
        host.page = page;
        ASSERT_GE(view->ShowFormPage(form, page), 1);
        view->GetTitleStatic()->SetWindowText(title);
        view->SetupSheetView(form);
        ShowWindow(Sheet().GetSafeHwnd(), SW_SHOW);
        view->LayOut();
        PumpWxFor(200);
    }
    CSheet_main& Sheet() { return *view->GetSheet(); }
    CString Text(long row, const char* col) {
        return Sheet().GetCellText(static_cast<int>(Sheet().GetIndex()), row, Col(col));
    }
    CString Entry(long row, const char* col) {
        int kind = -1;
        return view->GetCellEntry(static_cast<int>(Sheet().GetIndex()), row, Col(col), &kind);
    }
    std::pair<long, long> Where() {
        long r1 = 0, c1 = 0, r2 = 0, c2 = 0;
        Sheet().GetSel(0, &r1, &c1, &r2, &c2);
        return {r1, c1};
    }
    // Brings the row into view, as the user scrolls to it, by selecting the
    // cell left of the one to click (no box, no editor there).
    void ScrollTo(long row, const char* leftCol) {
        ASSERT_TRUE(view->SelectCell(row, Col(leftCol)));
        PumpWxFor(200);
    }
    // Clicks the middle of the cell, as a user would; the click must reach
    // the cell (it becomes the selection).
    void Click(long row, const char* col) {
        const RECT cell = Sheet().CellsToRct(row, Col(col), row, Col(col));
        const wxPoint at = WxWindowOf(Sheet().GetSafeHwnd())
                               ->ClientToScreen(wxPoint((cell.left + cell.right) / 2,
                                                        (cell.top + cell.bottom) / 2));
        RunPeerCommand("xdotool mousemove " + Number(at.x) + " " + Number(at.y) + " click 1");
        PumpWxFor(400);
    }
    void Shot(const std::string& name) {
        PumpWxFor(100);
        ShootScreen(wxRect(frame->ClientToScreen(wxPoint(0, 0)), frame->GetClientSize()), name);
    }

    ScriptedResponder responder;
    std::unique_ptr<ResponderScope> responderScope;
    HeldFormsHost host;
    AppOptions options;
    wxFrame* frame = nullptr;
    CDetailsView* view = nullptr;
};

TEST_F(CheckBoxGuiTest, ABoxItsBlackFieldRefusesSaysWhichFormToClaim) {
    ShowPage(forms::T2, 2, "T2");
    responder.Answer(IDOK);
    Click(8, "C");
    ASSERT_TRUE(PumpWxUntil([&] { return responder.MessageBoxes().size() == 1; }, 3000))
        << "the click at C8 reached " << Where().first << "," << Where().second;
    EXPECT_EQ(responder.MessageBoxes()[0].text,
              "Please claim black field(s) on Schedule 8 in order to tick the check box");
    EXPECT_EQ(Entry(8, "E"), "X");
    EXPECT_EQ(Text(8, "C"), "");
    EXPECT_FALSE(view->m_bTickPending);
    Shot("check_box_black_field.png");
}

TEST_F(CheckBoxGuiTest, DecliningTheEmailTermsTakesTheOnlineMailTickBack) {
    ShowPage(forms::INFO, 1, "Corp Info");
    responder.Answer(IDOK); // the online-mail confirmation
    ScrollTo(35, "H");
    HtmlDialogClicker clicker({{"Online Register Information", IDOK, "check_box_online_mail.png"},
                               {"Terms of use for email notifications", IDCANCEL,
                                "check_box_email_terms.png"}});
    Click(35, "I");
    EXPECT_TRUE(PumpWxUntil([&] { return clicker.Done() == 2 && Text(35, "I") == " "; }, 8000))
        << "dialogs answered: " << clicker.Done() << ", I35 \"" << Text(35, "I").GetString()
        << "\"";
    PumpWxFor(500);
    EXPECT_FALSE(clicker.clickMissed);
    // No privacy notice follows the declined terms.
    EXPECT_EQ(clicker.titles, (std::vector<std::string>{"Online Register Information",
                                                        "Terms of use for email notifications"}));
    ASSERT_EQ(clicker.texts.size(), 2u);
    EXPECT_EQ(clicker.texts[1], "<b>Terms of use for email notifications</b>");
    ASSERT_EQ(responder.MessageBoxes().size(), 1u);
    EXPECT_EQ(responder.MessageBoxes()[0].text.Left(52),
              "Please confirm that you didn't sign up the Online ma");
    EXPECT_EQ(Entry(35, "I"), " ");
    Shot("check_box_online_mail_declined.png");
}

TEST_F(CheckBoxGuiTest, TheExemptQuestionAndAnAnswerAt1Repeats) {
    ShowPage(forms::AT1, 1, "AT1");
    ScrollTo(77, "E");
    responder.Answer(IDYES);
    Click(77, "F");
    ASSERT_TRUE(PumpWxUntil([&] { return Text(77, "F") == "X"; }, 3000))
        << "the click at F77 reached " << Where().first << "," << Where().second;
    ASSERT_EQ(responder.MessageBoxes().size(), 1u);
    EXPECT_EQ(responder.MessageBoxes()[0].type, MB_YESNO | MB_ICONQUESTION);

    // An answer typed on AT1 page 1 is repeated further down the page.
    ScrollTo(39, "Q");
    Click(39, "R");
    ASSERT_TRUE(PumpWxUntil([&] { return view->GetEditor()->IsEditorVisible(); }, 3000))
        << "the click at R39 reached " << Where().first << "," << Where().second;
    ASSERT_TRUE(PumpWxUntil(
        [&] {
            wxWindow* focus = wxWindow::FindFocus();
            return focus && focus == view->GetEditor()->GetVisibleEditor();
        },
        3000));
    RunPeerCommand("xdotool type --delay 40 \"Yes\"");
    PumpWxFor(250);
    RunPeerCommand("xdotool key Return");
    EXPECT_TRUE(PumpWxUntil([&] { return Text(59, "Z") == "Yes"; }, 3000));
    EXPECT_EQ(Text(39, "R"), "Yes");
    EXPECT_EQ(Text(59, "AB"), " ");
    EXPECT_EQ(Text(77, "F"), "X");
    ScrollTo(45, "Q");
    Shot("check_box_at1.png");
}

} // namespace

// The windowed view under Xvfb: its window is a wx child of a wx frame,
// focus changes come from the toolkit, keys and clicks from xdotool (X's
// XTest, outside wx), and the delete question is answered through wx's
// modal-dialog test hook.
#include "tests/engine/window_view_support.h"
#include "tests/platform_wx/wx_test_app.h"

#include "engine/core/book/draw_objects.h"
#include "engine/core/book/sheet.h"
#include "platform/gdi.h"
#include "platform/process.h"
#include "platform/wx/wx_backend.h"

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

std::string OutputFolder() {
    const char* base = std::getenv("HARBINLOW_TEST_TMP");
    std::filesystem::path folder = base ? base : std::filesystem::temp_directory_path().string();
    folder /= "engine_gui";
    std::filesystem::create_directories(folder);
    return folder.string();
}

class WxEnvironment : public ::testing::Environment {
public:
    void SetUp() override { StartWxTestApp("engine_gui_tests", OutputFolder()); }
    void TearDown() override {
        PumpWxFor(50);
        ReleaseGdiCaches();
        wxTheApp->OnExit();
        wxEntryCleanup();
    }
};
[[maybe_unused]] auto* const g_environment = ::testing::AddGlobalTestEnvironment(new WxEnvironment);

// Runs xdotool while the toolkit keeps answering the display.
void RunXdotool(const std::vector<CString>& args) {
    std::vector<CString> argv{"xdotool"};
    argv.insert(argv.end(), args.begin(), args.end());
    Process xdotool;
    ASSERT_TRUE(xdotool.Start(argv));
    ASSERT_TRUE(PumpWxUntil([&] { return xdotool.Wait(5) == ProcessWait::Finished; }, 10000));
    EXPECT_EQ(xdotool.ExitCode(), 0u);
}

CString Number(int n) {
    return CString(std::to_string(n).c_str());
}

// Records every message that reaches the view's window procedure, before
// the view routes it.
class GuiWindowView : public TestWindowView {
public:
    std::vector<UINT> arrived;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        arrived.push_back(message);
        return TestWindowView::WindowProc(message, wParam, lParam);
    }
    int Arrived(UINT message) const {
        return static_cast<int>(std::count(arrived.begin(), arrived.end(), message));
    }
};

class WindowViewGuiTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(GRXLibraryAttach());
        TestWindowView::HostCalls().clear();
        m_frame = new wxFrame(nullptr, wxID_ANY, "Engine view", wxPoint(60, 60), wxDefaultSize);
        m_frame->SetClientSize(500, 360);
        m_frame->Show();
        ASSERT_TRUE(PumpWxUntil([&] { return m_frame->IsShownOnScreen(); }));
        PumpWxFor(100);
        m_frameHandle = HandleForWxWindow(m_frame, DefWindowProc);
        ASSERT_NE(m_frameHandle, nullptr);
        m_view = std::make_unique<GuiWindowView>();
        ASSERT_EQ(m_view->InitB(true), WBERR_NONE);
        ASSERT_TRUE(m_view->CreateEx(0, nullptr, "view", WS_CHILD | WS_VISIBLE, 20, 20, 300, 200,
                                     m_frameHandle, reinterpret_cast<HMENU>(1), nullptr));
        m_view->Attach(m_view->m_hWnd);
        m_view->SetEventProcess(&TestWindowView::Host);
        m_other = CreateWindowEx(0, "GRX_WIN", "other", WS_CHILD | WS_VISIBLE, 340, 20, 120, 80,
                                 m_frameHandle, reinterpret_cast<HMENU>(2), nullptr, nullptr);
        ASSERT_NE(m_other, nullptr);
        m_frame->Raise();
        ASSERT_TRUE(PumpWxUntil([&] { return WxWindowOf(Window())->IsShownOnScreen(); }));
        PumpWxFor(100);
    }
    void TearDown() override {
        m_view.reset();
        m_frame->Destroy();
        PumpWxFor(50);
        GRXLibraryDetach();
    }

    HWND Window() const { return m_view->GetWindow(); }

    // The pointer over a client point of the view's window.
    void PointAt(int x, int y) {
        wxWindow* native = WxWindowOf(Window());
        wxPoint at = native->ClientToScreen(wxPoint(x, y));
        RunXdotool({"mousemove", Number(at.x), Number(at.y)});
        PumpWxUntil([&] { return wxFindWindowAtPoint(at) == native; });
    }

    wxFrame* m_frame = nullptr;
    HWND m_frameHandle = nullptr;
    HWND m_other = nullptr;
    std::unique_ptr<GuiWindowView> m_view;
};

} // namespace

TEST_F(WindowViewGuiTest, BindingAWxChildTakesItsSizeAndVisibility) {
    EXPECT_EQ(WxWindowOf(Window())->GetParent(), m_frame);
    EXPECT_EQ(m_view->ClientRect().right, 300);
    EXPECT_EQ(m_view->ClientRect().bottom, 200);
    EXPECT_NE(m_view->GetDisplayFlags() & CWBView::kDisplayWindowVisible, 0);
}

TEST_F(WindowViewGuiTest, ToolkitFocusChangesMarkTheViewFocusedAndActive) {
    WxWindowOf(Window())->SetFocus();
    ASSERT_TRUE(PumpWxUntil([&] {
        return (m_view->GetStateFlags() & CWBView::kStateFocused) != 0;
    })) << "the view never got the focus";
    EXPECT_EQ(CWBWindowView::ActiveView(), m_view.get());
    EXPECT_GE(m_view->Arrived(WM_SETFOCUS), 1);

    WxWindowOf(m_other)->SetFocus();
    ASSERT_TRUE(PumpWxUntil([&] {
        return (m_view->GetStateFlags() & CWBView::kStateFocused) == 0;
    })) << "the view never lost the focus";
    EXPECT_GE(m_view->Arrived(WM_KILLFOCUS), 1);
    EXPECT_EQ(CWBWindowView::ActiveView(), m_view.get()); // until another view becomes active
    // A view destroyed while active leaves no active view behind.
    m_view.reset();
    EXPECT_EQ(CWBWindowView::ActiveView(), nullptr);
}

TEST_F(WindowViewGuiTest, ACtrlClickReachesNeitherATrackerNorTheHost) {
    PointAt(60, 50);
    m_view->arrived.clear();
    TestWindowView::HostCalls().clear();
    RunXdotool({"keydown", "ctrl", "click", "1", "keyup", "ctrl"});
    ASSERT_TRUE(PumpWxUntil([&] { return m_view->Arrived(WM_LBUTTONUP) > 0; }))
        << "no click arrived";
    PumpWxFor(50);
    EXPECT_GE(m_view->Arrived(WM_LBUTTONDOWN), 1);
    EXPECT_FALSE(m_view->Reached("OnMouseMessage"));
    for (UINT message : {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_MOUSEMOVE})
        EXPECT_EQ(TestWindowView::HostCount(message), 0) << std::hex << message;

    // Without Ctrl the click goes on.
    RunXdotool({"click", "1"});
    ASSERT_TRUE(PumpWxUntil([&] { return TestWindowView::HostCount(WM_LBUTTONUP) > 0; }));
    EXPECT_TRUE(m_view->Reached("OnMouseMessage"));
}

TEST_F(WindowViewGuiTest, ARealKeysUpReachesTheHostAndItsCharacterDoesNot) {
    PointAt(60, 50);
    SetFocus(Window());
    PumpWxUntil([&] { return (m_view->GetStateFlags() & CWBView::kStateFocused) != 0; });
    m_view->arrived.clear();
    TestWindowView::HostCalls().clear();
    RunXdotool({"key", "a"});
    ASSERT_TRUE(PumpWxUntil([&] { return m_view->Arrived(WM_KEYUP) > 0; })) << "no key arrived";
    PumpWxFor(50);
    EXPECT_EQ(m_view->Arrived(WM_CHAR), 1);
    EXPECT_TRUE(m_view->Reached("OnKeyDown"));
    EXPECT_EQ(TestWindowView::HostCount(WM_CHAR), 0);
    EXPECT_EQ(TestWindowView::HostCount(WM_KEYUP), 1);
}

namespace {
class AnswerDelete : public wxExpectModalBase<wxMessageDialog, AnswerDelete> {
public:
    explicit AnswerDelete(int press) : m_press(press) {}

protected:
    int OnInvoked(wxMessageDialog* box) const override {
        EXPECT_EQ(box->GetMessage(), "Delete the selected drawing objects?");
        EXPECT_EQ(box->GetTitle(), "Delete");
        EXPECT_EQ(box->GetMessageDialogStyle() & (wxOK | wxCANCEL | wxYES_NO), wxYES_NO);
        return m_press;
    }

private:
    int m_press;
};
} // namespace

TEST_F(WindowViewGuiTest, TheDeleteQuestionIsAnsweredInAWxDialog) {
    CWBDrawObj* object = nullptr;
    ASSERT_EQ(m_view->GetSheet()->CreateDrawObject(CWBDrawObj::kRectangle, &object), WBERR_NONE);
    m_view->Selection().AddObject(object);
    int kind = 0;
    WBError result = WBERR_NONE;
    wxTEST_DIALOG(result = m_view->ConfirmDelete(&kind), AnswerDelete(wxID_YES));
    EXPECT_EQ(result, WBERR_NONE);
    EXPECT_EQ(kind, 1);
    kind = 0;
    wxTEST_DIALOG(result = m_view->ConfirmDelete(&kind), AnswerDelete(wxID_NO));
    EXPECT_EQ(result, WBERR_ABORTED);
    EXPECT_EQ(kind, 0);
    m_view->Selection().ClearObjects();
}

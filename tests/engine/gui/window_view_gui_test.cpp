// The windowed view under Xvfb: its window is a wx child of a wx frame,
// focus changes come from the toolkit, keys and clicks from xdotool (X's
// XTest, outside wx), and the delete question is answered through wx's
// modal-dialog test hook.
#include "tests/engine/window_view_support.h"
#include "tests/platform_wx/wx_test_support.h"

#include "engine/core/book/draw_objects.h"
#include "engine/core/book/sheet.h"
#include "platform/gdi.h"
#include "platform/wx/wx_backend.h"

#include <wx/frame.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>

#include <memory>
#include <string>
#include <vector>

namespace {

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

// The wx application and its frame come from the platform's Xvfb tier.
class WindowViewGuiTest : public WxWindowTest {
protected:
    void SetUp() override {
        WxWindowTest::SetUp();
        ASSERT_TRUE(GRXLibraryAttach());
        TestWindowView::HostCalls().clear();
        m_frameHandle = MakeHostFrame(60, 60, 500, 360);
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
        host->Raise();
        ASSERT_TRUE(PumpUntil([&] { return WxWindowOf(Window())->IsShownOnScreen(); }));
        PumpFor(100);
    }
    void TearDown() override {
        m_view.reset();
        WxWindowTest::TearDown();
        GRXLibraryDetach();
    }

    HWND Window() const { return m_view->GetWindow(); }

    HWND m_frameHandle = nullptr;
    HWND m_other = nullptr;
    std::unique_ptr<GuiWindowView> m_view;
};

} // namespace

TEST_F(WindowViewGuiTest, BindingAWxChildTakesItsSizeAndVisibility) {
    EXPECT_EQ(WxWindowOf(Window())->GetParent(), host);
    EXPECT_EQ(m_view->ClientRect().right, 300);
    EXPECT_EQ(m_view->ClientRect().bottom, 200);
    EXPECT_NE(m_view->GetDisplayFlags() & CWBView::kDisplayWindowVisible, 0);
}

TEST_F(WindowViewGuiTest, ToolkitFocusChangesMarkTheViewFocusedAndActive) {
    WxWindowOf(Window())->SetFocus();
    ASSERT_TRUE(PumpUntil([&] { return (m_view->GetStateFlags() & CWBView::kStateFocused) != 0; }))
        << "the view never got the focus";
    EXPECT_EQ(CWBWindowView::ActiveView(), m_view.get());
    EXPECT_GE(m_view->Arrived(WM_SETFOCUS), 1);

    WxWindowOf(m_other)->SetFocus();
    ASSERT_TRUE(PumpUntil([&] { return (m_view->GetStateFlags() & CWBView::kStateFocused) == 0; }))
        << "the view never lost the focus";
    EXPECT_GE(m_view->Arrived(WM_KILLFOCUS), 1);
    EXPECT_EQ(CWBWindowView::ActiveView(), m_view.get()); // until another view becomes active
    // A view destroyed while active leaves no active view behind.
    m_view.reset();
    EXPECT_EQ(CWBWindowView::ActiveView(), nullptr);
}

TEST_F(WindowViewGuiTest, ACtrlClickReachesNeitherATrackerNorTheHost) {
    PointAt(Window(), 60, 50);
    m_view->arrived.clear();
    TestWindowView::HostCalls().clear();
    RunXdotool({"keydown", "ctrl", "click", "1", "keyup", "ctrl"});
    ASSERT_TRUE(PumpUntil([&] { return m_view->Arrived(WM_LBUTTONUP) > 0; })) << "no click arrived";
    PumpFor(50);
    EXPECT_GE(m_view->Arrived(WM_LBUTTONDOWN), 1);
    EXPECT_FALSE(m_view->Reached("OnMouseMessage"));
    for (UINT message : {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_MOUSEMOVE})
        EXPECT_EQ(TestWindowView::HostCount(message), 0) << std::hex << message;

    // Without Ctrl the click goes on to the view's trackers.
    RunXdotool({"click", "1"});
    EXPECT_TRUE(PumpUntil([&] { return m_view->Reached("OnMouseMessage"); }));
}

TEST_F(WindowViewGuiTest, ARealKeysUpReachesTheHostAndItsCharacterDoesNot) {
    PointAt(Window(), 60, 50);
    SetFocus(Window());
    PumpUntil([&] { return (m_view->GetStateFlags() & CWBView::kStateFocused) != 0; });
    m_view->arrived.clear();
    TestWindowView::HostCalls().clear();
    RunXdotool({"key", "a"});
    ASSERT_TRUE(PumpUntil([&] { return m_view->Arrived(WM_KEYUP) > 0; })) << "no key arrived";
    PumpFor(50);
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

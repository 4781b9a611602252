// The tab control under Xvfb: tabs side by side, the selection set by code
// without a notice, a click on another tab selecting it and telling the
// parent with TCN_SELCHANGE; a form view laid out from its registered
// layout makes the tab control a layout names.
#include "wx_test_support.h"

#include "platform/wx/controls/dialog_layouts.h"
#include "platform/wx/controls/doc_view.h"
#include "platform/wx/controls/tab_ctrl.h"

#include <wx/frame.h>
#include <wx/stattext.h>

namespace {

struct Notice {
    UINT_PTR id;
    UINT code;
    int selected;
};
std::vector<Notice> notices;
CTabCtrl* noticed = nullptr;

LRESULT CALLBACK NoticeProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NOTIFY) {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        notices.push_back({header->idFrom, header->code, noticed ? noticed->GetCurSel() : -2});
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

class TabCtrlTest : public WxWindowTest {
protected:
    void SetUp() override {
        WxWindowTest::SetUp();
        notices.clear();
        frame = new wxFrame(nullptr, wxID_ANY, "Tabs", wxPoint(60, 60), wxSize(420, 200));
        frame->Show();
        ASSERT_NE(HandleForWxWindow(frame, NoticeProc), nullptr);
    }
    void TearDown() override {
        noticed = nullptr;
        frame->Destroy();
        PumpFor(50);
        WxWindowTest::TearDown();
    }
    void ClickAt(wxWindow* window, wxPoint point) {
        const wxPoint at = window->ClientToScreen(point);
        RunXdotool({"mousemove", CString(std::to_string(at.x).c_str()),
                    CString(std::to_string(at.y).c_str()), "click", "1"});
    }

    wxFrame* frame = nullptr;
};

TEST_F(TabCtrlTest, AClickOnAnotherTabSelectsItAndTellsTheParent) {
    auto* tabs = new CTabCtrl;
    ASSERT_TRUE(tabs->Create(frame, 1050, wxPoint(10, 10), wxSize(380, 26)));
    noticed = tabs;
    EXPECT_EQ(tabs->GetCurSel(), -1);
    EXPECT_EQ(tabs->InsertItem(0, "Page 1"), 0);
    EXPECT_EQ(tabs->InsertItem(1, "Page 2"), 1);
    EXPECT_EQ(tabs->InsertItem(5, "Page 3"), 2);
    EXPECT_EQ(tabs->GetItemCount(), 3);
    EXPECT_EQ(tabs->GetCurSel(), 0);
    RECT first{}, second{};
    ASSERT_TRUE(tabs->GetItemRect(0, &first));
    ASSERT_TRUE(tabs->GetItemRect(1, &second));
    RECT none{};
    EXPECT_FALSE(tabs->GetItemRect(3, &none));
    EXPECT_EQ(first.right, second.left);
    EXPECT_GT(first.right - first.left, 20);
    TCHITTESTINFO hit{{(second.left + second.right) / 2, 5}, 0};
    EXPECT_EQ(tabs->HitTest(&hit), 1);
    EXPECT_EQ(hit.flags, TCHT_ONITEM);
    hit.pt = {370, 5};
    EXPECT_EQ(tabs->HitTest(&hit), -1);
    EXPECT_EQ(hit.flags, TCHT_NOWHERE);
    // Code sets the selection without a notice.
    EXPECT_EQ(tabs->SetCurSel(2), 0);
    EXPECT_EQ(tabs->SetCurSel(7), -1);
    PumpFor(100);
    ClickAt(tabs, wxPoint((second.left + second.right) / 2, 10));
    ASSERT_TRUE(PumpUntil([] { return !notices.empty(); }));
    EXPECT_EQ(tabs->GetCurSel(), 1);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].id, 1050u);
    EXPECT_EQ(notices[0].code, TCN_SELCHANGE);
    EXPECT_EQ(notices[0].selected, 1);
    // A click on the selected tab changes nothing and tells nothing.
    ClickAt(tabs, wxPoint((second.left + second.right) / 2, 10));
    PumpFor(200);
    EXPECT_EQ(notices.size(), 1u);
    EXPECT_TRUE(tabs->DeleteAllItems());
    EXPECT_EQ(tabs->GetItemCount(), 0);
    EXPECT_EQ(tabs->GetCurSel(), -1);
}

TEST_F(TabCtrlTest, AFormViewIsLaidOutFromItsRegisteredLayout) {
    DialogTemplate layout;
    layout.rect = RECT{0, 0, 400, 150};
    DialogItemTemplate tabs;
    tabs.className = "SysTabControl32";
    tabs.id = 1050;
    tabs.rect = RECT{10, 40, 390, 64};
    DialogItemTemplate title;
    title.className = "STATIC";
    title.text = "Title";
    title.id = 1001;
    title.rect = RECT{10, 10, 390, 30};
    layout.items = {tabs, title};
    RegisterDialogLayout("TabCtrlTest", 9131, layout);
    auto* view = new CFormView(9131);
    ASSERT_TRUE(view->Create(frame, nullptr));
    auto* made = dynamic_cast<CTabCtrl*>(view->FindWindow(1050));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetRect(), wxRect(10, 40, 380, 24));
    EXPECT_NE(dynamic_cast<wxStaticText*>(view->FindWindow(1001)), nullptr);
    UnregisterDialogLayouts("TabCtrlTest");
}

} // namespace

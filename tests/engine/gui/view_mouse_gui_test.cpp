// The view's mouse under Xvfb: clicks, double clicks, right clicks and
// drags come from xdotool (X's XTest, outside wx) and reach the trackers
// through the wx backend.
#include "tests/engine/window_view_support.h"
#include "tests/platform_wx/wx_test_support.h"

#include "engine/core/book/draw_objects.h"
#include "engine/core/book/sheet.h"
#include "engine/core/layout/view_info.h"
#include "engine/view/ctrl_wnd.h"
#include "platform/wx/wx_backend.h"

#include <wx/frame.h>
#include <wx/window.h>

#include <memory>
#include <string>
#include <vector>

namespace {

struct GuiEvent {
    UINT code = 0;
    LONG row = 0;
    LONG col = 0;
};
std::vector<GuiEvent>& GuiEvents() {
    static std::vector<GuiEvent> events;
    return events;
}
// Reads the cell pair while the engine still holds it.
LRESULT CALLBACK GuiHost(HWND, UINT code, WPARAM, LPARAM lParam) {
    GuiEvent event;
    event.code = code;
    if (code == WBEVENT_CELL_CLICK || code == WBEVENT_CELL_DBLCLK || code == WBEVENT_CELL_RCLICK) {
        event.row = reinterpret_cast<const LONG*>(lParam)[0];
        event.col = reinterpret_cast<const LONG*>(lParam)[1];
    }
    GuiEvents().push_back(event);
    return 0;
}
int GuiCount(UINT code) {
    int n = 0;
    for (const GuiEvent& e : GuiEvents())
        n += e.code == code ? 1 : 0;
    return n;
}
const GuiEvent* LastOf(UINT code) {
    for (auto it = GuiEvents().rbegin(); it != GuiEvents().rend(); ++it)
        if (it->code == code)
            return &*it;
    return nullptr;
}
CString Number(long n) {
    return CString(std::to_string(n).c_str());
}

class ViewMouseGuiTest : public WxWindowTest {
protected:
    void SetUp() override {
        WxWindowTest::SetUp();
        ASSERT_TRUE(GRXLibraryAttach());
        GuiEvents().clear();
        m_frameHandle = MakeHostFrame(60, 60, 520, 400);
        ASSERT_NE(m_frameHandle, nullptr);
        // A worksheet window as the host program makes it (its class takes
        // double clicks).
        const RECT place{20, 20, 420, 320};
        m_worksheet = CreateWS("GRX_CTRL", "sheet", WS_VISIBLE, place, m_frameHandle, 1, nullptr);
        ASSERT_NE(m_worksheet, nullptr);
        m_view = CWBCtrlWnd::FromHandle(m_worksheet)->Control().View();
        SetEventProcess(m_worksheet, &GuiHost);
        for (UINT code : {1030u, 1031u, 1045u, 1046u, 1047u})
            m_view->EnableEvent(code, true);
        host->Raise();
        ASSERT_TRUE(PumpUntil([&] { return WxWindowOf(Window())->IsShownOnScreen(); }));
        m_view->BringLayoutUpToDate();
        PumpFor(100);
    }
    void TearDown() override {
        RunXdotool({"keyup", "alt"});
        ReleaseWS(m_worksheet);
        WxWindowTest::TearDown();
        GRXLibraryDetach();
    }
    HWND Window() const { return m_view->GetWindow(); }
    POINT CellMiddle(LONG row, LONG col) {
        RECT r{};
        m_view->CellsToPixels(row, col, row, col, &r);
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    CWBDrawObj* Place(float x1, float y1, float x2, float y2) {
        CWBDrawObj* object = nullptr;
        EXPECT_EQ(m_view->GetSheet()->InsertDrawObject(m_view, CWBDrawObj::kRectangle, x1, y1, x2,
                                                       y2, &object),
                  WBERR_NONE);
        m_view->BringLayoutUpToDate();
        m_view->Screen().SetFlag(ViewInfo::kObjectLayoutPending, true);
        m_view->Screen().Relayout();
        return object;
    }
    POINT MiddleOf(const CWBDrawObj* object) {
        const RECT r = m_view->Screen().AnchorToRect(object->GetAnchor());
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }

    HWND m_frameHandle = nullptr;
    HWND m_worksheet = nullptr;
    CWBWindowView* m_view = nullptr;
};

TEST_F(ViewMouseGuiTest, AClickAndADoubleClickOnACellReportIt) {
    const POINT c3 = CellMiddle(2, 2);
    PointAt(Window(), c3.x, c3.y);
    PumpFor(50);
    RunXdotool({"click", "1"});
    ASSERT_TRUE(PumpUntil([&] { return GuiCount(WBEVENT_CELL_CLICK) > 0; })) << "no 1030";
    EXPECT_EQ(LastOf(WBEVENT_CELL_CLICK)->row, 3);
    EXPECT_EQ(LastOf(WBEVENT_CELL_CLICK)->col, 3);
    EXPECT_EQ(m_view->Selection().Ranges()[0], (CWBRange{2, 2, 2, 2}));
    PumpFor(400);
    RunXdotool({"click", "--repeat", "2", "--delay", "60", "1"});
    ASSERT_TRUE(PumpUntil([&] { return GuiCount(WBEVENT_CELL_DBLCLK) > 0; })) << "no 1031";
    EXPECT_EQ(LastOf(WBEVENT_CELL_DBLCLK)->row, 3);
    PumpFor(100);
    EXPECT_EQ(GuiCount(WBEVENT_CELL_DBLCLK), 1);
}

TEST_F(ViewMouseGuiTest, ARightClickReachesTheHostAndReportsTheCell) {
    const POINT b4 = CellMiddle(3, 1);
    SetFocus(Window());
    ASSERT_TRUE(PumpUntil([&] { return (m_view->GetStateFlags() & CWBView::kStateFocused) != 0; }));
    // A move over the cell chooses the tracker the click goes to.
    PointAt(Window(), b4.x + 2, b4.y);
    PumpFor(50);
    PointAt(Window(), b4.x, b4.y);
    ASSERT_TRUE(PumpUntil([&] { return m_view->CurrentTracker() != nullptr; }))
        << "no move arrived";
    RunXdotool({"click", "3"});
    ASSERT_TRUE(PumpUntil([&] { return GuiCount(WBEVENT_CELL_RCLICK) > 0; })) << "no 1047";
    EXPECT_EQ(LastOf(WBEVENT_CELL_RCLICK)->row, 4);
    EXPECT_EQ(LastOf(WBEVENT_CELL_RCLICK)->col, 2);
    EXPECT_GE(GuiCount(WM_RBUTTONDOWN), 1);
}

TEST_F(ViewMouseGuiTest, AnObjectWithATextIsAButton) {
    CWBDrawObj* button = Place(1, 5, 3, 7);
    button->SetText("Go");
    const POINT middle = MiddleOf(button);
    PointAt(Window(), middle.x, middle.y);
    PumpFor(50);
    RunXdotool({"click", "1"});
    ASSERT_TRUE(PumpUntil([&] { return GuiCount(WBEVENT_OBJECT_EVENT) > 0; })) << "no 1045";
    PumpFor(100);
    EXPECT_EQ(GuiCount(WBEVENT_OBJECT_EVENT), 1);
    PumpFor(400);
    RunXdotool({"click", "--repeat", "2", "--delay", "60", "1"});
    ASSERT_TRUE(PumpUntil([&] { return GuiCount(WBEVENT_OBJECT_DBLCLK) > 0; })) << "no 1046";
    PumpFor(100);
    EXPECT_EQ(GuiCount(WBEVENT_OBJECT_DBLCLK), 1);
}

TEST_F(ViewMouseGuiTest, AnAltDragMovesASelectedObjectToCellCornersAndAClickDoesNot) {
    CWBDrawObj* object = Place(1.5f, 2.25f, 3.5f, 4.5f);
    m_view->SheetWindow().optionsB |= 1u << 3; // objects may be moved
    m_view->Selection().SelectObject(object);
    const CWBObjAnchor before = object->GetAnchor();
    const POINT middle = MiddleOf(object);
    PointAt(Window(), middle.x, middle.y);
    PumpFor(50);
    RunXdotool({"click", "1"});
    PumpFor(200);
    EXPECT_EQ(object->GetAnchor().colFrac1, before.colFrac1);
    EXPECT_EQ(object->GetAnchor().col1, before.col1);
    PumpFor(600); // the next press must not make a double click

    const wxPoint to = ScreenPoint(Window(), middle.x + 70, middle.y + 40);
    RunXdotool({"keydown", "alt", "mousedown", "1", "sleep", "0.3", "mousemove", Number(to.x),
                Number(to.y), "sleep", "0.1", "mouseup", "1", "keyup", "alt"});
    ASSERT_TRUE(PumpUntil([&] {
        return object->GetAnchor().col1 != before.col1 ||
               object->GetAnchor().colFrac1 != before.colFrac1;
    })) << "the object did not move";
    PumpFor(100);
    EXPECT_EQ(object->GetAnchor().colFrac1, 0);
    EXPECT_EQ(object->GetAnchor().rowFrac1, 0);
}

} // namespace

#include "book_test_support.h"
#include "headless_view.h"

#include "platform/responder.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {
// Views that show a sheet of a book they are not listed by.
class BookViewEventsTest : public BookTest {
protected:
    void SetUp() override {
        BookTest::SetUp();
        HeadlessView::HostState() = {};
        m_book.reset(NewBook());
        sheet = m_book->GetSheet(0);
        view.SetSheet(sheet);
    }
    void TearDown() override {
        view.SetSheet(nullptr);
        m_book.reset();
        BookTest::TearDown();
    }

    std::unique_ptr<CWBBook> m_book;
    CWBSheet* sheet = nullptr;
    HeadlessView view;
};

struct Sender {
    UINT code;
    std::function<void(CWBView&)> send;
};

// The events the core sends, each through its own sender.
std::vector<Sender> CoreSenders() {
    return {
        {WBEVENT_SEL_CHANGE, [](CWBView& v) { v.FireSelChange(); }},
        {WBEVENT_CALC_START, [](CWBView& v) { v.FireCalcStart(); }},
        {WBEVENT_CALC_DONE, [](CWBView& v) { v.FireCalcDone(); }},
        {WBEVENT_MODIFIED, [](CWBView& v) { v.SetModified(); }},
        {WBEVENT_BOOK_RELEASED, [](CWBView& v) { v.FireEvent(WBEVENT_BOOK_RELEASED, 0, 0); }},
        {WBEVENT_INVALIDATE, [](CWBView& v) { v.Invalidate(nullptr); }},
    };
}
} // namespace

TEST_F(BookViewEventsTest, EachEventIsSentOnlyWithItsSwitchOnAndACallback) {
    for (const Sender& sender : CoreSenders()) {
        SCOPED_TRACE(sender.code);
        HeadlessView quiet;
        quiet.SetSheet(sheet);
        // Switch on, no callback: nothing.
        quiet.EnableEvent(sender.code, true);
        sender.send(quiet);
        EXPECT_TRUE(quiet.Events().empty());
        quiet.ClearModifiedMark();

        // Callback, every other switch on but this one: nothing.
        HeadlessView other;
        other.SetSheet(sheet);
        other.SetEventProcess(&HeadlessView::Host);
        for (UINT code = CWBView::kFirstSwitch;
             code < CWBView::kFirstSwitch + CWBView::kSwitchCount; ++code)
            other.EnableEvent(code, code != sender.code);
        sender.send(other);
        EXPECT_TRUE(other.Events().empty());

        // Both: sent once, to the host, with a null window.
        HeadlessView::HostState() = {};
        HeadlessView heard;
        heard.SetSheet(sheet);
        heard.ListenTo({sender.code});
        sender.send(heard);
        EXPECT_EQ(heard.Codes(), std::vector<UINT>{sender.code});
        EXPECT_EQ(HeadlessView::HostState().calls, 1);
        EXPECT_EQ(HeadlessView::HostState().withWindow, 0);
    }
}

TEST_F(BookViewEventsTest, AnyNonZeroSwitchValueEnablesAndOnlyKnownCodesHaveSwitches) {
    view.SetEventProcess(&HeadlessView::Host);
    view.SetEventSwitch(WBEVENT_CALC_DONE, 0xFFFF0000);
    EXPECT_EQ(view.GetEventSwitch(WBEVENT_CALC_DONE), 0xFFFF0000u);
    view.FireCalcDone();
    EXPECT_EQ(view.Count(WBEVENT_CALC_DONE), 1);
    for (UINT code : {1023u, 1057u, 0u}) {
        view.SetEventSwitch(code, 1);
        EXPECT_EQ(view.GetEventSwitch(code), 0u) << code;
        EXPECT_EQ(view.FireEvent(code, 0, 0), 0);
    }
    view.EnableEvent(1024, true);
    view.EnableEvent(1056, true);
    EXPECT_TRUE(view.IsEventEnabled(1024));
    EXPECT_TRUE(view.IsEventEnabled(1056));
    view.ClearEventSwitches();
    EXPECT_FALSE(view.IsEventEnabled(1056));
}

TEST_F(BookViewEventsTest, ADetachedViewSendsNothing) {
    HeadlessView detached;
    detached.ListenTo({WBEVENT_SEL_CHANGE, WBEVENT_INVALIDATE});
    detached.FireSelChange();
    detached.Invalidate(nullptr);
    EXPECT_TRUE(detached.Events().empty());
    EXPECT_EQ(detached.GetSelectionMarks(), CWBView::kSelectionChanged)
        << "the marks are set all the same";
}

TEST_F(BookViewEventsTest, InvalidateReportsItsRectangleOrTheWholeView) {
    view.ListenTo({WBEVENT_INVALIDATE});
    RECT area{3, 4, 50, 60};
    view.Invalidate(&area);
    view.Invalidate(nullptr);
    view.InvalidateRange(true, false, false, 0);
    view.InvalidateRows(2, 9, true);
    ASSERT_EQ(view.Count(WBEVENT_INVALIDATE), 4);
    const auto& events = view.Events();
    EXPECT_TRUE(events[0].hasRect);
    EXPECT_EQ(events[0].rect.left, 3);
    EXPECT_EQ(events[0].rect.top, 4);
    EXPECT_EQ(events[0].rect.right, 50);
    EXPECT_EQ(events[0].rect.bottom, 60);
    for (size_t i = 1; i < events.size(); ++i)
        EXPECT_FALSE(events[i].hasRect) << i;
}

TEST_F(BookViewEventsTest, ModifiedIsReportedOncePerCleanState) {
    view.ListenTo({WBEVENT_MODIFIED});
    view.SetModified();
    view.SetModified();
    EXPECT_EQ(view.Count(WBEVENT_MODIFIED), 1);
    EXPECT_TRUE(view.GetStateFlags() & CWBView::kStateModified);
    view.ClearModifiedMark();
    view.SetModified();
    EXPECT_EQ(view.Count(WBEVENT_MODIFIED), 2);
    // A relayout that marks a change counts as one.
    view.ClearModifiedMark();
    view.RefreshLayout(true);
    view.RefreshLayout(false);
    EXPECT_EQ(view.Count(WBEVENT_MODIFIED), 3);
}

TEST_F(BookViewEventsTest, CellPayloadsAreOneBasedAndObjectEventsCarryIdAndText) {
    view.ListenTo({WBEVENT_CELL_CLICK, WBEVENT_CELL_DBLCLK, WBEVENT_CELL_RCLICK,
                   WBEVENT_CELL_RDBLCLK, WBEVENT_OBJECT_EVENT, WBEVENT_OBJECT_DBLCLK,
                   WBEVENT_TEXT_EVENT, WBEVENT_SCROLL, WBEVENT_LAYOUT_CHANGED});
    view.FireCellClick(0, 0);
    view.FireCellDblClk(65535, 255);
    view.FireRightUp(4, 2);
    view.FireRightDblClk(-1, -1);
    ASSERT_EQ(view.Events().size(), 4u);
    const LONG expected[4][2] = {{1, 1}, {65536, 256}, {5, 3}, {0, 0}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(view.Events()[i].cell[0], expected[i][0]) << i;
        EXPECT_EQ(view.Events()[i].cell[1], expected[i][1]) << i;
    }
    HeadlessView::HostState().answer = 7;
    EXPECT_EQ(view.FireObjDblClk("Flag", 12), 7) << "the host's answer comes back";
    view.FireObjEvent("Button", 3);
    view.FireEvent1050("note", 0xBEEF);
    view.FireScrolled();
    view.FireLayoutChanged();
    const auto& events = view.Events();
    ASSERT_EQ(events.size(), 9u);
    EXPECT_EQ(events[4].code, UINT(WBEVENT_OBJECT_DBLCLK));
    EXPECT_EQ(events[4].wParam, 12u);
    EXPECT_STREQ(reinterpret_cast<const char*>(events[4].lParam), "Flag");
    EXPECT_EQ(events[5].wParam, 3u);
    EXPECT_EQ(events[6].code, UINT(WBEVENT_TEXT_EVENT));
    EXPECT_EQ(events[6].wParam, 0xBEEFu);
    EXPECT_EQ(events[7].code, UINT(WBEVENT_SCROLL));
    EXPECT_EQ(events[8].code, UINT(WBEVENT_LAYOUT_CHANGED));
}

TEST_F(BookViewEventsTest, AViewWithAWindowPassesItsHandle) {
    view.ListenTo({WBEVENT_SEL_CHANGE});
    view.Attach(reinterpret_cast<HWND>(&view));
    view.FireSelChange();
    EXPECT_EQ(HeadlessView::HostState().withWindow, 1);
}

TEST_F(BookViewEventsTest, WarningBoxWithoutAWindowIsTaskModalWithTheCaption) {
    ScriptedResponder responder;
    ResponderScope scope(responder);
    responder.Answer(IDOK).Answer(IDOK);
    view.SetCaption("Return");
    view.WarningBox("Value refused.");
    view.SetCaption(nullptr);
    HeadlessView owner;
    owner.Attach(reinterpret_cast<HWND>(&owner));
    view.WarningBox("Owned.", &owner);
    std::vector<MessageBoxRequest> boxes = responder.MessageBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, CString("Value refused."));
    EXPECT_EQ(boxes[0].caption, CString("Return"));
    EXPECT_EQ(boxes[0].type, UINT(MB_ICONWARNING | MB_TASKMODAL));
    EXPECT_EQ(boxes[0].owner, nullptr);
    EXPECT_EQ(boxes[1].owner, reinterpret_cast<HWND>(&owner));
    EXPECT_EQ(boxes[1].type, UINT(MB_ICONWARNING));
    EXPECT_TRUE(responder.Failures().empty());
}

TEST_F(BookViewEventsTest, ARemovedObjectLeavesTheSelection) {
    auto* object = reinterpret_cast<CWBDrawObj*>(0x40);
    view.Selection().AddObject(object);
    view.UpdateObject(object, false, false);
    EXPECT_TRUE(view.Selection().IsObjectSelected(object));
    view.UpdateObject(object, false, true);
    EXPECT_FALSE(view.Selection().IsObjectSelected(object));
    view.Selection().AddObject(object);
    view.CancelObjectSelection();
    EXPECT_EQ(view.Selection().ObjectCount(), 0);
}

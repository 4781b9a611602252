// A control object's event sink in a view: each sender checks its own
// switch and then calls the sink instead of the host callback; the book's
// own broadcasts of 1034 and 1037 never reach a sink; a view that is going
// away sends nothing.
#include "headless_view.h"
#include "window_view_support.h"

#include "book_test_support.h"

#include "engine/core/book/wb_event_sink.h"

#include <functional>
#include <string>
#include <vector>

namespace {

// Records each operation with its arguments as text.
class RecordingSink : public CWBEventSink {
public:
    // Operations in the order they arrived, one string each, so a test can compare the whole list
    // at once.
    std::vector<std::string> calls;
    // What ObjDblClk returns to the view, which passes it on as the result of FireObjDblClk.
    LRESULT objDblClkAnswer = 0;

    void CellClick(LONG row, LONG col) override { Note("CellClick", row, col); }
    void CellDblClk(LONG row, LONG col) override { Note("CellDblClk", row, col); }
    void CalcStart() override { calls.push_back("CalcStart"); }
    void CalcDone() override { calls.push_back("CalcDone"); }
    void SelChange() override { calls.push_back("SelChange"); }
    void LayoutChanged() override { calls.push_back("LayoutChanged"); }
    void Invalidate(const RECT* rect) override {
        // Only the right edge is noted, which is enough to know kRect by its 40. A null rectangle
        // is written as "Invalidate all".
        calls.push_back(rect != nullptr ? "Invalidate " + std::to_string(rect->right)
                                        : "Invalidate all");
    }
    void Scrolled() override { calls.push_back("Scrolled"); }
    void FirstChange() override { calls.push_back("FirstChange"); }
    void ObjEvent(const char* text, WORD value) override { Note("ObjEvent", text, value); }
    LRESULT ObjDblClk(const char* text, WORD value) override {
        Note("ObjDblClk", text, value);
        return objDblClkAnswer;
    }
    void RightUp(LONG row, LONG col) override { Note("RightUp", row, col); }
    void RightDblClk(LONG row, LONG col) override { Note("RightDblClk", row, col); }
    void Event1050(const char* text, WORD value) override { Note("Event1050", text, value); }

private:
    // Gives texts such as "CellClick 3,4"; the expected strings in Senders depend on this exact
    // form.
    void Note(const char* name, LONG row, LONG col) {
        calls.push_back(std::string(name) + " " + std::to_string(row) + "," + std::to_string(col));
    }
    void Note(const char* name, const char* text, WORD value) {
        calls.push_back(std::string(name) + " " + text + "," + std::to_string(value));
    }
};

// Ties one event code to the view method that sends it and to the text the sink should have
// recorded afterwards.
struct SinkSender {
    UINT code;
    std::function<void(CWBView&)> send;
    const char* sinkCall;
};

const RECT kRect{0, 0, 40, 20};

// The cell senders take zero-based positions and the sink receives them one-based:
// FireCellClick(2, 3) is recorded as "CellClick 3,4".
std::vector<SinkSender> Senders() {
    return {
        {WBEVENT_SEL_CHANGE, [](CWBView& v) { v.FireSelChange(); }, "SelChange"},
        {WBEVENT_CALC_START, [](CWBView& v) { v.FireCalcStart(); }, "CalcStart"},
        {WBEVENT_CALC_DONE, [](CWBView& v) { v.FireCalcDone(); }, "CalcDone"},
        {WBEVENT_CELL_CLICK, [](CWBView& v) { v.FireCellClick(2, 3); }, "CellClick 3,4"},
        {WBEVENT_CELL_DBLCLK, [](CWBView& v) { v.FireCellDblClk(0, 0); }, "CellDblClk 1,1"},
        {WBEVENT_SCROLL, [](CWBView& v) { v.FireScrolled(); }, "Scrolled"},
        {WBEVENT_MODIFIED, [](CWBView& v) { v.SetModified(); }, "FirstChange"},
        {WBEVENT_LAYOUT_CHANGED, [](CWBView& v) { v.FireLayoutChanged(); }, "LayoutChanged"},
        {WBEVENT_OBJECT_EVENT, [](CWBView& v) { v.FireObjEvent("Go", 7); }, "ObjEvent Go,7"},
        {WBEVENT_OBJECT_DBLCLK, [](CWBView& v) { v.FireObjDblClk("Pic", 9); }, "ObjDblClk Pic,9"},
        {WBEVENT_CELL_RCLICK, [](CWBView& v) { v.FireRightUp(4, 5); }, "RightUp 5,6"},
        {WBEVENT_CELL_RDBLCLK, [](CWBView& v) { v.FireRightDblClk(6, 7); }, "RightDblClk 7,8"},
        {WBEVENT_INVALIDATE, [](CWBView& v) { v.FireInvalidate(&kRect); }, "Invalidate 40"},
        {WBEVENT_TEXT_EVENT, [](CWBView& v) { v.FireEvent1050("Note", 3); }, "Event1050 Note,3"},
    };
}

class ViewEventSinkTest : public BookTest {
protected:
    void SetUp() override {
        BookTest::SetUp();
        // The host state is reached through a static function and outlives a single test, so it is
        // emptied before each one.
        HeadlessView::HostState() = {};
        m_book = NewBook();
        m_view.SetBookSheet(m_book, 0, true, 0, false);
        m_view.SetEventProcess(&HeadlessView::Host);
        // Both receivers are connected, so a test can tell which of the two the view chose.
        m_view.SetEventSink(&m_sink);
    }
    void TearDown() override {
        // The view is a member and lives on after TearDown, so it lets go of the book before the
        // base class cleans up.
        m_view.SetBookSheet(nullptr, 0, false, 0, false);
        BookTest::TearDown();
    }

    CWBBook* m_book = nullptr;
    HeadlessView m_view;
    RecordingSink m_sink;
};

} // namespace

TEST_F(ViewEventSinkTest, EachSenderChecksItsSwitchAndPrefersTheSink) {
    for (const SinkSender& sender : Senders()) {
        SCOPED_TRACE(sender.code);
        m_view.ClearEventSwitches();
        // FirstChange is sent for the first modification only. The mark is cleared before each
        // send, or the WBEVENT_MODIFIED row would be silent for the wrong reason.
        m_view.ClearModifiedMark();
        m_sink.calls.clear();
        m_view.ClearEvents();
        // Every other switch on: this code stays silent.
        for (UINT code = 1024; code <= 1056; ++code)
            m_view.EnableEvent(code, code != sender.code);
        // Only this sender's own switch is off, so a call arriving here would mean that it looked
        // at another code's switch.
        sender.send(m_view);
        EXPECT_TRUE(m_sink.calls.empty());
        EXPECT_TRUE(m_view.Events().empty());

        m_view.ClearModifiedMark();
        m_view.EnableEvent(sender.code, true);
        sender.send(m_view);
        // Stops the test if the list is empty, since the next line reads its first entry.
        ASSERT_EQ(m_sink.calls.size(), 1u);
        EXPECT_EQ(m_sink.calls[0], sender.sinkCall);
        EXPECT_TRUE(m_view.Events().empty());

        // Without the sink the host callback has it.
        m_view.SetEventSink(nullptr);
        m_view.ClearModifiedMark();
        sender.send(m_view);
        EXPECT_EQ(m_view.Codes(), std::vector<UINT>{sender.code});
        // Still the one call from before: the event went to the callback alone.
        EXPECT_EQ(m_sink.calls.size(), 1u);
        // The next row of the table expects the sink to be connected again.
        m_view.SetEventSink(&m_sink);
    }
}

TEST_F(ViewEventSinkTest, TheBooksCellEntryAndReleaseNoticesGoToTheCallbackOnly) {
    // With each switch on and a sink connected, the kind of event alone decides the receiver. Of
    // the four broadcasts below, cell entry and book release reach the callback, while calculation
    // start and the text event reach the sink.
    for (UINT code = 1024; code <= 1056; ++code)
        m_view.EnableEvent(code, true);
    LONG cell[2] = {1, 1};
    m_book->NotifyViews(WBEVENT_CELL_ENTRY, 0, reinterpret_cast<LPARAM>(cell));
    m_book->NotifyViews(WBEVENT_BOOK_RELEASED, 0, 0);
    m_book->NotifyViews(WBEVENT_CALC_START, 0, 0);
    // The first parameter becomes the value and the second the text, so the sink notes "Event1050
    // Text,5".
    m_book->NotifyViews(WBEVENT_TEXT_EVENT, 5, reinterpret_cast<LPARAM>("Text"));
    EXPECT_EQ(m_view.Codes(), (std::vector<UINT>{WBEVENT_CELL_ENTRY, WBEVENT_BOOK_RELEASED}));
    EXPECT_EQ(m_sink.calls, (std::vector<std::string>{"CalcStart", "Event1050 Text,5"}));
}

TEST_F(ViewEventSinkTest, TheObjectDoubleClickAnswersWithTheReceiversResult) {
    m_view.EnableEvent(WBEVENT_OBJECT_DBLCLK, true);
    // The sink answers 4 and the host 11, so the returned number tells which of them was asked.
    m_sink.objDblClkAnswer = 4;
    EXPECT_EQ(m_view.FireObjDblClk("Pic", 1), 4);
    m_view.SetEventSink(nullptr);
    HeadlessView::HostState().answer = 11;
    EXPECT_EQ(m_view.FireObjDblClk("Pic", 1), 11);
    // Every other sender drops the answer; switched off there is none.
    m_view.EnableEvent(WBEVENT_OBJECT_DBLCLK, false);
    EXPECT_EQ(m_view.FireObjDblClk("Pic", 1), 0);
}

namespace {
// Looks at the view as it goes away.
class WatchingSite : public CWBViewSite {
public:
    bool switchesCleared = false;
    bool sinkCleared = false;
    int windowChanges = 0;
    void ViewWindowChanged(CWBWindowView*, HWND) override { ++windowChanges; }
    // Called while the view can still be asked for its state. The answers are kept in the site's
    // own members, because the test reads them after the view has gone.
    void ViewDestroyed(CWBWindowView* view) override {
        switchesCleared = view->GetEventSwitch(WBEVENT_SEL_CHANGE) == 0;
        sinkCleared = view->GetEventSink() == nullptr;
    }
};
} // namespace

TEST_F(WindowViewTest, AViewThatIsGoingAwaySendsNothing) {
    // The sink and the site are declared outside the inner block, so both outlive the view that
    // holds pointers to them.
    RecordingSink sink;
    WatchingSite site;
    TestWindowView other;
    {
        TestWindowView view;
        ASSERT_EQ(view.InitB(true), WBERR_NONE);
        // A second view on the same book, so that the end of the first doesn't end the book too.
        other.SetBookSheet(view.GetBook(), 0, true, 0, false);
        view.SetSite(&site);
        view.ListenTo({});
        for (UINT code = 1024; code <= 1056; ++code)
            view.EnableEvent(code, true);
        view.SetEventSink(&sink);
        view.SetActive(true);
        // Emptied as the last step, so that only calls made while the view is destroyed are
        // counted.
        TestWindowView::HostCalls().clear();
    }
    // The switches and the sink were already gone when the site was told, so nothing sent from
    // that moment on could find a receiver.
    EXPECT_TRUE(site.switchesCleared);
    EXPECT_TRUE(site.sinkCleared);
    EXPECT_TRUE(sink.calls.empty());
    EXPECT_TRUE(TestWindowView::HostCalls().empty());
    EXPECT_NE(other.GetBook(), nullptr); // the book lives on with the other view
}

// The view's notifications as the control's automation events: each gated
// by its switch, the double click by none, texts skipped when empty, and
// the stock mouse events packed from the message's flags and position.
#include "control_test_support.h"

#include "engine/view/automation/control_events.h"

TEST_F(ControlTest, ViewNotificationsFireTheirEventsWhenSwitchedOn) {
    CWBOleControl* control = MakeControl();
    EventRecorder& sink = m_sink;
    DWORD cookie = control->ConnectSink(&sink);
    CWBControlEvents events(*control);
    struct Case {
        DISPID gate; // 0: none
        DISPID event;
        std::function<void()> notify;
    } cases[] = {
        {57, 1, [&] { events.CellClick(3, 4); }},
        {0, 2, [&] { events.CellDblClk(3, 4); }},
        {51, 3, [&] { events.Event3(); }},
        {52, 4, [&] { events.SelChange(); }},
        {55, 7, [&] { events.CalcStart(); }},
        {56, 8, [&] { events.CalcDone(); }},
        {71, 9, [&] { events.LayoutChanged(); }},
        {73, 10, [&] { events.ObjEvent("Button 1", 7); }},
        {74, 11, [&] { events.ObjDblClk("Button 1", 7); }},
        {76, 12, [&] { events.RightUp(3, 4); }},
        {77, 13, [&] { events.RightDblClk(3, 4); }},
        {99, 14, [&] { events.Event1050("Button 1", 7); }},
        {102, 16, [&] { events.Event16("Button 1", 7); }},
        {103, 17, [&] { events.Event17("Button 1", 7); }},
    };
    for (const Case& c : cases) {
        sink.events.clear();
        c.notify();
        ASSERT_EQ(sink.Ids(), std::vector<DISPID>{c.event}) << c.event;
        const FiredEvent& fired = sink.events[0];
        if (!fired.text.empty()) {
            EXPECT_EQ(fired.text, u"Button 1");
            EXPECT_EQ(fired.numbers, std::vector<LONG>{7});
        } else if (!fired.numbers.empty()) {
            EXPECT_EQ(fired.numbers, (std::vector<LONG>{3, 4}));
        }
        if (c.gate == 0)
            continue;
        control->Dispatch().SetSwitch(c.gate, false);
        sink.events.clear();
        c.notify();
        EXPECT_TRUE(sink.events.empty()) << c.event;
    }
    // The double click has no switch.
    control->Dispatch().SetSwitch(57, false);
    sink.events.clear();
    events.CellDblClk(1, 1);
    EXPECT_EQ(sink.Ids(), std::vector<DISPID>{2});
    control->DisconnectSink(cookie);
}

TEST_F(ControlTest, TextEventsSkipEmptyTextsAndFreeWhatHandlersLeave) {
    CWBOleControl* control = MakeControl();
    EventRecorder& sink = m_sink;
    control->ConnectSink(&sink);
    CWBControlEvents events(*control);
    events.ObjEvent("", 1);
    events.ObjEvent(nullptr, 1);
    events.Event1050("", 1);
    EXPECT_TRUE(sink.events.empty());
    // A 16-bit value arrives zero-extended; a long text is whole.
    std::string longText(3000, 'x');
    events.ObjEvent(longText.c_str(), 0xFFFF);
    ASSERT_EQ(sink.events.size(), 1u);
    EXPECT_EQ(sink.events[0].text.size(), 3000u);
    EXPECT_EQ(sink.events[0].numbers, std::vector<LONG>{65535});
}

TEST_F(ControlTest, MouseEventsPackButtonShiftAndUnsignedPosition) {
    CWBOleControl* control = MakeControl();
    EventRecorder& sink = m_sink;
    control->ConnectSink(&sink);
    struct Case {
        SHORT button;
        WPARAM flags;
        LPARAM position;
        std::vector<LONG> expected; // button, shift, x, y
    } cases[] = {
        {1, MK_LBUTTON | MK_SHIFT | MK_CONTROL, MAKELPARAM(10, 20), {1, 3, 10, 20}},
        {-1, MK_LBUTTON | MK_RBUTTON, MAKELPARAM(0xFFFF, 0x8000), {3, 0, 65535, 32768}},
        {-1, MK_MBUTTON, 0, {4, 0, 0, 0}},
        {2, MK_CONTROL, MAKELPARAM(1, 0xFFFF), {2, 2, 1, 65535}},
    };
    for (const Case& c : cases) {
        sink.events.clear();
        control->FireMouseEvent(-605, c.button, c.flags, c.position);
        ASSERT_EQ(sink.events.size(), 1u);
        EXPECT_EQ(sink.events[0].id, -605);
        EXPECT_EQ(sink.events[0].numbers, c.expected);
    }
}

TEST_F(ControlTest, FirstChangeInDesignModeMarksTheControlDirty) {
    m_site.design = true;
    CWBOleControl* control = MakeControl();
    EventRecorder& sink = m_sink;
    control->ConnectSink(&sink);
    m_site.changed.clear();
    CWBControlEvents(*control).FirstChange();
    EXPECT_EQ(sink.Ids(), std::vector<DISPID>{15});
    EXPECT_EQ(m_site.changed, std::vector<DISPID>{DISPID_UNKNOWN});
    EXPECT_TRUE(control->IsDirty());
}

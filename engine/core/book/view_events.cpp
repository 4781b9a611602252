// CWBView: the switches, the host callback and the senders of the events.
// Each sender checks its code's switch; with an event sink set the sink
// takes the event, otherwise the host callback does.
#include "engine/core/book/wb_event_sink.h"
#include "engine/core/book/wb_view.h"

namespace {
// The range is half open: its first code has index 0, and the code kSwitchCount above it is
// already outside. This keeps the subtraction in the two accessors within the array.
bool HasSwitch(UINT code) {
    return code >= CWBView::kFirstSwitch && code < CWBView::kFirstSwitch + CWBView::kSwitchCount;
}
} // namespace

// A code without a switch is ignored here and reads as 0 in GetEventSwitch.
void CWBView::SetEventSwitch(UINT code, DWORD value) {
    if (HasSwitch(code))
        m_switches[code - kFirstSwitch] = value;
}

DWORD CWBView::GetEventSwitch(UINT code) const {
    return HasSwitch(code) ? m_switches[code - kFirstSwitch] : 0;
}

void CWBView::ClearEventSwitches() {
    for (DWORD& value : m_switches)
        value = 0;
}

// Sends an event to the host callback. It returns 0 when there is no callback, no sheet or the
// switch is off, so a caller cannot tell that from a host that answered 0.
LRESULT CWBView::FireEvent(UINT code, WPARAM wParam, LPARAM lParam) {
    if (m_eventProc == nullptr || m_sheet == nullptr || !IsEventEnabled(code))
        return 0;
    return CallHost(code, wParam, lParam);
}

// Makes no checks of its own: m_eventProc must be set, which FireEvent tests first.
LRESULT CWBView::CallHost(UINT code, WPARAM wParam, LPARAM lParam) {
    return m_eventProc(m_window, code, wParam, lParam);
}

void CWBView::FireSelChange() {
    // Runs before the listener is chosen, so the view notes the new selection even when nobody is
    // told.
    MarkSelectionChanged();
    if (CWBEventSink* sink = SinkFor(WBEVENT_SEL_CHANGE))
        sink->SelChange();
    else
        FireEvent(WBEVENT_SEL_CHANGE, 0, 0);
}

void CWBView::FireCalcStart() {
    if (CWBEventSink* sink = SinkFor(WBEVENT_CALC_START))
        sink->CalcStart();
    else
        FireEvent(WBEVENT_CALC_START, 0, 0);
}

void CWBView::FireCalcDone() {
    if (CWBEventSink* sink = SinkFor(WBEVENT_CALC_DONE))
        sink->CalcDone();
    else
        FireEvent(WBEVENT_CALC_DONE, 0, 0);
}

// Rows and columns count from 0 inside the view and from 1 for the host: row 0, column 2 arrives
// as {1, 3}. The sink calls below add the same 1.
void CWBView::FireCell(UINT code, LONG row, LONG col) {
    // The pair lives on this stack: the host reads it during the call.
    LONG cell[2] = {row + 1, col + 1};
    FireEvent(code, 0, reinterpret_cast<LPARAM>(cell));
}

void CWBView::FireCellClick(LONG row, LONG col) {
    if (CWBEventSink* sink = SinkFor(WBEVENT_CELL_CLICK))
        sink->CellClick(row + 1, col + 1);
    else
        FireCell(WBEVENT_CELL_CLICK, row, col);
}

void CWBView::FireCellDblClk(LONG row, LONG col) {
    if (CWBEventSink* sink = SinkFor(WBEVENT_CELL_DBLCLK))
        sink->CellDblClk(row + 1, col + 1);
    else
        FireCell(WBEVENT_CELL_DBLCLK, row, col);
}

void CWBView::FireRightUp(LONG row, LONG col) {
    if (CWBEventSink* sink = SinkFor(WBEVENT_CELL_RCLICK))
        sink->RightUp(row + 1, col + 1);
    else
        FireCell(WBEVENT_CELL_RCLICK, row, col);
}

void CWBView::FireRightDblClk(LONG row, LONG col) {
    if (CWBEventSink* sink = SinkFor(WBEVENT_CELL_RDBLCLK))
        sink->RightDblClk(row + 1, col + 1);
    else
        FireCell(WBEVENT_CELL_RDBLCLK, row, col);
}

void CWBView::FireScrolled() {
    if (CWBEventSink* sink = SinkFor(WBEVENT_SCROLL))
        sink->Scrolled();
    else
        FireEvent(WBEVENT_SCROLL, 0, 0);
}

void CWBView::FireLayoutChanged() {
    if (CWBEventSink* sink = SinkFor(WBEVENT_LAYOUT_CHANGED))
        sink->LayoutChanged();
    else
        FireEvent(WBEVENT_LAYOUT_CHANGED, 0, 0);
}

void CWBView::FireObjEvent(const char* text, WORD id) {
    // The callback gets the id as wParam and the text's address as lParam; the sink gets them as
    // typed arguments.
    if (CWBEventSink* sink = SinkFor(WBEVENT_OBJECT_EVENT))
        sink->ObjEvent(text, id);
    else
        FireEvent(WBEVENT_OBJECT_EVENT, id, reinterpret_cast<LPARAM>(text));
}

// Unlike the other object event, this one hands the listener's answer back to the caller, or 0
// when the event is not sent.
LRESULT CWBView::FireObjDblClk(const char* text, WORD id) {
    if (CWBEventSink* sink = SinkFor(WBEVENT_OBJECT_DBLCLK))
        return sink->ObjDblClk(text, id);
    return FireEvent(WBEVENT_OBJECT_DBLCLK, id, reinterpret_cast<LPARAM>(text));
}

void CWBView::FireInvalidate(const RECT* rect) {
    if (CWBEventSink* sink = SinkFor(WBEVENT_INVALIDATE))
        sink->Invalidate(rect);
    else
        FireEvent(WBEVENT_INVALIDATE, 0, reinterpret_cast<LPARAM>(rect));
}

void CWBView::FireEvent1050(const char* text, WORD value) {
    if (CWBEventSink* sink = SinkFor(WBEVENT_TEXT_EVENT))
        sink->Event1050(text, value);
    else
        FireEvent(WBEVENT_TEXT_EVENT, value, reinterpret_cast<LPARAM>(text));
}

// Marks the book changed and reports only the first change. The two lines before the test run on
// every call, so any later edit still cancels a pending cut.
void CWBView::SetModified() {
    m_display |= kDisplayPanIconDue;
    ClearStateFlags(kStateCutPending);
    if ((m_state & kStateModified) != 0)
        return;
    // The bit is set before the event goes out. A listener that edits the book from its handler
    // then returns at the test above and causes no second report.
    SetStateFlags(kStateModified);
    if (CWBEventSink* sink = SinkFor(WBEVENT_MODIFIED))
        sink->FirstChange();
    else
        FireEvent(WBEVENT_MODIFIED, 0, 0);
}

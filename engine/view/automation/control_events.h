// The event sink a workbook control installs in its view: each view
// notification becomes an automation event for the control's connected
// sinks, gated by the control's event switches, or a control action
// (invalidate, take the focus). It also packs the stock key and mouse
// events.
#pragma once

#include "engine/core/book/wb_event_sink.h"
#include "platform/automation.h"

class CWBOleControl;

class CWBControlEvents final : public CWBEventSink {
public:
    explicit CWBControlEvents(CWBOleControl& control) : m_control(control) {}

    void CellClick(LONG row, LONG col) override;
    void CellDblClk(LONG row, LONG col) override;
    void CalcStart() override;
    void CalcDone() override;
    void SelChange() override;
    void LayoutChanged() override;
    void Invalidate(const RECT* rect) override;
    void Scrolled() override;
    void FirstChange() override;
    void ObjEvent(const char* text, WORD value) override;
    LRESULT ObjDblClk(const char* text, WORD value) override;
    void RightUp(LONG row, LONG col) override;
    void RightDblClk(LONG row, LONG col) override;
    void Event1050(const char* text, WORD value) override;
    // Events that have a switch but no view notification yet.
    void Event3();
    void Event16(const char* text, WORD value);
    void Event17(const char* text, WORD value);

    // A stock mouse event (-605 down, -606 move, -607 up): a negative
    // button is taken from the MK_ key flags; x and y are the position's
    // unsigned 16-bit halves.
    void FireMouse(DISPID id, SHORT button, WPARAM keyFlags, LPARAM position);
    // KeyDown (-602) or KeyUp (-604) with the key by reference and the
    // shift state; KeyPress (-603) with the character by reference.
    void FireKey(DISPID id, SHORT* key);
    void FireKeyPress(SHORT* character);

private:
    void FireCell(DISPID event, DISPID gate, LONG row, LONG col);
    void FirePlain(DISPID event, DISPID gate);
    void FireText(DISPID event, DISPID gate, const char* text, WORD value);

    CWBOleControl& m_control;
};

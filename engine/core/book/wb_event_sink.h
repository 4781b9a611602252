// CWBEventSink: where a view's events go instead of the host callback when
// the view is hosted as a control object that installs one. Each operation
// stands for one event code; rows and columns arrive 1-based, as the
// callback receives them.
#pragma once

#include "platform/types.h"

class CWBEventSink {
public:
    virtual ~CWBEventSink() = default;

    virtual void CellClick(LONG row, LONG col) = 0;              // 1030
    virtual void CellDblClk(LONG row, LONG col) = 0;             // 1031
    virtual void CalcStart() = 0;                                // 1028
    virtual void CalcDone() = 0;                                 // 1029
    virtual void SelChange() = 0;                                // 1025
    virtual void LayoutChanged() = 0;                            // 1044
    virtual void Invalidate(const RECT* rect) = 0;               // 1049
    virtual void Scrolled() = 0;                                 // 1035
    virtual void FirstChange() = 0;                              // 1036
    virtual void ObjEvent(const char* text, WORD value) = 0;     // 1045
    virtual LRESULT ObjDblClk(const char* text, WORD value) = 0; // 1046
    virtual void RightUp(LONG row, LONG col) = 0;                // 1047
    virtual void RightDblClk(LONG row, LONG col) = 0;            // 1048
    virtual void Event1050(const char* text, WORD value) = 0;    // 1050
};

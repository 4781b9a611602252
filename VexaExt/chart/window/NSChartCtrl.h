// CNSChartCtrl: a bar chart, a pie chart or both of labelled values
// (ChartModel.h), drawn with the platform's drawing calls into a cached
// image of the client area and copied to the screen. A click selects the
// item under it and tells the parent with VXEVT_NSCHART_NOTIFY (code 1).
// Dialog layouts place it under the class name "MFC_NSChartCtrl".
#pragma once

#include "VexaExt/VexaExtExport.h"
#include "VexaExt/chart/ChartModel.h"
#include "VexaExt/chart/ChartPainter.h"
#include "platform/wx/controls/class_shapes.h"

#include <wx/event.h>
#include <wx/window.h>

// The chart's notification, carrying its record; it travels up from the
// parent as command events do.
class VEXAEXT_API CChartNotifyEvent : public wxNotifyEvent {
public:
    CChartNotifyEvent(wxEventType type, const NMCHARTCTRL& record);
    const NMCHARTCTRL& GetRecord() const { return m_record; }
    wxEvent* Clone() const override;

private:
    NMCHARTCTRL m_record;
};

wxDECLARE_EXPORTED_EVENT(VEXAEXT_API, VXEVT_NSCHART_NOTIFY, CChartNotifyEvent);

class VEXAEXT_API CNSChartCtrl : public CWnd {
public:
    using DefaultColors = NSChartDefaultColors;
    static constexpr const char* kClassName = "MFC_NSChartCtrl";

    CNSChartCtrl();
    ~CNSChartCtrl() override;

    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize);

    // 0 when out of memory, else 1; repaints when repaint is non-zero.
    int AddValue(double value, LPCSTR label, int repaint);
    bool ModifyItem(int index, double value, CString label, bool setMax);
    bool DeleteItem(int index);
    void ResetChart();
    // 0 when out of memory (the brush is deleted), else 1. The brush
    // becomes the chart's.
    int AddSolidBrush(COLORREF colour);
    int AddBrush(HBRUSH brush);
    void ResetColors();
    void PrepareColors(DefaultColors kind, UINT* colors, int count);
    void SetChartStyle(DWORD style);
    // The next paint makes an image of the new client size.
    void ResetResize();
    // The title drawn on top.
    void SetWindowText(const CString& title);
    CString GetWindowText() const { return m_title; }

    // Sends the record to the parent; 0 without a parent, else whether a
    // handler took it.
    int Notify(NMCHARTCTRL* record);
    int Notify(UINT code, int index);
    // The item at a point of the client, -1 for none.
    int HitTest(const POINT& point);

    // Registers the layouts' class name (a second registration fails).
    static BOOL RegisterWndClass();

    const vexaext::ChartModel& Chart() const { return m_chart; }
    // Draws the chart into the cached image; null when the window has no
    // size yet. The image is the chart's.
    HDC DrawIntoCache();

protected:
    void OnPaint(wxPaintEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnEraseBackground(wxEraseEvent& event);
    void Repaint();

private:
    RECT ClientRect() const;
    void DropCache();

    vexaext::ChartModel m_chart;
    vexaext::ChartFonts m_fonts;
    CString m_title;
    HDC m_cacheDc = nullptr;
    HBITMAP m_cache = nullptr;
    HGDIOBJ m_cacheOld = nullptr;
};

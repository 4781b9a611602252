// CToolTipListCtrl: a report list with a tip per cell, stored under
// row x 100 + column. The toolkit asks no tip text of a list, so the mouse
// moving over the rows finds the cell (ReportHitTest.h) and sets the rows'
// tip; a cell shows its tip only when its hit flags meet the hit mask
// (LVHT_ONITEMLABEL at first). Tips show once the owner switches them on
// with EnableToolTips.
#pragma once

#include "VexaExt/VexaExtExport.h"
#include "VexaExt/lists/ListTipMap.h"
#include "platform/types.h"
#include "platform/wx/controls/class_shapes.h"

#include <wx/listctrl.h>

class VEXAEXT_API CToolTipListCtrl : public CListCtrl {
public:
    CToolTipListCtrl();
    ~CToolTipListCtrl() override;

    // The list's window, in report view unless the style says otherwise.
    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxLC_REPORT);

    // The list's own deletions; the tips go with what they delete. A
    // deleted row's tips go, later rows keep their keys.
    virtual BOOL DeleteAllItems();
    virtual BOOL DeleteItem(int row);
    virtual void DeleteAllToolTips();
    virtual BOOL SetItemToolTipText(int row, int column, const char* text);
    // "" when the cell has no tip.
    virtual CString GetItemToolTipText(int row, int column);
    // The tip for a point of the list (client coordinates), cut to 79
    // characters; "" when the point shows none.
    virtual CString OnToolTipText(POINT point);
    // The tool under a point: row x 100 + column, or -1 when the hit flags
    // do not meet the mask.
    virtual INT_PTR OnToolHitTest(POINT point);

    // The window that draws the rows and gets their mouse events, and a
    // point of it in the list's client coordinates (header included).
    wxWindow* GetRowWindow();
    POINT ListPointFromRowWindow(const wxPoint& point);
    // The cell under a point of the list (client coordinates): its row (-1
    // for none), column and hit flags (LVHT_ONITEMICON on the first
    // column's image, LVHT_ONITEMLABEL elsewhere in a cell).
    int SubItemHitTest(POINT point, int* column, UINT* flags);

    WORD SetToolTipHitMask(WORD mask);
    bool SortColumn(int, bool) { return true; }
    // The owner's switch for the tips (off until switched on).
    void EnableToolTips(BOOL enable = TRUE);

protected:
    void OnRowAreaMotion(wxMouseEvent& event);
    void OnRowAreaLeave(wxMouseEvent& event);
    // Binds the mouse of the rows' window once the list has made it.
    void BindRowArea();
    void ShowTip(const CString& tip);

    vexaext::ListTipMap m_tips;
    WORD m_hitMask = 4; // LVHT_ONITEMLABEL
    bool m_tipsEnabled = false;
    wxWindow* m_boundRowArea = nullptr;
};

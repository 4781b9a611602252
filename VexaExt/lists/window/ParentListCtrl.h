// CParentListCtrl: a report list with selection helpers and the cell hit
// test (ReportHitTest.h).
#pragma once

#include "VexaExt/VexaExtExport.h"
#include "platform/types.h"
#include "platform/wx/controls/class_shapes.h"

#include <wx/listctrl.h>

class VEXAEXT_API CParentListCtrl : public CListCtrl {
public:
    CParentListCtrl();
    ~CParentListCtrl() override;

    void UnSelectAll();
    void SelectAll();
    // Only this row selected (the focus stays where it was).
    void SetSelectedItem(int row);
    // -1 when nothing is selected.
    int GetFirstSelectedIndex();
    // The first selected row's item data, 0 when nothing is selected.
    DWORD_PTR GetCurSelItemData();
    // Repaints the row's bounds, at once with update.
    void RepaintItem(int row, BOOL update);
    // The header's columns; -1 for a list without a header. (The list's own
    // count, which wx itself calls, stays as it is.)
    using wxListCtrl::GetColumnCount;
    int GetColumnCount();
    // The row under the point (client coordinates), with the cell's column
    // and rectangle; -1 outside report view or any cell.
    int CellRectFromPoint(const POINT& point, RECT* cell, int* column);
};

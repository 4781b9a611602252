#include "VexaExt/lists/window/ParentListCtrl.h"

#include "VexaExt/lists/window/ListGeometry.h"

CParentListCtrl::CParentListCtrl() = default;
CParentListCtrl::~CParentListCtrl() = default;

void CParentListCtrl::UnSelectAll() {
    for (long row = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); row != -1;
         row = GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
        SetItemState(row, 0, wxLIST_STATE_SELECTED);
}

void CParentListCtrl::SelectAll() {
    for (int row = 0; row < GetItemCount(); ++row)
        SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
}

void CParentListCtrl::SetSelectedItem(int row) {
    UnSelectAll();
    SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
}

int CParentListCtrl::GetFirstSelectedIndex() {
    return static_cast<int>(GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED));
}

DWORD_PTR CParentListCtrl::GetCurSelItemData() {
    const int row = GetFirstSelectedIndex();
    return row < 0 ? 0 : static_cast<DWORD_PTR>(GetItemData(row));
}

void CParentListCtrl::RepaintItem(int row, BOOL update) {
    RefreshItem(row);
    if (update)
        Update();
}

int CParentListCtrl::GetColumnCount() {
    return HasHeader() ? wxListCtrl::GetColumnCount() : -1;
}

int CParentListCtrl::CellRectFromPoint(const POINT& point, RECT* cell, int* column) {
    return vexaext::CellRectFromPoint(vexaext::ReportGeometryOf(*this), point, cell, column);
}

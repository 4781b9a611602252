#include "VexaExt/lists/window/ListGeometry.h"

#include <wx/imaglist.h>
#include <wx/listctrl.h>

#include <algorithm>

namespace vexaext {

ReportGeometry ReportGeometryOf(const wxListCtrl& list) {
    ReportGeometry geometry;
    geometry.reportView = list.InReportView();
    const long top = std::max(list.GetTopItem(), 0L);
    const long last = std::min<long>(top + list.GetCountPerPage(), list.GetItemCount() - 1);
    for (long row = top; row <= last; ++row) {
        wxRect bounds;
        if (list.GetItemRect(row, bounds, wxLIST_RECT_BOUNDS))
            geometry.rows.push_back(
                {static_cast<int>(row),
                 {bounds.x, bounds.y, bounds.x + bounds.width, bounds.y + bounds.height}});
    }
    for (int column = 0; column < list.GetColumnCount(); ++column)
        geometry.columnWidths.push_back(list.GetColumnWidth(column));
    geometry.clientRight = RowArea(const_cast<wxListCtrl&>(list))->GetClientSize().x;
    if (wxImageList* images = list.GetImageList(wxIMAGE_LIST_SMALL)) {
        int width = 0, height = 0;
        if (images->GetSize(0, width, height))
            geometry.smallIconWidth = width;
    }
    return geometry;
}

wxWindow* RowArea(wxListCtrl& list) {
    // The generic list draws its rows in a child window of its own, beside
    // the header's. Its type is private to wx (a window and nothing else),
    // so it is found among the children by its address.
    for (wxWindow* child : list.GetChildren())
        if (static_cast<void*>(child) == static_cast<void*>(list.m_mainWin))
            return child;
    return &list;
}

POINT ListPointFromRowArea(const wxListCtrl& list, const wxPoint& point) {
    wxWindow* area = RowArea(const_cast<wxListCtrl&>(list));
    const wxPoint client = list.ScreenToClient(area->ClientToScreen(point));
    return {client.x, client.y};
}

} // namespace vexaext

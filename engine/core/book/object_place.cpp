// Drawing objects placed on a view and drawn through its drawing state.
#include "engine/core/book/draw_objects.h"
#include "engine/core/book/sheet.h"
#include "engine/core/book/wb_view.h"
#include "engine/core/layout/view_info.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/targets.h"
#include "platform/window/input.h"

#include <algorithm>

namespace {
// Room for the handles around a displayed object, in line units.
constexpr int kHandleRoomUnits = 3;
// The one property operation that answers success.
constexpr int kPropertyAnsweringNone = 40;
} // namespace

// The new anchor is built aside, so a failed conversion leaves the object where it was.
WBError CWBDrawObj::SetCellRect(CWBView* view, float x1, float y1, float x2, float y2) {
    CWBObjAnchor anchor;
    const WBError error = anchor.SetFromCells(view, x1, y1, x2, y2);
    if (error == WBERR_NONE)
        m_anchor = anchor;
    return error;
}

void CWBDrawObj::SetPixelRect(CWBView* view, LONG left, LONG top, LONG right, LONG bottom) {
    // The corners may come in any order, as when a drag runs up or to the left.
    const RECT rect{std::min(left, right), std::min(top, bottom), std::max(left, right),
                    std::max(top, bottom)};
    // Called on both sides of the change: once while the old anchor still holds, once when the new
    // one does.
    NotifyViews();
    m_anchor = view->Screen().RectToAnchor(rect);
    NotifyViews();
}

// GetKeyState is negative while the key is down, so a held Ctrl key turns the click off, as does a
// selected object or one without text.
bool CWBDrawObj::CanClick(const CWBView& view) const {
    return !view.Selection().IsObjectSelected(this) && HasText() && ::GetKeyState(VK_CONTROL) >= 0;
}

// With PointX at 2 the rectangle grows by 6 on the left and on the right.
RECT CWBDrawObj::GetInvalidRect(const ViewInfo& info, const RECT& rect) const {
    const int dx = kHandleRoomUnits * info.PointX();
    const int dy = kHandleRoomUnits * info.PointY();
    return {rect.left - dx, rect.top - dy, rect.right + dx, rect.bottom + dy};
}

WBError CWBDrawObj::PropertyOperation(int number) const {
    return number == kPropertyAnsweringNone ? WBERR_NONE : WBERR_WRONG_OBJECT_TYPE;
}

void CWBShapeObj::Draw(ViewInfo& info, const RECT& rect) {
    // An automatic fill is white whatever its pattern; pattern 0 is hollow.
    if (m_fill.automatic != 0)
        info.SelectBrush(GetStockObject(WHITE_BRUSH));
    else if (m_fill.pattern == 0)
        info.SelectBrush(GetStockObject(NULL_BRUSH));
    else
        info.SelectPatternBrush(m_fill.pattern, m_fill.colour, m_fill.patternColour, true, false);
    if (m_line.automatic != 0)
        info.SelectPen(GetStockObject(BLACK_PEN));
    else
        info.SelectLinePen(m_line);
    // Only the size of rect is used: the DC's origin must already be at the object's top left
    // corner.
    Rectangle(info.DC().m_hDC, 0, 0, rect.right - rect.left, rect.bottom - rect.top);
}

void CWBPictureObj::Draw(ViewInfo& info, const RECT& rect) {
    CWBShapeObj::Draw(info, rect);
    if (!ShowsPicture() || m_picture == nullptr)
        return;
    // A handle the picture table does not know draws the frame only.
    if (GetEnhMetaFileHeader(m_picture, 0, nullptr) == 0)
        return;
    // The frame and fill are drawn by now, so the picture lands on top of them.
    HDC dc = info.DC().m_hDC;
    const int saved = SaveDC(dc);
    POINT corners[2] = {{0, 0}, {rect.right - rect.left, rect.bottom - rect.top}};
    // Taken to device units while the view's mapping still holds; after the mode changes, the same
    // logical numbers would name other pixels.
    LPtoDP(dc, corners, 2);
    ::SetMapMode(dc, m_mapMode);
    SetWindowOrgEx(dc, 0, 0, nullptr);
    // The window extents are the picture's own size and the viewport extents the object's size on
    // the device, so MM_ANISOTROPIC stretches the box below over the whole object. They are set in
    // this order because MM_ISOTROPIC adjusts the viewport to the window extents already in place.
    SetWindowExtEx(dc, m_extentX, m_extentY, nullptr);
    SetViewportOrgEx(dc, corners[0].x, corners[0].y, nullptr);
    SetViewportExtEx(dc, corners[1].x - corners[0].x, corners[1].y - corners[0].y, nullptr);
    const RECT box{0, 0, m_extentX, m_extentY};
    PlayEnhMetaFile(dc, m_picture, &box);
    // Undoes the mapping mode, origins and extents, which later drawing on this DC would otherwise
    // inherit.
    RestoreDC(dc, saved);
}

// Drawing objects moved, resized and created with the mouse, and pressed
// as buttons. The tracking outline is drawn by the paint (the trackers'
// feedback step): showing or hiding it repaints its rectangle at once.
#include "engine/core/book/draw_objects.h"
#include "engine/core/book/object_drag_state.h"
#include "engine/core/book/sheet.h"
#include "engine/core/book/wb_view.h"
#include "engine/core/layout/pattern_cache.h"
#include "engine/core/layout/view_info.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/objects.h"
#include "platform/window/input.h"
#include "platform/window/window.h"

#include <algorithm>

namespace {
CWBObjectWatcher* g_watcher = nullptr;
// The checkerboard of the pressed look.
constexpr int kHalfTonePattern = 1;
constexpr LONG kSheetLastRow = 65'535;
constexpr LONG kSheetLastColumn = 255;

// GetKeyState sets the high bit while the key is down, which makes the result negative.
bool AltDown() {
    return ::GetKeyState(VK_MENU) < 0;
}

// The pixels of the whole sheet: the first cell's top-left corner to the
// last cell's bottom-right one.
RECT SheetBounds(const ViewInfo& info) {
    CWBObjAnchor whole;
    whole.row2 = kSheetLastRow;
    whole.col2 = kSheetLastColumn;
    // A full fraction puts the second corner at the far edge of the last cell instead of its near
    // edge.
    whole.rowFrac2 = 256;
    whole.colFrac2 = 1'024;
    return info.AnchorToRect(whole);
}

// The outline's pixels (it reaches one past the inclusive rectangle).
RECT OutlineArea(const RECT& track) {
    // A resize pulled past the opposite side leaves left greater than right, hence min and max.
    // Sides 10 and 20 give 9 to 22.
    return {std::min(track.left, track.right) - 1, std::min(track.top, track.bottom) - 1,
            std::max(track.left, track.right) + 2, std::max(track.top, track.bottom) + 2};
}

void RepaintOutline(CWBView* view) {
    const RECT area = OutlineArea(ObjectDrag().track);
    view->Invalidate(&area);
}

void UpdateViewWindow(CWBView* view) {
    if (view->GetWindow() != nullptr)
        ::UpdateWindow(view->GetWindow());
}
} // namespace

// One state serves every view and object, so only one drag, creation or press can be under way at
// a time.
DragState& ObjectDrag() {
    static DragState state;
    return state;
}

void SetObjectWatcher(CWBObjectWatcher* watcher) {
    g_watcher = watcher;
}

// Drops the pointer to an object that is about to go, so later mouse or paint steps do not reach
// it. The watcher hears of every object, dragged or not.
void ForgetDrawObject(const CWBDrawObj* object) {
    DragState& drag = ObjectDrag();
    if (drag.object == object) {
        drag.object = nullptr;
        drag.shown = false;
        drag.pressed = false;
    }
    if (g_watcher != nullptr)
        g_watcher->ObjectGoing(object);
}

// Stores the start rectangle with inclusive sides: 10 to 50 becomes 10 to 49. The handle kind is
// not set here although TrackRect depends on it, so it must be in place before the first DragMove.
void CWBDrawObj::BeginDrag(CWBView* view, UINT keyFlags, const RECT& rect, int x, int y) {
    DragState& drag = ObjectDrag();
    drag.pressed = false;
    if ((keyFlags & MK_SHIFT) != 0)
        view->Selection().AddObject(this);
    else
        view->Selection().SelectObject(this);
    drag.start = {rect.left, rect.top, rect.right - 1, rect.bottom - 1};
    drag.track = drag.start;
    drag.shown = false;
    drag.startPoint = {x, y};
    drag.object = this;
}

// dx and dy are totals since the button went down, not steps, because TrackRect works from the
// start point each time. The old outline's area is invalidated before track changes, the new one's
// after, and a single update then paints both.
void CWBDrawObj::DragMove(CWBView* view, UINT, int dx, int dy) {
    DragState& drag = ObjectDrag();
    if (drag.shown)
        RepaintOutline(view);
    drag.shown = TrackRect(view, AltDown(), &drag.track, dx, dy);
    if (drag.shown)
        RepaintOutline(view);
    UpdateViewWindow(view);
}

void CWBDrawObj::DragEnd(CWBView* view, UINT keyFlags, int dx, int dy) {
    DragMove(view, keyFlags, dx, dy);
    DragState& drag = ObjectDrag();
    // No outline means no net movement, so the object keeps its anchor without a round trip
    // through pixels.
    if (!drag.shown)
        return;
    RepaintOutline(view);
    // Cleared before the window is updated, so that the paint leaves the outline out.
    drag.shown = false;
    // The tracking rectangle is inclusive; the object's pixels are not.
    SetPixelRect(view, drag.track.left, drag.track.top, drag.track.right + 1,
                 drag.track.bottom + 1);
    UpdateViewWindow(view);
}

bool CWBDrawObj::TrackRect(CWBView* view, bool snap, RECT* rect, int dx, int dy) const {
    const DragState& drag = ObjectDrag();
    const ViewInfo& info = view->Screen();
    const RECT bounds = SheetBounds(info);
    POINT p{std::clamp<LONG>(drag.startPoint.x + dx, bounds.left, bounds.right),
            std::clamp<LONG>(drag.startPoint.y + dy, bounds.top, bounds.bottom)};
    if (snap)
        p = info.SnapToCellCorner(p);
    *rect = drag.start;
    // Back at the start point the outline is hidden, even if it was shown a moment ago.
    if (dx == 0 && dy == 0)
        return false;
    if (drag.kind == kMoveKind) {
        // The movement is cut so that the whole rectangle stays on the sheet: with left 5,
        // bounds.left 0 and dx -20, dx becomes -5. Only the top-left corner snaps; the size is
        // carried over unchanged.
        const RECT& start = drag.start;
        if (start.left + dx < bounds.left)
            dx = bounds.left - start.left;
        else if (start.right + dx > bounds.right)
            dx = bounds.right - start.right;
        if (start.top + dy < bounds.top)
            dy = bounds.top - start.top;
        else if (start.bottom + dy > bounds.bottom)
            dy = bounds.bottom - start.bottom;
        POINT corner{start.left + dx, start.top + dy};
        if (snap)
            corner = info.SnapToCellCorner(corner);
        *rect = {corner.x, corner.y, corner.x + start.right - start.left,
                 corner.y + start.bottom - start.top};
        return true;
    }
    // A resize: the sides of the handle go to the point (a right or bottom
    // side to the pixel before it, the rectangle being inclusive); the
    // others stay where the object is now.
    RECT current = info.AnchorToRect(GetAnchor());
    current.right -= 1;
    current.bottom -= 1;
    *rect = current;
    const int kind = drag.kind;
    // Handles 0 to 2 run along the top from left to right, 3 and 4 are the left and right sides,
    // and 5 to 7 run along the bottom. Handle 1 thus moves only the top, while 7 moves right and
    // bottom. With p.x at 100 the right side is 99, and DragEnd adds the 1 back.
    if (kind == 0 || kind == 3 || kind == 5)
        rect->left = p.x;
    if (kind == 2 || kind == 4 || kind == 7)
        rect->right = p.x - 1;
    if (kind == 0 || kind == 1 || kind == 2)
        rect->top = p.y;
    if (kind == 5 || kind == 6 || kind == 7)
        rect->bottom = p.y - 1;
    return true;
}

void CWBDrawObj::OffsetTrackRect(int dx, int dy) {
    RECT& track = ObjectDrag().track;
    track = {track.left + dx, track.top + dy, track.right + dx, track.bottom + dy};
}

// Starts a new object as an empty rectangle at the pressed point, snapped to a cell corner while
// Alt is down.
bool CWBDrawObj::BeginCreate(CWBView* view, UINT, int x, int y) {
    DragState& drag = ObjectDrag();
    ViewInfo& info = view->Screen();
    info.SetFlag(ViewInfo::kObjectLayoutPending, true);
    POINT at{x, y};
    if (AltDown())
        at = info.SnapToCellCorner(at);
    const RECT empty{at.x, at.y, at.x, at.y};
    m_anchor = info.RectToAnchor(empty);
    drag.start = empty;
    drag.track = empty;
    drag.shown = false;
    drag.pressed = false;
    drag.startPoint = at;
    // The handle that moves the right and bottom sides, so the object is pulled out from the
    // pressed point.
    drag.kind = 7;
    drag.object = this;
    return false;
}

bool CWBDrawObj::EndCreate(CWBView* view, UINT keyFlags, int dx, int dy) {
    DragEnd(view, keyFlags, dx, dy);
    ObjectDrag().object = nullptr;
    if (dx != 0 || dy != 0) {
        view->Selection().SelectObject(this);
        OnCreated(view);
    } else if (m_sheet != nullptr) {
        // A click without movement discards the new object. Nothing after this may touch its
        // members.
        m_sheet->DeleteDrawObject(this);
    }
    return true;
}

void CWBDrawObj::OnCreated(CWBView* view) {
    view->SetCreateKind(0);
}

// For a press, shown means that the pressed look is on. It starts false so that PressMove turns it
// on if the point hits the object. Unlike in a drag, x and y are positions here, not distances.
void CWBDrawObj::BeginPress(CWBView* view, UINT keyFlags, const RECT& rect, int x, int y) {
    DragState& drag = ObjectDrag();
    drag.shown = false;
    drag.track = rect;
    drag.pressed = true;
    drag.object = this;
    PressMove(view, keyFlags, x, y);
}

void CWBDrawObj::PressMove(CWBView* view, UINT, int x, int y) {
    DragState& drag = ObjectDrag();
    int cursor = 0;
    const RECT& track = drag.track;
    const bool inside = HitTest(track.right - track.left, track.bottom - track.top, x - track.left,
                                y - track.top, false, &cursor);
    // Repaints only when the pointer enters or leaves the object, not on each mouse move.
    if (inside == drag.shown)
        return;
    drag.shown = inside;
    ToggleTrackFeedback(view);
}

void CWBDrawObj::PressEnd(CWBView* view, UINT keyFlags, int x, int y) {
    PressMove(view, keyFlags, x, y);
    DragState& drag = ObjectDrag();
    const bool inside = drag.shown;
    if (inside) {
        drag.shown = false;
        ToggleTrackFeedback(view);
    }
    // The press is over before the event fires, so a host that deletes the object or starts
    // another press meets a cleared state.
    drag.pressed = false;
    drag.object = nullptr;
    // Last, from copies: the host may delete the object or release the
    // window.
    if (!inside)
        return;
    const CString text = GetText();
    const WORD id = GetId();
    view->FireObjEvent(text, id);
}

void CWBDrawObj::DrawTrackFeedback(CWBView* view, HDC dc) const {
    const DragState& drag = ObjectDrag();
    if (!drag.shown || drag.object != this)
        return;
    ViewInfo& info = view->Screen();
    const int saved = SaveDC(dc);
    // R2_NOT inverts the pixels already painted, whatever the pen's colour.
    SetROP2(dc, R2_NOT);
    if (drag.pressed) {
        SelectObject(dc, info.Patterns().GetFillBrush(kHalfTonePattern, info.ScaledResolutionX()));
        SelectObject(dc, GetStockObject(NULL_PEN));
    } else {
        SelectObject(dc, GetStockObject(NULL_BRUSH));
        SelectObject(dc, GetStockObject(BLACK_PEN));
    }
    // Must precede the origin change below: the clip rectangle is in logical coordinates and would
    // otherwise shift with the outline.
    IntersectClipRect(dc, info.Columns().Origin(), info.Rows().Origin(), info.Columns().End(),
                      info.Rows().End());
    const RECT& track = drag.track;
    SetViewportOrgEx(dc, track.left, track.top, nullptr);
    int width = track.right - track.left;
    int height = track.bottom - track.top;
    // Turns the distance between inclusive sides into a size and keeps its sign: 10 to 19 gives
    // 10, and 19 to 10 gives -10.
    width += width >= 0 ? 1 : -1;
    height += height >= 0 ? 1 : -1;
    DrawOutline(dc, width, height);
    // Also deselects the pattern cache's brush and undoes the clip, origin and drawing mode.
    RestoreDC(dc, saved);
}

// Flips nothing itself: callers set shown first, and the paint forced here draws the look or
// leaves it out accordingly.
void CWBDrawObj::ToggleTrackFeedback(CWBView* view) const {
    RepaintOutline(view);
    UpdateViewWindow(view);
}

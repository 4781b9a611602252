// Drawing objects: their eight selection handles and hit testing.
#include "engine/core/book/draw_objects.h"
#include "engine/core/book/object_drag_state.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/objects.h"

namespace {
// Cursor kinds of the engine's cursor table, one per handle.
constexpr int kHandleCursors[CWBDrawObj::kHandleCount] = {4, 3, 5, 2, 2, 5, 3, 4};
// A shape is hit this far outside its edges.
constexpr int kShapeTolerance = 3;

// Right and bottom are exclusive here, as the squares come from GetHandleRect as left, top, right,
// bottom with the far edges one past the last pixel.
bool InHandleSquare(const RECT& rect, int x, int y) {
    return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
}
} // namespace

// Handles run row by row from the top left, leaving out the middle of the object, and any index
// outside 1-7 gives the top left one. Each square is 5 by 5 pixels around its centre: width 100,
// height 40 and index 4 give the centre (99, 20) and the square 97, 18, 102, 23. The far edges use
// width - 1 and height - 1, the last pixels inside the object.
RECT CWBDrawObj::GetHandleRect(int width, int height, int index) const {
    const int w = width;
    const int h = height;
    POINT centre{0, 0};
    switch (index) {
    case 1:
        centre = {w / 2, 0};
        break;
    case 2:
        centre = {w - 1, 0};
        break;
    case 3:
        centre = {0, h / 2};
        break;
    case 4:
        centre = {w - 1, h / 2};
        break;
    case 5:
        centre = {0, h - 1};
        break;
    case 6:
        centre = {w / 2, h - 1};
        break;
    case 7:
        centre = {w - 1, h - 1};
        break;
    default:
        break;
    }
    return {centre.x - 2, centre.y - 2, centre.x + 3, centre.y + 3};
}

int CWBDrawObj::GetHandleCursor(int index) const {
    return index >= 0 && index < kHandleCount ? kHandleCursors[index] : kHandleCursors[0];
}

int CWBDrawObj::GetHandleKind() const {
    return ObjectDrag().lastHandle;
}

// The caller owns the region, and whatever it held is dropped first. CombineRgn copies the shape,
// so each piece can be deleted at once.
void CWBDrawObj::GetHandleRegion(HRGN region, int width, int height) const {
    SetRectRgn(region, 0, 0, 0, 0);
    for (int index = 0; index < kHandleCount; ++index) {
        const RECT square = GetHandleRect(width, height, index);
        HRGN piece = CreateRectRgnIndirect(&square);
        CombineRgn(region, region, piece, RGN_OR);
        DeleteObject(piece);
    }
}

bool CWBDrawObj::HitHandle(int width, int height, int x, int y, int* cursor) const {
    DragState& drag = ObjectDrag();
    for (int index = 0; index < kHandleCount; ++index) {
        // Stored before the test, because GetHandleKind reads it back below to set the drag's
        // kind. After a miss it is left at the last handle, 7.
        drag.lastHandle = index;
        RECT square = GetHandleRect(width, height, index);
        // One pixel more on each side makes a 7 by 7 target, easier to hit than the square
        // GetHandleRect gives.
        square = {square.left - 1, square.top - 1, square.right + 1, square.bottom + 1};
        if (InHandleSquare(square, x, y)) {
            *cursor = GetHandleCursor(index);
            drag.kind = GetHandleKind();
            return true;
        }
    }
    return false;
}

bool CWBDrawObj::HitTest(int width, int height, int x, int y, bool selected, int* cursor) const {
    // Set first, so that a hit on the body or a miss leaves the move kind; only HitHandle replaces
    // it with a handle number.
    ObjectDrag().kind = kMoveKind;
    // Handles go before the body because they overlap it and also stick out beyond its edges.
    if (selected && HitHandle(width, height, x, y, cursor))
        return true;
    return x >= 0 && x < width && y >= 0 && y < height;
}

bool CWBShapeObj::HitTest(int width, int height, int x, int y, bool selected, int* cursor) const {
    ObjectDrag().kind = kMoveKind;
    if (selected && HitHandle(width, height, x, y, cursor))
        return true;
    const int t = kShapeTolerance;
    const bool acrossX = x >= -t && x < width + t;
    const bool acrossY = y >= -t && y < height + t;
    if (m_fill.pattern != 0)
        return acrossX && acrossY;
    // Hollow: only near an edge.
    const bool nearTopOrBottom = (y >= -t && y <= t) || (y >= height - t && y <= height + t);
    // With a width of 100 the bands run from -3 to 3 and from 97 to 103, so a click in the middle
    // of a hollow shape passes through it.
    const bool nearLeftOrRight = (x >= -t && x <= t) || (x >= width - t && x <= width + t);
    return (acrossX && nearTopOrBottom) || (acrossY && nearLeftOrRight);
}

void CWBDrawObj::DrawOutline(HDC dc, int width, int height) const {
    // A negative size is an object stretched past its fixed corner. Width -10 gives left -9 and
    // right 1: ten pixels that still include the one at the origin, since Rectangle leaves out its
    // right and bottom edges.
    const int left = width < 0 ? width + 1 : 0;
    const int right = width < 0 ? 1 : width;
    const int top = height < 0 ? height + 1 : 0;
    const int bottom = height < 0 ? 1 : height;
    Rectangle(dc, left, top, right, bottom);
}

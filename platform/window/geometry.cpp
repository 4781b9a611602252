// Rectangles, coordinate conversion, moving, showing and enabling.
#include "platform/window/geometry.h"

#include "platform/window/backend.h"
#include "platform/window/core.h"
#include "platform/window/input.h"
#include "platform/window/message_queue.h"
#include "platform/window/metrics.h"
#include "platform/window/window.h"

#include <algorithm>

namespace wincore {

// The frame's left and top thickness is added to the corner of rect, which is in the parent's
// client coordinates: rect.left 10 with frame.left 4 gives 14. The desktop has no offset.
POINT ClientOriginInParent(const RecordPtr& record) {
    if (record->desktop)
        return POINT{0, 0};
    return POINT{record->rect.left + record->frame.left, record->rect.top + record->frame.top};
}

// Adds up client origins by recursion through the parents: a child at 14 inside a parent whose
// client area starts at 100 on the screen gives 114. A window without a parent, or whose parent is
// not found, ends the sum.
POINT ClientOriginOnScreen(const RecordPtr& record) {
    POINT origin = ClientOriginInParent(record);
    if (record->parent)
        if (RecordPtr parent = Find(record->parent)) {
            POINT base = ClientOriginOnScreen(parent);
            origin.x += base.x;
            origin.y += base.y;
        }
    return origin;
}

// Width goes in the low word and height in the high word. The casts keep 16 bits, so a width of
// 65536 would read as 0.
LPARAM SizeParam(const RecordPtr& record) {
    return MAKELPARAM(static_cast<WORD>(record->ClientWidth()),
                      static_cast<WORD>(record->ClientHeight()));
}

// Starts with the window itself and climbs. One ancestor without WS_VISIBLE is enough to answer
// false, whatever the window's own flag says.
bool IsVisibleChain(const RecordPtr& record) {
    for (RecordPtr r = record; r; r = r->parent ? Find(r->parent) : nullptr)
        if (!(r->style & WS_VISIBLE))
            return false;
    return true;
}

// Child windows, the desktop and adopted windows are not asked. The structure is filled with
// defaults first, so a procedure that changes nothing still hands usable limits to the backend.
void AskSizeLimits(const RecordPtr& record) {
    if (record->parent || record->desktop || record->adopted)
        return;
    const RECT& f = record->frame;
    LONG frameWidth = f.left + f.right;
    LONG frameHeight = f.top + f.bottom;
    POINT screen{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    MINMAXINFO limits{};
    // The maximized size lets the client area fill the screen while the frame lies outside it:
    // with a 1280 wide screen and 4 on each side, the width is 1288 and the position -4.
    limits.ptMaxSize = POINT{screen.x + frameWidth, screen.y + frameHeight};
    limits.ptMaxPosition = POINT{-f.left, -f.top};
    limits.ptMinTrackSize = POINT{GetSystemMetrics(SM_CXMIN), GetSystemMetrics(SM_CYMIN)};
    limits.ptMaxTrackSize = limits.ptMaxSize;
    HWND hwnd = record->hwnd;
    CallProc(record, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
    // The procedure may have destroyed the window while answering, so the handle is tested before
    // the backend gets it.
    if (IsWindow(hwnd))
        CurrentWindowBackend().ApplySizeLimits(hwnd, limits);
}

namespace {

// The front of the children list is the top of the z-order. A window without a parent is ordered
// among the desktop's children.
void Reorder(const RecordPtr& record, HWND insertAfter) {
    RecordPtr parent = record->parent ? Find(record->parent) : Desktop();
    if (!parent)
        return;
    // Erasing and inserting share one lock, so nobody who takes this mutex finds the list without
    // the window.
    std::lock_guard lock(RegistryMutex());
    auto& list = parent->children;
    // The window leaves the list before insertAfter is looked up, because erasing later would
    // invalidate the iterator. With [A, B, C], placing C after A gives [A, B] and then [A, C, B].
    list.erase(std::remove(list.begin(), list.end(), record->hwnd), list.end());
    if (insertAfter == HWND_BOTTOM) {
        list.push_back(record->hwnd);
        return;
    }
    auto after = std::find(list.begin(), list.end(), insertAfter);
    // The topmost values get no band of their own and mean the front, as does a handle that is not
    // a sibling. A window told to go after itself lands there too, since it was just erased.
    if (insertAfter == HWND_TOP || insertAfter == HWND_TOPMOST || insertAfter == HWND_NOTOPMOST ||
        after == list.end())
        list.insert(list.begin(), record->hwnd);
    else
        list.insert(after + 1, record->hwnd);
}

// A shown window needs painting whole, and so do its shown descendants.
void InvalidateShownTree(const RecordPtr& record) {
    InvalidateWholeClient(record, true);
    for (HWND child : ChildrenOf(record->hwnd)) {
        RecordPtr c = Find(child);
        // A hidden child ends the descent on its branch, as nothing below it can show.
        if (c && (c->style & WS_VISIBLE))
            InvalidateShownTree(c);
    }
}

// Works from the state before the move: the parent repaints what the window uncovered and covers,
// and the window repaints only what its new client size calls for.
void RepaintAfterMove(const RecordPtr& record, const RECT& oldRect, SIZE oldClient,
                      bool frameChanged) {
    if (record->parent)
        InvalidateParentArea(record, oldRect, record->rect);
    int width = record->ClientWidth();
    int height = record->ClientHeight();
    // A plain move adds nothing to the window's own invalid area.
    if (width == oldClient.cx && height == oldClient.cy && !frameChanged)
        return;
    UINT classStyle = record->cls ? record->cls->style : 0;
    // The class styles ask for a full repaint when their own dimension changes. CS_HREDRAW does
    // not react to a change of height alone.
    bool redrawAll = frameChanged || ((classStyle & CS_HREDRAW) && width != oldClient.cx) ||
                     ((classStyle & CS_VREDRAW) && height != oldClient.cy);
    if (redrawAll) {
        InvalidateWholeClient(record, true);
        return;
    }
    // Only the gained strips are invalidated. Growing from 100 x 50 to 120 x 60 gives {100, 0,
    // 120, 60} and {0, 50, 120, 60}; shrinking gives none.
    if (width > oldClient.cx)
        Invalidate(record, RECT{oldClient.cx, 0, width, height}, true);
    if (height > oldClient.cy)
        Invalidate(record, RECT{0, oldClient.cy, width, height}, true);
}

} // namespace

// SetWindowPos, ShowWindow and NativeWindowMoved all end here. The order matters: ask the window,
// change the record, tell the backend, invalidate, then announce the result. Handlers run at both
// ends and may destroy the window or place it again.
BOOL PlaceWindow(const RecordPtr& record, HWND insertAfter, int x, int y, int cx, int cy,
                 UINT flags, bool fromBackend) {
    if (record->desktop)
        return Fail<BOOL>(ERROR_ACCESS_DENIED, FALSE);
    HWND hwnd = record->hwnd;
    WINDOWPOS pos{hwnd, insertAfter, x, y, cx, cy, flags};
    // Current values replace the ignored arguments, so the WM_WINDOWPOSCHANGING handler sees real
    // geometry and the new rectangle can be built from pos without testing these flags again.
    if (flags & SWP_NOMOVE) {
        pos.x = record->rect.left;
        pos.y = record->rect.top;
    }
    if (flags & SWP_NOSIZE) {
        pos.cx = record->rect.right - record->rect.left;
        pos.cy = record->rect.bottom - record->rect.top;
    }
    // The handler may rewrite pos. From here on pos.flags counts, not the flags argument.
    if (!(flags & SWP_NOSENDCHANGING))
        CallProc(record, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
    if (!IsWindow(hwnd))
        return FALSE;

    // The old state is taken after the message, so a change the handler made to the record itself
    // is not counted as part of this one.
    RECT oldRect = record->rect;
    SIZE oldClient{record->ClientWidth(), record->ClientHeight()};
    POINT oldOrigin = ClientOriginInParent(record);
    bool wasVisible = IsVisibleChain(record);
    bool wasShownItself = (record->style & WS_VISIBLE) != 0;
    // A negative size becomes empty: x 10 with cx -5 gives left 10 and right 10.
    record->rect = RECT{pos.x, pos.y, pos.x + std::max(0, pos.cx), pos.y + std::max(0, pos.cy)};
    bool frameChanged = false;
    // The stored frame is only recomputed on SWP_FRAMECHANGED, so a style change that alters the
    // borders needs that flag to reach the client area.
    if (pos.flags & SWP_FRAMECHANGED) {
        RECT frame = FrameFor(record->style, record->exStyle);
        frameChanged = !SameRect(frame, record->frame);
        record->frame = frame;
    }
    if (pos.flags & SWP_SHOWWINDOW)
        record->style |= WS_VISIBLE;
    // Hiding is applied last and wins when both flags are given.
    if (pos.flags & SWP_HIDEWINDOW)
        record->style &= ~WS_VISIBLE;
    if (!(pos.flags & SWP_NOZORDER))
        Reorder(record, pos.hwndInsertAfter);

    // Compared after the frame update: a left border going from 1 to 3 moves the client origin by
    // 2 even though the window rectangle stays the same.
    POINT origin = ClientOriginInParent(record);
    if (record->ClientWidth() == oldClient.cx && record->ClientHeight() == oldClient.cy)
        pos.flags |= kPosNoClientSize;
    if (origin.x == oldOrigin.x && origin.y == oldOrigin.y)
        pos.flags |= kPosNoClientMove;

    WindowBackend& backend = CurrentWindowBackend();
    bool moved = !SameRect(oldRect, record->rect);
    // A move reported by the backend is not sent back to it.
    if (moved && !fromBackend)
        backend.MoveNativeWindow(hwnd, record->rect);
    bool nowVisible = IsVisibleChain(record);
    // The native window follows the window's own flag; the toolkit hides
    // the children of a hidden parent itself.
    bool shownItself = (record->style & WS_VISIBLE) != 0;
    if ((pos.flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW)) && wasShownItself != shownItself)
        backend.ShowNativeWindow(hwnd, shownItself);
    // Hiding exposes the parent, so the new rectangle passed is empty. Appearing paints the whole
    // shown subtree. A window that stays visible repaints by difference, and one hidden before and
    // after needs nothing.
    if (!(pos.flags & SWP_NOREDRAW)) {
        if (wasVisible && !nowVisible && record->parent)
            InvalidateParentArea(record, oldRect, RECT{0, 0, 0, 0});
        else if (!wasVisible && nowVisible)
            InvalidateShownTree(record);
        else if (nowVisible && (moved || frameChanged))
            RepaintAfterMove(record, oldRect, oldClient, frameChanged);
    }
    // Sent once the record and native window agree, so a handler that queries the window gets the
    // new state.
    CallProc(record, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
    // The user sized a top-level window: its limits are asked again.
    if (fromBackend && IsWindow(hwnd) && !(pos.flags & kPosNoClientSize))
        AskSizeLimits(record);
    return TRUE;
}

} // namespace wincore

using namespace wincore;

BOOL GetClientRect(HWND hwnd, RECT* rect) {
    RecordPtr record = Find(hwnd);
    // A null rect is reported with the same error as an unknown window.
    if (!record || !rect)
        return Fail<BOOL>(ERROR_INVALID_WINDOW_HANDLE, FALSE);
    *rect = record->ClientRect();
    return TRUE;
}

BOOL GetWindowRect(HWND hwnd, RECT* rect) {
    RecordPtr record = Find(hwnd);
    if (!record || !rect)
        return Fail<BOOL>(ERROR_INVALID_WINDOW_HANDLE, FALSE);
    if (record->desktop) {
        *rect = record->ClientRect();
        return TRUE;
    }
    POINT base{0, 0};
    // The stored rectangle is relative to the parent's client area, so a left of 10 in a parent
    // starting at 100 becomes 110. A top-level window is already in screen coordinates.
    if (record->parent)
        if (RecordPtr parent = Find(record->parent))
            base = ClientOriginOnScreen(parent);
    *rect = Offset(record->rect, base.x, base.y);
    return TRUE;
}

namespace {

// Moves a point by the window's client origin on the screen, forward (+1)
// or back (-1).
BOOL ShiftByClientOrigin(HWND hwnd, POINT* point, int direction) {
    RecordPtr record = Find(hwnd);
    if (!record || !point)
        return Fail<BOOL>(ERROR_INVALID_WINDOW_HANDLE, FALSE);
    POINT origin = ClientOriginOnScreen(record);
    point->x += direction * origin.x;
    point->y += direction * origin.y;
    return TRUE;
}

} // namespace

BOOL ClientToScreen(HWND hwnd, POINT* point) {
    return ShiftByClientOrigin(hwnd, point, +1);
}

BOOL ScreenToClient(HWND hwnd, POINT* point) {
    return ShiftByClientOrigin(hwnd, point, -1);
}

int MapWindowPoints(HWND from, HWND to, POINT* points, UINT count) {
    POINT fromOrigin{0, 0};
    POINT toOrigin{0, 0};
    // Both origins are found before any point changes, so an unknown window leaves the array as it
    // was. A null window keeps the origin 0, 0.
    for (auto [hwnd, origin] : {std::pair{from, &fromOrigin}, std::pair{to, &toOrigin}}) {
        if (!hwnd)
            continue;
        RecordPtr record = Find(hwnd);
        if (!record)
            return Fail<int>(ERROR_INVALID_WINDOW_HANDLE, 0);
        *origin = ClientOriginOnScreen(record);
    }
    // With origins 100 and 30 the shift is 70, and a point at 5 in the first window is at 75 in
    // the second.
    LONG dx = fromOrigin.x - toOrigin.x;
    LONG dy = fromOrigin.y - toOrigin.y;
    for (UINT i = 0; points && i < count; ++i) {
        points[i].x += dx;
        points[i].y += dy;
    }
    // A null array still yields the offset. Negative offsets must be read back as signed 16-bit
    // values: -3 is stored as 65533.
    return MAKELONG(static_cast<WORD>(dx), static_cast<WORD>(dy));
}

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
    RecordPtr record = FindOwn(hwnd);
    return record ? PlaceWindow(record, insertAfter, x, y, cx, cy, flags, false) : FALSE;
}

// SWP_NOZORDER is needed because the null insertAfter would otherwise mean HWND_TOP and raise the
// window.
BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
    return SetWindowPos(hwnd, nullptr, x, y, width, height,
                        SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

// The window gets the same messages as for a move by the program; the last argument keeps the move
// from going back to the backend.
void NativeWindowMoved(HWND hwnd, const RECT& rect) {
    if (RecordPtr record = FindOwn(hwnd))
        PlaceWindow(record, nullptr, rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top, SWP_NOZORDER | SWP_NOACTIVATE, true);
}

BOOL ShowWindow(HWND hwnd, int command) {
    RecordPtr record = FindOwn(hwnd);
    if (!record || record->desktop)
        return FALSE;
    bool wasVisible = (record->style & WS_VISIBLE) != 0;
    // Each command except SW_HIDE shows the window, the minimizing ones included.
    bool show = command != SW_HIDE;
    switch (command) {
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
    case SW_SHOWMINNOACTIVE:
        record->iconic = true;
        record->zoomed = false;
        break;
    case SW_MAXIMIZE:
        record->iconic = false;
        record->zoomed = true;
        break;
    case SW_SHOWNORMAL:
    case SW_RESTORE:
        record->iconic = record->zoomed = false;
        break;
    // Other commands, SW_HIDE among them, leave both states alone, so a maximized window is still
    // zoomed after being hidden and shown.
    default:
        break;
    }
    // Nothing is sent when visibility stays the same, though the iconic and zoomed states above
    // have already changed.
    if (show != wasVisible) {
        if (show)
            AskSizeLimits(record);
        // The limits request and WM_SHOWWINDOW both run the window's procedure, hence a test after
        // each.
        if (!IsWindow(hwnd))
            return FALSE;
        CallProc(record, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
        if (IsWindow(hwnd))
            PlaceWindow(record, nullptr, 0, 0, 0, 0,
                        SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE |
                            (show ? SWP_SHOWWINDOW : SWP_HIDEWINDOW),
                        false);
    }
    return wasVisible ? TRUE : FALSE;
}

BOOL IsWindowVisible(HWND hwnd) {
    RecordPtr record = Find(hwnd);
    return record && IsVisibleChain(record) ? TRUE : FALSE;
}

BOOL IsIconic(HWND hwnd) {
    RecordPtr record = Find(hwnd);
    return record && record->iconic ? TRUE : FALSE;
}

BOOL GetWindowPlacement(HWND hwnd, WINDOWPLACEMENT* placement) {
    RecordPtr record = Find(hwnd);
    if (!record || record->desktop)
        return Fail<BOOL>(ERROR_INVALID_WINDOW_HANDLE, FALSE);
    if (!placement)
        return Fail<BOOL>(ERROR_INVALID_PARAMETER, FALSE);
    placement->length = sizeof(WINDOWPLACEMENT);
    placement->flags = 0;
    // The minimized state is reported first if both are set.
    placement->showCmd = record->iconic   ? SW_SHOWMINIMIZED
                         : record->zoomed ? SW_SHOWMAXIMIZED
                                          : SW_SHOWNORMAL;
    placement->ptMinPosition = POINT{-1, -1};
    placement->ptMaxPosition = POINT{-1, -1};
    placement->rcNormalPosition = record->rect;
    return TRUE;
}

BOOL IsZoomed(HWND hwnd) {
    RecordPtr record = Find(hwnd);
    return record && record->zoomed ? TRUE : FALSE;
}

BOOL EnableWindow(HWND hwnd, BOOL enable) {
    RecordPtr record = FindOwn(hwnd);
    if (!record || record->desktop)
        return FALSE;
    bool wasDisabled = (record->style & WS_DISABLED) != 0;
    bool wanted = enable != FALSE;
    // Equal values mean a change is due: enabling (true) a window that was disabled (true), or the
    // reverse.
    if (wanted == wasDisabled) {
        if (!wanted) {
            // Sent while the window is still enabled. The focus is read afterwards because the
            // handler may move it.
            CallProc(record, WM_CANCELMODE, 0, 0);
            HWND focus = GetFocus();
            if (focus && (focus == hwnd || IsChild(hwnd, focus)))
                SetFocus(nullptr);
        }
        if (!IsWindow(hwnd))
            return wasDisabled ? TRUE : FALSE;
        if (wanted)
            record->style &= ~WS_DISABLED;
        else
            record->style |= WS_DISABLED;
        // The style and the native window change before WM_ENABLE, so the handler finds
        // IsWindowEnabled already giving the new answer.
        CurrentWindowBackend().EnableNativeWindow(hwnd, wanted);
        CallProc(record, WM_ENABLE, wanted ? TRUE : FALSE, 0);
    }
    return wasDisabled ? TRUE : FALSE;
}

// Looks at the window's own flag only: a child of a disabled parent still counts as enabled here,
// while mouse input checks the ancestors too.
BOOL IsWindowEnabled(HWND hwnd) {
    RecordPtr record = Find(hwnd);
    return record && !(record->style & WS_DISABLED) ? TRUE : FALSE;
}

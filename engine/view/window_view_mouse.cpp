// CWBWindowView: mouse messages, the choice of the current tracker, the
// cursor, and the drag timer that keeps auto-scrolling.
#include "engine/view/window_view.h"

#include "engine/core/layout/view_info.h"
#include "engine/view/trackers.h"
#include "engine/view/ws_app.h"
#include "platform/clock.h"
#include "platform/window.h"

namespace {
// Option A: the cells react to the mouse.
constexpr WORD kMouseOnCells = 1u << 12;
constexpr UINT kTimer1Milliseconds = 55;

bool InClientRect(const RECT& r, int x, int y) {
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}
} // namespace

LRESULT CWBWindowView::OnMouseMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    const UINT flags = static_cast<UINT>(wParam);
    const int x = GET_X_LPARAM(lParam);
    const int y = GET_Y_LPARAM(lParam);
    MouseState& mouse = TheMouseState();
    switch (message) {
    case WM_MOUSEMOVE:
        OnMouseMove(flags, x, y);
        return 0;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
        EndPan();
        if (GetBook() == nullptr || (flags & (MK_LBUTTON | MK_RBUTTON)) != 0)
            return DefaultProc();
        StartPan(x, y);
        return 0;
    case WM_MBUTTONUP:
        if ((GetDisplayFlags() & kDisplayPanMoved) != 0)
            EndPan();
        return DefaultProc();
    case WM_LBUTTONDOWN:
        EndPan();
        if (GetBook() == nullptr)
            return DefaultProc();
        if (::GetKeyState(VK_LBUTTON) >= 0)
            return 0;
        OnMouseMove(flags & ~UINT(MK_LBUTTON), x, y);
        if (GetWindow() != nullptr)
            ::SetCapture(GetWindow());
        mouse.flags = flags;
        mouse.point = {x, y};
        mouse.lastLeftDown = ::GetTickCount();
        SetCaptureView(this);
        if ((GetStateFlags() & kStateTimer1) == 0 && GetWindow() != nullptr) {
            ::SetTimer(GetWindow(), kTimer1, kTimer1Milliseconds, nullptr);
            SetStateFlags(kStateTimer1);
        }
        if (m_tracker != nullptr)
            m_tracker->ButtonDown(*this, flags, x, y);
        RebuildUpdateRegionIfMarked();
        return 0;
    case WM_LBUTTONUP:
        EndPan();
        if (GetBook() == nullptr)
            return DefaultProc();
        if (GetWindow() != nullptr && ::GetCapture() == GetWindow())
            ::ReleaseCapture();
        StopTimer1();
        mouse.flags = flags;
        mouse.point = {x, y};
        if (CaptureView() == this) {
            SetCaptureView(nullptr);
            if (m_tracker != nullptr)
                m_tracker->LeftUp(*this, flags, x, y);
        } else if (CaptureView() != nullptr) {
            SetCaptureView(nullptr);
        }
        RefreshCursor();
        return 0;
    case WM_LBUTTONDBLCLK:
        EndPan();
        if (GetBook() == nullptr)
            return DefaultProc();
        if (!EndObjectCreation(*this) && m_tracker != nullptr)
            m_tracker->LeftDoubleClick(*this, flags, x, y);
        return 0;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
        return OnRightButton(message, wParam, lParam);
    default:
        return DefaultProc();
    }
}

LRESULT CWBWindowView::OnRightButton(UINT message, WPARAM wParam, LPARAM lParam) {
    EndPan();
    // The host sees every right-button message first (its context menus).
    const LRESULT result = DefaultProc();
    const UINT flags = static_cast<UINT>(wParam);
    const int x = GET_X_LPARAM(lParam);
    const int y = GET_Y_LPARAM(lParam);
    const bool focused = (GetStateFlags() & kStateFocused) != 0;
    switch (message) {
    case WM_RBUTTONDOWN:
        if (GetBook() != nullptr && focused && !IsCreatingObjectIn(*this) &&
            IsEventEnabled(WBEVENT_CELL_RCLICK)) {
            SetCaptureView(this);
            if (GetWindow() != nullptr)
                ::SetCapture(GetWindow());
        }
        break;
    case WM_RBUTTONUP:
        if (CaptureView() != nullptr && !IsCreatingObjectIn(*this)) {
            const bool mine = CaptureView() == this;
            SetCaptureView(nullptr);
            ::ReleaseCapture();
            if (mine && m_tracker != nullptr)
                m_tracker->RightUp(*this, flags, x, y);
        }
        RefreshCursor();
        break;
    default: // WM_RBUTTONDBLCLK
        if (EndObjectCreation(*this))
            break;
        if (GetBook() != nullptr && focused && IsEventEnabled(WBEVENT_CELL_RDBLCLK) &&
            m_tracker != nullptr)
            m_tracker->RightDoubleClick(*this, flags, x, y);
        break;
    }
    return result;
}

void CWBWindowView::OnMouseMove(UINT flags, int x, int y) {
    if (GetBook() == nullptr || (flags & MK_RBUTTON) != 0) {
        DefaultProc();
        return;
    }
    if (IsPanning()) {
        SetTrackerCursor();
        return;
    }
    MouseState& mouse = TheMouseState();
    bool scrolled = false;
    if (CaptureView() == this && (flags & MK_LBUTTON) != 0 && m_tracker != nullptr &&
        EnsureLayout()) {
        // Dragging past the cells scrolls them one row or column a step.
        ViewInfo& info = Screen();
        const WORD bits = m_tracker->AutoScroll();
        auto step = [&](AxisInfo& axis, LONG at, LONG last) {
            int code = -1;
            if (at <= CellsStart(axis))
                code = 0;
            else if (at >= axis.End())
                code = 1;
            if (code < 0)
                return false;
            const LONG before = axis.FirstScrolled();
            axis.Scroll(code, 0, axis.FirstScrollable(), last, false);
            return axis.Requested() != before || axis.NeedsLayout();
        };
        if ((bits & CWBTracker::kScrollColumns) != 0)
            scrolled |= step(info.Columns(), x, kLastColumn);
        if ((bits & CWBTracker::kScrollRows) != 0)
            scrolled |= step(info.Rows(), y, GetRowExtent());
        if (scrolled)
            UpdateScrolledPanes();
    }
    if (!scrolled && x == mouse.point.x && y == mouse.point.y) {
        SetTrackerCursor();
        return;
    }
    mouse.flags = flags;
    mouse.point = {x, y};
    if ((flags & MK_LBUTTON) == 0) {
        if (CaptureView() != nullptr) {
            SetCaptureView(nullptr);
            ::ReleaseCapture();
        }
        HitTestTrackers(x, y);
        SetTrackerCursor();
        return;
    }
    if (CaptureView() == this && m_tracker != nullptr) {
        m_tracker->Move(*this, flags, x, y);
        RebuildUpdateRegionIfMarked();
    }
    SetTrackerCursor();
}

void CWBWindowView::HitTestTrackers(int x, int y) {
    Trackers& all = TheTrackers();
    m_tracker = (GetStateFlags() & kStateFocused) != 0 ? &all.idleFocused : &all.idleUnfocused;
    if (GetBook() == nullptr || !EnsureLayout())
        return;
    const bool mouseOnCells = (SheetWindow().optionsA & kMouseOnCells) != 0;
    auto first = [&](std::initializer_list<CWBTracker*> kinds) {
        for (CWBTracker* kind : kinds)
            if (kind->HitTest(*this, x, y)) {
                m_tracker = kind;
                return;
            }
    };
    if (InClientRect(m_sheetArea, x, y)) {
        if (mouseOnCells)
            first({&all.objectCreation, &all.objectEvent, &all.objectDrag, &all.fillHandle,
                   &all.cellSelection});
        if (m_tracker == &all.idleFocused)
            first({&all.objectEvent, &all.objectDrag, &all.cellClick});
    } else if (mouseOnCells) {
        first({&all.sheetTab, &all.tabSplitter});
    }
}

void CWBWindowView::SetTrackerCursor() {
    if ((GetStateFlags() & kStateCursor) == 0 || TheApp() == nullptr)
        return;
    const int kind =
        IsPanning() ? PanCursorKind() : (m_tracker != nullptr ? m_tracker->Cursor() : 0);
    ::SetCursor(TheApp()->Cursor(kind));
}

void CWBWindowView::RefreshCursor() {
    if (GetWindow() == nullptr || CaptureView() != nullptr)
        return;
    POINT at{};
    ::GetCursorPos(&at);
    ::ScreenToClient(GetWindow(), &at);
    if (!InClientRect(m_sheetArea, at.x, at.y))
        return;
    HitTestTrackers(at.x, at.y);
    SetTrackerCursor();
}

void CWBWindowView::ForwardToTracker(int dx, int dy) {
    if (CaptureView() == this && m_tracker != nullptr)
        m_tracker->Scrolled(dx, dy);
}

LRESULT CWBWindowView::OnSetCursor(WPARAM wParam, LPARAM lParam) {
    const HWND over = reinterpret_cast<HWND>(wParam);
    if (GetBook() != nullptr && LOWORD(lParam) == HTCLIENT && over == GetWindow() &&
        (GetStateFlags() & kStateCursor) != 0) {
        SetTrackerCursor();
        return 1;
    }
    return DefaultProc();
}

void CWBWindowView::RepeatMouseMessage() {
    const MouseState& mouse = TheMouseState();
    const LPARAM point = MAKELPARAM(mouse.point.x, mouse.point.y);
    if ((mouse.flags & MK_LBUTTON) != 0 && GetBook() != nullptr && CaptureView() == this)
        ::SendMessage(GetWindow(), WM_MOUSEMOVE, mouse.flags, point);
    else
        ::SendMessage(GetWindow(), WM_LBUTTONUP, mouse.flags, point);
}

void CWBWindowView::CancelObjectTracking() {
    EndObjectCreation(*this);
    StopTimer1();
}

void CWBWindowView::CancelObjectSelection() {
    if (CaptureView() == this) {
        EndObjectCreation(*this);
        if (m_tracker != nullptr && m_tracker != &TheTrackers().objectCreation)
            if (auto* objects = dynamic_cast<CWBObjectTracker*>(m_tracker))
                objects->Forget(objects->Object());
    }
    FreeObjectSelection();
}

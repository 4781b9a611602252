// Scroll-bar state for the standard bars and the scroll-bar controls, with
// Windows' clamping.
#include "platform/window/scrollbar.h"

#include "platform/window/backend.h"
#include "platform/window/core.h"
#include "platform/window/geometry.h"
#include "platform/window/message_queue.h"
#include "platform/window/window.h"

#include <algorithm>
#include <cstdint>

namespace wincore {

namespace {

constexpr std::int64_t kMaxRange = 0x7FFFFFFF;
constexpr DWORD ERROR_INVALID_SCROLLBAR_RANGE = 1448;

bool IsStandardBar(int bar) {
    return bar == SB_HORZ || bar == SB_VERT;
}

DWORD StyleOfBar(int bar) {
    switch (bar) {
    case SB_HORZ:
        return WS_HSCROLL;
    case SB_VERT:
        return WS_VSCROLL;
    case SB_BOTH:
        return WS_HSCROLL | WS_VSCROLL;
    default:
        return 0;
    }
}

// A standard bar starts with the range 0..100, a control with 0..0.
ScrollBarState& State(const RecordPtr& record, int bar) {
    ScrollBarState& s = record->bars[bar];
    if (!s.set && IsStandardBar(bar) && s.max == 0)
        s.max = 100;
    return s;
}

void ShowStandardBars(const RecordPtr& record, int bar, bool show) {
    DWORD bits = StyleOfBar(bar);
    DWORD style = show ? (record->style | bits) : (record->style & ~bits);
    if (style == record->style)
        return;
    record->style = style;
    PlaceWindow(record, nullptr, 0, 0, 0, 0,
                SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED, false);
    for (int b : {SB_HORZ, SB_VERT})
        if (bits & StyleOfBar(b))
            NotifyScrollBar(record, b);
}

bool SetArrows(const RecordPtr& record, int bar, UINT arrows) {
    ScrollBarState& s = State(record, bar);
    if (s.disabledArrows == arrows)
        return false;
    s.disabledArrows = arrows;
    NotifyScrollBar(record, bar);
    return true;
}

} // namespace

int ApplyScrollInfo(const RecordPtr& record, int bar, const SCROLLINFO& info) {
    ScrollBarState& s = State(record, bar);
    if (info.fMask & SIF_RANGE) {
        bool valid =
            info.nMin <= info.nMax && static_cast<std::int64_t>(info.nMax) - info.nMin <= kMaxRange;
        s.min = valid ? info.nMin : 0;
        s.max = valid ? info.nMax : 0;
    }
    if (info.fMask & SIF_PAGE)
        s.page = info.nPage;
    if (info.fMask & SIF_POS)
        s.pos = info.nPos;
    std::int64_t span = static_cast<std::int64_t>(s.max) - s.min + 1;
    if (static_cast<std::int64_t>(s.page) > span)
        s.page = static_cast<UINT>(span);
    std::int64_t highest = static_cast<std::int64_t>(s.max) - (s.page > 0 ? s.page - 1 : 0);
    s.pos = static_cast<int>(std::max<std::int64_t>(s.min, std::min<std::int64_t>(s.pos, highest)));
    s.set = true;

    if (IsStandardBar(bar) && (info.fMask & (SIF_RANGE | SIF_PAGE))) {
        bool needed = s.max > s.min &&
                      static_cast<std::int64_t>(s.page) <= static_cast<std::int64_t>(s.max) - s.min;
        if (info.fMask & SIF_DISABLENOSCROLL) {
            if (record->style & StyleOfBar(bar))
                SetArrows(record, bar, needed ? ESB_ENABLE_BOTH : ESB_DISABLE_BOTH);
        } else {
            ShowStandardBars(record, bar, needed);
        }
    }
    NotifyScrollBar(record, bar);
    return s.pos;
}

BOOL ReadScrollInfo(const RecordPtr& record, int bar, SCROLLINFO* info) {
    if (!info)
        return FALSE;
    if (IsStandardBar(bar) && !record->bars[bar].set && !(record->style & StyleOfBar(bar)))
        return FALSE;
    const ScrollBarState& s = State(record, bar);
    if (info->fMask & SIF_RANGE) {
        info->nMin = s.min;
        info->nMax = s.max;
    }
    if (info->fMask & SIF_PAGE)
        info->nPage = s.page;
    if (info->fMask & SIF_POS)
        info->nPos = s.pos;
    if (info->fMask & SIF_TRACKPOS)
        info->nTrackPos = s.trackPos;
    return TRUE;
}

void NotifyScrollBar(const RecordPtr& record, int bar) {
    const ScrollBarState& s = record->bars[bar];
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, s.min, s.max, s.page, s.pos, s.trackPos};
    bool visible =
        bar == SB_CTL ? (record->style & WS_VISIBLE) != 0 : (record->style & StyleOfBar(bar)) != 0;
    CurrentWindowBackend().ScrollBarChanged(record->hwnd, bar, info, visible, s.disabledArrows);
}

LRESULT ScrollBarControlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    RecordPtr record = Find(hwnd);
    if (!record)
        return 0;
    switch (message) {
    case WM_CREATE:
        record->scrollBarControl = true;
        record->bars[SB_CTL].set = true;
        NotifyScrollBar(record, SB_CTL);
        return 0;
    case SBM_SETSCROLLINFO:
        return lParam
                   ? ApplyScrollInfo(record, SB_CTL, *reinterpret_cast<const SCROLLINFO*>(lParam))
                   : 0;
    case SBM_GETSCROLLINFO:
        return ReadScrollInfo(record, SB_CTL, reinterpret_cast<SCROLLINFO*>(lParam));
    case SBM_SETPOS: {
        int old = record->bars[SB_CTL].pos;
        SCROLLINFO info{sizeof info, SIF_POS, 0, 0, 0, static_cast<int>(wParam), 0};
        ApplyScrollInfo(record, SB_CTL, info);
        return old;
    }
    case SBM_GETPOS:
        return record->bars[SB_CTL].pos;
    case SBM_SETRANGE:
    case SBM_SETRANGEREDRAW: {
        int old = record->bars[SB_CTL].pos;
        SCROLLINFO info{
            sizeof info, SIF_RANGE, static_cast<int>(wParam), static_cast<int>(lParam), 0, 0, 0};
        ApplyScrollInfo(record, SB_CTL, info);
        return old;
    }
    case SBM_GETRANGE:
        if (wParam)
            *reinterpret_cast<int*>(wParam) = record->bars[SB_CTL].min;
        if (lParam)
            *reinterpret_cast<int*>(lParam) = record->bars[SB_CTL].max;
        return 0;
    case SBM_ENABLE_ARROWS:
        return SetArrows(record, SB_CTL, static_cast<UINT>(wParam)) ? TRUE : FALSE;
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

} // namespace wincore

using namespace wincore;

int SetScrollInfo(HWND hwnd, int bar, const SCROLLINFO* info, BOOL redraw) {
    RecordPtr record = FindOwn(hwnd);
    if (!record || !info)
        return 0;
    if (bar == SB_CTL)
        return static_cast<int>(SendMessage(hwnd, SBM_SETSCROLLINFO, static_cast<WPARAM>(redraw),
                                            reinterpret_cast<LPARAM>(info)));
    if (!IsStandardBar(bar))
        return Fail<int>(ERROR_INVALID_PARAMETER, 0);
    return ApplyScrollInfo(record, bar, *info);
}

BOOL GetScrollInfo(HWND hwnd, int bar, SCROLLINFO* info) {
    RecordPtr record = FindOwn(hwnd);
    if (!record || !info)
        return FALSE;
    if (bar == SB_CTL)
        return static_cast<BOOL>(
            SendMessage(hwnd, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(info)));
    if (!IsStandardBar(bar))
        return Fail<BOOL>(ERROR_INVALID_PARAMETER, FALSE);
    return ReadScrollInfo(record, bar, info);
}

BOOL SetScrollRange(HWND hwnd, int bar, int minPos, int maxPos, BOOL redraw) {
    if (static_cast<std::int64_t>(maxPos) - minPos > kMaxRange)
        return Fail<BOOL>(ERROR_INVALID_SCROLLBAR_RANGE, FALSE);
    if (!FindOwn(hwnd))
        return FALSE;
    SCROLLINFO info{sizeof info, SIF_RANGE, minPos, maxPos, 0, 0, 0};
    SetScrollInfo(hwnd, bar, &info, redraw);
    return TRUE;
}

BOOL GetScrollRange(HWND hwnd, int bar, int* minPos, int* maxPos) {
    SCROLLINFO info{sizeof info, SIF_RANGE, 0, 0, 0, 0, 0};
    BOOL ok = GetScrollInfo(hwnd, bar, &info);
    if (minPos)
        *minPos = ok ? info.nMin : 0;
    if (maxPos)
        *maxPos = ok ? info.nMax : 0;
    return ok;
}

int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw) {
    int old = GetScrollPos(hwnd, bar);
    SCROLLINFO info{sizeof info, SIF_POS, 0, 0, 0, pos, 0};
    SetScrollInfo(hwnd, bar, &info, redraw);
    return old;
}

int GetScrollPos(HWND hwnd, int bar) {
    SCROLLINFO info{sizeof info, SIF_POS, 0, 0, 0, 0, 0};
    return GetScrollInfo(hwnd, bar, &info) ? info.nPos : 0;
}

BOOL ShowScrollBar(HWND hwnd, int bar, BOOL show) {
    RecordPtr record = FindOwn(hwnd);
    if (!record)
        return FALSE;
    if (bar == SB_CTL) {
        ShowWindow(hwnd, show ? SW_SHOW : SW_HIDE);
        return TRUE;
    }
    if (!StyleOfBar(bar))
        return Fail<BOOL>(ERROR_INVALID_PARAMETER, FALSE);
    ShowStandardBars(record, bar, show != FALSE);
    return TRUE;
}

BOOL EnableScrollBar(HWND hwnd, UINT bar, UINT arrows) {
    RecordPtr record = FindOwn(hwnd);
    if (!record)
        return FALSE;
    if (bar == SB_CTL)
        return static_cast<BOOL>(SendMessage(hwnd, SBM_ENABLE_ARROWS, arrows, 0));
    bool changed = false;
    for (int b : {SB_HORZ, SB_VERT})
        if (StyleOfBar(static_cast<int>(bar)) & StyleOfBar(b))
            changed = SetArrows(record, b, arrows) || changed;
    return changed ? TRUE : FALSE;
}

void DeliverScrollAction(HWND hwnd, int bar, int code, int thumbPos) {
    RecordPtr record = FindOwn(hwnd);
    if (!record || bar < SB_HORZ || bar > SB_CTL)
        return;
    if (code == SB_THUMBTRACK)
        record->bars[bar].trackPos = thumbPos;
    bool thumb = code == SB_THUMBTRACK || code == SB_THUMBPOSITION;
    WPARAM wParam = MAKEWPARAM(static_cast<WORD>(code), thumb ? static_cast<WORD>(thumbPos) : 0);
    if (bar == SB_CTL) {
        UINT message = (record->style & SBS_VERT) ? WM_VSCROLL : WM_HSCROLL;
        if (record->parent)
            SendMessage(record->parent, message, wParam, reinterpret_cast<LPARAM>(hwnd));
        return;
    }
    SendMessage(hwnd, bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL, wParam, 0);
}

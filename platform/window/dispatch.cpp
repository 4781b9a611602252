// Sending to a window procedure and the default handling of messages.
#include "platform/gdi/dc.h"
#include "platform/window/backend.h"
#include "platform/window/core.h"
#include "platform/window/geometry.h"
#include "platform/window/input.h"
#include "platform/window/message_queue.h"
#include "platform/window/paint.h"
#include "platform/window/window.h"

#include <algorithm>
#include <cstring>

namespace wincore {

LRESULT CallProc(const RecordPtr& record, UINT message, WPARAM wParam, LPARAM lParam) {
    WNDPROC proc = record->proc ? record->proc : DefWindowProc;
    return proc(record->hwnd, message, wParam, lParam);
}

namespace {

void SetTitle(const RecordPtr& record, LPCSTR text) {
    std::string title = (text && !IS_INTRESOURCE(text)) ? text : "";
    {
        std::lock_guard lock(RegistryMutex());
        record->text = title;
    }
    CurrentWindowBackend().SetNativeTitle(record->hwnd, title.c_str());
}

LRESULT CopyTitle(const RecordPtr& record, WPARAM size, LPARAM buffer) {
    auto* out = reinterpret_cast<char*>(buffer);
    if (!out || size == 0)
        return 0;
    size_t count = std::min(record->text.size(), static_cast<size_t>(size - 1));
    std::memcpy(out, record->text.data(), count);
    out[count] = '\0';
    return static_cast<LRESULT>(count);
}

LRESULT HitTest(const RecordPtr& record, LPARAM lParam) {
    POINT screen{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    POINT client = ClientOriginOnScreen(record);
    int x = screen.x - client.x;
    int y = screen.y - client.y;
    if (x >= 0 && y >= 0 && x < record->ClientWidth() && y < record->ClientHeight())
        return HTCLIENT;
    RECT window;
    GetWindowRect(record->hwnd, &window);
    if (screen.x < window.left || screen.y < window.top || screen.x >= window.right ||
        screen.y >= window.bottom)
        return HTNOWHERE;
    if ((record->style & WS_VSCROLL) && x >= record->ClientWidth() && y >= 0 &&
        y < record->ClientHeight())
        return HTVSCROLL;
    if ((record->style & WS_HSCROLL) && y >= record->ClientHeight() && x >= 0 &&
        x < record->ClientWidth())
        return HTHSCROLL;
    int captionHeight = record->frame.top - record->frame.left;
    if ((record->style & WS_CAPTION) == WS_CAPTION && y < 0 && y >= -captionHeight)
        return HTCAPTION;
    return HTBORDER;
}

LRESULT PositionChanged(const RecordPtr& record, const WINDOWPOS* pos) {
    HWND hwnd = record->hwnd;
    if (pos && !(pos->flags & kPosNoClientMove)) {
        POINT origin = ClientOriginInParent(record);
        CallProc(record, WM_MOVE, 0,
                 MAKELPARAM(static_cast<WORD>(origin.x), static_cast<WORD>(origin.y)));
    }
    if (pos && !(pos->flags & kPosNoClientSize) && IsWindow(hwnd)) {
        WPARAM type = record->iconic   ? SIZE_MINIMIZED
                      : record->zoomed ? SIZE_MAXIMIZED
                                       : SIZE_RESTORED;
        CallProc(record, WM_SIZE, type, SizeParam(record));
    }
    return 0;
}

} // namespace

} // namespace wincore

using namespace wincore;

LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    RecordPtr record = FindOwn(hwnd);
    return record ? CallProc(record, message, wParam, lParam) : 0;
}

LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return proc ? proc(hwnd, message, wParam, lParam) : 0;
}

LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    RecordPtr record = Find(hwnd);
    if (!record)
        return 0;
    LRESULT result = 0;
    if (CurrentWindowBackend().DefaultProcessing(hwnd, message, wParam, lParam, &result))
        return result;
    switch (message) {
    case WM_NCCREATE: {
        auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
        if (cs)
            SetTitle(record, cs->lpszName);
        return TRUE;
    }
    case WM_CLOSE:
        DestroyWindow(hwnd);
        return 0;
    case WM_SETTEXT:
        SetTitle(record, reinterpret_cast<LPCSTR>(lParam));
        return TRUE;
    case WM_GETTEXT:
        return CopyTitle(record, wParam, lParam);
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(record->text.size());
    case WM_PAINT: {
        PAINTSTRUCT ps;
        BeginPaint(hwnd, &ps);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_ERASEBKGND: {
        HBRUSH background = record->cls ? record->cls->background : nullptr;
        RECT client = record->ClientRect();
        if (!background || !wParam)
            return 0;
        return FillRect(reinterpret_cast<HDC>(wParam), &client, background) ? 1 : 0;
    }
    case WM_WINDOWPOSCHANGED:
        return PositionChanged(record, reinterpret_cast<const WINDOWPOS*>(lParam));
    case WM_NCHITTEST:
        return HitTest(record, lParam);
    case WM_SETCURSOR:
        if (record->parent && SendMessage(record->parent, WM_SETCURSOR, wParam, lParam))
            return TRUE;
        if (LOWORD(static_cast<DWORD_PTR>(lParam)) == HTCLIENT && record->cls &&
            record->cls->cursor) {
            SetCursor(record->cls->cursor);
            return TRUE;
        }
        return FALSE;
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL:
        if (record->parent)
            return SendMessage(record->parent, message, wParam, lParam);
        return 0;
    case WM_MOUSEACTIVATE:
        if (record->parent) {
            LRESULT answer = SendMessage(record->parent, WM_MOUSEACTIVATE, wParam, lParam);
            if (answer)
                return answer;
        }
        return MA_ACTIVATE;
    case WM_CANCELMODE:
        if (GetCapture() == hwnd)
            ReleaseCapture();
        return 0;
    default:
        return 0;
    }
}

// Capture, focus, key state and the cursor; mouse and key input from the
// backends.
#include "platform/window/input.h"

#include "platform/clock.h"
#include "platform/window/backend.h"
#include "platform/window/core.h"
#include "platform/window/geometry.h"
#include "platform/window/keys.h"
#include "platform/window/message_queue.h"
#include "platform/window/window.h"

#include <array>
#include <atomic>

namespace wincore {

namespace {

// Capture and focus belong to each thread, while the cursor is shared by the process. These are
// plain handles that may outlast their window, so they are tested with IsWindow before a message
// is sent.
thread_local HWND t_capture = nullptr;
thread_local HWND t_focus = nullptr;
std::atomic<HCURSOR> g_cursor{nullptr};

constexpr std::array<WORD, 21> kSystemCursorIds{32512, 32513, 32514, 32515, 32516, 32642, 32643,
                                                32644, 32645, 32646, 32648, 32649, 32650, 32651,
                                                32760, 32761, 32762, 32763, 32764, 32765, 32766};
// A cursor handle is the address of a slot here, and the slot's index leads to its id in the table
// above. The two arrays must stay in step.
HICON__ g_systemCursors[kSystemCursorIds.size()];

bool InSubtree(HWND root, HWND hwnd) {
    // A null handle is in no subtree, so callers can pass an unset capture or focus directly.
    return hwnd && (hwnd == root || IsChild(root, hwnd));
}

// A disabled ancestor disables everything below it, even where the child's own style says enabled.
bool DisabledChain(RecordPtr record) {
    for (; record; record = record->parent ? Find(record->parent) : nullptr)
        if (record->style & WS_DISABLED)
            return true;
    return false;
}

WPARAM MouseKeyFlags() {
    struct Flag {
        int key;
        WPARAM flag;
    };
    static constexpr Flag flags[] = {{VK_LBUTTON, MK_LBUTTON},  {VK_RBUTTON, MK_RBUTTON},
                                     {VK_SHIFT, MK_SHIFT},      {VK_CONTROL, MK_CONTROL},
                                     {VK_MBUTTON, MK_MBUTTON},  {VK_XBUTTON1, MK_XBUTTON1},
                                     {VK_XBUTTON2, MK_XBUTTON2}};
    WPARAM result = 0;
    for (const Flag& f : flags)
        if (GetKeyState(f.key) & 0x8000)
            result |= f.flag;
    return result;
}

bool IsWheel(UINT message) {
    return message == WM_MOUSEWHEEL || message == WM_MOUSEHWHEEL;
}

// Input that came without a queue: the pre-translate hook sees it as it
// would see it taken from one, then the window gets it.
LRESULT PassInput(MSG msg) {
    if (PreTranslated(msg))
        return 0;
    return SendMessage(msg.hwnd, msg.message, msg.wParam, msg.lParam);
}

} // namespace

// Covers descendants as well, so no child keeps the capture or focus when its ancestor gives up
// input. The focus passes to the parent where possible.
void ReleaseInputOf(const RecordPtr& record) {
    if (InSubtree(record->hwnd, t_capture))
        ReleaseCapture();
    if (InSubtree(record->hwnd, t_focus)) {
        HWND next = record->parent;
        // Some window held the focus, so a null answer from SetFocus means the parent refused it.
        // The last test catches a focus handler that put it back inside the subtree.
        if (!next || !SetFocus(next) || InSubtree(record->hwnd, t_focus))
            SetFocus(nullptr);
    }
}

} // namespace wincore

using namespace wincore;

HWND SetCapture(HWND hwnd) {
    if (!hwnd) {
        HWND old = t_capture;
        ReleaseCapture();
        return old;
    }
    if (!FindOwn(hwnd))
        return nullptr;
    HWND old = t_capture;
    if (old == hwnd)
        return old;
    // Stored before the old holder is told, so its WM_CAPTURECHANGED handler sees the new capture.
    t_capture = hwnd;
    CurrentWindowBackend().CaptureChanged(hwnd);
    if (old && IsWindow(old))
        SendMessage(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hwnd));
    return old;
}

BOOL ReleaseCapture() {
    HWND old = t_capture;
    if (!old)
        return TRUE;
    // Cleared before the message, so a handler that calls ReleaseCapture again returns at once.
    t_capture = nullptr;
    CurrentWindowBackend().CaptureChanged(nullptr);
    if (IsWindow(old))
        SendMessage(old, WM_CAPTURECHANGED, 0, 0);
    return TRUE;
}

HWND GetCapture() {
    return t_capture;
}

HWND SetFocus(HWND hwnd) {
    if (hwnd) {
        RecordPtr record = FindOwn(hwnd);
        // A refusal answers null, the same as when nothing had the focus before.
        if (!record || record->desktop || DisabledChain(record))
            return nullptr;
    }
    HWND old = t_focus;
    if (old == hwnd)
        return old;
    t_focus = hwnd;
    CurrentWindowBackend().FocusChanged(hwnd);
    if (old && IsWindow(old)) {
        SendMessage(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
        if (t_focus != hwnd)
            return old; // the handler moved the focus elsewhere
    }
    if (hwnd && IsWindow(hwnd))
        SendMessage(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
    return old;
}

HWND GetFocus() {
    return t_focus;
}

// The active window is worked out, not stored: it is the topmost ancestor of this thread's focus
// window, and null without a focus.
HWND GetActiveWindow() {
    RecordPtr record = Find(t_focus);
    while (record && record->parent)
        record = Find(record->parent);
    return record ? record->hwnd : nullptr;
}

SHORT GetKeyState(int virtualKey) {
    return CurrentWindowBackend().KeyState(virtualKey);
}

SHORT GetAsyncKeyState(int virtualKey) {
    return CurrentWindowBackend().AsyncKeyState(virtualKey);
}

BOOL GetCursorPos(POINT* point) {
    if (!point)
        return FALSE;
    *point = CurrentWindowBackend().CursorPos();
    return TRUE;
}

BOOL SetCursorPos(int x, int y) {
    CurrentWindowBackend().SetCursorPos(POINT{x, y});
    return TRUE;
}

HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name) {
    // Only the predefined cursors exist here, so a module instance or a string name gives null.
    if (instance || !IS_INTRESOURCE(name))
        return nullptr;
    auto id = static_cast<WORD>(reinterpret_cast<ULONG_PTR>(name));
    for (size_t i = 0; i < kSystemCursorIds.size(); ++i)
        if (kSystemCursorIds[i] == id)
            return &g_systemCursors[i];
    return nullptr;
}

HCURSOR SetCursor(HCURSOR cursor) {
    // The exchange is atomic, so each caller gets the cursor it actually replaced. The backend
    // hears only of real changes.
    HCURSOR old = g_cursor.exchange(cursor);
    if (old != cursor)
        CurrentWindowBackend().SetCursorShape(cursor);
    return old;
}

HCURSOR GetCursor() {
    return g_cursor.load();
}

// The reverse of LoadCursor, comparing addresses. Null or a cursor from elsewhere gives 0.
WORD SystemCursorId(HCURSOR cursor) {
    for (size_t i = 0; i < kSystemCursorIds.size(); ++i)
        if (cursor == &g_systemCursors[i])
            return kSystemCursorIds[i];
    return 0;
}

// Picks the target in order: the focus window for a wheel, else the capture, else the window under
// the pointer. Dropped input answers 0.
LRESULT DeliverMouseInput(HWND under, UINT message, POINT screen, int wheelDelta) {
    HWND capture = GetCapture();
    HWND target = capture ? capture : under;
    if (IsWheel(message) && GetFocus())
        target = GetFocus();
    RecordPtr record = FindOwn(target);
    // A disabled window or ancestor blocks the input, except while some window holds the capture.
    if (!record || (!capture && DisabledChain(record)))
        return 0;
    if (!capture && !IsWheel(message)) {
        // The window may choose its cursor before it sees the mouse message. Its handler may also
        // destroy it, hence the test below.
        SendMessage(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target),
                    MAKELPARAM(static_cast<WORD>(HTCLIENT), static_cast<WORD>(message)));
        if (!IsWindow(target))
            return 0;
    }
    WPARAM wParam = MouseKeyFlags();
    LPARAM lParam;
    if (IsWheel(message)) {
        // The delta is cut to 16 bits before the shift so its sign cannot spill upward: -120
        // becomes 0xFF88, giving 0xFF880000 plus the key flags.
        wParam |= static_cast<WPARAM>(static_cast<WORD>(wheelDelta)) << 16;
        // Wheel messages carry screen coordinates; the other mouse messages carry client ones.
        lParam = MAKELPARAM(static_cast<WORD>(screen.x), static_cast<WORD>(screen.y));
    } else {
        POINT client = screen;
        ScreenToClient(target, &client);
        lParam = MAKELPARAM(static_cast<WORD>(client.x), static_cast<WORD>(client.y));
    }
    // The message's own point stays in screen coordinates in both cases.
    return PassInput(MSG{target, message, wParam, lParam, GetTickCount(), screen});
}

LRESULT DeliverKeyInput(UINT message, WPARAM wParam, LPARAM lParam) {
    HWND focus = GetFocus();
    // Without a focus window in this thread, the key is dropped.
    if (!focus)
        return 0;
    return PassInput(
        MSG{focus, message, wParam, lParam, GetTickCount(), CurrentWindowBackend().CursorPos()});
}

/*
 * Stores what the window layer reports and answers queries from those stores, all under one mutex.
 * Showing, moving or limiting a window updates its entry and does nothing for an unknown handle.
 * Timers need no thread: StartTimer notes a due time and Poll signals those that have passed it.
 * AdvanceClock moves the clock from one due time to the next and pumps messages at each stop. The
 * mutex is not recursive, so code that could call back in, such as a DC maker or a timer signal,
 * runs after it is released.
 */
#include "platform/window/headless_backend.h"

#include "platform/clock.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/objects.h"
#include "platform/window/geometry.h"
#include "platform/window/message_queue.h"
#include "platform/window/metrics.h"
#include "platform/window/scratch_dc.h"

#include <algorithm>
#include <limits>

void HeadlessBackend::SetScreenSize(int width, int height) {
    std::lock_guard lock(m_mutex);
    m_screen = SIZE{width, height};
}

void HeadlessBackend::SetKeyState(int virtualKey, bool down, bool toggled) {
    std::lock_guard lock(m_mutex);
    // Both bits are replaced together: down and toggled gives 0x8001, which is negative as a
    // SHORT.
    m_keys[virtualKey] = static_cast<SHORT>((down ? 0x8000 : 0) | (toggled ? 1 : 0));
}

void HeadlessBackend::ClearKeyStates() {
    std::lock_guard lock(m_mutex);
    m_keys.clear();
}

// Answers a copy, so the caller's list stays as it was when later invalidations arrive.
std::vector<RECT> HeadlessBackend::Invalidations(HWND hwnd) const {
    std::lock_guard lock(m_mutex);
    auto it = m_invalidations.find(hwnd);
    return it == m_invalidations.end() ? std::vector<RECT>{} : it->second;
}

void HeadlessBackend::ClearInvalidations() {
    std::lock_guard lock(m_mutex);
    m_invalidations.clear();
}

int HeadlessBackend::PumpMessages() {
    return DispatchPendingMessages();
}

std::uint64_t HeadlessBackend::NextDue() const {
    std::lock_guard lock(m_mutex);
    // With no timers the maximum remains, so the caller's minimum with its target picks the
    // target.
    std::uint64_t next = std::numeric_limits<std::uint64_t>::max();
    for (const auto& [key, timer] : m_timers)
        next = std::min(next, timer.dueMs);
    return next;
}

void HeadlessBackend::AdvanceClock(FixedClock& clock, std::uint64_t ms) {
    if (&CurrentClock() != &clock) {
        // Timers run on the installed clock; another one only moves.
        clock.AdvanceMilliseconds(ms);
        PumpMessages();
        return;
    }
    // The end is fixed before any handler runs. From 1000 with ms 250 and a 100 ms timer just
    // started, the stops are 1100, 1200 and 1250.
    const std::uint64_t target = clock.MonotonicMilliseconds() + ms;
    for (;;) {
        // Pumping comes first in each round, so timers that handlers start or stop are taken into
        // account for the next stop, and messages are still dispatched once the target is reached.
        PumpMessages();
        std::uint64_t now = clock.MonotonicMilliseconds();
        if (now >= target)
            break;
        std::uint64_t next = std::min(NextDue(), target);
        // The step is at least 1 ms. A timer with period 0 is due again at once, and a step of 0
        // would loop forever. As now is below the target, the extra millisecond cannot pass it.
        clock.AdvanceMilliseconds(std::max(next, now + 1) - now);
    }
}

bool HeadlessBackend::HasNativeWindow(HWND hwnd) const {
    std::lock_guard lock(m_mutex);
    return m_windows.count(hwnd) != 0;
}

bool HeadlessBackend::NativeWindowVisible(HWND hwnd) const {
    std::lock_guard lock(m_mutex);
    auto it = m_windows.find(hwnd);
    return it != m_windows.end() && it->second.visible;
}

RECT HeadlessBackend::NativeWindowRect(HWND hwnd) const {
    std::lock_guard lock(m_mutex);
    auto it = m_windows.find(hwnd);
    return it == m_windows.end() ? RECT{} : it->second.rect;
}

HWND HeadlessBackend::NativeCapture() const {
    std::lock_guard lock(m_mutex);
    return m_capture;
}

HWND HeadlessBackend::NativeFocus() const {
    std::lock_guard lock(m_mutex);
    return m_focus;
}

MINMAXINFO HeadlessBackend::NativeSizeLimits(HWND hwnd) const {
    std::lock_guard lock(m_mutex);
    auto it = m_windows.find(hwnd);
    return it == m_windows.end() ? MINMAXINFO{} : it->second.limits;
}

std::string HeadlessBackend::NativeClass(HWND hwnd) const {
    std::lock_guard lock(m_mutex);
    auto it = m_windows.find(hwnd);
    return it == m_windows.end() ? std::string() : it->second.nativeClass;
}

HCURSOR HeadlessBackend::CursorShape() const {
    std::lock_guard lock(m_mutex);
    return m_cursorShape;
}

void HeadlessBackend::SetDeviceContextMaker(DCMaker make, DCFreer free) {
    std::lock_guard lock(m_mutex);
    m_makeDC = make;
    m_freeDC = free;
}

// There is no native object, so the answer is null. A repeated handle gets a fresh, hidden entry.
// A null class name becomes "", since std::string must not be built from null.
void* HeadlessBackend::CreateNativeWindow(const NativeWindowRequest& request) {
    std::lock_guard lock(m_mutex);
    m_windows[request.hwnd] =
        NativeWindow{false, request.rect, {}, request.nativeClass ? request.nativeClass : ""};
    return nullptr;
}

void HeadlessBackend::DestroyNativeWindow(HWND hwnd, void*) {
    std::lock_guard lock(m_mutex);
    m_windows.erase(hwnd);
    // Dropped with the window, so a reused handle does not inherit old rectangles.
    m_invalidations.erase(hwnd);
}

void HeadlessBackend::ShowNativeWindow(HWND hwnd, bool visible) {
    std::lock_guard lock(m_mutex);
    auto it = m_windows.find(hwnd);
    if (it != m_windows.end())
        it->second.visible = visible;
}

void HeadlessBackend::MoveNativeWindow(HWND hwnd, const RECT& rect) {
    std::lock_guard lock(m_mutex);
    auto it = m_windows.find(hwnd);
    if (it != m_windows.end())
        it->second.rect = rect;
}

void HeadlessBackend::ApplySizeLimits(HWND hwnd, const MINMAXINFO& limits) {
    std::lock_guard lock(m_mutex);
    auto it = m_windows.find(hwnd);
    if (it != m_windows.end())
        it->second.limits = limits;
}

void HeadlessBackend::InvalidateNative(HWND hwnd, const RECT& rect) {
    std::lock_guard lock(m_mutex);
    // Recorded even for a handle without a native window; the list is made on first use.
    m_invalidations[hwnd].push_back(rect);
}

// The maker is copied under the lock and called outside it, because it may come back to this
// backend.
HDC HeadlessBackend::AcquireDC(HWND hwnd, bool) {
    DCMaker make;
    {
        std::lock_guard lock(m_mutex);
        make = m_makeDC;
    }
    // The screen size serves for a null window, and also when GetClientRect fails, as it then
    // leaves the rectangle untouched.
    RECT client{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    if (hwnd)
        GetClientRect(hwnd, &client);
    if (make)
        return make(hwnd, client.right, client.bottom);
    return CreateScratchDC(client.right, client.bottom);
}

void HeadlessBackend::ReleaseDC(HWND, HDC dc) {
    DCFreer free;
    {
        std::lock_guard lock(m_mutex);
        free = m_freeDC;
    }
    // DeleteScratchDC is tried first whatever maker is set now; the custom freer only gets a DC
    // that it did not accept.
    if (!DeleteScratchDC(dc) && free && dc)
        free(dc);
}

void HeadlessBackend::StartTimer(UINT_PTR key, UINT elapseMs) {
    std::uint64_t now = CurrentClock().MonotonicMilliseconds();
    std::lock_guard lock(m_mutex);
    // Starting a key again replaces its period and due time: at 1000 with 50 ms, it is next due at
    // 1050.
    m_timers[key] = Timer{elapseMs, now + elapseMs};
}

void HeadlessBackend::StopTimer(UINT_PTR key) {
    std::lock_guard lock(m_mutex);
    m_timers.erase(key);
}

void HeadlessBackend::Poll() {
    std::uint64_t now = CurrentClock().MonotonicMilliseconds();
    // Due timers are collected under the lock and signalled after it, so signalling can start or
    // stop timers without deadlock.
    std::vector<std::pair<std::uint64_t, UINT_PTR>> due;
    {
        std::lock_guard lock(m_mutex);
        for (auto& [key, timer] : m_timers)
            if (timer.dueMs <= now) {
                due.emplace_back(timer.dueMs, key);
                // A late timer fires once, then counts its period from now.
                timer.dueMs = now + timer.elapseMs;
            }
    }
    // The map is ordered by key, so sorting restores time order: key 9 due at 1040 goes before key
    // 7 due at 1050. Equal times go by key.
    std::sort(due.begin(), due.end());
    for (const auto& [when, key] : due)
        SignalTimer(key);
}

void HeadlessBackend::CaptureChanged(HWND hwnd) {
    std::lock_guard lock(m_mutex);
    m_capture = hwnd;
}

void HeadlessBackend::FocusChanged(HWND hwnd) {
    std::lock_guard lock(m_mutex);
    m_focus = hwnd;
}

SHORT HeadlessBackend::KeyState(int virtualKey) {
    std::lock_guard lock(m_mutex);
    auto it = m_keys.find(virtualKey);
    // A key that was never set reads as up and not toggled.
    return it == m_keys.end() ? 0 : it->second;
}

POINT HeadlessBackend::CursorPos() {
    std::lock_guard lock(m_mutex);
    return m_cursor;
}

void HeadlessBackend::SetCursorPos(POINT screen) {
    std::lock_guard lock(m_mutex);
    m_cursor = screen;
}

void HeadlessBackend::SetCursorShape(HCURSOR cursor) {
    std::lock_guard lock(m_mutex);
    m_cursorShape = cursor;
}

SIZE HeadlessBackend::ScreenSize() {
    std::lock_guard lock(m_mutex);
    return m_screen;
}

void HeadlessBackend::Beep(UINT) {
    std::lock_guard lock(m_mutex);
    ++m_beeps;
}

int HeadlessBackend::Beeps() const {
    std::lock_guard lock(m_mutex);
    return m_beeps;
}

HeadlessBackend& DefaultHeadlessBackend() {
    // Never deleted, so the reference stays valid even for code that runs while statics are
    // destroyed at exit.
    static HeadlessBackend* backend = new HeadlessBackend;
    return *backend;
}

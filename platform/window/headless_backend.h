// The backend without a display: what tests and headless runs use. Native
// windows are records; timers run on the clock of platform/clock.h and fire
// when the queue is read; key and button state is what the test sets; the
// screen is 1280 x 1024 at 96 dpi unless a test changes it; invalidations
// are recorded per window; windows draw into memory DCs; beeps are silent
// and counted.
#pragma once

#include "platform/export.h"
#include "platform/types.h"
#include "platform/window/backend.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

class FixedClock;

class PLATFORM_API HeadlessBackend : public WindowBackend {
public:
    using DCMaker = HDC (*)(HWND hwnd, int width, int height);
    using DCFreer = void (*)(HDC dc);

    // --- For tests ---
    void SetScreenSize(int width, int height);
    // down: the high bit of GetKeyState; toggled: its low bit.
    void SetKeyState(int virtualKey, bool down, bool toggled = false);
    void ClearKeyStates();
    // The rectangles invalidated in the window's client area, oldest first.
    std::vector<RECT> Invalidations(HWND hwnd) const;
    void ClearInvalidations();
    // Dispatches what waits in the calling thread's queue (due timers first
    // become WM_TIMER); answers how many messages ran.
    int PumpMessages();
    // Moves the clock on by ms, stopping at each timer's due time to pump,
    // so a periodic timer fires once per period.
    void AdvanceClock(FixedClock& clock, std::uint64_t ms);
    bool HasNativeWindow(HWND hwnd) const;
    bool NativeWindowVisible(HWND hwnd) const;
    RECT NativeWindowRect(HWND hwnd) const;
    HWND NativeCapture() const;
    HWND NativeFocus() const;
    HCURSOR CursorShape() const;
    // What the window last answered to WM_GETMINMAXINFO (zeros when never
    // asked).
    MINMAXINFO NativeSizeLimits(HWND hwnd) const;
    // The built-in control class whose native control would show the
    // window ("SCROLLBAR", "BUTTON", "STATIC"), or "".
    std::string NativeClass(HWND hwnd) const;
    // Replaces the device contexts that GetDC and BeginPaint hand out (by
    // default a memory DC with a bitmap of the client size), e.g. with the
    // call recorder; nulls restore the default.
    void SetDeviceContextMaker(DCMaker make, DCFreer free);
    // How many times MessageBeep was called.
    int Beeps() const;

    // --- WindowBackend ---
    void* CreateNativeWindow(const NativeWindowRequest& request) override;
    void DestroyNativeWindow(HWND hwnd, void* native) override;
    void ShowNativeWindow(HWND hwnd, bool visible) override;
    void MoveNativeWindow(HWND hwnd, const RECT& rect) override;
    void ApplySizeLimits(HWND hwnd, const MINMAXINFO& limits) override;
    void InvalidateNative(HWND hwnd, const RECT& rect) override;
    HDC AcquireDC(HWND hwnd, bool forPaint) override;
    void ReleaseDC(HWND hwnd, HDC dc) override;
    void StartTimer(UINT_PTR key, UINT elapseMs) override;
    void StopTimer(UINT_PTR key) override;
    void Poll() override;
    void CaptureChanged(HWND hwnd) override;
    void FocusChanged(HWND hwnd) override;
    SHORT KeyState(int virtualKey) override;
    POINT CursorPos() override;
    void SetCursorPos(POINT screen) override;
    void SetCursorShape(HCURSOR cursor) override;
    SIZE ScreenSize() override;
    void Beep(UINT type) override;

private:
    struct NativeWindow {
        bool visible = false;
        RECT rect{};
        MINMAXINFO limits{};
        std::string nativeClass;
    };
    struct Timer {
        UINT elapseMs;
        std::uint64_t dueMs;
    };
    // The earliest due time of a running timer, or UINT64_MAX.
    std::uint64_t NextDue() const;

    mutable std::mutex m_mutex;
    std::map<HWND, NativeWindow> m_windows;
    std::map<HWND, std::vector<RECT>> m_invalidations;
    std::map<UINT_PTR, Timer> m_timers;
    std::map<int, SHORT> m_keys;
    SIZE m_screen{1280, 1024};
    POINT m_cursor{0, 0};
    HWND m_capture = nullptr;
    HWND m_focus = nullptr;
    HCURSOR m_cursorShape = nullptr;
    int m_beeps = 0;
    DCMaker m_makeDC = nullptr;
    DCFreer m_freeDC = nullptr;
};

// The process's headless backend, the one in use unless another is set.
PLATFORM_API HeadlessBackend& DefaultHeadlessBackend();

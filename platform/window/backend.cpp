// The backend in use and the defaults of the optional backend calls.
#include "platform/window/backend.h"

#include "platform/window/headless_backend.h"

#include <atomic>

namespace {

std::atomic<WindowBackend*> g_backend{nullptr};

} // namespace

WindowBackend::~WindowBackend() = default;

void WindowBackend::SetNativeTitle(HWND, LPCSTR) {}
void WindowBackend::ApplySizeLimits(HWND, const MINMAXINFO&) {}
void WindowBackend::EnableNativeWindow(HWND, bool) {}
void WindowBackend::ScrollNative(HWND, int, int, const RECT&) {}
HDC WindowBackend::AcquireDC(HWND, bool) {
    return nullptr;
}
void WindowBackend::ReleaseDC(HWND, HDC) {}
void WindowBackend::QueueChanged(std::thread::id) {}
void WindowBackend::Poll() {}
bool WindowBackend::PaintsInToolkitEvents() const {
    return false;
}
void WindowBackend::CaptureChanged(HWND) {}
void WindowBackend::FocusChanged(HWND) {}
SHORT WindowBackend::AsyncKeyState(int virtualKey) {
    return KeyState(virtualKey);
}
void WindowBackend::SetCursorShape(HCURSOR) {}
void WindowBackend::Beep(UINT) {}
void WindowBackend::ScrollBarChanged(HWND, int, const SCROLLINFO&, bool, UINT) {}
void WindowBackend::ButtonCheckChanged(HWND, UINT) {}
bool WindowBackend::DefaultProcessing(HWND, UINT, WPARAM, LPARAM, LRESULT*) {
    return false;
}

void SetWindowBackend(WindowBackend* backend) {
    g_backend.store(backend);
}

WindowBackend& CurrentWindowBackend() {
    WindowBackend* backend = g_backend.load();
    return backend ? *backend : DefaultHeadlessBackend();
}

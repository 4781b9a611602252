// Shared fixture of the window-layer tests: a logging window class, a fixed
// clock and the headless backend.
#pragma once

#include "platform/clock.h"
#include "platform/gdi.h"
#include "platform/syserr.h"
#include "platform/window.h"
#include "platform/window/backend.h"
#include "platform/window/headless_backend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <initializer_list>
#include <optional>
#include <ostream>
#include <vector>

struct LoggedMessage {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;

    bool operator==(const LoggedMessage&) const = default;
};

inline void PrintTo(const LoggedMessage& m, std::ostream* os) {
    *os << "{" << m.hwnd << ", 0x" << std::hex << m.message << std::dec << ", " << m.wParam << ", "
        << m.lParam << "}";
}

class WindowTest : public ::testing::Test {
protected:
    static constexpr const char* kClass = "HarbinlowTestWindow";
    // Answers a message instead of DefWindowProc when it returns a value.
    using Answer = std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)>;

    static inline std::vector<LoggedMessage> log;
    static inline Answer answer;

    static LRESULT CALLBACK LoggingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        log.push_back({hwnd, message, wParam, lParam});
        if (answer)
            if (std::optional<LRESULT> result = answer(hwnd, message, wParam, lParam))
                return *result;
        return DefWindowProc(hwnd, message, wParam, lParam);
    }

    void SetUp() override {
        SetClockSource(&clock);
        WNDCLASS wc{};
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = LoggingProc;
        wc.cbWndExtra = 16;
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        wc.lpszClassName = kClass;
        RegisterClass(&wc); // once per process; later calls find it there
        log.clear();
        answer = nullptr;
        backend().ClearKeyStates();
        backend().ClearInvalidations();
        backend().SetScreenSize(1280, 1024);
    }

    void TearDown() override {
        answer = nullptr;
        for (HWND hwnd : made)
            if (IsWindow(hwnd))
                DestroyWindow(hwnd);
        backend().PumpMessages();
        ReleaseCapture();
        SetFocus(nullptr);
        SetClockSource(nullptr);
    }

    static HeadlessBackend& backend() { return DefaultHeadlessBackend(); }

    HWND MakeTop(DWORD style = WS_POPUP | WS_VISIBLE, RECT r = {10, 20, 410, 320},
                 const char* title = "top") {
        HWND hwnd = CreateWindowEx(0, kClass, title, style, r.left, r.top, r.right - r.left,
                                   r.bottom - r.top, nullptr, nullptr, nullptr, nullptr);
        made.push_back(hwnd);
        return hwnd;
    }

    static HWND MakeChild(HWND parent, int id, RECT r = {5, 5, 105, 55},
                          DWORD style = WS_CHILD | WS_VISIBLE, DWORD exStyle = 0) {
        return CreateWindowEx(exStyle, kClass, "child", style, r.left, r.top, r.right - r.left,
                              r.bottom - r.top, parent, reinterpret_cast<HMENU>(id), nullptr,
                              nullptr);
    }

    // Paints what creation left invalid and forgets the log.
    static void Settle() {
        backend().PumpMessages();
        log.clear();
    }

    // The logged messages among `wanted`, in order.
    static std::vector<LoggedMessage> Only(std::initializer_list<UINT> wanted) {
        std::vector<LoggedMessage> out;
        for (const LoggedMessage& m : log)
            if (std::find(wanted.begin(), wanted.end(), m.message) != wanted.end())
                out.push_back(m);
        return out;
    }

    static std::vector<UINT> MessagesTo(HWND hwnd) {
        std::vector<UINT> out;
        for (const LoggedMessage& m : log)
            if (m.hwnd == hwnd)
                out.push_back(m.message);
        return out;
    }

    static int Count(HWND hwnd, UINT message) {
        return static_cast<int>(std::count_if(log.begin(), log.end(), [&](const LoggedMessage& m) {
            return m.hwnd == hwnd && m.message == message;
        }));
    }

    // RECT as a comparable, printable value.
    static std::array<LONG, 4> Box(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }
    static std::array<LONG, 4> Box(LONG left, LONG top, LONG right, LONG bottom) {
        return {left, top, right, bottom};
    }

    FixedClock clock;
    std::vector<HWND> made;
};

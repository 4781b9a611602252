// The Xvfb tier's fixture: one wx application for the test program (started
// by a global environment, with a private home and the pinned fonts), the
// wx backend installed, a logging window class and a pump that runs the
// toolkit until a condition holds.
#pragma once

#include "platform/cstring.h"
#include "platform/gdi.h"
#include "platform/window.h"
#include "platform/wx/wx_backend.h"

#include <gtest/gtest.h>
#include <wx/gdicmn.h>

#include <functional>
#include <string>
#include <vector>

class wxFrame;

struct WxLogged {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

class WxWindowTest : public ::testing::Test {
public:
    static constexpr const char* kClass = "HarbinlowWxTestWindow";
    using Painter = std::function<void(HWND, HDC)>;

    void SetUp() override;
    void TearDown() override;

    // A wx frame at (x, y) with the given client size, shown, with a handle.
    HWND MakeHostFrame(int x, int y, int width, int height);
    HWND MakeChild(HWND parent, int id, RECT r, DWORD style = WS_CHILD | WS_VISIBLE);
    // Runs the toolkit until `done` answers true or ms pass; answers `done`.
    static bool PumpUntil(const std::function<bool()>& done, int ms = 5000);
    static void PumpFor(int ms);
    // Logged messages of one window among `wanted`, in order.
    static std::vector<UINT> Messages(HWND hwnd, std::initializer_list<UINT> wanted);
    static std::vector<WxLogged> Logged(HWND hwnd, UINT message);
    // The screen point at a client point of a backend window, as X sees it.
    static wxPoint ScreenPoint(HWND hwnd, int x, int y);
    // The test build's folder for files a person may look at.
    static std::string OutputFolder();
    // Runs xdotool (X's XTest, outside wx) while the toolkit keeps
    // answering the display; it must succeed.
    static void RunXdotool(const std::vector<CString>& args);
    // Moves the pointer over a client point of a backend window.
    static void PointAt(HWND hwnd, int x, int y);

    static inline std::vector<WxLogged> log;
    static inline Painter painter;
    wxFrame* host = nullptr;

private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
};

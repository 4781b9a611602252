/*
 * Records the messages that reach the fixture's window procedure and moves the real pointer, so a
 * test can compare what it did with what arrived. SetUp registers the window class and resets the
 * log and the painter, MakeHostFrame and MakeChild create windows whose messages go through Proc,
 * and TearDown destroys the host. The log and the painter are static because a window procedure
 * has no fixture object to reach, so they are shared by whatever windows the running test has
 * open.
 */
#include "wx_test_support.h"
#include "wx_test_app.h"

#include "platform/process.h"
#include "platform/wx/wx_backend.h"

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/utils.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace {

// One wx application for the whole program, in a private home.
class WxEnvironment : public ::testing::Environment {
public:
    void SetUp() override { StartWxTestApp("platform_wx_tests", WxWindowTest::OutputFolder()); }
    void TearDown() override {
        WxWindowTest::PumpFor(50);
        // The caches are released while wx is still up; wxEntryCleanup below ends the toolkit.
        ReleaseGdiCaches();
        wxTheApp->OnExit();
        wxEntryCleanup();
    }
};

// Registered during static initialisation, which is before the tests run. GoogleTest takes
// ownership of the environment and deletes it.
[[maybe_unused]] auto* const g_environment = ::testing::AddGlobalTestEnvironment(new WxEnvironment);

} // namespace

std::string WxWindowTest::OutputFolder() {
    const char* base = std::getenv("HARBINLOW_TEST_TMP");
    std::filesystem::path folder = base ? base : std::filesystem::temp_directory_path().string();
    folder /= "platform_wx";
    std::filesystem::create_directories(folder);
    return folder.string();
}

// Logging comes first, so a message counts as received whatever is done with it afterwards. A
// paint without a painter falls through to DefWindowProc like the rest.
LRESULT CALLBACK WxWindowTest::Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    log.push_back({hwnd, message, wParam, lParam});
    if (message == WM_PAINT && painter) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        painter(hwnd, dc);
        EndPaint(hwnd, &ps);
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

void WxWindowTest::SetUp() {
    WNDCLASS wc{};
    // Windows sends WM_LBUTTONDBLCLK only to classes with this style; others get a second
    // WM_LBUTTONDOWN.
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = Proc;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
    wc.lpszClassName = kClass;
    RegisterClass(&wc);
    log.clear();
    painter = nullptr;
}

void WxWindowTest::TearDown() {
    // Cleared before the window goes, since a late paint during the pump could otherwise call a
    // painter whose test has ended.
    painter = nullptr;
    if (host)
        host->Destroy();
    host = nullptr;
    // wx defers the deletion of a destroyed top-level window to its event processing, so the loop
    // has to run once more.
    PumpFor(50);
}

HWND WxWindowTest::MakeHostFrame(int x, int y, int width, int height) {
    host = new wxFrame(nullptr, wxID_ANY, "Harbinlow test host", wxPoint(x, y), wxDefaultSize);
    host->SetClientSize(width, height);
    host->Show();
    PumpUntil([&] { return host->IsShownOnScreen(); });
    PumpFor(100);
    // Passing Proc puts the host's own messages in the log too, next to those of its children.
    return HandleForWxWindow(host, Proc);
}

// The rectangle gives edges, not a size: {20, 30, 220, 180} makes a child of 200 by 150 at (20,
// 30).
HWND WxWindowTest::MakeChild(HWND parent, int id, RECT r, DWORD style) {
    return CreateWindowEx(0, kClass, "child", style, r.left, r.top, r.right - r.left,
                          r.bottom - r.top, parent, reinterpret_cast<HMENU>(id), nullptr, nullptr);
}

bool WxWindowTest::PumpUntil(const std::function<bool()>& done, int ms) {
    return PumpWxUntil(done, ms);
}

void WxWindowTest::PumpFor(int ms) {
    PumpWxFor(ms);
}

std::vector<UINT> WxWindowTest::Messages(HWND hwnd, std::initializer_list<UINT> wanted) {
    std::vector<UINT> out;
    for (const WxLogged& m : log)
        if (m.hwnd == hwnd && std::find(wanted.begin(), wanted.end(), m.message) != wanted.end())
            out.push_back(m.message);
    return out;
}

std::vector<WxLogged> WxWindowTest::Logged(HWND hwnd, UINT message) {
    std::vector<WxLogged> out;
    for (const WxLogged& m : log)
        if (m.hwnd == hwnd && m.message == message)
            out.push_back(m);
    return out;
}

// The native widget covers the whole window rectangle, so the offset of the client area inside it
// is added first: with the window's left at 100 and the client origin at 103, x = 50 becomes 53.
// The widget itself then converts to the screen, which gives its real place on the display.
wxPoint WxWindowTest::ScreenPoint(HWND hwnd, int x, int y) {
    wxWindow* native = WxWindowOf(hwnd);
    RECT window{};
    GetWindowRect(hwnd, &window);
    POINT origin{0, 0};
    ClientToScreen(hwnd, &origin);
    return native->ClientToScreen(wxPoint(x + origin.x - window.left, y + origin.y - window.top));
}

void WxWindowTest::RunXdotool(const std::vector<CString>& args) {
    std::vector<CString> argv{"xdotool"};
    argv.insert(argv.end(), args.begin(), args.end());
    Process xdotool;
    ASSERT_TRUE(xdotool.Start(argv));
    // Waiting in short slices from inside the pump lets wx go on answering the display until the
    // process ends.
    ASSERT_TRUE(PumpUntil([&] { return xdotool.Wait(5) == ProcessWait::Finished; }, 10000));
    EXPECT_EQ(xdotool.ExitCode(), 0u);
}

void WxWindowTest::PointAt(HWND hwnd, int x, int y) {
    wxPoint at = ScreenPoint(hwnd, x, y);
    RunXdotool({"mousemove", CString(std::to_string(at.x).c_str()),
                CString(std::to_string(at.y).c_str())});
    // xdotool may finish before wx has caught up, so this waits until wx finds the window under
    // the point. The result is not checked.
    PumpUntil([&] { return wxFindWindowAtPoint(at) == WxWindowOf(hwnd); });
}

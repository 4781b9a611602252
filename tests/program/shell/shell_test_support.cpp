#include "shell_test_support.h"

#include "engine/GRX.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

constexpr const char* kFrameClass = "ShellTestFrame";
constexpr const char* kRecorderClass = "ShellTestRecorder";

LRESULT CALLBACK RecordingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* requests =
        reinterpret_cast<std::vector<RecordedRequest>*>(GetWindowLongPtr(hwnd, GWLP_USERDATA));
    if (requests && message == WM_USER + 1) {
        requests->push_back({wParam, lParam});
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

void RegisterOnce(const char* name, WNDPROC proc) {
    WNDCLASS known{};
    if (GetClassInfo(nullptr, name, &known))
        return;
    WNDCLASS wc{};
    wc.lpfnWndProc = proc;
    wc.lpszClassName = name;
    RegisterClass(&wc);
}

} // namespace

void ShellTest::SetUp() {
    box = std::make_unique<FrameSandbox>();
    // The update server is a local port nobody listens on.
    box->WriteSettings(
        "[Settings]\r\nTraceLog=0\r\n[Sundry]\r\nUpdateServer=https://127.0.0.1:1\r\n");
    SetClockSource(&clock);
    responder.SetFailureHandler([](const std::string& failure) { ADD_FAILURE() << failure; });
    responderScope = std::make_unique<ResponderScope>(responder);
    Profile();
}

void ShellTest::TearDown() {
    EXPECT_EQ(responder.PendingAnswers(), 0u) << "answers left unasked";
    responderScope.reset();
    Pump();
    // The engine's heaps go back as they do when the program ends.
    GRXLibraryDetach();
    SetClockSource(nullptr);
    box.reset();
}

std::string ShellTest::UserRegistry() const {
    return SettingsSandbox::Read(box->Path("home/.config/harbinlow/registry-user.txt"));
}

CAppProfile& ShellTest::Profile() {
    CAppProfile& profile = GetAppProfile();
    profile.SetRegistryKey("Brimwell");
    profile.SetProfileName("Harbinlow T2 2025.2");
    return profile;
}

void ShellTest::AdvanceClock(std::uint64_t ms) {
    DefaultHeadlessBackend().AdvanceClock(clock, ms);
}

int ShellTest::Pump() {
    return DefaultHeadlessBackend().PumpMessages();
}

HWND MakeFrameWindow() {
    RegisterOnce(kFrameClass, &MainFrameCore::FrameWindowProc);
    return CreateWindowEx(0, kFrameClass, "Harbinlow T2 2025.2", WS_OVERLAPPEDWINDOW, 40, 112, 1200,
                          800, nullptr, nullptr, nullptr, nullptr);
}

HWND MakeRecordingWindow(HWND owner, std::vector<RecordedRequest>* requests) {
    RegisterOnce(kRecorderClass, RecordingProc);
    HWND hwnd = CreateWindowEx(0, kRecorderClass, "", WS_POPUP, 0, 0, 800, 600, owner, nullptr,
                               nullptr, nullptr);
    SetWindowLongPtr(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(requests));
    return hwnd;
}

HWND FakeFrameHost::CreateStartScreen() {
    if (startScreenFails)
        return nullptr;
    startScreen = MakeRecordingWindow(nullptr, &startScreenRequests);
    return startScreen;
}

CString FakeReturn::GetRefCellText(long row, long col) const {
    auto it = texts.find({row, col});
    return it == texts.end() ? CString() : it->second;
}

double FakeReturn::GetRefCellValue(long row, long col) const {
    auto it = values.find({row, col});
    return it == values.end() ? 0.0 : it->second;
}

#include "forms_test_support.h"

#include <filesystem>
#include <fstream>

namespace {

constexpr const char* kViewStandInClass = "FormsTestView";

LRESULT CALLBACK ViewStandInProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* messages =
        reinterpret_cast<std::vector<RecordedMessage>*>(GetWindowLongPtr(hwnd, GWLP_USERDATA));
    if (messages && (message == WM_TIMER || message >= WM_USER))
        messages->push_back({message, wParam});
    return DefWindowProc(hwnd, message, wParam, lParam);
}

} // namespace

void FormsTest::SetUp() {
    ShellTest::SetUp();
    std::filesystem::create_directories(TemplateFolder());
}

std::string FormsTest::TemplateFolder() const {
    return box->Install() + "/T2Data/tpl";
}

void FormsTest::InstallFixtureTemplates() const {
    for (const auto& entry : std::filesystem::directory_iterator(kFixtureTemplates))
        if (entry.path().extension() == ".t")
            std::filesystem::copy_file(entry.path(), TemplateFolder() + "/" +
                                                         entry.path().filename().string(),
                                       std::filesystem::copy_options::overwrite_existing);
}

void FormsTest::WriteVexaDat(const std::string& bytes) const {
    std::ofstream(box->Install() + "/T2Data/Vexa.dat", std::ios::binary) << bytes;
}

HWND MakeViewStandIn(std::vector<RecordedMessage>* messages) {
    WNDCLASS known{};
    if (!GetClassInfo(nullptr, kViewStandInClass, &known)) {
        WNDCLASS wc{};
        wc.lpfnWndProc = ViewStandInProc;
        wc.lpszClassName = kViewStandInClass;
        RegisterClass(&wc);
    }
    HWND hwnd = CreateWindowEx(0, kViewStandInClass, "Details", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                               0, 0, 640, 480, nullptr, nullptr, nullptr, nullptr);
    SetWindowLongPtr(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(messages));
    return hwnd;
}

#include "host_gui_support.h"

#include "platform/globalmem.h"

#include <wx/frame.h>
#include <wx/scrolbar.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

namespace {

// The output of screen_pixels.py for the given arguments.
std::string RunScreenPixels(const std::string& arguments) {
    const std::string command =
        "/usr/bin/python3 " HARBINLOW_SOURCE_DIR "/tests/engine/host/screen_pixels.py " + arguments;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return {};
    std::string out;
    char chunk[256];
    while (fgets(chunk, sizeof chunk, pipe) != nullptr)
        out += chunk;
    EXPECT_EQ(pclose(pipe), 0) << command;
    return out;
}

} // namespace

void HostWorksheetGuiTest::SetUp() {
    WxWindowTest::SetUp();
    events.clear();
    if (m_topLevelParent)
        m_frame = CreateWindowEx(0, kClass, "Host worksheet", WS_POPUP | WS_VISIBLE, 60, 60, 520, 400,
                                 nullptr, nullptr, nullptr, nullptr);
    else
        m_frame = MakeHostFrame(60, 60, 520, 400);
    ASSERT_NE(m_frame, nullptr);
    m_worksheet = CreateWS("GRX_CTRL", "worksheet", WS_VISIBLE,
                           RECT{20, 20, 20 + kWidth, 20 + kHeight}, m_frame, 5, nullptr);
    ASSERT_NE(m_worksheet, nullptr);
    SetEventProcess(m_worksheet, &Callback);

    std::ifstream in(HOST_SCROLL_BOOK, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
    ASSERT_FALSE(bytes.empty()) << HOST_SCROLL_BOOK;
    m_block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    std::copy(bytes.begin(), bytes.end(), static_cast<char*>(GlobalLock(m_block)));
    GlobalUnlock(m_block);
    LoadBin(m_worksheet, static_cast<long>(reinterpret_cast<std::intptr_t>(m_block)), 2);
    ASSERT_EQ(GetCount(m_worksheet), 2);

    wxGetTopLevelParent(WxWindowOf(m_worksheet))->Raise();
    ASSERT_TRUE(PumpUntil([&] { return WxWindowOf(m_worksheet)->IsShownOnScreen(); }));
    ASSERT_TRUE(PumpUntil([&] { return VerticalBar() != nullptr && TabScrollBar() != nullptr; }))
        << "the worksheet laid out no bars";
    PumpFor(150);
}

void HostWorksheetGuiTest::TearDown() {
    ReleaseWS(m_worksheet);
    if (m_topLevelParent && IsWindow(m_frame))
        DestroyWindow(m_frame);
    WxWindowTest::TearDown();
    if (m_block != nullptr)
        GlobalFree(m_block);
    GRXLibraryDetach();
}

LRESULT CALLBACK HostWorksheetGuiTest::Callback(HWND worksheet, UINT code, WPARAM wParam,
                                                LPARAM lParam) {
    if (code <= WM_USER)
        return DefWindowProc(worksheet, code, wParam, lParam);
    events.push_back(code);
    return 0;
}

int HostWorksheetGuiTest::EventCount(UINT code) {
    return static_cast<int>(std::count(events.begin(), events.end(), code));
}

std::vector<wxScrollBar*> HostWorksheetGuiTest::Bars(bool vertical) const {
    std::vector<wxScrollBar*> bars;
    wxWindow* worksheet = WxWindowOf(m_worksheet);
    if (worksheet == nullptr)
        return bars;
    for (wxWindow* child : worksheet->GetChildren())
        if (auto* bar = dynamic_cast<wxScrollBar*>(child);
            bar != nullptr && bar->IsShown() && bar->IsVertical() == vertical)
            bars.push_back(bar);
    std::sort(bars.begin(), bars.end(), [](wxScrollBar* a, wxScrollBar* b) {
        return a->GetPosition().x < b->GetPosition().x;
    });
    return bars;
}

wxScrollBar* HostWorksheetGuiTest::VerticalBar() const {
    const std::vector<wxScrollBar*> bars = Bars(true);
    return bars.size() == 1 ? bars[0] : nullptr;
}

wxScrollBar* HostWorksheetGuiTest::HorizontalBar() const {
    const std::vector<wxScrollBar*> bars = Bars(false);
    return bars.size() == 2 ? bars[1] : nullptr;
}

wxScrollBar* HostWorksheetGuiTest::TabScrollBar() const {
    const std::vector<wxScrollBar*> bars = Bars(false);
    return bars.size() == 2 ? bars[0] : nullptr;
}

int HostWorksheetGuiTest::TopRow() const {
    wxScrollBar* bar = VerticalBar();
    return bar != nullptr ? bar->GetThumbPosition() : -1;
}

RECT HostWorksheetGuiTest::BoxOfColour(const std::string& png, COLORREF colour) {
    std::istringstream out(RunScreenPixels(png + " box " + std::to_string(GetRValue(colour)) + " " +
                                           std::to_string(GetGValue(colour)) + " " +
                                           std::to_string(GetBValue(colour))));
    RECT box{};
    if (!(out >> box.left >> box.top >> box.right >> box.bottom))
        return RECT{};
    return box;
}

std::vector<int> HostWorksheetGuiTest::GridLines(const std::string& png, int x, int y0, int y1) {
    std::istringstream out(RunScreenPixels(png + " lines " + std::to_string(x) + " " +
                                           std::to_string(y0) + " " + std::to_string(y1)));
    std::vector<int> lines;
    for (int y = 0; out >> y;)
        lines.push_back(y);
    return lines;
}

// The host program's Xvfb tier: a worksheet window made by CreateWS in a wx
// frame, holding the scroll workbook (host_scroll.blk in the build), and
// seen from outside the engine only: through GRX's header, the host
// callback, the wx children of the window and the screen (read by PIL).
#pragma once

#include "tests/platform_wx/wx_test_support.h"

#include "engine/GRX.h"

#include <string>
#include <vector>

class wxScrollBar;

class HostWorksheetGuiTest : public WxWindowTest {
protected:
    // The worksheet's client size in the frame.
    static constexpr int kWidth = 400;
    static constexpr int kHeight = 300;
    // What the platform's system metrics give for the bars' sizes.
    static constexpr int kBarSize = 17;

    void SetUp() override;
    void TearDown() override;

    // The host callback: events are recorded; window messages get the
    // default processing, as a host with nothing to add gives them.
    static LRESULT CALLBACK Callback(HWND worksheet, UINT code, WPARAM wParam, LPARAM lParam);
    static int EventCount(UINT code);

    // The wx scroll bars of the worksheet window: the vertical bar, and of
    // the horizontal ones the sheet's bar (right) and the tab-scroll bar
    // (left). Null when there is none.
    wxScrollBar* VerticalBar() const;
    wxScrollBar* HorizontalBar() const;
    wxScrollBar* TabScrollBar() const;
    // The top row (0-based) as the vertical bar's thumb shows it: the
    // workbook's rows make the bar span rows 0..200 in 200 steps.
    int TopRow() const;

    // PIL's reading of a PNG file (screen_pixels.py): the bounding box of
    // a colour (left, top, right and bottom exclusive; empty when absent),
    // and the rows y0..y1-1 whose pixel at x is not the column's
    // background.
    static RECT BoxOfColour(const std::string& png, COLORREF colour);
    static std::vector<int> GridLines(const std::string& png, int x, int y0, int y1);

    static inline std::vector<UINT> events;
    // The worksheet's parent: a wx frame given a handle, as in the program,
    // or (set before SetUp) a top-level window made by CreateWindowEx, as a
    // host of the platform's windows alone makes it.
    bool m_topLevelParent = false;
    HWND m_frame = nullptr;
    HWND m_worksheet = nullptr;

private:
    std::vector<wxScrollBar*> Bars(bool vertical) const;
    HGLOBAL m_block = nullptr;
};

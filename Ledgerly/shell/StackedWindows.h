// CStackedWindows: a column of equal child windows centred in a rectangle,
// scrolled one window at a time by an "up" and a "down" button that show
// only when there is something to scroll to. The forms pane owns one.
// Windows are platform handles, so the column is laid out headless too.
#pragma once

#include "platform/types.h"

#include <vector>

// Where each window of the column goes: the arithmetic of Layout.
struct StackedPlacement {
    bool shown = false;
    RECT rect{}; // left, top, right, bottom
};
struct StackedLayout {
    std::vector<StackedPlacement> windows;
    bool upShown = false;
    bool downShown = false;
};
// Windows before firstVisible are hidden; from it on each is placed at
// the centre, 10 below the top and 15 apart, until one would reach within
// 4 of the bottom: that one is shortened to end 4 above it and the rest
// stay as they were (not placed). "down" shows when one was shortened,
// "up" when firstVisible is above 0.
StackedLayout LayOutStack(int count, int firstVisible, int itemWidth, int itemHeight, int left,
                          int top, int right, int bottom);

class CStackedWindows {
public:
    static constexpr int kTopGap = 10;
    static constexpr int kBetween = 15;
    static constexpr int kBottomGap = 4;

    void AddWindow(HWND window) { m_windows.push_back(window); }
    void SetButtons(HWND up, HWND down) {
        m_up = up;
        m_down = down;
    }
    void Layout(int left, int top, int right, int bottom);
    // Down (TRUE) or up by one window, then lays out again in the last
    // rectangle.
    void Scroll(BOOL down);
    int FirstVisible() const { return m_firstVisible; }

private:
    int m_firstVisible = 0;
    std::vector<HWND> m_windows;
    HWND m_up = nullptr;
    HWND m_down = nullptr;
    RECT m_rect{};
    int m_itemWidth = -1;
    int m_itemHeight = -1;
};

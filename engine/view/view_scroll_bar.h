// ViewScrollBar: one of a view's two scroll bars, a "GRX_SCRLBAR" child of
// the view's window bound to an axis (the columns for the horizontal bar,
// the rows for the vertical one) and to that axis's scroll-bar mode in the
// view's sheet window (0 hidden, 1 always, 2 automatic). Its range is 0 to
// 200 for every axis, with a page of 40.
#pragma once

#include "engine/core/window/ws_wnd.h"
#include "platform/types.h"

class AxisInfo;
class CWBWindowView;

class ViewScrollBar {
public:
    static constexpr int kRange = 200;
    static constexpr int kPage = 40;

    ViewScrollBar(CWBWindowView& view, bool vertical) : m_view(view), m_vertical(vertical) {}

    // Creates the window on first use; with `show` shows it and moves it
    // to a changed rectangle, else hides it.
    void Place(const RECT& rect, bool show);
    // Shows (without activation) or hides the window; without a window the
    // bar counts as hidden.
    void Show(bool visible);
    // Whether the bar is wanted now, and its thumb: a change of the wish
    // waits while the left button is down, else it asks for a new layout.
    void Update(LONG minimum, LONG maximum);

    bool IsShown() const { return m_shown; }
    HWND Window() const { return m_bar.m_hWnd; }
    const RECT& Rect() const { return m_rect; }
    int Position() const { return m_position; }
    // The window goes with the view's.
    void Forget();

private:
    AxisInfo& Axis() const;
    WORD Mode() const;

    CWBWindowView& m_view;
    bool m_vertical;
    CWSScrollBar m_bar;
    RECT m_rect{};
    bool m_shown = false;
    int m_position = 0;
};

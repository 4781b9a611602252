// CWBWindowView: the division of the client area into the sheet area, the
// two scroll bars, the sheet-tab strip with its tab-scroll bar and the
// splitter box, and the laying out of the sheet tabs.
#include "engine/view/window_view.h"

#include "engine/core/book/book.h"
#include "engine/core/book/sheet.h"
#include "engine/core/layout/view_info.h"
#include "engine/view/ws_app.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/objects.h"
#include "platform/window.h"

#include <algorithm>

namespace {
constexpr UINT kTabScrollBarId = 3;
constexpr int kSplitterWidth = 4;
// A tab is its name's width plus this.
constexpr int kTabPadding = 22;
// The strip is repainted this much wider than its rectangle.
constexpr int kStripMargin = 4;

RECT Widened(RECT r) {
    r.right += kStripMargin;
    return r;
}
} // namespace

void CWBWindowView::LayoutClient() {
    ClearStateFlags(kStateAxesRelayout);
    const RECT client = m_clientRect;
    if (client.right <= client.left || client.bottom <= client.top) {
        SetStateFlags(kStateRebuildUpdateRegion);
        return;
    }
    const int arrow = ::GetSystemMetrics(SM_CXHSCROLL);
    const int barHeight = ::GetSystemMetrics(SM_CYHSCROLL);
    const int barWidth = ::GetSystemMetrics(SM_CXVSCROLL);
    HWND window = GetWindow();
    const bool visible = (GetDisplayFlags() & kDisplayWindowVisible) != 0;
    const bool hShown = visible && m_hBar.IsShown();
    const bool vShown = visible && m_vBar.IsShown();
    const WORD tabMode = BookWindow().tabMode;

    RECT area = client;
    if (tabMode == 2)
        area.top += barHeight - 1;
    if (hShown || tabMode == 1)
        area.bottom -= barHeight - 1;
    if (vShown)
        area.right -= barWidth - 1;
    Screen().SetSheetArea(area);

    // The tab strip ends at g; its scroll bar takes the first two arrows.
    int g = tabMode == 0 ? 0 : client.right;
    int tabBarWidth = 0;
    const int width = area.right - area.left;
    if (tabMode == 1 && visible) {
        tabBarWidth = 2 * arrow;
        g = hShown ? (BookWindow().tabRatio * width + 500) / 1000 : width;
        g = std::max(std::min(g - kSplitterWidth, width - kSplitterWidth), 0);
        tabBarWidth = std::min(tabBarWidth, g);
    } else if (tabMode == 2) {
        tabBarWidth = std::min(2 * arrow, g);
    }

    const LONG bandTop = tabMode == 2 ? client.top : area.bottom;
    const LONG bandBottom = tabMode == 2 ? area.top : client.bottom;
    RECT strip{tabBarWidth, bandTop, g, bandBottom};
    m_splitter = RECT{g, bandTop, tabMode == 1 ? g + kSplitterWidth : g, bandBottom};
    const RECT hBar{tabMode != 0 ? m_splitter.right : -1, area.bottom, area.right + 1,
                    client.bottom + 1};
    const RECT vBar{area.right, tabMode == 2 ? area.top : area.top - 1, client.right + 1,
                    area.bottom + 1};
    const RECT tabBar{-1, bandTop, tabBarWidth, bandBottom + 1};

    if (window != nullptr) {
        m_hBar.Place(hBar, hShown);
        m_vBar.Place(vBar, vShown);
        if (tabMode != 0) {
            if (m_tabBar.m_hWnd == nullptr) {
                if (m_tabBar.Create(WS_CHILD | SBS_HORZ, tabBar, this, kTabScrollBarId))
                    ::ShowWindow(m_tabBar.m_hWnd, SW_SHOWNA);
            } else {
                ::MoveWindow(m_tabBar.m_hWnd, tabBar.left, tabBar.top, tabBar.right - tabBar.left,
                             tabBar.bottom - tabBar.top, TRUE);
            }
        }
    }

    if (!RectsEqual(strip, m_tabStrip)) {
        if (strip.left == m_tabStrip.left && strip.top == m_tabStrip.top &&
            strip.bottom == m_tabStrip.bottom) {
            RECT moved{std::min(strip.right, m_tabStrip.right), strip.top,
                       std::max(strip.right, m_tabStrip.right) + kStripMargin, strip.bottom};
            Invalidate(&moved);
        } else {
            RECT old = Widened(m_tabStrip);
            Invalidate(&old);
            RECT now = Widened(strip);
            Invalidate(&now);
        }
        m_tabStrip = strip;
        SetStateFlags(kStateTabsChanged);
    }

    if (!RectsEqual(area, m_sheetArea)) {
        // Everything the new area uncovered or gave up is repainted.
        if (visible) {
            RECT grown{std::min(area.left, m_sheetArea.left), std::min(area.top, m_sheetArea.top),
                       std::max(area.right, m_sheetArea.right),
                       std::max(area.bottom, m_sheetArea.bottom)};
            if (!RectsEqual(m_sheetArea, RECT{}))
                Invalidate(&grown);
            else
                Invalidate(nullptr);
            RECT corner{area.right - 1, area.bottom - 1, client.right, client.bottom};
            Invalidate(&corner);
        } else {
            Invalidate(nullptr);
        }
        m_sheetArea = area;
    }
    SetStateFlags(kStateRebuildUpdateRegion);
}

void CWBWindowView::LayoutTabs() {
    ClearStateFlags(kStateTabsChanged);
    m_tabs.clear();
    CWBBook* book = GetBook();
    if (book == nullptr || book->GetSheetCount() == 0)
        return;
    const int sheets = book->GetSheetCount();
    HWND window = GetWindow();
    HDC dc = ::GetDC(window);
    if (dc == nullptr)
        return;
    HGDIOBJ oldFont = nullptr;
    if (TheApp() != nullptr && TheApp()->GetTabFont().GetSafeHandle() != nullptr)
        oldFont = ::SelectObject(dc, TheApp()->GetTabFont().GetSafeHandle());
    ::SetTextColor(dc, ::GetSysColor(COLOR_WINDOWTEXT));
    int first = std::clamp<int>(BookWindow().firstVisibleTab, 0, sheets - 1);
    LONG x = m_tabStrip.left;
    for (int sheet = first; sheet < sheets && x < m_tabStrip.right; ++sheet) {
        const std::string& name = book->GetSheet(sheet)->GetName();
        SIZE extent{};
        ::GetTextExtentPoint32(dc, name.c_str(), static_cast<int>(name.size()), &extent);
        const LONG right = x + extent.cx + kTabPadding;
        m_tabs.push_back(SheetTab{static_cast<SHORT>(x), static_cast<SHORT>(right), sheet});
        x = right;
    }
    if (oldFont != nullptr)
        ::SelectObject(dc, oldFont);
    ::ReleaseDC(window, dc);
}

void CWBWindowView::SetFirstVisibleTab(int n) {
    CWBBook* book = GetBook();
    if (book == nullptr || n < 0 || n >= book->GetSheetCount() || n == BookWindow().firstVisibleTab)
        return;
    BookWindow().firstVisibleTab = n;
    LayoutTabs();
    RECT strip = Widened(m_tabStrip);
    Invalidate(&strip);
}

void CWBWindowView::SyncScrollBars() {
    if ((GetDisplayFlags() & kDisplayWindowVisible) != 0) {
        ViewInfo& info = Screen();
        info.Rows().ReportMaxChange();
        info.Columns().ReportMaxChange();
        m_vBar.Update(info.Rows().FirstScrollable(), GetRowExtent());
        m_hBar.Update(info.Columns().FirstScrollable(), kLastColumn);
    }
    ClearStateFlags(kStateScrollBars);
}

void CWBWindowView::BringLayoutUpToDate() {
    if (!EnsureLayout())
        return;
    ViewInfo& info = Screen();
    info.Relayout();
    if ((GetStateFlags() & kStateScrollBars) != 0) {
        SyncScrollBars();
        if (HasPendingLayout())
            info.Relayout();
    }
    if ((GetStateFlags() & kStateTabsChanged) != 0)
        LayoutTabs();
}

// CWBWindowView: keys (the view only scrolls and refreshes; the host moves
// the active cell and edits) and the mouse messages that start and end
// panning.
#include "engine/view/window_view.h"

#include "engine/core/layout/view_info.h"
#include "platform/window.h"

namespace {
// Option A: keyboard and mouse reach the cells; arrows scroll under Scroll
// Lock. Option B: Tab is wanted.
constexpr WORD kInteractive = 1u << 12;
constexpr WORD kScrollLockScrolls = 1u << 15;
constexpr WORD kTabWanted = 0x0001;

enum KeyScrollCode { kKeyLineBack = 0, kKeyLineForward = 1, kKeyPageBack = 2, kKeyPageForward = 3 };
} // namespace

LRESULT CWBWindowView::OnKeyDown(UINT key, UINT, UINT) {
    if (GetBook() == nullptr)
        return DefaultProc();
    const bool scrollLock = (::GetKeyState(VK_SCROLL) & 1) != 0;
    HWND window = GetWindow();
    auto refresh = [&] {
        if (window != nullptr)
            ::UpdateWindow(window);
    };
    auto scroll = [&](bool rows, int code) {
        AxisInfo& axis = rows ? Screen().Rows() : Screen().Columns();
        axis.Scroll(code, 0, axis.FirstScrollable(), rows ? GetRowExtent() : kLastColumn, true);
        refresh();
    };
    const WORD optionsA = SheetWindow().optionsA;
    switch (key) {
    case VK_TAB:
        if ((SheetWindow().optionsB & kTabWanted) != 0)
            refresh();
        break;
    case VK_RETURN:
    case VK_ESCAPE:
    case VK_DELETE:
    case VK_F2:
    case VK_F4:
    case VK_F9:
    case VK_PROCESSKEY:
        refresh();
        break;
    default:
        if ((optionsA & kInteractive) == 0)
            break;
        switch (key) {
        case VK_CONTROL:
        case VK_END:
        case VK_HOME:
            refresh();
            break;
        case VK_PRIOR:
            scroll(true, kKeyPageBack);
            break;
        case VK_NEXT:
            scroll(true, kKeyPageForward);
            break;
        case VK_LEFT:
        case VK_UP:
        case VK_RIGHT:
        case VK_DOWN:
            if ((optionsA & kScrollLockScrolls) == 0)
                break;
            if (!scrollLock) {
                refresh();
                break;
            }
            scroll(key == VK_UP || key == VK_DOWN,
                   key == VK_LEFT || key == VK_UP ? kKeyLineBack : kKeyLineForward);
            break;
        default:
            break;
        }
    }
    RebuildUpdateRegionIfMarked();
    return 0;
}

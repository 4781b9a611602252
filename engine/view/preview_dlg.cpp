/*
 * Runs a resizable dialog with a row of buttons and a child window in which one page is drawn. A
 * button changes m_page and invalidates the child; its WM_PAINT then calls DrawPage, which has the
 * page drawn and learns the page count from it. That count, kept in m_pageCount, is what limits
 * the next step, so paging depends on a drawing having taken place.
 */
#include "engine/view/preview_dlg.h"

#include "engine/core/book/print_info.h"
#include "engine/core/book/sheet.h"
#include "engine/view/printing_dlg.h"
#include "engine/view/view_print.h"
#include "engine/view/window_view.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/objects.h"
#include "platform/responder.h"
#include "platform/window/dialogs.h"
#include "platform/window/metrics.h"
#include "platform/window/paint.h"
#include "platform/window/window.h"

#include <algorithm>

namespace {
constexpr int kButtonBar = 36;        // the buttons' row above the area
constexpr int kBelowArea = 15;        // left free under the area
constexpr int kPageMargin = 8;        // around the page in the area
constexpr double kShortSide = 0.7727; // the page's short side to its long one
constexpr double kScreenShare = 0.9;

// A static inside the function is made at its first use, so a hook can be set at any point of
// program start.
std::function<void(HWND, int, int)>& PreviewHook() {
    static std::function<void(HWND, int, int)> hook;
    return hook;
}

DialogTemplate PreviewTemplate() {
    DialogTemplate dialog;
    dialog.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_VISIBLE;
    dialog.title = "Print Preview";
    dialog.rect = RECT{0, 0, 420, 540};
    // Close carries IDCANCEL, the command Escape also sends in a dialog, so both leave by the same
    // path through CWSDialog.
    const DWORD button = WS_VISIBLE | WS_TABSTOP;
    dialog.items = {
        {"BUTTON", "&Print...", kPreviewPrintItem, button | BS_DEFPUSHBUTTON, RECT{8, 6, 88, 30}},
        {"BUTTON", "P&revious", kPreviewPreviousCommand, button, RECT{96, 6, 176, 30}},
        {"BUTTON", "&Next", kPreviewNextCommand, button, RECT{184, 6, 264, 30}},
        {"BUTTON", "&Close", IDCANCEL, button, RECT{272, 6, 352, 30}},
    };
    return dialog;
}
} // namespace

// The preview area: the page is drawn while the area paints, into its
// paint DC, so that nothing painted after it covers it.
class CWBPreviewDlg::Area : public CWSWnd {
public:
    explicit Area(CWBPreviewDlg& owner) : m_owner(owner) {}
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_ERASEBKGND)
            return 1; // the page drawing fills the area
        if (message != WM_PAINT)
            return CWSWnd::WindowProc(message, wParam, lParam);
        // EndPaint runs even when BeginPaint gives no DC; an update region left standing would
        // bring WM_PAINT again and again.
        PAINTSTRUCT paint{};
        if (HDC dc = ::BeginPaint(m_hWnd, &paint))
            m_owner.DrawPage(dc);
        ::EndPaint(m_hWnd, &paint);
        return 0;
    }

private:
    CWBPreviewDlg& m_owner;
};

CWBPreviewDlg::CWBPreviewDlg(CWBWindowView& view)
    : CWSDialog(kPreviewDialogTemplate, &view), m_view(view) {
    EnsureEngineDialogTemplate(kPreviewDialogTemplate, PreviewTemplate);
}

// Defined here because the unique_ptr needs the whole of Area to delete it, and the header only
// declares that class.
CWBPreviewDlg::~CWBPreviewDlg() = default;

BOOL CWBPreviewDlg::OnInitDialog() {
    const BOOL result = CWSDialog::OnInitDialog();
    m_area = std::make_unique<Area>(*this);
    // One pixel in size for now; PlaceArea gives the real size once the dialog has its own.
    m_area->Create(nullptr, "", WS_VISIBLE, RECT{0, kButtonBar, 1, kButtonBar + 1}, this,
                   kPreviewAreaItem);
    CWBSheet* sheet = m_view.GetSheet();
    const bool landscape =
        sheet != nullptr && (sheet->GetPrintInfo().flags & PrintInfo::kLandscape) != 0;
    const int screenWidth = ::GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = ::GetSystemMetrics(SM_CYSCREEN);
    if (landscape) {
        m_smallest.cx = static_cast<LONG>(kScreenShare * screenWidth);
        m_smallest.cy = static_cast<LONG>(kShortSide * m_smallest.cx);
    } else {
        // On a screen 1000 pixels high, a portrait page gives a height of 900 and a width of
        // 0.7727 * 900, cut to 695. m_smallest is filled before MoveWindow, since the move can
        // already ask for the limits.
        m_smallest.cy = static_cast<LONG>(kScreenShare * screenHeight);
        m_smallest.cx = static_cast<LONG>(kShortSide * m_smallest.cy);
    }
    ::MoveWindow(m_hWnd, 10, 10, m_smallest.cx, m_smallest.cy, TRUE);
    PlaceArea();
    return result;
}

// WM_SIZE can arrive before OnInitDialog has made the area, hence the check. A client height of
// 540 leaves 540 - 15 - 36 = 489 for the area, and a very low dialog still leaves 1.
void CWBPreviewDlg::PlaceArea() {
    if (m_area == nullptr || m_area->m_hWnd == nullptr)
        return;
    RECT client{0, 0, 0, 0};
    ::GetClientRect(m_hWnd, &client);
    ::MoveWindow(m_area->m_hWnd, 0, kButtonBar, client.right,
                 std::max<LONG>(1, client.bottom - kBelowArea - kButtonBar), TRUE);
    ::InvalidateRect(m_area->m_hWnd, nullptr, TRUE);
}

LRESULT CWBPreviewDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_SIZE)
        PlaceArea();
    // Until OnInitDialog has worked out a size, the default limits apply.
    if (message == WM_GETMINMAXINFO && m_smallest.cx > 0) {
        auto* limits = reinterpret_cast<MINMAXINFO*>(lParam);
        limits->ptMinTrackSize = POINT{m_smallest.cx, m_smallest.cy};
        return 0;
    }
    return CWSDialog::WindowProc(message, wParam, lParam);
}

BOOL CWBPreviewDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    switch (LOWORD(wParam)) {
    case kPreviewPrintItem:
        ::EndDialog(m_hWnd, 0);
        return TRUE;
    case kPreviewNextCommand:
        StepPage(1);
        return TRUE;
    case kPreviewPreviousCommand:
        StepPage(-1);
        return TRUE;
    default:
        return CWSDialog::OnCommand(wParam, lParam);
    }
}

// On page 3 of 3 a step forward stays at 3 and repaints nothing.
void CWBPreviewDlg::StepPage(int step) {
    // Within the sheet's pages, as the last drawing counted them.
    const int page = std::clamp(m_page + step, 1, std::max(1, m_pageCount));
    if (page == m_page)
        return;
    m_page = page;
    if (m_area != nullptr && m_area->m_hWnd != nullptr)
        ::InvalidateRect(m_area->m_hWnd, nullptr, TRUE);
}

void CWBPreviewDlg::DrawPage(HDC dc) {
    RECT client{0, 0, 0, 0};
    ::GetClientRect(m_area->m_hWnd, &client);
    ::FillRect(dc, &client, ::GetSysColorBrush(COLOR_APPWORKSPACE));
    int count = 0;
    const WBError drawn = PreviewPageOnDC(m_view, dc, client, kPageMargin, kPageMargin,
                                          client.right - 2 * kPageMargin,
                                          client.bottom - 2 * kPageMargin, m_page, &count);
    // A failed or empty drawing keeps the last page and count. When the sheet has shrunk, say from
    // 5 pages to 2, page 5 becomes page 2 here.
    if (drawn == WBERR_NONE && count > 0) {
        m_pageCount = count;
        m_page = std::clamp(m_page, 1, m_pageCount);
    }
    if (PreviewHook())
        PreviewHook()(m_hWnd, m_page, m_pageCount);
}

void SetPreviewDrawHook(std::function<void(HWND dialog, int page, int pageCount)> hook) {
    PreviewHook() = std::move(hook);
}

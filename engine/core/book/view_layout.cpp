// CWBView: its screen drawing state, and conversions between cells, pixels
// and twips through that state's layout.
#include "engine/core/book/wb_view.h"
#include "engine/core/layout/view_info.h"
#include "platform/gdi/dc.h"

#include <algorithm>
#include <limits>

namespace {
constexpr LONG kMaxColumnWidth = 65'280;
constexpr long long kTwipsPerInch = 1'440;

LONG ToTwips(long long pixels, int resolution) {
    return static_cast<LONG>(std::clamp<long long>(pixels * kTwipsPerInch / resolution,
                                                   std::numeric_limits<LONG>::min(),
                                                   std::numeric_limits<LONG>::max()));
}
} // namespace

const ViewInfo* CWBView::ScreenInfo() const {
    return m_layoutPrepared && m_screen->IsPrepared() ? m_screen.get() : nullptr;
}

bool CWBView::SetupViewInfo(bool printing, HDC dc, int) {
    if (printing)
        return false;
    HDC target = dc != nullptr ? dc : CreateCompatibleDC(nullptr);
    if (target == nullptr)
        return false;
    m_screen->BindToView();
    m_screen->AttachDC(target, nullptr, dc == nullptr);
    m_screen->PrepareResolution();
    return true;
}

void CWBView::ReleaseDCs() {
    m_screen->ReleaseDCs();
}

void CWBView::MarkLayoutUnprepared() {
    m_layoutPrepared = false;
    m_screen->MarkUnprepared();
}

void CWBView::FinishPendingLayout() {
    if ((m_state & kStateAxesRelayout) != 0)
        LayoutClient();
}

void CWBView::LayoutClient() {
    ClearStateFlags(kStateAxesRelayout);
}

void CWBView::PushWindowToScreen() {
    ViewInfo& info = *m_screen;
    info.BindToView();
    AxisInfo& columns = info.Columns();
    AxisInfo& rows = info.Rows();
    const CWBSheetWindow& window = m_sheetWindow;
    columns.SetMinIndex(window.firstCol);
    columns.SetMaxIndex(window.lastCol);
    rows.SetMinIndex(window.firstRow);
    rows.SetMaxIndex(window.lastRow);
    columns.SetFrozen(window.frozenFirstCol, window.frozenCols);
    rows.SetFrozen(window.frozenFirstRow, window.frozenRows);
    columns.ScrollTo(window.leftCol);
    rows.ScrollTo(window.topRow);
    info.SetZoom(window.zoom);
    MarkLayoutUnprepared();
}

int CWBView::CellsToPixels(LONG row1, LONG col1, LONG row2, LONG col2, RECT* pixels) {
    *pixels = {0, 0, 0, 0};
    if (!EnsureLayout())
        return 0;
    m_screen->Relayout();
    return m_screen->CellsToRect(row1, col1, row2, col2, pixels);
}

int CWBView::CellsToTwips(LONG row1, LONG col1, LONG row2, LONG col2, RECT* twips) {
    RECT pixels;
    const int visibility = CellsToPixels(row1, col1, row2, col2, &pixels);
    *twips = {0, 0, 0, 0};
    const int resolutionX = m_screen->DeviceResolutionX();
    const int resolutionY = m_screen->DeviceResolutionY();
    if (resolutionX <= 0 || resolutionY <= 0)
        return visibility;
    twips->left = ToTwips(pixels.left, resolutionX);
    twips->top = ToTwips(pixels.top, resolutionY);
    twips->right = ToTwips(static_cast<long long>(pixels.right) + 1, resolutionX) - twips->left;
    twips->bottom = ToTwips(static_cast<long long>(pixels.bottom) + 1, resolutionY) - twips->top;
    return visibility;
}

bool CWBView::HitTest(LONG x, LONG y, bool clampRow, bool clampCol, LONG* row, LONG* col) const {
    *row = *col = -1;
    const bool rowFound = m_screen->Rows().IndexAt(y, clampRow, row);
    const bool colFound = m_screen->Columns().IndexAt(x, clampCol, col);
    return rowFound && colFound;
}

LONG CWBView::FirstScrollableRow() const {
    return m_screen->Rows().FirstScrollable();
}

WBError CWBView::ColumnWidthToTwips(LONG* width) {
    if (!EnsureLayout())
        return 1; // no layout (a code without a text)
    if (*width < 0 || *width > kMaxColumnWidth)
        return WBERR_INVALID_PARAMETER;
    const long long scaled = m_screen->ScaledResolutionX();
    const long long numerator =
        static_cast<long long>(*width) * m_screen->DigitWidth() * kTwipsPerInch;
    const long long denominator = 256 * scaled;
    *width = static_cast<LONG>((numerator + denominator / 2) / denominator);
    return WBERR_NONE;
}

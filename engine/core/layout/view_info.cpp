// ViewInfo: binding, resolution, device contexts and the layout passes.
#include "engine/core/layout/view_info.h"

#include "engine/core/book/book.h"
#include "engine/core/book/sheet.h"
#include "engine/core/book/wb_view.h"
#include "engine/core/formats/font.h"
#include "engine/core/layout/border_strips.h"
#include "engine/core/layout/pattern_cache.h"
#include "engine/core/window/font_cache.h"
#include "platform/gdi/dc.h"
#include "platform/window/input.h"

#include <algorithm>

namespace {
ViewInfo* g_activeViewInfo = nullptr;

constexpr LONG kMaxRowIndex = 65'535;
constexpr LONG kMaxColumnIndex = 255;
constexpr int kRelayoutPasses = 3;
} // namespace

ViewInfo::ViewInfo(CWBView* view, bool printing, bool unbound, bool pageMode, bool reserved)
    : m_view(view), m_unbound(unbound), m_flags(pageMode ? kPageMode : 0), m_rowSizes(*this),
      m_columnSizes(*this), m_rows(this, true, printing, kMaxRowIndex, pageMode, reserved),
      m_columns(this, false, printing, kMaxColumnIndex, pageMode, reserved) {
    BindToView();
}

ViewInfo::~ViewInfo() {
    while (IsAttached())
        ReleaseDCs();
}

ViewInfo* ViewInfo::Active() {
    return g_activeViewInfo;
}

void ViewInfo::BindToView() {
    if (!m_unbound && m_view != nullptr)
        Bind(m_view->GetBook(), m_view->GetSheet());
}

void ViewInfo::Bind(CWBBook* book, CWBSheet* sheet) {
    if (book == m_book && sheet == m_sheet)
        return;
    m_book = book;
    m_sheet = sheet;
    RequestAxesLayout();
}

CWSPalette* ViewInfo::Palette() const {
    return m_book != nullptr ? &m_book->GetPalette() : nullptr;
}

CWBFont* ViewInfo::Font(int index) const {
    return m_book != nullptr ? m_book->GetFont(index) : nullptr;
}

void ViewInfo::SetFlag(WORD flag, bool on) {
    m_flags = on ? static_cast<WORD>(m_flags | flag) : static_cast<WORD>(m_flags & ~flag);
}

void ViewInfo::SetZoom(int percent) {
    m_zoom = percent;
    MarkUnprepared();
    RequestAxesLayout();
}

void ViewInfo::SetFixedResolution(int x, int y) {
    m_deviceX = x;
    m_deviceY = y;
    SetFlag(kFixedResolution, true);
    MarkUnprepared();
}

CWBRowColInfo* ViewInfo::RowRuns() const {
    return m_sheet != nullptr ? &m_sheet->GetRowInfo() : nullptr;
}

CWBRowColInfo* ViewInfo::ColumnRuns() const {
    return m_sheet != nullptr ? &m_sheet->GetColInfo() : nullptr;
}

bool ViewInfo::ColumnsInTwips() const {
    return m_book != nullptr && (m_book->GetFlags() & CWBBook::kCharUnits) != 0;
}

bool ViewInfo::ShowsFormulas() const {
    return m_view != nullptr &&
           (m_view->SheetWindow().optionsA & CWBSheetWindow::kShowFormulas) != 0;
}

void ViewInfo::AttachDC(HDC output, HDC attribute, bool owned) {
    while (IsAttached())
        ReleaseDCs();
    m_previous = g_activeViewInfo;
    m_previousFont = m_previous != nullptr ? m_previous->m_state.font : nullptr;
    g_activeViewInfo = this;
    SetFlag(kRowHeadings | kColumnHeadings, false);
    bool grid = false;
    if ((m_flags & kPageMode) != 0)
        grid = m_sheet != nullptr && (m_sheet->GetPrintInfo().flags & PrintInfo::kGridLines) != 0;
    else
        grid = m_view != nullptr &&
               (m_view->SheetWindow().optionsA & CWBSheetWindow::kShowGridLines) != 0;
    SetFlag(kGridLines, grid);
    m_dc.SetOutputDC(output);
    m_dc.SetAttribDC(attribute != nullptr ? attribute : output);
    m_ownsDC = owned;
    m_state = DrawState{};
    m_state.brush = GetCurrentObject(output, OBJ_BRUSH);
    m_state.pen = GetCurrentObject(output, OBJ_PEN);
    m_state.text = GetTextColor(output);
    m_state.back = GetBkColor(output);
    m_dc.SetBkMode(TRANSPARENT);
    SaveState();
}

void ViewInfo::PrepareResolution() {
    if (!IsAttached())
        return;
    SaveState();
    if ((m_flags & kFixedResolution) == 0 || m_deviceX <= 0 || m_deviceY <= 0) {
        m_deviceX = GetDeviceCaps(m_dc.m_hAttribDC, LOGPIXELSX);
        m_deviceY = GetDeviceCaps(m_dc.m_hAttribDC, LOGPIXELSY);
    }
    m_scaledX = std::max(1, (m_deviceX * m_zoom + 50) / 100);
    m_scaledY = std::max(1, (m_deviceY * m_zoom + 50) / 100);
    if (m_rows.IsPrinting() || (m_flags & kFixedResolution) != 0) {
        m_pointX = std::max(1, (m_scaledX + 36) / 72);
        m_pointY = std::max(1, (m_scaledY + 36) / 72);
        m_halfPointX = std::max(1, (m_scaledX + 72) / 144);
        m_halfPointY = std::max(1, (m_scaledY + 72) / 144);
    } else {
        m_pointX = m_pointY = m_halfPointX = m_halfPointY = 1;
    }
    if (CWBFont* font = Font(0)) {
        SelectFont(*font);
        m_digitWidth = std::max<int>(1, m_dc.GetTextExtent("0", 1).cx);
    } else {
        // Without a font: the standard 7 pixels at 96 dpi, scaled.
        m_digitWidth = std::max(1, (7 * m_scaledX + 48) / 96);
    }
    RestoreState();
    RequestAxesLayout();
}

void ViewInfo::ReleaseDCs() {
    if (!IsAttached())
        return;
    // The strips' memory DCs were made compatible with this output.
    m_strips.reset();
    RestoreState(); // the state AttachDC saved
    if (m_state.font != nullptr)
        TheFontCache().Release(m_state.font);
    m_state = DrawState{};
    HDC output = m_dc.m_hDC;
    m_dc.SetOutputDC(nullptr);
    m_dc.SetAttribDC(nullptr);
    if (m_ownsDC)
        DeleteDC(output);
    m_ownsDC = false;
    if (g_activeViewInfo == this) {
        g_activeViewInfo = m_previous;
        GiveBackFont(m_previousFont);
    } else {
        // Released out of order: the states made active after this one
        // skip it.
        for (ViewInfo* later = g_activeViewInfo; later != nullptr; later = later->m_previous)
            if (later->m_previous == this) {
                later->m_previous = m_previous;
                later->m_previousFont = m_previousFont;
                break;
            }
    }
    m_previous = nullptr;
    m_previousFont = nullptr;
}

void ViewInfo::GiveBackFont(CWBFontCacheEntry* entry) {
    ViewInfo* previous = g_activeViewInfo;
    if (previous == nullptr || !previous->IsAttached() || entry == nullptr ||
        entry->font == nullptr)
        return;
    previous->m_dc.SelectObject(TemporaryGdiObject(entry->font));
}

void ViewInfo::SetSheetArea(const RECT& area) {
    m_clip = area;
    m_rows.SetSpan(area.top, area.bottom);
    m_columns.SetSpan(area.left, area.right);
}

void ViewInfo::RequestAxesLayout() {
    m_rows.RequestLayout();
    m_columns.RequestLayout();
}

void ViewInfo::MarkAxesMaximumChanged() {
    m_rows.SetFlag(AxisInfo::kMaxChanged, true);
    m_columns.SetFlag(AxisInfo::kMaxChanged, true);
}

bool ViewInfo::TakeLayoutTouched() {
    const bool touched = m_layoutTouched;
    m_layoutTouched = false;
    return touched;
}

void ViewInfo::Relayout() {
    for (int pass = 0; pass < kRelayoutPasses; ++pass) {
        if (m_view != nullptr)
            m_view->FinishPendingLayout();
        if (m_rows.NeedsLayout())
            m_rows.Layout();
        if (m_columns.NeedsLayout())
            m_columns.Layout();
        if ((m_flags & kObjectLayoutPending) != 0)
            LayoutDrawingObjects();
        const bool pending = (m_view != nullptr && m_view->HasPendingLayout()) ||
                             m_rows.NeedsLayout() || m_columns.NeedsLayout();
        if (!pending || GetKeyState(VK_LBUTTON) < 0)
            break;
    }
}

// ViewInfo: the drawing state. Objects and colours reach the DC only when
// they change; nested drawing saves and restores on one process-wide
// stack.
#include "engine/core/layout/view_info.h"

#include "engine/core/formats/font.h"
#include "engine/core/framework/debug_check.h"
#include "engine/core/window/font_cache.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/objects.h"

#include <array>

namespace {
std::array<ViewInfo::DrawState, ViewInfo::kMaxSavedStates> g_savedStates;
int g_savedDepth = 0;
// Saves refused on a full stack; their restores do nothing.
int g_refusedSaves = 0;

// Printing draws through solid and stock brushes with black text on white.
void BlackOnWhiteWhenPrinting(ViewInfo& info) {
    if (info.IsPrinting()) {
        info.SetTextColour(RGB(0, 0, 0));
        info.SetBackColour(RGB(255, 255, 255));
    }
}
} // namespace

int ViewInfo::SavedStates() {
    return g_savedDepth;
}

bool ViewInfo::SaveState() {
    if (g_savedDepth == kMaxSavedStates) {
        GRX_DEBUG_CHECK(false, "ViewInfo::SaveState: the saved-state stack is full");
        ++g_refusedSaves;
        return false;
    }
    m_dc.SaveDC();
    g_savedStates[static_cast<size_t>(g_savedDepth++)] = m_state;
    // The saved copy keeps its font selected; the brush and the pen stay
    // the saved level's to delete.
    if (m_state.font != nullptr)
        TheFontCache().Use(m_state.font);
    m_state.ownsSolid = false;
    m_state.ownsLinePen = false;
    return true;
}

void ViewInfo::RestoreState() {
    if (g_refusedSaves > 0) {
        --g_refusedSaves;
        return;
    }
    if (g_savedDepth == 0)
        return;
    const DrawState saved = g_savedStates[static_cast<size_t>(--g_savedDepth)];
    m_dc.RestoreDC(-1);
    if (m_state.ownsSolid && m_state.solidBrush != nullptr)
        DeleteObject(m_state.solidBrush);
    if (m_state.ownsLinePen && m_state.linePen != nullptr)
        DeleteObject(m_state.linePen);
    if (m_state.font != nullptr)
        TheFontCache().Release(m_state.font);
    m_state = saved;
}

void ViewInfo::SelectBrush(HGDIOBJ brush) {
    if (brush == nullptr || brush == m_state.brush)
        return;
    m_dc.SelectObject(TemporaryGdiObject(brush));
    m_state.brush = brush;
}

void ViewInfo::SelectPen(HGDIOBJ pen) {
    if (pen == nullptr || pen == m_state.pen)
        return;
    m_dc.SelectObject(TemporaryGdiObject(pen));
    m_state.pen = pen;
}

void ViewInfo::SelectStockBrush(int stockBrush) {
    SelectBrush(GetStockObject(stockBrush));
    BlackOnWhiteWhenPrinting(*this);
}

void ViewInfo::SelectSolidBrush(COLORREF colour, bool preferBlack) {
    const int blackOrWhite = preferBlack ? BLACK_BRUSH : WHITE_BRUSH;
    if ((m_flags & kBlackAndWhite) != 0) {
        SelectStockBrush(blackOrWhite);
        return;
    }
    if (colour == RGB(0, 0, 0) || colour == PALETTEINDEX(0)) {
        SelectStockBrush(BLACK_BRUSH);
        return;
    }
    if (colour == RGB(255, 255, 255) || colour == PALETTEINDEX(1)) {
        SelectStockBrush(WHITE_BRUSH);
        return;
    }
    if (m_state.solidBrush == nullptr || m_state.solidColour != colour) {
        HBRUSH made = CreateSolidBrush(colour);
        if (made == nullptr) {
            SelectStockBrush(blackOrWhite);
            return;
        }
        // Deleted after the new one is selected, and only when no saved
        // state holds it.
        HBRUSH old = m_state.ownsSolid ? m_state.solidBrush : nullptr;
        SelectBrush(made);
        m_state.solidBrush = made;
        m_state.solidColour = colour;
        m_state.ownsSolid = true;
        if (old != nullptr)
            DeleteObject(old);
    }
    SelectBrush(m_state.solidBrush);
    BlackOnWhiteWhenPrinting(*this);
}

void ViewInfo::SetTextColour(COLORREF colour) {
    if (colour == m_state.text)
        return;
    m_dc.SetTextColor(colour);
    m_state.text = colour;
}

void ViewInfo::SetBackColour(COLORREF colour) {
    if (colour == m_state.back)
        return;
    m_dc.SetBkColor(colour);
    m_state.back = colour;
}

void ViewInfo::SelectFont(CWBFont& font) {
    SelectFontEntry(font.CacheEntry(*this));
}

void ViewInfo::SelectFontEntry(CWBFontCacheEntry* entry) {
    if (entry == nullptr || entry == m_state.font)
        return;
    FontCache& cache = TheFontCache();
    cache.Use(entry);
    if (entry->font != nullptr)
        m_dc.SelectObject(TemporaryGdiObject(entry->font));
    // Released once the DC no longer holds it: an entry made outside the
    // cache goes with its last use.
    if (m_state.font != nullptr)
        cache.Release(m_state.font);
    m_state.font = entry;
}

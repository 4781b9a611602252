// ViewInfo: the brush and raster operation of a fill, the pen of a line,
// and the caches they come from.
#include "engine/core/book/draw_objects.h"
#include "engine/core/formats/cell_format.h"
#include "engine/core/formats/palette.h"
#include "engine/core/layout/border_strips.h"
#include "engine/core/layout/pattern_cache.h"
#include "engine/core/layout/view_info.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/objects.h"

namespace {
constexpr int kBlackEntry = 0;
constexpr int kWhiteEntry = 1;
constexpr int kSolidPattern = 1;
} // namespace

// On screen all views share one pattern cache. While printing, a view makes its own at the first
// call and keeps it, so later fills of that view reuse it.
PatternCache& ViewInfo::Patterns() {
    if (!IsPrinting())
        return ThePatternCache();
    if (m_ownPatterns == nullptr)
        m_ownPatterns = std::make_unique<PatternCache>();
    return *m_ownPatterns;
}

// Returns null when no DC is attached or when loading for the current DC and scale fails, so
// callers must check. The cache object is kept after a failed load and tried again on the next
// call.
BorderStripCache* ViewInfo::LoadBorderStrips() {
    if (!IsAttached())
        return nullptr;
    if (m_strips == nullptr)
        m_strips = std::make_unique<BorderStripCache>();
    return m_strips->Load(m_dc.m_hDC, m_scaledX, IsPrinting()) ? m_strips.get() : nullptr;
}

// Without a palette each index gives black.
COLORREF ViewInfo::DrawColour(int index) const {
    const CWSPalette* palette = Palette();
    return palette != nullptr ? palette->GetDrawColor(index) : RGB(0, 0, 0);
}

// The checks run from the most to the least restrictive: no pattern, black-and-white view, solid
// black or white, solid while printing, then the pattern cache. Pattern 0 selects the null brush,
// which FillRop later recognises as nothing to fill.
void ViewInfo::SelectPatternBrush(int pattern, int foreground, int background, bool force,
                                  bool preferBlack) {
    (void)force;
    if (pattern == 0) {
        SelectBrush(GetStockObject(NULL_BRUSH));
        return;
    }
    if ((m_flags & kBlackAndWhite) != 0) {
        SelectStockBrush(preferBlack ? BLACK_BRUSH : WHITE_BRUSH);
        return;
    }
    if (pattern == kSolidPattern && (foreground == kWhiteEntry || foreground == kBlackEntry)) {
        SelectStockBrush(foreground == kWhiteEntry ? WHITE_BRUSH : BLACK_BRUSH);
        return;
    }
    const COLORREF front = DrawColour(foreground);
    if (pattern == kSolidPattern && IsPrinting()) {
        SelectSolidBrush(front, preferBlack);
        return;
    }
    // The cached brush is looked up by pattern and scale only, so its colours have to reach the DC
    // as text and back colour.
    SetTextColour(front);
    SetBackColour(DrawColour(background));
    SelectBrush(Patterns().GetFillBrush(pattern, m_scaledX));
}

// On screen, solid black and white need no brush: pattern 1 with foreground 0 returns BLACKNESS
// and leaves the selected brush alone. When printing, the same fill selects the black stock brush
// and returns PATCOPY.
DWORD ViewInfo::FillRop(int pattern, int foreground, int background, bool force, bool preferBlack) {
    if (!IsPrinting() && (force || (pattern == kSolidPattern &&
                                    (foreground == kWhiteEntry || foreground == kBlackEntry))))
        return force || foreground == kWhiteEntry ? WHITENESS : BLACKNESS;
    SelectPatternBrush(pattern, foreground, background, force, preferBlack);
    return m_state.brush == GetStockObject(NULL_BRUSH) ? kNoFill : PATCOPY;
}

DWORD ViewInfo::SolidFillRop(COLORREF colour, bool preferBlack) {
    if (IsPrinting()) {
        SelectSolidBrush(colour, preferBlack);
        return PATCOPY;
    }
    if (colour == RGB(255, 255, 255) || colour == PALETTEINDEX(kWhiteEntry))
        return WHITENESS;
    if (colour == RGB(0, 0, 0) || colour == PALETTEINDEX(kBlackEntry))
        return BLACKNESS;
    // The solid pattern is coloured through the text colour here too, so no brush is made for each
    // new colour.
    SetTextColour(colour);
    SetBackColour(RGB(255, 255, 255));
    SelectBrush(Patterns().GetFillBrush(kSolidPattern, m_scaledX));
    return PATCOPY;
}

void ViewInfo::SelectLinePen(const CWBObjLine& line) {
    // GDI must not delete a pen that a DC still holds, so the null pen goes in first. It also
    // stays selected on the early returns below, which makes such a line invisible.
    SelectPen(GetStockObject(NULL_PEN));
    // After SaveState the pen belongs to the saved level and the flag is false, so it is only
    // forgotten here, not deleted.
    if (m_state.ownsLinePen && m_state.linePen != nullptr)
        DeleteObject(m_state.linePen);
    m_state.linePen = nullptr;
    m_state.ownsLinePen = false;
    const CWSPalette* palette = Palette();
    if (line.style == CWBObjLine::kNoLine || palette == nullptr)
        return;
    // One point on a printer is many pixels: the pen's base width follows.
    const LOGPEN logPen = line.ToLogPen(*palette, m_pointX);
    if (logPen.lopnStyle == PS_NULL)
        return;
    HPEN pen = CreatePenIndirect(&logPen);
    if (pen == nullptr)
        return;
    m_state.linePen = pen;
    m_state.ownsLinePen = true;
    SelectPen(pen);
}

void ViewInfo::FillCell(int left, int top, int right, int bottom, const CWBCellFormat& format) {
    FillCell(left, top, right, bottom, format.GetPattern(), format.GetForeground(),
             format.GetBackground());
}

void ViewInfo::FillCell(int left, int top, int right, int bottom, int pattern, int foreground,
                        int background) {
    // Right and bottom are exclusive: left 10 and right 15 fill 5 pixels. Empty or reversed
    // rectangles are dropped.
    if (right <= left || bottom <= top || pattern == 0)
        return;
    const DWORD rop = FillRop(pattern, foreground, background, false, false);
    if (rop != kNoFill)
        m_dc.PatBlt(left, top, right - left, bottom - top, rop);
}

void ViewInfo::FillRectColour(int left, int top, int right, int bottom, COLORREF colour) {
    if (right <= left || bottom <= top)
        return;
    // The argument is evaluated before PatBlt runs, so the brush and colours are already in the DC
    // when it fills.
    m_dc.PatBlt(left, top, right - left, bottom - top, SolidFillRop(colour, false));
}

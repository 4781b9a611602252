// The book's palette on a device: palette-relative colours and realising a
// GDI palette on palette-based devices.
#include "engine/core/formats/palette.h"
#include "engine/core/layout/view_info.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/objects.h"

#include <vector>

COLORREF CWSPalette::GetDrawColor(int index) const {
    if (index >= kEntries && index < 2 * kEntries)
        index -= kEntries;
    if ((m_flags & kPaletteDevice) == 0 || index < 0 || index >= kEntries)
        return GetColor(index);
    return PALETTEINDEX(static_cast<WORD>(index));
}

void CWSPalette::Realize(ViewInfo& info) {
    CWSDC& dc = info.DC();
    if (dc.m_hAttribDC == nullptr)
        return;
    bool paletteDevice = (GetDeviceCaps(dc.m_hAttribDC, RASTERCAPS) & RC_PALETTE) != 0;
    if (m_gdiPalette == nullptr && paletteDevice) {
        std::vector<BYTE> block(sizeof(LOGPALETTE) + (kEntries - 1) * sizeof(PALETTEENTRY));
        auto* logPalette = reinterpret_cast<LOGPALETTE*>(block.data());
        logPalette->palVersion = 0x300;
        logPalette->palNumEntries = kEntries;
        for (int i = 0; i < kEntries; ++i) {
            const COLORREF c = m_colours[static_cast<size_t>(i)];
            logPalette->palPalEntry[i] = {GetRValue(c), GetGValue(c), GetBValue(c), 0};
        }
        m_gdiPalette = CreatePalette(logPalette);
        m_flags |= kChanged;
        if (m_gdiPalette == nullptr)
            paletteDevice = false;
    }
    m_flags = paletteDevice ? static_cast<WORD>(m_flags | kPaletteDevice)
                            : static_cast<WORD>(m_flags & ~kPaletteDevice);
    if (!paletteDevice)
        return;
    dc.SelectPalette(TemporaryGdiObject(m_gdiPalette), FALSE);
    if ((m_flags & kChanged) != 0) {
        PALETTEENTRY entries[kEntries];
        for (int i = 0; i < kEntries; ++i) {
            const COLORREF c = m_colours[static_cast<size_t>(i)];
            entries[i] = {GetRValue(c), GetGValue(c), GetBValue(c), 0};
        }
        SetPaletteEntries(m_gdiPalette, 0, kEntries, entries);
        RealizePalette(dc.m_hDC);
        ClearChanged();
    }
}

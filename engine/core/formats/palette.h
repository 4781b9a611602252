// CWSPalette: a book's 64-colour table. Entries 0 and 1 are the window-text
// and window colours, 8 to 63 the user colours (numbered from 0 by
// GetRange and SetRange). The device side (realising a GDI palette) is the
// view's; this keeps the colours and the changed mark.
#pragma once

#include "engine/core/framework/errors.h"
#include "platform/types.h"

#include <array>

class CWSPalette {
public:
    static constexpr int kEntries = 64;
    static constexpr int kFirstUserEntry = 8;
    enum Flags : WORD { kChanged = 0x1, kPaletteDevice = 0x2 };

    // The engine's own default table, before the system colours replace
    // entries 0 and 1.
    static const std::array<COLORREF, kEntries>& BuiltinColours();
    // The defaults a palette takes: the table above with the system's
    // window-text and window colours in entries 0 and 1, as last read (at
    // first use, then whenever the engine re-reads the system colours).
    static std::array<COLORREF, kEntries> DefaultColours();
    static void SetDefaultSystemColours(COLORREF windowText, COLORREF window);

    CWSPalette() { SetDefaults(); }

    void SetDefaults();
    // Indexes outside 0..63 are ignored.
    void SetEntry(int index, BYTE red, BYTE green, BYTE blue);
    void SetColor(int index, COLORREF colour);
    void SetAll(const COLORREF colours[kEntries]);
    // Takes all 64 when any differs.
    void CopyFrom(const CWSPalette& other);

    // Indexes 64-127 stand for index - 64; from 128 on (a font's "no
    // colour" among them) the window-text colour of entry 0.
    COLORREF GetColor(int index) const;
    // User colours first..first + count - 1; 2 when they leave 8..63.
    WBError GetRange(int first, int count, COLORREF* colours) const;
    WBError SetRange(int first, int count, const COLORREF* colours);
    // preferred (0 or 1) when its colour is exactly rgb; else the nearest
    // of entries 8..count - 1 by the sum of squared channel differences,
    // the lower index winning ties; 8 when nothing is closer.
    int FindNearest(COLORREF rgb, int count, int preferred) const;

    WORD GetFlags() const { return m_flags; }
    void ClearChanged() { m_flags &= static_cast<WORD>(~kChanged); }

private:
    static bool UserRangeFits(int first, int count);

    std::array<COLORREF, kEntries> m_colours{};
    WORD m_flags = 0;
};

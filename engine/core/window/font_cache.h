// FontCache: the process's eight GDI fonts for drawing, reused from the
// least recently used one that no drawing state has selected. A serial
// number tells a font record whether the entry it remembers still holds
// its font. When all eight are selected somewhere, a further font is made
// outside the cache for that one selection and deleted when it is
// deselected: a selected font is never taken away.
#pragma once

#include "platform/gdi/gdi_types.h"

struct CWBFontCacheEntry {
    HFONT font = nullptr;
    WORD serial = 0;
    WORD useCount = 0;
    CWBFontCacheEntry* next = nullptr; // towards the most recently used
    CWBFontCacheEntry* prev = nullptr;
    LOGFONT logFont{};
    bool outside = false; // made outside the cache; goes with its last use
};

class FontCache {
public:
    static constexpr int kEntries = 8;

    FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    // The entry of a font equal byte for byte to logFont (most recently
    // used first), else the least recently used entry not in use, made
    // over for it. A font that cannot be made leaves the entry without
    // one; the next find tries again.
    CWBFontCacheEntry* Find(const LOGFONT& logFont);
    // One more selection: the entry becomes the most recently used.
    void Use(CWBFontCacheEntry* entry);
    // One selection less; an entry made outside the cache goes with its
    // last one.
    void Release(CWBFontCacheEntry* entry);
    // Deletes every font (the library's end).
    void Free();

    // From the least to the most recently used.
    const CWBFontCacheEntry* LeastRecent() const { return m_least; }
    // Entries made outside the cache that are still selected.
    int OutsideCount() const { return m_outside; }

private:
    void Unlink(CWBFontCacheEntry* entry);
    void Append(CWBFontCacheEntry* entry);

    CWBFontCacheEntry m_entries[kEntries];
    CWBFontCacheEntry* m_least = nullptr;
    CWBFontCacheEntry* m_most = nullptr;
    WORD m_serial = 0;
    int m_outside = 0;
};

FontCache& TheFontCache();

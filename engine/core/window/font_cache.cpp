/*
 * Shares font handles between users of equal LOGFONTs. A fixed set of entries is linked from least
 * to most recently used; Find answers a match or recycles an idle entry, Use counts a user and
 * moves the entry to the recent end, and Release gives it back. When all entries are busy, Find
 * makes one outside the list, which its last Release deletes.
 */
#include "engine/core/window/font_cache.h"

#include "platform/gdi/objects.h"

#include <cstring>

FontCache::FontCache() {
    for (CWBFontCacheEntry& entry : m_entries)
        Append(&entry);
}

FontCache& TheFontCache() {
    static FontCache cache;
    return cache;
}

void FontCache::Unlink(CWBFontCacheEntry* entry) {
    (entry->prev != nullptr ? entry->prev->next : m_least) = entry->next;
    (entry->next != nullptr ? entry->next->prev : m_most) = entry->prev;
    entry->next = entry->prev = nullptr;
}

void FontCache::Append(CWBFontCacheEntry* entry) {
    entry->prev = m_most;
    entry->next = nullptr;
    (m_most != nullptr ? m_most->next : m_least) = entry;
    m_most = entry;
}

CWBFontCacheEntry* FontCache::Find(const LOGFONT& logFont) {
    CWBFontCacheEntry* entry = nullptr;
    // The comparison is by bytes, including those behind the end of the face name, so callers
    // should zero a LOGFONT before filling it.
    for (CWBFontCacheEntry* e = m_most; e != nullptr && entry == nullptr; e = e->prev)
        if (std::memcmp(&e->logFont, &logFont, sizeof logFont) == 0)
            entry = e;
    if (entry == nullptr) {
        for (CWBFontCacheEntry* e = m_least; e != nullptr && entry == nullptr; e = e->next)
            if (e->useCount == 0)
                entry = e;
        if (entry == nullptr) {
            entry = new CWBFontCacheEntry;
            entry->outside = true;
            ++m_outside;
        } else if (entry->font != nullptr) {
            // The old font goes before the entry takes its new description.
            DeleteObject(entry->font);
            entry->font = nullptr;
        }
        entry->logFont = logFont;
    }
    if (entry->font == nullptr) {
        entry->font = CreateFontIndirect(&entry->logFont);
        entry->serial = ++m_serial;
    }
    return entry;
}

void FontCache::Use(CWBFontCacheEntry* entry) {
    ++entry->useCount;
    if (!entry->outside && entry != m_most) {
        Unlink(entry);
        Append(entry);
    }
}

void FontCache::Release(CWBFontCacheEntry* entry) {
    // Free sets the counts to zero, so a Release that comes later must not count below it.
    if (entry->useCount > 0)
        --entry->useCount;
    if (entry->outside && entry->useCount == 0) {
        if (entry->font != nullptr)
            DeleteObject(entry->font);
        delete entry;
        --m_outside;
    }
}

void FontCache::Free() {
    for (CWBFontCacheEntry& entry : m_entries) {
        if (entry.font != nullptr)
            DeleteObject(entry.font);
        entry.font = nullptr;
        entry.useCount = 0;
        entry.logFont = LOGFONT{};
    }
}

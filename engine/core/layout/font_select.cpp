// Font records drawn through the font cache.
#include "engine/core/formats/font.h"
#include "engine/core/layout/view_info.h"
#include "engine/core/window/font_cache.h"

CWBFontCacheEntry* CWBFont::CacheEntry(const ViewInfo& info) {
    const WORD scale = static_cast<WORD>(info.ScaledResolutionY());
    if (m_scale != scale) {
        m_cacheEntry = nullptr;
        m_scale = scale;
    }
    if (m_cacheEntry == nullptr || m_cacheEntry->serial != m_cacheSerial ||
        m_cacheEntry->font == nullptr) {
        CWBFontCacheEntry* entry = TheFontCache().Find(ToLogFont());
        // An entry made outside the cache lives for one selection only.
        m_cacheEntry = entry->outside ? nullptr : entry;
        m_cacheSerial = entry->serial;
        return entry;
    }
    return m_cacheEntry;
}

void CWBFont::SelectInto(ViewInfo& info) {
    info.SelectFont(*this);
}

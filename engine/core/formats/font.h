// CWBFont: one entry of a book's font table (also held by a page header or
// footer section). Size in twips, style bits, a palette colour index, the
// face and the character set; the view's font cache fills the screen scale
// and the cache fields when it first draws with the font.
#pragma once

#include "engine/core/framework/ws_string.h"
#include "engine/core/model/table_element.h"
#include "platform/gdi/gdi_types.h"
#include "platform/types.h"

struct CWBFontCacheEntry; // engine/core/window/font_cache.h
class ViewInfo;

class CWBFont : public CWBTableElement {
public:
    enum Style : WORD {
        kBold = 0x01,
        kItalic = 0x02,
        kUnderline = 0x04,
        kStrikeOut = 0x08,
        kAttribute10 = 0x10, // kept and compared, never drawn
        kAttribute20 = 0x20, // likewise
        kCompared = 0x3F,    // the bits that equality looks at
        kExtraValid = 0x40,  // the cache value below is valid
        kPlaceholder = 0x80, // never equal to any other record
    };
    // The colour index of a font without a colour of its own.
    static constexpr WORD kNoColour = 0x7FFF;

    CWBFont() = default;

    void Set(WORD height, bool bold, bool italic, bool underline, bool strikeOut, bool attribute10,
             bool attribute20, WORD colour, const char* face, BYTE charset);
    void SetName(const char* face);
    void SetHeight(WORD height) { m_height = height; }
    void SetStyleBit(WORD bit, bool on);
    void SetColour(WORD colour) { m_colour = colour; }
    void SetCharset(BYTE charset) { m_charset = charset; }
    void SetPlaceholder() { m_style |= kPlaceholder; }

    WORD GetHeight() const { return m_height; }
    WORD GetStyle() const { return m_style; }
    bool IsBold() const { return (m_style & kBold) != 0; }
    WORD GetColour() const { return m_colour; }
    const char* GetName() const { return m_face.GetText(); }
    BYTE GetCharset() const { return m_charset; }
    WORD GetScale() const { return m_scale; }
    // The font cache: the vertical resolution the cached font was made
    // for, and the entry (with its serial number) last used to draw it.
    void SetScale(WORD scale) { m_scale = scale; }
    SHORT GetExtra() const { return m_extra; }
    void SetExtra(SHORT extra);
    CWBFontCacheEntry* m_cacheEntry = nullptr;
    WORD m_cacheSerial = 0;

    // The cache entry that draws the record at the drawing state's scaled
    // vertical resolution: the remembered one while its scale and serial
    // still hold, else found anew (layout/font_select.cpp).
    CWBFontCacheEntry* CacheEntry(const ViewInfo& info);
    // Selects the record's font into the drawing state's DC.
    void SelectInto(ViewInfo& info);

    // The face's template (face_templates.h: substitutions, a face cut to
    // 31 bytes) with the record's height at its scale, weight, style and
    // character set over it.
    LOGFONT ToLogFont() const;

    CWBTableElement* Clone() const override { return new CWBFont; }
    // Size, style bits 0x01-0x20, colour, face, character set and the
    // cache value when the other's is valid; the scale becomes 0.
    void Assign(const CWBTableElement& other) override;
    // 0 when equal: same size, style bits 0x01-0x20, colour, face (case
    // ignored) and character set, and the same cache value when both
    // carry one. A placeholder is never equal.
    int Compare(const CWBTableElement& other) const override;

private:
    WORD m_height = 0;
    WORD m_scale = 0;
    WORD m_style = 0;
    WORD m_colour = kNoColour;
    CWSString m_face;
    BYTE m_charset = 0;
    SHORT m_extra = -1;
};

// A font record from the engine's object heap with a copy of `length`
// bytes of text right behind it (a page header or footer section);
// FontText answers that text, zero-terminated. Freed with delete. Only
// records made here carry a text.
CWBFont* NewFont(const char* text, int length);
const char* FontText(const CWBFont* font);

/*
 * Sets, copies and compares font records, turns them into a GDI LOGFONT, and allocates records
 * with a text behind them. The scale and the extra value hold only for the current face, so
 * SetName drops both, and Set and Assign change the face through it.
 */
#include "engine/core/formats/font.h"

#include "engine/core/framework/allocators.h"
#include "engine/core/framework/str_ops.h"
#include "engine/core/window/face_templates.h"

#include <cstring>
#include <new>

void CWBFont::Set(WORD height, bool bold, bool italic, bool underline, bool strikeOut,
                  bool attribute10, bool attribute20, WORD colour, const char* face, BYTE charset) {
    m_height = height;
    // Clears the placeholder and valid bits too, not just the six set below.
    m_style = 0;
    SetStyleBit(kBold, bold);
    SetStyleBit(kItalic, italic);
    SetStyleBit(kUnderline, underline);
    SetStyleBit(kStrikeOut, strikeOut);
    SetStyleBit(kAttribute10, attribute10);
    SetStyleBit(kAttribute20, attribute20);
    m_colour = colour;
    SetName(face);
    m_charset = charset;
}

void CWBFont::SetName(const char* face) {
    m_face.Assign(face != nullptr ? face : "");
    m_scale = 0;
    SetExtra(-1);
}

void CWBFont::SetStyleBit(WORD bit, bool on) {
    if (on)
        m_style |= bit;
    else
        m_style &= static_cast<WORD>(~bit);
}

void CWBFont::SetExtra(SHORT extra) {
    m_extra = extra;
    SetStyleBit(kExtraValid, extra != -1);
}

LOGFONT CWBFont::ToLogFont() const {
    LOGFONT lf = FindFaceTemplate(GetName())->logFont;
    // Converts twips to pixels at 1440 to the inch, adding 720 to round: 200 twips at scale 96
    // give 19920 / 1440 = 13, stored as -13 because GDI reads a negative height as character
    // height. Scale 0 gives 0.
    lf.lfHeight = -((static_cast<LONG>(m_height) * m_scale + 720) / 1440);
    lf.lfWeight = IsBold() ? 700 : 400;
    lf.lfItalic = (m_style & kItalic) != 0 ? 1 : 0;
    lf.lfUnderline = (m_style & kUnderline) != 0 ? 1 : 0;
    lf.lfStrikeOut = (m_style & kStrikeOut) != 0 ? 1 : 0;
    lf.lfCharSet = m_charset;
    return lf;
}

void CWBFont::Assign(const CWBTableElement& other) {
    const auto& font = static_cast<const CWBFont&>(other);
    if (&font == this)
        return;
    m_height = font.m_height;
    // The target keeps its own placeholder bit, so a copy of a placeholder is an ordinary font.
    m_style = static_cast<WORD>((m_style & ~kCompared) | (font.m_style & kCompared));
    m_colour = font.m_colour;
    SetName(font.GetName());
    m_charset = font.m_charset;
    // Must follow SetName, which resets the value to -1.
    SetExtra((font.m_style & kExtraValid) != 0 ? font.m_extra : SHORT{-1});
}

int CWBFont::Compare(const CWBTableElement& other) const {
    const auto& font = static_cast<const CWBFont&>(other);
    // One placeholder is enough to differ, so such a record doesn't even equal itself.
    if (((m_style | font.m_style) & kPlaceholder) != 0)
        return 1;
    if (m_height != font.m_height || (m_style & kCompared) != (font.m_style & kCompared) ||
        m_colour != font.m_colour || m_charset != font.m_charset)
        return 1;
    if ((m_style & font.m_style & kExtraValid) != 0 && m_extra != font.m_extra)
        return 1;
    return StrOps().CompareNoCase(GetName(), font.GetName()) == 0 ? 0 : 1;
}

CWBFont* NewFont(const char* text, int length) {
    const std::size_t size = length > 0 && text != nullptr ? static_cast<std::size_t>(length) : 0;
    // One block holds record, text and end zero: 5 bytes of text take sizeof(CWBFont) + 6.
    void* block = ObjectHeap().Alloc(sizeof(CWBFont) + size + 1);
    auto* font = ::new (block) CWBFont;
    char* behind = static_cast<char*>(block) + sizeof(CWBFont);
    if (size > 0)
        std::memcpy(behind, text, size);
    behind[size] = '\0';
    return font;
}

const char* FontText(const CWBFont* font) {
    return reinterpret_cast<const char*>(font) + sizeof(CWBFont);
}

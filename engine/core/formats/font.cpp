#include "engine/core/formats/font.h"

#include "engine/core/framework/str_ops.h"

#include <algorithm>
#include <cstring>

void CWBFont::Set(WORD height, bool bold, bool italic, bool underline, bool strikeOut,
                  bool attribute10, bool attribute20, WORD colour, const char* face, BYTE charset) {
    m_height = height;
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

void CWBFont::ToLogFont(LOGFONT& lf) const {
    lf.lfHeight = -((static_cast<LONG>(m_height) * m_scale + 720) / 1440);
    lf.lfWeight = IsBold() ? 700 : 400;
    lf.lfItalic = (m_style & kItalic) != 0 ? 1 : 0;
    lf.lfUnderline = (m_style & kUnderline) != 0 ? 1 : 0;
    lf.lfStrikeOut = (m_style & kStrikeOut) != 0 ? 1 : 0;
    lf.lfCharSet = m_charset;
    std::size_t length =
        std::min<std::size_t>(static_cast<std::size_t>(m_face.GetLength()), LF_FACESIZE - 1);
    std::memcpy(lf.lfFaceName, m_face.GetText(), length);
    lf.lfFaceName[length] = '\0';
}

void CWBFont::Assign(const CWBTableElement& other) {
    const auto& font = static_cast<const CWBFont&>(other);
    if (&font == this)
        return;
    m_height = font.m_height;
    m_style = static_cast<WORD>((m_style & ~kCompared) | (font.m_style & kCompared));
    m_colour = font.m_colour;
    SetName(font.GetName());
    m_charset = font.m_charset;
    SetExtra((font.m_style & kExtraValid) != 0 ? font.m_extra : SHORT{-1});
}

int CWBFont::Compare(const CWBTableElement& other) const {
    const auto& font = static_cast<const CWBFont&>(other);
    if (((m_style | font.m_style) & kPlaceholder) != 0)
        return 1;
    if (m_height != font.m_height || (m_style & kCompared) != (font.m_style & kCompared) ||
        m_colour != font.m_colour || m_charset != font.m_charset)
        return 1;
    if ((m_style & font.m_style & kExtraValid) != 0 && m_extra != font.m_extra)
        return 1;
    return StrOps().CompareNoCase(GetName(), font.GetName()) == 0 ? 0 : 1;
}

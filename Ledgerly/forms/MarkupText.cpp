#include "Ledgerly/forms/MarkupText.h"

#include <array>
#include <cstring>
#include <string_view>

namespace {

bool IsMarkupSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

bool IsTagWordChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

char LowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool StartsWithNoCase(std::string_view text, std::string_view start) {
    if (text.size() < start.size())
        return false;
    for (size_t i = 0; i < start.size(); ++i)
        if (LowerAscii(text[i]) != start[i])
            return false;
    return true;
}

struct TagName {
    std::string_view name;
    int code;
};
// Tried in this order: the first name the tag word begins with wins.
constexpr TagName kTagNames[] = {
    {"u", kMarkupUnderline}, {"sup", kMarkupSuperscript}, {"sub", kMarkupSubscript},
    {"strong", kMarkupBold}, {"p", kMarkupParagraph},     {"i", kMarkupItalic},
    {"font", kMarkupFont},   {"em", kMarkupItalic},       {"br", kMarkupBreak},
    {"b", kMarkupBold},
};

const TagName* FindTag(std::string_view word) {
    for (const TagName& tag : kTagNames)
        if (StartsWithNoCase(word, tag.name))
            return &tag;
    return nullptr;
}

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return 0;
}

// The index of the first ">" at or after from, or -1.
int FindTagEnd(const char* text, int length, int from) {
    for (int i = from; i < length; ++i)
        if (text[i] == '>')
            return i;
    return -1;
}

} // namespace

bool GetMarkupToken(const char* text, int length, int* position, MarkupToken* token) {
    int i = *position;
    bool space = false;
    while (i < length && IsMarkupSpace(text[i])) {
        ++i;
        space = true;
    }
    *position = i;
    if (i >= length)
        return false;
    *token = MarkupToken{};
    token->start = i;
    token->spaceBefore = space;

    if (text[i] == '<') {
        int j = i + 1;
        const bool closing = j < length && text[j] == '/';
        if (closing)
            ++j;
        const int wordStart = j;
        while (j < length && IsTagWordChar(text[j]))
            ++j;
        const TagName* tag = FindTag(std::string_view(text + wordStart, j - wordStart));
        int end = -1; // the tag's ">"
        int code = 0;
        if (tag && tag->code == kMarkupFont) {
            end = FindTagEnd(text, length, j);
            code = kMarkupFont;
        } else if (tag && j < length && text[j] == '>') {
            end = j;
            code = tag->code;
        } else if (!tag && closing) {
            end = FindTagEnd(text, length, j);
            code = kMarkupDropped;
        }
        if (end >= 0) {
            token->code = closing && code != kMarkupDropped ? -code : code;
            token->length = end + 1 - i;
            if (code == kMarkupFont && !closing) {
                // "font", one separator, then "color=" and the colour.
                const int attribute = wordStart + 4 + 1;
                if (attribute + 6 <= end &&
                    StartsWithNoCase(std::string_view(text + attribute, end - attribute),
                                     "color=")) {
                    token->hasColour = true;
                    token->colour = ParseHexColor(text + attribute + 6, end - attribute - 6);
                }
            }
            int after = end + 1;
            if (code == kMarkupBreak || code == kMarkupParagraph)
                while (after < length && IsMarkupSpace(text[after]))
                    ++after;
            *position = after;
            return true;
        }
    }
    // A word: up to white space or the next "<" (a "<" that opens no tag
    // is part of the word).
    int j = i + 1;
    while (j < length && !IsMarkupSpace(text[j]) && text[j] != '<')
        ++j;
    token->code = kMarkupWord;
    token->length = j - i;
    *position = j;
    return true;
}

COLORREF ParseHexColor(const char* text, int length) {
    int i = 0;
    if (i < length && (text[i] == '"' || text[i] == '\''))
        ++i;
    if (i < length && text[i] == '#')
        ++i;
    std::array<int, 6> digits{};
    for (int d = 0; d < 6; ++d, ++i)
        digits[static_cast<size_t>(d)] = i < length ? HexDigitValue(text[i]) : 0;
    const int red = digits[0] * 16 + digits[1];
    const int green = digits[2] * 16 + digits[3];
    const int blue = digits[4] * 16 + digits[5];
    return RGB(red, green, blue);
}

HFONT CreateMarkupFont(HFONT base, int style) {
    LOGFONTA font{};
    if (!base || GetObject(base, sizeof font, &font) != sizeof font)
        return nullptr;
    font.lfWeight = (style & kStyleBold) ? FW_BOLD : FW_NORMAL;
    font.lfItalic = (style & kStyleItalic) ? 1 : 0;
    font.lfUnderline = (style & kStyleUnderline) ? 1 : 0;
    if (style & (kStyleSuperscript | kStyleSubscript))
        font.lfHeight = font.lfHeight * 7 / 10;
    return CreateFontIndirect(&font);
}

void PushTextColor(HDC dc, MarkupColourStack& stack, COLORREF colour) {
    if (stack.m_count < MarkupColourStack::kDepth)
        stack.m_colours[stack.m_count++] = GetTextColor(dc);
    SetTextColor(dc, colour);
}

void PopTextColor(HDC dc, MarkupColourStack& stack) {
    if (stack.m_count > 0)
        SetTextColor(dc, stack.m_colours[--stack.m_count]);
    else
        SetTextColor(dc, stack.m_colours[0]);
}

namespace {

int TextWidth(HDC dc, const char* text, int length) {
    SIZE size{0, 0};
    GetTextExtentPoint32(dc, text, length, &size);
    return size.cx;
}

// One drawing or measuring: the position, the fonts made for the styles
// and the colours saved by the font tags.
class MarkupLayout {
public:
    MarkupLayout(HDC dc, RECT area, UINT format)
        : m_dc(dc), m_area(area), m_format(format), m_colours(GetTextColor(dc)) {
        m_fonts[0] = static_cast<HFONT>(GetCurrentObject(dc, OBJ_FONT));
        SIZE line{0, 0};
        GetTextExtentPoint32(dc, "\xC5\x79", 2, &line);
        m_lineHeight = line.cy;
        m_spaceWidth = TextWidth(dc, " ", 1);
        m_width = area.right - area.left;
    }
    ~MarkupLayout() {
        // The caller restores the DC, which deselects these first.
        for (size_t i = 1; i < m_fonts.size(); ++i)
            if (m_fonts[i])
                DeleteObject(m_fonts[i]);
    }
    MarkupLayout(const MarkupLayout&) = delete;
    MarkupLayout& operator=(const MarkupLayout&) = delete;

    void Tag(const MarkupToken& token) {
        const bool opening = token.code > 0;
        const bool single = (m_format & DT_SINGLELINE) != 0;
        // White space before a tag belongs to the next word: "is <i>due</i>"
        // keeps its blank before "due". A new line drops it.
        m_pendingSpace = m_pendingSpace || token.spaceBefore;
        switch (opening ? token.code : -token.code) {
        case kMarkupBold:
            SetStyle(kStyleBold, opening);
            break;
        case kMarkupItalic:
            SetStyle(kStyleItalic, opening);
            break;
        case kMarkupUnderline:
            SetStyle(kStyleUnderline, opening);
            break;
        case kMarkupSuperscript:
            SetStyle(kStyleSuperscript, opening);
            break;
        case kMarkupSubscript:
            SetStyle(kStyleSubscript, opening);
            break;
        case kMarkupBreak:
            if (opening && !single) {
                m_y += m_lineHeight;
                m_x = 0;
                m_pendingSpace = false;
            }
            break;
        case kMarkupParagraph:
            if (opening && !single && (m_x != 0 || m_y != 0)) {
                m_y += m_lineHeight * 3 / 2;
                m_x = 0;
                m_pendingSpace = false;
            }
            break;
        case kMarkupFont:
            if (!opening)
                PopTextColor(m_dc, m_colours);
            else if (token.hasColour)
                PushTextColor(m_dc, m_colours, token.colour);
            break;
        default:
            break;
        }
    }

    void Word(const char* word, int length, bool spaceBefore) {
        if (m_style != m_drawnStyle)
            SelectStyleFont();
        const int cx = TextWidth(m_dc, word, length);
        if (m_width < cx)
            m_width = cx;
        bool spaced = false;
        const bool pending = m_pendingSpace;
        m_pendingSpace = false;
        if (spaceBefore || pending) {
            m_x += m_spaceWidth;
            spaced = true;
        }
        if (m_x + cx > m_width) {
            if (m_format & DT_WORDBREAK) {
                m_y += m_lineHeight;
                m_x = 0;
                spaced = false;
            } else {
                m_width = m_x + cx;
            }
        }
        if (!(m_format & DT_CALCRECT))
            Draw(word, length, spaced);
        m_x += cx;
        if (m_x > m_maxWidth)
            m_maxWidth = m_x;
    }

    int LastLine() const { return m_y; }
    int LineHeight() const { return m_lineHeight; }
    int MaxWidth() const { return m_maxWidth; }

private:
    void SetStyle(int bit, bool on) { m_style = on ? (m_style | bit) : (m_style & ~bit); }

    void SelectStyleFont() {
        HFONT& font = m_fonts[static_cast<size_t>(m_style)];
        if (!font)
            font = CreateMarkupFont(m_fonts[0], m_style);
        if (font) {
            SelectObject(m_dc, font);
            m_spaceWidth = TextWidth(m_dc, " ", 1);
        }
        m_drawnStyle = m_style;
    }

    void Draw(const char* word, int length, bool spaced) {
        const LONG left = m_area.left, top = m_area.top;
        UINT format = m_format;
        if (m_style & kStyleSubscript)
            format |= DT_SINGLELINE | DT_BOTTOM;
        if (spaced && (m_style & kStyleUnderline)) {
            // The underline runs on under the blank before the word. With
            // y pointing up (a negative top) the line runs downward.
            RECT blank{left + m_x - m_spaceWidth, top + m_y, left + m_x, top + m_y + m_lineHeight};
            if (top < 0) {
                blank.top = top - m_y;
                blank.bottom = top - m_y - m_lineHeight;
            }
            DrawText(m_dc, " ", 1, &blank, format);
        }
        RECT box{left + m_x, top + m_y, left + m_width, top + m_y + m_lineHeight};
        DrawText(m_dc, word, length, &box, format);
    }

    HDC m_dc;
    RECT m_area;
    UINT m_format;
    MarkupColourStack m_colours;
    std::array<HFONT, 32> m_fonts{};
    int m_lineHeight = 0;
    int m_spaceWidth = 0;
    bool m_pendingSpace = false; // white space came before a tag since the last word
    int m_width = 0;
    int m_x = 0;
    int m_y = 0;
    int m_maxWidth = 0;
    int m_style = 0;
    int m_drawnStyle = 0;
};

} // namespace

int DrawMarkupText(HDC dc, const char* text, int length, RECT* rect, UINT format) {
    if (!dc || !text)
        return 0;
    // Only the text there is: up to its zero byte, and no further than asked.
    const int size = length < 0 ? static_cast<int>(std::strlen(text))
                                : static_cast<int>(strnlen(text, static_cast<size_t>(length)));
    format = (format & ~(DT_CENTER | DT_RIGHT | DT_TABSTOP)) | DT_NOPREFIX;
    const int saved = SaveDC(dc);
    RECT area{};
    if (rect) {
        area = *rect;
    } else {
        POINT at{0, 0};
        GetCurrentPositionEx(dc, &at);
        area = RECT{at.x, at.y, at.x + GetDeviceCaps(dc, HORZRES), at.y};
    }
    int lastLine = 0;
    int lineHeight = 0;
    int maxWidth = 0;
    {
        MarkupLayout layout(dc, area, format);
        int position = 0;
        MarkupToken token;
        while (GetMarkupToken(text, size, &position, &token)) {
            if (token.code == kMarkupWord)
                layout.Word(text + token.start, token.length, token.spaceBefore);
            else
                layout.Tag(token);
        }
        lastLine = layout.LastLine();
        lineHeight = layout.LineHeight();
        maxWidth = layout.MaxWidth();
        RestoreDC(dc, saved);
    }
    if ((format & DT_CALCRECT) && rect) {
        rect->right = rect->left + maxWidth;
        rect->bottom =
            rect->top < 0 ? rect->top - lastLine - lineHeight : rect->top + lastLine + lineHeight;
    }
    return lastLine;
}

// DrawMarkupText: text with a small subset of HTML drawn or measured like
// DrawText on any device context. The tags (names without regard to case,
// a tag being recognised when its word begins with one of the names, tried
// in the order u, sup, sub, strong, p, i, font, em, br, b):
//   b, strong   bold              br   new line (not on a single line)
//   i, em       italic            p    new paragraph, 1.5 lines down
//   u           underline              (not at the very start)
//   sup, sub    superscript and subscript at 7/10 of the height
//   font color=RRGGBB   the text colour, taken back by </font>
// Only "font" takes attributes; any other tag followed by anything but ">",
// and any unknown tag, is drawn as text; an unknown closing tag is dropped.
// White space after br and p is swallowed. Words break at white space.
#pragma once

#include "platform/gdi.h"
#include "platform/types.h"

// The codes of the tokens: a word, or a tag (its closing form negative).
enum MarkupCode : int {
    kMarkupWord = 0,
    kMarkupBold = 1,
    kMarkupBreak = 2,
    kMarkupFont = 3,
    kMarkupItalic = 4,
    kMarkupParagraph = 5,
    kMarkupSubscript = 6,
    kMarkupSuperscript = 7,
    kMarkupUnderline = 8,
    // An unknown closing tag: read and dropped.
    kMarkupDropped = 9,
};

struct MarkupToken {
    int code = kMarkupWord;   // a tag's closing form is -code
    int start = 0;            // where the token starts in the text
    int length = 0;           // its bytes ("<b>" is 3)
    bool spaceBefore = false; // white space came before it
    bool hasColour = false;   // an opening font tag with "color="
    COLORREF colour = 0;
};

// Reads the token at *position of text[0, length): skips white space, reads
// a word (up to white space or "<") or a tag (up to ">"), then for br and p
// the white space after them. Answers false at the end of the text.
bool GetMarkupToken(const char* text, int length, int* position, MarkupToken* token);

// The colour of "RRGGBB" after an optional quote and an optional "#"; a
// character that is no hexadecimal digit, or one beyond the text, counts
// as 0.
COLORREF ParseHexColor(const char* text, int length);

// The base font's description with the style bits: 1 bold (weight 700,
// else 400), 2 italic, 4 underline, 8 superscript and 16 subscript (7/10 of
// the height). Null when the base font has no description.
enum MarkupStyle : int {
    kStyleBold = 1,
    kStyleItalic = 2,
    kStyleUnderline = 4,
    kStyleSuperscript = 8,
    kStyleSubscript = 16,
};
HFONT CreateMarkupFont(HFONT base, int style);

// The text colours saved by the font tags of one drawing: at most 8. A push
// on a full stack sets the colour and saves nothing; a pop of an empty one
// sets the bottom colour, the one in force before the text.
class MarkupColourStack {
public:
    static constexpr int kDepth = 8;
    explicit MarkupColourStack(COLORREF bottom) { m_colours[0] = bottom; }
    int Count() const { return m_count; }

private:
    friend void PushTextColor(HDC dc, MarkupColourStack& stack, COLORREF colour);
    friend void PopTextColor(HDC dc, MarkupColourStack& stack);
    COLORREF m_colours[kDepth] = {};
    int m_count = 0;
};
void PushTextColor(HDC dc, MarkupColourStack& stack, COLORREF colour);
void PopTextColor(HDC dc, MarkupColourStack& stack);

// Draws the text (length -1: up to its zero byte; a length beyond that
// byte stops there too) in rect with the DrawText format bits DT_WORDBREAK,
// DT_SINGLELINE and DT_CALCRECT (centring, right alignment and tab stops
// are dropped, no prefixes). Without a rectangle it starts at the current
// position and may use the device's whole width. DT_CALCRECT measures only
// and sets rect's right to the widest line and its bottom below the last
// line (above it for a negative top, where y points up). Answers the offset
// of the last line from the top; 0 without a DC or a text.
int DrawMarkupText(HDC dc, const char* text, int length, RECT* rect, UINT format);

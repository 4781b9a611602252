// CWSDC::DrawTextWrapped: the engine's own word wrapping, measured on the
// attribute DC, so that a cell's line breaks do not depend on the toolkit's
// text layout. Single-byte text: every byte is a character.
#include "engine/core/framework/char_tables.h"
#include "engine/core/framework/str_ops.h"
#include "engine/core/window/ws_dc.h"

#include <cstring>

namespace {

// These values must match what WordBreakClass answers. The wrapping loop starts with 0 as the
// previous class, which equals none of them.
constexpr int kOther = 1;
constexpr int kHyphen = 2;
constexpr int kSpace = 3;

int ClassOf(char c) {
    return StrOps().WordBreakClass(static_cast<unsigned char>(c));
}

} // namespace

void CWSDC::DrawLine(LPCSTR text, int count, const RECT& rect, int y, int width, UINT format) {
    int x = rect.left;
    if (format & WSDT_RIGHT)
        x = rect.right - width;
    else if (format & WSDT_CENTER)
        x = rect.left + (rect.right - rect.left - width) / 2;
    ExtTextOut(x, y, ETO_CLIPPED, &rect, text, static_cast<UINT>(count), nullptr);
}

int CWSDC::DrawTextWrapped(LPCSTR text, int length, RECT* rect, UINT format) {
    if (text == nullptr || rect == nullptr)
        return 0;
    if (length < 0)
        length = static_cast<int>(std::strlen(text));
    // The height of the whole text, measured once, serves as the height of each line.
    SIZE whole = GetTextExtent(text, length);
    const int lineHeight = whole.cy;
    const bool measureOnly = (format & WSDT_CALCRECT) != 0;

    // Single-line text returns before any wrapping, so vertical alignment applies only here;
    // wrapped text starts at the top.
    if (format & WSDT_SINGLELINE) {
        int y = rect->top;
        if (format & WSDT_BOTTOM)
            y = rect->bottom - lineHeight;
        else if (format & WSDT_VCENTER)
            y = rect->top + (rect->bottom - rect->top - lineHeight) / 2;
        if (measureOnly)
            *rect = RECT{0, 0, whole.cx, lineHeight};
        else
            DrawLine(text, length, *rect, y, whole.cx, format);
        return lineHeight;
    }

    // Byte by byte: the two-level lead-byte mode is off meanwhile.
    struct LeadByteModeOff {
        bool saved = String::TwoLevelMode();
        LeadByteModeOff() { String::SetTwoLevelMode(false); }
        ~LeadByteModeOff() { String::SetTwoLevelMode(saved); }
    } modeOff;
    const int maxWidth = rect->right - rect->left;
    const RECT area = *rect;
    int lines = 0;
    int widest = 0;
    int lineStart = 0;
    while (lineStart < length) {
        // These values stand when the inner loop finds no break: the rest of the text is the last
        // line.
        int lineEnd = length;
        int next = length;
        int wordStart = -1;  // the last word start after the line's first character
        int spaceStart = -1; // the start of the run of spaces we are in
        int previous = 0;
        for (int i = lineStart; i < length; ++i) {
            char c = text[i];
            if (c == '\r' || c == '\n') {
                lineEnd = i;
                // A CR LF pair is one break. A break at the very end makes next equal to length,
                // so no empty line follows it.
                next = (c == '\r' && i + 1 < length && text[i + 1] == '\n') ? i + 2 : i + 1;
                break;
            }
            int cls = ClassOf(c);
            // A line may break after spaces or a hyphen and before a hyphen that follows a space:
            // "well-known" can break before the "k".
            if (i > lineStart && ((cls == kOther && (previous == kSpace || previous == kHyphen)) ||
                                  (cls == kHyphen && previous == kSpace)))
                wordStart = i;
            if (cls == kSpace) {
                if (spaceStart < 0)
                    spaceStart = i;
            } else {
                spaceStart = -1;
            }
            // A run of spaces is measured only up to its start, so trailing spaces cannot push a
            // line over the width.
            int measured = (spaceStart >= 0 ? spaceStart : i + 1) - lineStart;
            if (GetTextExtent(text + lineStart, measured).cx > maxWidth) {
                // With room for five equal characters, "abc def" overflows at "e" and goes back to
                // the "d". Without a word start the word is split at i. Taking at least one
                // character keeps the outer loop moving.
                if (wordStart > lineStart)
                    lineEnd = next = wordStart;
                else if (i == lineStart)
                    lineEnd = next = i + 1; // not even one character fits
                else
                    lineEnd = next = i;
                break;
            }
            previous = cls;
        }
        // Trailing spaces are dropped before measuring, or they would shift right-aligned and
        // centred lines.
        int shown = lineEnd;
        while (shown > lineStart && ClassOf(text[shown - 1]) == kSpace)
            --shown;
        int width = GetTextExtent(text + lineStart, shown - lineStart).cx;
        if (width > widest)
            widest = width;
        if (!measureOnly)
            DrawLine(text + lineStart, shown - lineStart, area, area.top + lines * lineHeight,
                     width, format);
        ++lines;
        lineStart = next;
    }
    if (measureOnly)
        *rect = RECT{0, 0, widest, lines * lineHeight};
    return lines * lineHeight;
}

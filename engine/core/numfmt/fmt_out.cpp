/*
 * Fills and edits the shared output text together with the positions recorded against it.
 * FmtOutReset clears the state, Append adds text, and the last two functions alter the text
 * afterwards. An edit that shifts bytes must also shift the recorded positions behind it, or they
 * would point at the wrong characters.
 */
#include "engine/core/numfmt/fmt_out.h"

#include "engine/core/numfmt/general_number.h"

#include <algorithm>
#include <cstring>
#include <string>

FmtOutput& FmtOut() {
    static FmtOutput out;
    return out;
}

void FmtOutput::Append(const char* data, int count) {
    const int room = kFmtOutBytes - 1 - length;
    const int n = std::min(count, room);
    if (n > 0) {
        std::memcpy(text + length, data, static_cast<std::size_t>(n));
        length += n;
    }
    text[length] = '\0';
}

void FmtOutReset() {
    FmtOutput& out = FmtOut();
    out.text[0] = '\0';
    out.length = 0;
    out.fillChar = 0;
    out.fillPos = -1;
    out.skips.clear();
    out.numberStart = out.numberEnd = -1;
    out.numberDigits = 0;
    out.number = 0;
    out.colourKind = FmtColourKind::kNone;
    out.colour = 0;
    out.paletteIndex = 0;
}

bool FmtOutInsertChar() {
    FmtOutput& out = FmtOut();
    if (out.fillPos < 0 || out.length >= kFmtOutBytes - 1)
        return false;
    const int at = out.fillPos;
    // The + 1 takes the terminator along. fillPos itself stays, so repeated calls grow the run at
    // the same place.
    std::memmove(out.text + at + 1, out.text + at, static_cast<std::size_t>(out.length - at + 1));
    out.text[at] = out.fillChar;
    ++out.length;
    for (FmtSkip& s : out.skips)
        if (s.pos >= at)
            ++s.pos;
    if (out.numberStart >= at) {
        ++out.numberStart;
        ++out.numberEnd;
    }
    return true;
}

bool FmtOutShrinkNumber() {
    FmtOutput& out = FmtOut();
    if (out.numberStart < 0 || out.numberDigits < 2)
        return false;
    const int span = out.numberEnd - out.numberStart;
    char shorter[kGeneralNumberBufferSize];
    int length = 0;
    // Formats from the stored magnitude each time, not from the shortened text, so rounding does
    // not add up. Stops at one digit even if the text is no shorter.
    do {
        --out.numberDigits;
        length = FormatGeneralNumber(shorter, out.number, out.numberDigits, 0);
    } while (length >= span && out.numberDigits > 1);
    const int delta = length - span;
    // The tail moves while length and numberEnd still hold their old values; numberEnd changes
    // last because the position tests below compare with it.
    std::memmove(out.text + out.numberEnd + delta, out.text + out.numberEnd,
                 static_cast<std::size_t>(out.length - out.numberEnd + 1));
    std::memcpy(out.text + out.numberStart, shorter, static_cast<std::size_t>(length));
    out.length += delta;
    for (FmtSkip& s : out.skips)
        if (s.pos >= out.numberEnd)
            s.pos += delta;
    if (out.fillPos >= out.numberEnd)
        out.fillPos += delta;
    out.numberEnd += delta;
    return true;
}

// The formatter's output, one shared object per process: the text, the
// fill ("*"), the blanks of given widths ("_" and "?"), the span of a
// General number (for shortening) and the colour. The cell renderer works
// on it after a Format call; the next call overwrites it, so code inside
// the engine copies the text before it formats again.
#pragma once

#include "platform/types.h"

#include <vector>

inline constexpr int kFmtOutBytes = 32'768;

struct FmtSkip {
    char ch; // a blank as wide as this character
    int pos;
};

enum class FmtColourKind { kNone, kFixed, kPalette };

struct FmtOutput {
    char text[kFmtOutBytes] = {};
    int length = 0;
    char fillChar = 0;
    int fillPos = -1; // -1: no fill
    std::vector<FmtSkip> skips;
    int numberStart = -1; // the General number's span, -1 none
    int numberEnd = -1;
    int numberDigits = 0;
    double number = 0; // the General number's magnitude
    FmtColourKind colourKind = FmtColourKind::kNone;
    COLORREF colour = 0;
    int paletteIndex = 0;

    // Appends, cutting at the buffer; the text stays terminated.
    void Append(const char* data, int count);
    void Append(char ch) { Append(&ch, 1); }
};

FmtOutput& FmtOut();
void FmtOutReset();
// Inserts the fill character once at the fill position; false without a
// fill or when the buffer is full.
bool FmtOutInsertChar();
// Writes the General number with one significant digit fewer, as often as
// needed to make it shorter; false below two digits.
bool FmtOutShrinkNumber();

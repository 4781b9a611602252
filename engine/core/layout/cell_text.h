// A cell's formatted text as the renderer draws it: at most 255
// characters, and at most 128 blanks as wide as a given character (the
// formatter's "_x" and "?" spacing) between its pieces. The number
// formatter's shared output (fmt_out.h) may hold far more; the renderer
// takes no more than these bounds.
#pragma once

#include "platform/types.h"

class CWSDC;

struct CellTextRun {
    static constexpr int kMaxChars = 255;
    static constexpr int kMaxGaps = 128;
    struct Gap {
        int pos; // the blank stands before text[pos]
        char ch; // as wide as this character
    };

    char text[kMaxChars + 1] = {};
    int length = 0;
    Gap gaps[kMaxGaps] = {};
    int gapCount = 0;

    // The formatter's shared output, cut at the bounds.
    void TakeFmtOut();
    // A plain text (cut at the bounds), without blanks.
    void Assign(const char* from, int count);
    // The text (and its blanks) `times` times over, as far as the bounds
    // allow.
    void Repeat(int times);
    bool HasLineBreak() const;
};

// The width of the run in the DC's selected font: its pieces and blanks.
int RunWidth(const CWSDC& dc, const CellTextRun& run);

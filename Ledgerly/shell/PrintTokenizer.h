// Header, footer and text-block texts of the list reports carry their
// layout in control characters: a line feed starts a new left-aligned part
// on the next line, 31 a centred part, 30 a right-aligned part, and 28
// asks for dots in the gap before the next part. A doubled 28, 30 or 31 is
// the character itself.
#pragma once

#include "platform/cstring.h"

#include <vector>

constexpr char kPrintNewLine = '\n';
constexpr char kPrintCentre = '\x1f';
constexpr char kPrintRight = '\x1e';
constexpr char kPrintLeader = '\x1c';

struct GPrintPart {
    enum Align { Left, Centre, Right };
    CString text;
    Align align = Left;
    bool leader = false;  // dots fill the gap before it
    bool newLine = false; // starts on the next line
};

class GPrintTokenizer {
public:
    explicit GPrintTokenizer(const CString& text);
    const std::vector<GPrintPart>& Parts() const { return m_parts; }

private:
    std::vector<GPrintPart> m_parts;
};

// 1 plus the number of line feeds; 0 for no text.
int CountPrintLines(const CString& text);

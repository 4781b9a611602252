/*
 * Splits a text into aligned parts in one pass: characters gather in the current part until a
 * control character closes it and sets the layout of the next one.
 */
#include "Ledgerly/shell/PrintTokenizer.h"

GPrintTokenizer::GPrintTokenizer(const CString& text) {
    if (text.IsEmpty())
        return;
    GPrintPart part;
    bool leaderNext = false;
    const int length = text.GetLength();
    for (int i = 0; i < length; ++i) {
        const char c = text[i];
        // Pairs are taken from the left, so three 31s give one literal character and then a
        // centred part. The test below leaves out the line feed: two of them start two lines.
        const bool doubled = i + 1 < length && text[i + 1] == c;
        if ((c == kPrintLeader || c == kPrintCentre || c == kPrintRight) && doubled) {
            part.text += c;
            ++i;
            continue;
        }
        if (c == kPrintLeader) {
            leaderNext = true; // the part goes on; the next one gets the dots
            continue;
        }
        if (c == kPrintNewLine || c == kPrintCentre || c == kPrintRight) {
            m_parts.push_back(part);
            part = GPrintPart{};
            part.newLine = c == kPrintNewLine;
            part.align = c == kPrintCentre  ? GPrintPart::Centre
                         : c == kPrintRight ? GPrintPart::Right
                                            : GPrintPart::Left;
            part.leader = leaderNext;
            leaderNext = false;
            continue;
        }
        part.text += c;
    }
    m_parts.push_back(part);
}

int CountPrintLines(const CString& text) {
    if (text.IsEmpty())
        return 0;
    int lines = 1;
    for (int i = 0; i < text.GetLength(); ++i)
        lines += text[i] == kPrintNewLine;
    return lines;
}

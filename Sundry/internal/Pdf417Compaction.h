// Turning text into PDF417 data codewords: segmenting into text, byte and
// numeric runs and the three compaction modes.
#pragma once

#include <string>
#include <vector>

namespace sundry::internal {

// Data codewords of a symbol may not pass this count, so that the length
// descriptor, data and at least two correction codewords fit in 928.
constexpr int PDF417_MAX_DATA_CODEWORDS = 926;

struct Pdf417Segment {
    char kind; // 'T' text, 'B' bytes, 'N' digits
    int start;
    int end; // exclusive
};

std::vector<Pdf417Segment> SplitPdf417Segments(const unsigned char* text, int length,
                                               bool forceBinary);

// Appends codewords at codewords[count], advancing count. Each returns
// false, writing nothing more, when the result would pass 926 codewords.
class Pdf417CodewordWriter {
public:
    Pdf417CodewordWriter(int* codewords, int& count) : m_cw(codewords), m_count(count) {}

    bool Put(int codeword);
    bool Bytes(const unsigned char* bytes, int length);
    // latch: start with 902 (numeric compaction); without it the groups alone.
    bool Digits(const unsigned char* digits, int length, bool latch = true);
    bool Text(const unsigned char* text, int length);

private:
    bool Fits(int more) const { return m_count + more <= PDF417_MAX_DATA_CODEWORDS; }
    int* m_cw;
    int& m_count;
};

} // namespace sundry::internal

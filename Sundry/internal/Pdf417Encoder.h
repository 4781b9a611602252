// PDF417 encoder: a text (or a ready list of codewords) becomes the module
// matrix of one symbol, optionally one segment of a Macro PDF417 file.
#pragma once

namespace sundry::internal {

// Option bits of the parameter block.
constexpr int PDF417_FIXED_RECTANGLE = 1;
constexpr int PDF417_FIXED_COLUMNS = 2;
constexpr int PDF417_FIXED_ROWS = 4;
constexpr int PDF417_USE_ERROR_LEVEL = 16;
constexpr int PDF417_FORCE_BINARY = 32;
constexpr int PDF417_USE_RAW_CODEWORDS = 64;
constexpr int PDF417_INVERT_BITMAP = 128;
constexpr int PDF417_USE_MACRO = 256;

constexpr int PDF417_MAX_TEXT = 5420;
constexpr int PDF417_MAX_CODEWORDS = 928;

// One symbol's inputs, work space and outputs. Fields marked "in" are read
// by the encoder; the others it fills.
struct Pdf417Param {
    unsigned char* outBits; // the matrix, row after row (owned)
    int lenBits;            // bytes in outBits
    int bitColumns;         // modules per row
    int codeRows;           // in/out: rows, 3..90
    int codeColumns;        // in/out: data columns, 1..30
    int codewords[PDF417_MAX_CODEWORDS];
    int lenCodewords;   // in (raw) / out
    int errorLevel;     // in (given level) / out, 0..8
    const char* text;   // in
    int lenText;        // in: negative measures to the zero
    int options;        // in
    float aspectRatio;  // in: width to height
    float yHeight;      // in: row height in module widths
    int error;          // out: 0, 1 too much data, 2 bad raw
    int segmentCount;   // in (Macro)
    int segmentIndex;   // in (Macro), 0-based
    const char* fileId; // in (Macro)
    int macroBlockPos;  // work: first codeword of the control block
    int dataCodewords;  // out: codewords before padding and correction
};

// The level chosen when none is given: 2 up to 40 codewords, 3 up to 160,
// 4 up to 320, 5 above.
int Pdf417AutomaticLevel(int codewords);

void InitPdf417Param(Pdf417Param* p);
void EncodePdf417(Pdf417Param* p);
void ReleasePdf417Param(Pdf417Param* p);

// The parameter block released on every path.
class Pdf417Symbol {
public:
    Pdf417Symbol() { InitPdf417Param(&m_param); }
    ~Pdf417Symbol() { ReleasePdf417Param(&m_param); }
    Pdf417Symbol(const Pdf417Symbol&) = delete;
    Pdf417Symbol& operator=(const Pdf417Symbol&) = delete;
    Pdf417Param* operator->() { return &m_param; }
    Pdf417Param* get() { return &m_param; }

private:
    Pdf417Param m_param;
};

} // namespace sundry::internal

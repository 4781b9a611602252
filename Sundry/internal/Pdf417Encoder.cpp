// From codewords to a symbol: shape, correction level, padding, the
// Reed-Solomon codewords and the module matrix.
#include "Sundry/internal/Pdf417Encoder.h"

#include "Sundry/internal/Pdf417Compaction.h"
#include "Sundry/internal/Pdf417Tables.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace sundry::internal {

namespace {

// Builds one PDF417 symbol inside a Pdf417Param block, which carries the inputs, the codeword
// array and the finished matrix from step to step. EncodePdf417 takes checked raw codewords or has
// EncodeText write them, then settles a provisional correction level, the shape, the final level
// and the padding, in that order because each step needs the one before. Slot 0 of the array is
// the length descriptor and must be final before the correction codewords are computed over it. A
// block starts with InitPdf417Param and ends with ReleasePdf417Param.
constexpr int kModulus = 929;

int CorrectionCount(int level) {
    return 2 << level;
}

// The largest level whose correction codewords fit in the space left.
int LargestLevel(int space) {
    // Counts down so that the first fit is the largest: a space of 100 gives level 5, since 64
    // codewords fit and 128 do not.
    for (int level = 8; level >= 1; --level)
        if (CorrectionCount(level) <= space)
            return level;
    return 0;
}

// Both shapes hold exactly 928 codewords, so any need up to that limit fits; the current column
// count picks the nearer one.
void LargestSquare(Pdf417Param* p) {
    if (p->codeColumns < 22) {
        p->codeColumns = 16;
        p->codeRows = 58;
    } else {
        p->codeColumns = 29;
        p->codeRows = 32;
    }
}

void RowsForColumns(Pdf417Param* p, int needed) {
    p->codeRows = (needed - 1) / p->codeColumns + 1;
    if (p->codeRows < 3) {
        p->codeRows = 3;
    } else if (p->codeRows > 90) {
        // Beyond 90 rows the column count gives way, even a fixed one. The product may then pass
        // 928, as with 928 needed: 11 columns by 90 rows is 990, which ChooseShape corrects.
        p->codeRows = 90;
        p->codeColumns = (needed - 1) / 90 + 1;
    }
}

void ColumnsForRows(Pdf417Param* p, int needed) {
    p->codeColumns = (needed - 1) / p->codeRows + 1;
    if (p->codeColumns > 30) {
        p->codeColumns = 30;
        p->codeRows = (needed - 1) / 30 + 1;
    }
}

// Leaves a shape with needed <= columns * rows <= 928, given a need of at most 928. EncodePdf417
// relies on both bounds: the array holds 928 codewords, and the correction codewords must find
// room.
void ChooseShape(Pdf417Param* p, int needed) {
    p->codeColumns = std::clamp(p->codeColumns, 1, 30);
    p->codeRows = std::clamp(p->codeRows, 3, 90);
    int opts = p->options;
    if (opts & PDF417_FIXED_RECTANGLE) {
        if (p->codeColumns * p->codeRows > PDF417_MAX_CODEWORDS)
            LargestSquare(p);
        // A rectangle too small for the need is no error: one dimension is kept and the other
        // grows, the rows being kept if PDF417_FIXED_ROWS is also set.
        if (p->codeColumns * p->codeRows >= needed)
            return;
    }
    if (opts & (PDF417_FIXED_RECTANGLE | PDF417_FIXED_COLUMNS | PDF417_FIXED_ROWS)) {
        if (opts & PDF417_FIXED_ROWS)
            ColumnsForRows(p, needed);
        else
            RowsForColumns(p, needed);
    } else {
        double a = std::clamp(static_cast<double>(p->aspectRatio), 0.001, 1000.0);
        double h = p->yHeight;
        // Solves 17a*c^2 + (73a - 4)*c = needed * h for the columns c, which makes a the ratio of
        // height to width, both taken 4 modules larger. With a = 0.5, h = 3 and 77 needed, c is
        // 3.64, rounded to 4 columns, and 20 rows follow.
        double l = 73 * a - 4;
        double c = (std::sqrt(68.0 * needed * h * a + l * l) - l) / (34 * a) + 0.5;
        p->codeColumns = std::isfinite(c) ? static_cast<int>(std::clamp(c, 1.0, 30.0)) : 1;
        RowsForColumns(p, needed);
    }
    if (p->codeColumns * p->codeRows > PDF417_MAX_CODEWORDS)
        LargestSquare(p);
}

// Correction codewords: the negated remainder of the data times x^k divided
// by the generator (x - 3)(x - 3^2)...(x - 3^k), highest power first.
void AppendCorrection(int* cw, int count, int k) {
    std::vector<int> g(static_cast<size_t>(k) + 1, 0); // g[i]: coefficient of x^i
    g[0] = 1;
    int root = 1;
    for (int i = 1; i <= k; ++i) {
        root = root * 3 % kModulus;
        // Going down from i keeps g[j - 1] at its value from the previous factor. After two
        // factors g is x^2 - 12x + 27, stored as 27, 917, 1.
        for (int j = i; j >= 1; --j)
            g[j] = (g[j - 1] + (kModulus - root) * g[j]) % kModulus;
        g[0] = (kModulus - root) * g[0] % kModulus;
    }
    std::vector<int> r(static_cast<size_t>(k), 0); // r[i]: coefficient of x^i
    for (int n = 0; n < count; ++n) {
        // One step of long division: factor is the leading coefficient to cancel, and the
        // remainder moves up one power as the generator is subtracted. The added kModulus keeps
        // the values non-negative.
        int factor = (cw[n] + r[k - 1]) % kModulus;
        for (int j = k - 1; j >= 1; --j)
            r[j] = (r[j - 1] + kModulus - factor * g[j] % kModulus) % kModulus;
        r[0] = (kModulus - factor * g[0] % kModulus) % kModulus;
    }
    for (int j = k - 1; j >= 0; --j)
        cw[count + (k - 1 - j)] = (kModulus - r[j]) % kModulus;
}

// Writes one matrix row from the highest bit of each byte down. Put only sets bits, so the row
// must start zeroed, which calloc sees to in PaintMatrix.
class MatrixWriter {
public:
    MatrixWriter(unsigned char* row) : m_row(row) {}
    void Put(uint32_t pattern, int modules) {
        for (int b = modules - 1; b >= 0; --b, ++m_bit)
            if (pattern >> b & 1)
                m_row[m_bit / 8] |= static_cast<unsigned char>(0x80 >> (m_bit % 8));
    }

private:
    unsigned char* m_row;
    int m_bit = 0;
};

void PaintMatrix(Pdf417Param* p) {
    int cols = p->codeColumns;
    int rows = p->codeRows;
    // Start, two row indicators and stop take 17 + 17 + 17 + 18 = 69 modules; 4 columns make 137
    // modules in 18 bytes.
    p->bitColumns = 17 * cols + 69;
    int bytesPerRow = (p->bitColumns - 1) / 8 + 1;
    p->lenBits = bytesPerRow * rows;
    p->outBits = static_cast<unsigned char*>(std::calloc(static_cast<size_t>(p->lenBits), 1));
    int level = p->errorLevel;
    for (int r = 0; r < rows; ++r) {
        int cluster = r % 3;
        int base = 30 * (r / 3);
        // Three successive rows spread the row count, level and column count over the indicators.
        // Row 4 of a 25-row symbol at level 3 has base 30, left 30 + 9 + 0 = 39 and right 30 + 8 =
        // 38.
        int rowsPart = base + (rows - 1) / 3;
        int levelPart = base + level * 3 + (rows - 1) % 3;
        int colsPart = base + cols - 1;
        int left = cluster == 0 ? rowsPart : cluster == 1 ? levelPart : colsPart;
        int right = cluster == 0 ? colsPart : cluster == 1 ? rowsPart : levelPart;
        const uint32_t* table = kPdf417Patterns[cluster];
        MatrixWriter w(p->outBits + r * bytesPerRow);
        w.Put(kPdf417Start, 17);
        w.Put(table[left], 17);
        for (int c = 0; c < cols; ++c)
            w.Put(table[p->codewords[r * cols + c]], 17);
        w.Put(table[right], 17);
        w.Put(kPdf417Stop, 18);
    }
    // The spare bits at a row's end flip too, so a reader has to stop at bitColumns.
    if (p->options & PDF417_INVERT_BITMAP)
        for (int i = 0; i < p->lenBits; ++i)
            p->outBits[i] = static_cast<unsigned char>(~p->outBits[i]);
}

// Macro control block: 928, the segment index as five digits, the file id
// as text, and 922 on the last segment.
bool WriteMacroBlock(Pdf417Param* p, Pdf417CodewordWriter& w, int count) {
    p->macroBlockPos = count;
    if (!w.Put(928))
        return false;
    unsigned char index[6];
    int n = p->segmentIndex;
    for (int k = 4; k >= 0; --k, n /= 10)
        index[k] = static_cast<unsigned char>('0' + n % 10);
    if (!w.Digits(index, 5, false))
        return false;
    const char* id = p->fileId ? p->fileId : "";
    if (!w.Text(reinterpret_cast<const unsigned char*>(id), static_cast<int>(std::strlen(id))))
        return false;
    if (p->segmentIndex >= p->segmentCount - 1 && !w.Put(922))
        return false;
    return true;
}

bool EncodeText(Pdf417Param* p) {
    // The measured length stays in the block, so reusing it with another text needs lenText set
    // again.
    if (p->lenText < 0)
        p->lenText = static_cast<int>(std::strlen(p->text));
    if (p->lenText > PDF417_MAX_TEXT)
        return false;
    const auto* text = reinterpret_cast<const unsigned char*>(p->text);
    int count = 1;
    Pdf417CodewordWriter w(p->codewords, count);
    auto segments = SplitPdf417Segments(text, p->lenText, (p->options & PDF417_FORCE_BINARY) != 0);
    for (size_t i = 0; i < segments.size(); ++i) {
        const Pdf417Segment& s = segments[i];
        const unsigned char* at = text + s.start;
        int n = s.end - s.start;
        // A symbol begins in text compaction, so a leading text run needs no 900 latch.
        bool ok = s.kind == 'B'   ? w.Bytes(at, n)
                  : s.kind == 'N' ? w.Digits(at, n)
                                  : (i == 0 || w.Put(900)) && w.Text(at, n);
        if (!ok)
            return false;
    }
    if ((p->options & PDF417_USE_MACRO) && p->segmentIndex >= 0 && p->segmentCount > 0 &&
        p->segmentIndex < p->segmentCount && !WriteMacroBlock(p, w, count))
        return false;
    p->codewords[0] = count;
    p->lenCodewords = count;
    return true;
}

} // namespace

int Pdf417AutomaticLevel(int codewords) {
    if (codewords <= 40)
        return 2;
    if (codewords <= 160)
        return 3;
    if (codewords <= 320)
        return 4;
    return 5;
}

void InitPdf417Param(Pdf417Param* p) {
    // Clears outBits without freeing it, so a block that already holds a matrix must be released
    // first.
    std::memset(p, 0, sizeof *p);
    p->text = "";
    p->lenText = -1;
    p->aspectRatio = 0.5f;
    p->yHeight = 3.0f;
    p->segmentIndex = -1;
    p->macroBlockPos = -1;
}

void ReleasePdf417Param(Pdf417Param* p) {
    std::free(p->outBits);
    p->outBits = nullptr;
}

void EncodePdf417(Pdf417Param* p) {
    p->error = 0;
    p->macroBlockPos = -1;
    if (p->options & PDF417_USE_RAW_CODEWORDS) {
        // A successful run changes both codewords[0] and lenCodewords, so raw input must be filled
        // in again before the block is encoded once more.
        if (p->lenCodewords < 1 || p->lenCodewords > PDF417_MAX_DATA_CODEWORDS ||
            p->lenCodewords != p->codewords[0]) {
            p->error = 2;
            return;
        }
        for (int i = 1; i < p->lenCodewords; ++i) {
            if (p->codewords[i] < 0 || p->codewords[i] >= kModulus) {
                p->error = 2;
                return;
            }
        }
    } else if (!EncodeText(p)) {
        p->error = 1;
        return;
    }
    int count = p->lenCodewords;
    p->dataCodewords = count;
    int maxLevel = LargestLevel(PDF417_MAX_CODEWORDS - count);
    if (!(p->options & PDF417_USE_ERROR_LEVEL))
        p->errorLevel = Pdf417AutomaticLevel(count);
    p->errorLevel = std::clamp(p->errorLevel, 0, maxLevel);
    ChooseShape(p, count + CorrectionCount(p->errorLevel));

    int size = p->codeColumns * p->codeRows;
    // The chosen level was a minimum; spare room now raises it. With 50 data codewords in a 10 by
    // 20 rectangle, 150 are free, so level 6 takes 128 and 22 become padding.
    p->errorLevel = LargestLevel(size - count);
    int k = CorrectionCount(p->errorLevel);
    int pad = size - k - count;
    if (pad > 0) {
        int at = count;
        // Padding goes ahead of the macro control block, which has to stay last among the data
        // codewords.
        if ((p->options & PDF417_USE_MACRO) && p->macroBlockPos >= 0) {
            at = p->macroBlockPos;
            std::memmove(p->codewords + at + pad, p->codewords + at,
                         static_cast<size_t>(count - at) * sizeof(int));
        }
        std::fill(p->codewords + at, p->codewords + at + pad, 900);
        count += pad;
    }
    // The descriptor counts itself, the data and the padding, but not the correction codewords.
    p->codewords[0] = count;
    AppendCorrection(p->codewords, count, k);
    p->lenCodewords = count + k;
    std::free(p->outBits);
    PaintMatrix(p);
}

} // namespace sundry::internal

// The two PostScript exports of a PDF417 symbol.
#include "Sundry/BarcodeFiles.h"

#include "Sundry/Files.h"
#include "Sundry/internal/BarcodeOutput.h"
#include "Sundry/internal/Pdf417Encoder.h"

#include <cstdio>
#include <string>

namespace sundry {

namespace {

using namespace sundry::internal;

std::string PostScriptOf(const Pdf417Param& p) {
    std::string out;
    char line[128];
    std::snprintf(line, sizeof line, "%g %g scale\n", static_cast<double>(p.bitColumns),
                  static_cast<double>(p.codeRows) * 3);
    out += line;
    std::snprintf(line, sizeof line, "%d %d 1 [%d 0 0 %d 0 %d]{<", p.bitColumns, p.codeRows,
                  p.bitColumns, -p.codeRows, p.codeRows);
    out += line;
    // Breaks fall every (bit columns / 8 + 1) bytes, as the program always wrote them.
    int perLine = p.bitColumns / 8 + 1;
    static const char hex[] = "0123456789ABCDEF";
    for (int i = 0; i < p.lenBits; ++i) {
        if (i % perLine == 0)
            out += '\n';
        out += hex[p.outBits[i] >> 4];
        out += hex[p.outBits[i] & 15];
    }
    out += "\n>}image\nshowpage\n";
    return out;
}

int Finish(Pdf417Symbol& s, CString& psFile) {
    if (s->error != 0)
        return 1;
    bool fresh = psFile.IsEmpty();
    if (fresh && MakeTempFilename(psFile, "") != 0)
        return 2;
    // A file that cannot be written is not reported: the caller's renderer
    // finds nothing to read.
    WriteBarcodeFile(psFile, PostScriptOf(*s.get()), fresh);
    return 0;
}

} // namespace

int CreatePDF417Barcode(CString text, CString& psFile) {
    Pdf417Symbol s;
    s->options = PDF417_INVERT_BITMAP;
    s->text = text.GetString();
    s->lenText = text.GetLength();
    EncodePdf417(s.get());
    return Finish(s, psFile);
}

int CreateMacroPDF417Barcode(CString text, int segmentIndex, int segmentCount, CString fileId,
                             CString& psFile) {
    Pdf417Symbol s;
    s->options = PDF417_FIXED_RECTANGLE | PDF417_FIXED_COLUMNS | PDF417_FIXED_ROWS |
                 PDF417_USE_ERROR_LEVEL | PDF417_FORCE_BINARY | PDF417_INVERT_BITMAP |
                 PDF417_USE_MACRO;
    s->codeColumns = 14;
    s->codeRows = 50;
    s->text = text.GetString();
    s->lenText = text.GetLength();
    s->segmentIndex = segmentIndex;
    s->segmentCount = segmentCount;
    s->fileId = fileId.GetString();
    // The level is given, but the program gives none: the first run counts
    // the codewords, the second starts from the automatic level for them.
    s->errorLevel = 0;
    EncodePdf417(s.get());
    if (s->error == 0) {
        s->errorLevel = Pdf417AutomaticLevel(s->dataCodewords);
        s->codeColumns = 14;
        s->codeRows = 50;
        EncodePdf417(s.get());
    }
    return Finish(s, psFile);
}

} // namespace sundry

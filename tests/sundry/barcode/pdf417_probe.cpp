// Runs the PDF417 encoder for the peer scripts. The text comes on standard
// input; options as name value pairs on the command line:
//   options N  columns N  rows N  level N  index N  count N  fileid TEXT
//   raw "c0 c1 ..."  (raw codewords, count first)
// Prints error, level, columns, rows, bit columns, the codewords (before
// correction) and the matrix as one hexadecimal line per row.
#include "Sundry/internal/Pdf417Encoder.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>

using namespace sundry::internal;

int main(int argc, char** argv) {
    std::string text((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
    std::string fileId;
    Pdf417Symbol s;
    s->text = text.data();
    s->lenText = static_cast<int>(text.size());
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string name = argv[i];
        const char* value = argv[i + 1];
        if (name == "options")
            s->options = std::atoi(value);
        else if (name == "columns")
            s->codeColumns = std::atoi(value);
        else if (name == "rows")
            s->codeRows = std::atoi(value);
        else if (name == "level")
            s->errorLevel = std::atoi(value);
        else if (name == "index")
            s->segmentIndex = std::atoi(value);
        else if (name == "count")
            s->segmentCount = std::atoi(value);
        else if (name == "fileid")
            fileId = value;
        else if (name == "raw") {
            std::istringstream in(value);
            int n = 0;
            while (n < PDF417_MAX_CODEWORDS && in >> s->codewords[n])
                ++n;
            s->lenCodewords = n;
        } else {
            std::fprintf(stderr, "unknown option %s\n", name.c_str());
            return 2;
        }
    }
    s->fileId = fileId.c_str();
    EncodePdf417(s.get());
    std::printf("error %d\n", s->error);
    if (s->error)
        return 0;
    std::printf("level %d\ncolumns %d\nrows %d\nbitcolumns %d\ncodewords", s->errorLevel,
                s->codeColumns, s->codeRows, s->bitColumns);
    for (int i = 0; i < s->codewords[0]; ++i)
        std::printf(" %d", s->codewords[i]);
    std::printf("\nmatrix\n");
    int bytesPerRow = s->lenBits / s->codeRows;
    for (int r = 0; r < s->codeRows; ++r) {
        for (int b = 0; b < bytesPerRow; ++b)
            std::printf("%02X", s->outBits[r * bytesPerRow + b]);
        std::printf("\n");
    }
    return 0;
}

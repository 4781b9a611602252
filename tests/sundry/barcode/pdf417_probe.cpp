// Runs the PDF417 encoder for the peer scripts, one request after another in
// a single process (starting a sanitizer build costs more than encoding).
// Each request on standard input is option lines "name value", then
// "text N" and the text's N bytes:
//   options N  columns N  rows N  level N  index N  count N  fileid TEXT
//   raw c0 c1 ...  (raw codewords, count first)
// Each answer prints error, level, columns, rows, bit columns, the codewords
// (before correction) and the matrix as one hexadecimal line per row, and
// ends with a line "end".
#include "Sundry/internal/Pdf417Encoder.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>

using namespace sundry::internal;

namespace {

// Encodes one request whose option lines are read up to its "text N" line;
// false at the end of the input or on a malformed request.
bool AnswerOneRequest() {
    std::string fileId;
    Pdf417Symbol s;
    std::string line;
    std::string text;
    bool haveText = false;
    while (!haveText && std::getline(std::cin, line)) {
        const size_t space = line.find(' ');
        const std::string name = line.substr(0, space);
        const std::string value = space == std::string::npos ? "" : line.substr(space + 1);
        if (name == "text") {
            text.resize(std::strtoul(value.c_str(), nullptr, 10));
            if (!std::cin.read(text.data(), std::streamsize(text.size())))
                return false;
            haveText = true;
        } else if (name == "options")
            s->options = std::atoi(value.c_str());
        else if (name == "columns")
            s->codeColumns = std::atoi(value.c_str());
        else if (name == "rows")
            s->codeRows = std::atoi(value.c_str());
        else if (name == "level")
            s->errorLevel = std::atoi(value.c_str());
        else if (name == "index")
            s->segmentIndex = std::atoi(value.c_str());
        else if (name == "count")
            s->segmentCount = std::atoi(value.c_str());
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
            return false;
        }
    }
    if (!haveText)
        return false;
    s->text = text.data();
    s->lenText = static_cast<int>(text.size());
    s->fileId = fileId.c_str();
    EncodePdf417(s.get());
    std::printf("error %d\n", s->error);
    if (s->error == 0) {
        std::printf("level %d\ncolumns %d\nrows %d\nbitcolumns %d\ncodewords", s->errorLevel,
                    s->codeColumns, s->codeRows, s->bitColumns);
        for (int i = 0; i < s->codewords[0]; ++i)
            std::printf(" %d", s->codewords[i]);
        std::printf("\nmatrix\n");
        const int bytesPerRow = s->lenBits / s->codeRows;
        for (int r = 0; r < s->codeRows; ++r) {
            for (int b = 0; b < bytesPerRow; ++b)
                std::printf("%02X", s->outBits[r * bytesPerRow + b]);
            std::printf("\n");
        }
    }
    std::printf("end\n");
    std::fflush(stdout);
    return true;
}

} // namespace

int main() {
    while (AnswerOneRequest()) {
    }
    return 0;
}

// The PDF417 encoder on arbitrary options, shapes, levels and texts (or raw
// codewords): it must stay inside its buffers and, when it reports no error,
// give a matrix of the size its outputs describe.
#include "Sundry/internal/Pdf417Encoder.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

using namespace sundry::internal;

namespace {

int Take(const uint8_t*& data, size_t& size) {
    int v = 0;
    for (int i = 0; i < 2 && size; ++i, ++data, --size)
        v = v << 8 | *data;
    return v;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Pdf417Symbol s;
    s->options = Take(data, size) & 0x1FF;
    s->codeColumns = Take(data, size) % 64 - 16;
    s->codeRows = Take(data, size) % 128 - 16;
    s->errorLevel = Take(data, size) % 16 - 4;
    s->segmentIndex = Take(data, size) % 8 - 2;
    s->segmentCount = Take(data, size) % 8 - 2;
    s->aspectRatio = static_cast<float>(Take(data, size)) / 256.0f;
    s->fileId = "FILE";
    if (s->options & PDF417_USE_RAW_CODEWORDS) {
        int n = 0;
        while (size >= 2 && n < PDF417_MAX_CODEWORDS)
            s->codewords[n++] = Take(data, size) % 1000;
        s->lenCodewords = n;
        if (n && (s->options & 1))
            s->codewords[0] = n; // sometimes a valid block
    } else {
        s->text = reinterpret_cast<const char*>(data);
        s->lenText = static_cast<int>(size);
    }
    EncodePdf417(s.get());
    if (s->error == 0) {
        int bytesPerRow = (s->bitColumns - 1) / 8 + 1;
        if (s->lenBits != bytesPerRow * s->codeRows || s->codeColumns * s->codeRows > 928 ||
            s->errorLevel < 0 || s->errorLevel > 8)
            std::abort();
    } else if (s->outBits) {
        std::abort();
    }
    return 0;
}

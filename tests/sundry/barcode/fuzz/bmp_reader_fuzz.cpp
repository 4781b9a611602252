// The BMP reader behind ConverBmp2Emf on arbitrary files.
#include "Sundry/internal/BmpImage.h"
#include "Sundry/internal/EmfFile.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

using namespace sundry::internal;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    RgbImage image;
    if (DecodeBmp(std::string_view(reinterpret_cast<const char*>(data), size), image)) {
        if (image.pixels.size() != static_cast<size_t>(image.width) * image.height * 3)
            std::abort();
        if (image.pixels.size() < 1 << 20)
            EncodeBitmapEmf(image);
    }
    return 0;
}

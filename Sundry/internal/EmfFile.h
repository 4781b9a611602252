// An enhanced metafile that shows one bitmap at the origin in its own size.
#pragma once

#include "Sundry/internal/BmpImage.h"

#include <string>

namespace sundry::internal {

// EMR_HEADER (96 dpi reference device, a description naming the library),
// EMR_STRETCHDIBITS with the 24-bit DIB, EMR_EOF.
std::string EncodeBitmapEmf(const RgbImage& image);

} // namespace sundry::internal

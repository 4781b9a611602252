// A drawing object's line as a pen.
#include "engine/core/book/draw_objects.h"
#include "engine/core/formats/palette.h"

#include <algorithm>

namespace {
enum WeightCode : BYTE { kHairline = 0, kSingle = 1, kDouble = 2, kTriple = 3 };
constexpr BYTE kLastDashStyle = 4;
} // namespace

LOGPEN CWBObjLine::ToLogPen(const CWSPalette& palette, int baseWidth) const {
    const int base = baseWidth > 0 ? baseWidth : kDefaultPenWidth;
    int width = base;
    switch (weight) {
    case kHairline:
        width = std::max(1, base / 2);
        break;
    case kDouble:
        width = 2 * base;
        break;
    case kTriple:
        width = 3 * base;
        break;
    default:
        break;
    }
    UINT penStyle = style;
    if (style == kNoLine)
        penStyle = PS_NULL;
    else if (weight != kHairline || style > kLastDashStyle)
        penStyle = PS_SOLID; // only hairlines dash
    return LOGPEN{penStyle, POINT{width, 0}, palette.GetColor(colour)};
}

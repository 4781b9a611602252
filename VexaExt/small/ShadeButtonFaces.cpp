#include "VexaExt/small/ShadeButtonFaces.h"

#include <algorithm>

namespace vexaext {

namespace {

COLORREF Shifted(COLORREF c, int by) {
    const auto shift = [by](int v) { return static_cast<BYTE>(std::clamp(v + by, 0, 255)); };
    return RGB(shift(GetRValue(c)), shift(GetGValue(c)), shift(GetBValue(c)));
}

ShadeDib WithPalette(const ShadeDib& face, int by) {
    ShadeDib shifted = face;
    for (COLORREF& entry : shifted.palette)
        entry = Shifted(entry, by);
    return shifted;
}

} // namespace

ShadeButtonFaces MakeShadeButtonFaces(UINT style, int width, int height, BYTE granularity,
                                      BYTE highlight, BYTE coloring, COLORREF colour,
                                      const std::array<COLORREF, 3>& gradient,
                                      const ShadeNoise& noise) {
    ShadeButtonFaces faces;
    faces.normal =
        MakeShadeDib(style, width, height, granularity, coloring, colour, gradient, noise);
    faces.hover = WithPalette(faces.normal, highlight);
    faces.pressed = WithPalette(faces.normal, -static_cast<int>(highlight));
    return faces;
}

} // namespace vexaext

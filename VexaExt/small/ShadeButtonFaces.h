// The faces of a shaded push button: the shading of ShadeDib.h made for the
// button's size over the button colours, and the same picture lightened by
// the highlight for the face under the pointer and darkened by it for the
// pressed face.
#pragma once

#include "VexaExt/small/ShadeDib.h"

namespace vexaext {

struct ShadeButtonFaces {
    ShadeDib normal;
    ShadeDib hover;
    ShadeDib pressed;
};

// highlight: 0 to 255, added to (hover) or taken from (pressed) each
// component of the palette, held within 0 to 255.
ShadeButtonFaces MakeShadeButtonFaces(UINT style, int width, int height, BYTE granularity,
                                      BYTE highlight, BYTE coloring, COLORREF colour,
                                      const std::array<COLORREF, 3>& gradient,
                                      const ShadeNoise& noise);

} // namespace vexaext

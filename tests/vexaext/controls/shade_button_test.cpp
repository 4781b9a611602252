// The shaded button's faces: the normal face is the banner's shading of the
// button's size, the face under the pointer is lighter and the pressed one
// darker by the highlight, held within the colour range.
#include "VexaExt/small/ShadeButtonFaces.h"

#include <gtest/gtest.h>

using namespace vexaext;

namespace {

TEST(ShadeButtonTest, FacesShareTheShadingAndShiftTheirColoursByTheHighlight) {
    const std::array<COLORREF, 3> gradient = {RGB(250, 250, 250), RGB(128, 128, 128),
                                              RGB(5, 5, 5)};
    const struct {
        UINT style;
        BYTE highlight;
    } cases[] = {{2, 20}, {8, 0}, {1, 255}};
    for (const auto& c : cases) {
        const ShadeButtonFaces faces = MakeShadeButtonFaces(
            c.style, 40, 12, 8, c.highlight, 5, RGB(55, 55, 255), gradient, ShadeRandom(7));
        const ShadeDib plain =
            MakeShadeDib(c.style, 40, 12, 8, 5, RGB(55, 55, 255), gradient, ShadeRandom(7));
        EXPECT_EQ(faces.normal.pixels, plain.pixels) << c.style;
        EXPECT_EQ(faces.normal.palette, plain.palette) << c.style;
        EXPECT_EQ(faces.hover.pixels, plain.pixels);
        EXPECT_EQ(faces.pressed.pixels, plain.pixels);
        for (std::size_t i = 0; i < plain.palette.size(); ++i) {
            const COLORREF base = plain.palette[i];
            const auto up = [&](BYTE v) { return std::min(255, v + c.highlight); };
            const auto down = [&](BYTE v) { return std::max(0, v - c.highlight); };
            EXPECT_EQ(faces.hover.palette[i],
                      RGB(up(GetRValue(base)), up(GetGValue(base)), up(GetBValue(base))));
            EXPECT_EQ(faces.pressed.palette[i],
                      RGB(down(GetRValue(base)), down(GetGValue(base)), down(GetBValue(base))));
        }
    }
    // A button of no size has no face.
    const ShadeButtonFaces none =
        MakeShadeButtonFaces(2, 0, 0, 8, 20, 5, RGB(55, 55, 255), gradient, ShadeRandom());
    EXPECT_TRUE(none.normal.pixels.empty());
}

} // namespace

// Where a title banner puts its text and its image: the text on one line,
// vertically centred, centred for SS_CENTER, else 6 pixels (the margin) in
// from the right edge for SS_RIGHT or from the left; the 16 x 17 image near
// the top right, left of the margin for SS_RIGHT.
#pragma once

#include "platform/gdi/gdi_types.h"

namespace vexaext {

constexpr int kStaticSTMargin = 6;

enum class StaticSTAlign { Left, Centre, Right };

struct StaticSTLayout {
    RECT text{};
    StaticSTAlign align = StaticSTAlign::Left;
    POINT image{};
};

StaticSTLayout LayOutStaticST(const RECT& client, DWORD style, int margin = kStaticSTMargin);

} // namespace vexaext

// CWBBorderChange: the border sides a border operation sets on a range,
// an outline for the range's edges and one line for every cell's side; a
// style of -1 leaves that side as it is.
#pragma once

#include "engine/core/formats/borders.h"

struct CWBBorderChange {
    struct Side {
        int style = -1;
        int colour = 0;
    };
    Side outline;
    Side sides[4]; // indexed by CWBBorders::kTop, kLeft, kBottom, kRight
};

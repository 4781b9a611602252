// How wide a combo box's list drops: its widest item with a vertical
// scroll bar beside it, and the width of "0" to spare.
#pragma once

#include <algorithm>
#include <vector>

namespace vexaext {

inline int ComboDropWidth(const std::vector<int>& itemWidths, int scrollBarWidth, int zeroWidth) {
    int widest = 0;
    for (int width : itemWidths)
        widest = std::max(widest, width + scrollBarWidth);
    return widest + zeroWidth;
}

} // namespace vexaext

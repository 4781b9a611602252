#include "VexaExt/small/StaticSTLayout.h"

#include "platform/window/controls.h"
#include "platform/window/styles.h"

namespace vexaext {

StaticSTLayout LayOutStaticST(const RECT& client, DWORD style, int margin) {
    StaticSTLayout layout;
    layout.text = client;
    int imageRight = client.right;
    // SS_CENTER and SS_RIGHT are values of the low bits, not flags.
    switch (style & 0x3) {
    case SS_CENTER:
        layout.align = StaticSTAlign::Centre;
        break;
    case SS_RIGHT:
        layout.align = StaticSTAlign::Right;
        layout.text.right -= margin;
        imageRight -= margin;
        break;
    default:
        layout.align = StaticSTAlign::Left;
        layout.text.left += margin;
    }
    layout.image = {imageRight - 20, client.top + 2};
    return layout;
}

} // namespace vexaext

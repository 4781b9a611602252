// DrawEdge: the one-pixel rings of a 3-D edge in the system colours.
#include "platform/gdi/dc.h"

#include "platform/gdi/internal/dc_impl.h"
#include "platform/gdi/internal/rop.h"
#include "platform/gdi/objects.h"

using namespace platform::gdi;

namespace {

struct RingColours {
    int topLeft;
    int bottomRight;
};

// The colours of one ring of a 3-D edge; -1 for a ring not asked for.
RingColours raisedOrSunken(UINT edge, UINT raised, UINT sunken, RingColours raisedColours,
                           RingColours sunkenColours) {
    if (edge & raised)
        return raisedColours;
    if (edge & sunken)
        return sunkenColours;
    return {-1, -1};
}

void fillStrip(DeviceContext& dc, const RECT& r, int sysColour) {
    if (sysColour < 0 || r.left >= r.right || r.top >= r.bottom)
        return;
    dc.emit("DrawEdge", RectOp{r, dc.solidPaint(GetSysColor(sysColour)), kRopPatCopy});
}

// Draws one ring on the sides asked for and shrinks r past it.
void drawRing(DeviceContext& dc, RECT& r, UINT sides, RingColours colours) {
    if (colours.topLeft < 0)
        return;
    if (sides & BF_TOP)
        fillStrip(dc, {r.left, r.top, r.right - 1, r.top + 1}, colours.topLeft);
    if (sides & BF_LEFT)
        fillStrip(dc, {r.left, r.top, r.left + 1, r.bottom - 1}, colours.topLeft);
    if (sides & BF_BOTTOM)
        fillStrip(dc, {r.left, r.bottom - 1, r.right, r.bottom}, colours.bottomRight);
    if (sides & BF_RIGHT)
        fillStrip(dc, {r.right - 1, r.top, r.right, r.bottom}, colours.bottomRight);
    if (sides & BF_LEFT)
        ++r.left;
    if (sides & BF_TOP)
        ++r.top;
    if (sides & BF_RIGHT)
        --r.right;
    if (sides & BF_BOTTOM)
        --r.bottom;
}

} // namespace

BOOL DrawEdge(HDC handle, LPRECT rect, UINT edge, UINT flags) {
    auto dc = findDc(handle);
    if (!dc || !rect || (flags & BF_DIAGONAL))
        return FALSE;
    RECT r = dc->toDeviceRect(*rect);
    const RECT before = r;
    RingColours outer =
        raisedOrSunken(edge, BDR_RAISEDOUTER, BDR_SUNKENOUTER, {COLOR_3DLIGHT, COLOR_3DDKSHADOW},
                       {COLOR_3DSHADOW, COLOR_3DHILIGHT});
    RingColours inner =
        raisedOrSunken(edge, BDR_RAISEDINNER, BDR_SUNKENINNER, {COLOR_3DHILIGHT, COLOR_3DSHADOW},
                       {COLOR_3DDKSHADOW, COLOR_3DLIGHT});
    if (flags & (BF_FLAT | BF_MONO)) {
        // One colour per ring: the outermost ring drawn takes the line colour.
        const int line = (flags & BF_MONO) ? COLOR_WINDOWFRAME : COLOR_3DSHADOW;
        const int fill = (flags & BF_MONO) ? COLOR_WINDOW : COLOR_3DFACE;
        const bool hasOuter = outer.topLeft >= 0;
        if (hasOuter)
            outer = {line, line};
        if (inner.topLeft >= 0)
            inner = hasOuter ? RingColours{fill, fill} : RingColours{line, line};
    }
    const UINT sides = flags & BF_RECT;
    drawRing(*dc, r, sides, outer);
    drawRing(*dc, r, sides, inner);
    if (flags & BF_MIDDLE)
        fillStrip(*dc, r, (flags & BF_MONO) ? COLOR_WINDOW : COLOR_3DFACE);
    if (flags & BF_ADJUST) {
        // The same shrink in logical units.
        RECT logical = dc->toLogicalRect(r);
        RECT wasLogical = dc->toLogicalRect(before);
        rect->left += logical.left - wasLogical.left;
        rect->top += logical.top - wasLogical.top;
        rect->right += logical.right - wasLogical.right;
        rect->bottom += logical.bottom - wasLogical.bottom;
    }
    return TRUE;
}

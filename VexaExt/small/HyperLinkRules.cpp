#include "VexaExt/small/HyperLinkRules.h"

namespace vexaext {

COLORREF HyperLinkTextColour(const HyperLinkColours& colours, bool visited, bool hover) {
    if (hover)
        return colours.hover;
    return visited ? colours.visited : colours.link;
}

bool HyperLinkUnderlined(int underline, bool hover) {
    return underline == kUnderlineAlways || (underline == kUnderlineHover && hover);
}

bool IsOpenableLinkAddress(const CString& address) {
    CString lower = address;
    lower.MakeLower();
    for (const char* scheme : {"http://", "https://", "mailto:"}) {
        const CString prefix(scheme);
        if (lower.Left(prefix.GetLength()) == prefix && lower.GetLength() > prefix.GetLength())
            return true;
    }
    return false;
}

} // namespace vexaext

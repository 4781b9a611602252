// What a hyperlink static shows and does, without its window: the colour
// of its text (hover wins over visited), whether its text is underlined
// now, and which addresses a click may open (http, https and mailto only;
// anything else could start a program).
#pragma once

#include "platform/cstring.h"
#include "platform/types.h"

namespace vexaext {

struct HyperLinkColours {
    COLORREF link = 0x00EE0000;    // blue 238
    COLORREF visited = 0x008B1A55; // red 85, green 26, blue 139
    COLORREF hover = 0x000000FF;   // red 255
};

// The underline settings: never, always, or only while the pointer is over
// the link.
enum HyperLinkUnderline { kUnderlineNever = 0, kUnderlineAlways = 1, kUnderlineHover = -1 };

COLORREF HyperLinkTextColour(const HyperLinkColours& colours, bool visited, bool hover);
bool HyperLinkUnderlined(int underline, bool hover);
bool IsOpenableLinkAddress(const CString& address);

} // namespace vexaext

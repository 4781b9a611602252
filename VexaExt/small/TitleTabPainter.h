// One tab of a title tab strip: the selected tab blue with white text, the
// others light grey with black text, the text centred on one line.
#pragma once

#include "platform/cstring.h"
#include "platform/gdi/gdi_types.h"

namespace vexaext {

constexpr COLORREF kSelectedTabFill = RGB(51, 153, 255);
constexpr COLORREF kTabFill = RGB(240, 240, 240);

void DrawTitleTab(HDC dc, const RECT& item, const CString& text, bool selected);

} // namespace vexaext

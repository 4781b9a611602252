#include "VexaExt/small/TitleTabPainter.h"

#include "platform/gdi.h"

namespace vexaext {

void DrawTitleTab(HDC dc, const RECT& item, const CString& text, bool selected) {
    HBRUSH fill = CreateSolidBrush(selected ? kSelectedTabFill : kTabFill);
    FillRect(dc, &item, fill);
    DeleteObject(fill);
    const int saved = SaveDC(dc);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, selected ? RGB(255, 255, 255) : RGB(0, 0, 0));
    // The tab's text is read up to 255 characters.
    CString shown = text.Left(255);
    RECT area = item;
    DrawText(dc, shown, shown.GetLength(), &area,
             DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    RestoreDC(dc, saved);
}

} // namespace vexaext

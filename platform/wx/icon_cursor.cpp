#include "platform/wx/icon_cursor.h"

#include "platform/window.h"
#include "platform/wx/pan_cursors.h"

namespace platform_wx {

namespace {

wxStockCursor StockCursor(WORD id) {
    switch (id) {
    case 32513:
        return wxCURSOR_IBEAM;
    case 32514:
        return wxCURSOR_WAIT;
    case 32515:
        return wxCURSOR_CROSS;
    case 32642:
        return wxCURSOR_SIZENWSE;
    case 32643:
        return wxCURSOR_SIZENESW;
    case 32644:
        return wxCURSOR_SIZEWE;
    case 32645:
        return wxCURSOR_SIZENS;
    case 32646:
        return wxCURSOR_SIZING;
    case 32648:
        return wxCURSOR_NO_ENTRY;
    case 32649:
        return wxCURSOR_HAND;
    case 32650:
        return wxCURSOR_ARROWWAIT;
    case 32651:
        return wxCURSOR_QUESTION_ARROW;
    default:
        return wxCURSOR_ARROW;
    }
}

} // namespace

wxImage ImageFromIcon(const IconImage& icon) {
    wxImage image(icon.width, icon.height);
    image.InitAlpha();
    for (int y = 0; y < icon.height; ++y)
        for (int x = 0; x < icon.width; ++x) {
            uint32_t argb = icon.argb[static_cast<size_t>(y) * icon.width + x];
            image.SetRGB(x, y, static_cast<unsigned char>(argb >> 16),
                         static_cast<unsigned char>(argb >> 8), static_cast<unsigned char>(argb));
            image.SetAlpha(x, y, static_cast<unsigned char>(argb >> 24));
        }
    image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_X, static_cast<int>(icon.hotX));
    image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_Y, static_cast<int>(icon.hotY));
    return image;
}

wxCursor CursorFromIcon(const IconImage& icon) {
    return wxCursor(ImageFromIcon(icon));
}

wxCursor CursorFromHandle(HCURSOR cursor) {
    IconImage icon;
    if (GetIconImage(cursor, &icon))
        return CursorFromIcon(icon);
    const WORD id = SystemCursorId(cursor);
    if (IsPanCursor(id))
        return PanCursor(id);
    return wxCursor(StockCursor(id));
}

} // namespace platform_wx

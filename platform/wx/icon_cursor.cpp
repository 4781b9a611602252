#include "platform/wx/icon_cursor.h"

namespace platform_wx {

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

} // namespace platform_wx

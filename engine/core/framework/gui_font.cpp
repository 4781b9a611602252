#include "engine/core/framework/gui_font.h"

#include "platform/gdi/objects.h"

namespace {
struct GuiFont {
    BYTE charset = 1; // not yet read
    LONG height = 0;
    bool read = false;
};

GuiFont& Cached() {
    static GuiFont font;
    if (!font.read) {
        LOGFONT lf{};
        if (GetObject(GetStockObject(DEFAULT_GUI_FONT), sizeof lf, &lf) == sizeof lf) {
            font.charset = lf.lfCharSet;
            font.height = lf.lfHeight;
            font.read = true;
        }
    }
    return font;
}
} // namespace

BYTE GetDefaultGuiCharset() {
    return Cached().charset;
}
LONG GetDefaultGuiFontHeight() {
    return Cached().height;
}

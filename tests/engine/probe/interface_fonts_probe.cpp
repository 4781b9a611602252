// Starts the engine and prints its interface fonts, one line each:
// "tab|FACE|HEIGHT|WIDTH" and "dialog|FACE|HEIGHT|WIDTH". Run by
// tests/oracle/tab_font.py under several font configurations.
#include "engine/GRX.h"
#include "engine/view/ws_app.h"
#include "platform/gdi.h"

#include <cstdio>

namespace {
void Print(const char* name, const CWSFont& font) {
    LOGFONTA logFont{};
    GetObject(font.GetSafeHandle(), sizeof logFont, &logFont);
    std::printf("%s|%s|%ld|%ld\n", name, logFont.lfFaceName, static_cast<long>(logFont.lfHeight),
                static_cast<long>(logFont.lfWidth));
}
} // namespace

int main() {
    if (!GRXLibraryAttach())
        return 1;
    Print("tab", TheApp()->GetTabFont());
    Print("dialog", TheApp()->GetDialogFont());
    GRXLibraryDetach();
    ReleaseGdiCaches();
    return 0;
}

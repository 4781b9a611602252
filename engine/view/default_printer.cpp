// CWSApp: the default printer's names, set by name.
#include "engine/view/ws_app.h"
#include "platform/globalmem.h"
#include "platform/printing.h"

WBError CWSApp::SetDefaultPrinter(const char* driver, const char* device, const char* port) {
    CString texts[3] = {driver != nullptr ? driver : "", device != nullptr ? device : "",
                        port != nullptr ? port : ""};
    // Each text starts at a 16-bit offset: the last one must fit. Texts from
    // a script may be any length.
    size_t lastOffset = sizeof(DEVNAMES) + texts[0].GetLength() + 1 + texts[1].GetLength() + 1;
    if (lastOffset > 0xFFFF)
        return WBERR_MEMORY;
    HGLOBAL block = MakeDevNamesBlock(texts[0], texts[1], texts[2], false);
    if (block == nullptr)
        return WBERR_MEMORY;
    SetDefaultDevNames(block);
    return WBERR_NONE;
}

// Clipboard text through the platform's clipboard (Windows-1252 here, the
// desktop's UTF-8 under the wx backend).
#include "platform/clipboard.h"
#include "Sundry/WindowHelpers.h"
#include "platform/globalmem.h"

#include <cstring>

namespace sundry {

CString GetClipBoardString() {
    if (!OpenClipboard(nullptr))
        return "";
    CString text;
    if (auto data = static_cast<HGLOBAL>(GetClipboardData(CF_TEXT))) {
        if (const auto* bytes = static_cast<const char*>(GlobalLock(data))) {
            text = bytes;
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

bool SetClipData(CString text) {
    if (!OpenClipboard(nullptr))
        return false;
    bool handed = false;
    if (EmptyClipboard()) {
        const size_t size = static_cast<size_t>(text.GetLength()) + 1;
        if (HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size)) {
            if (void* bytes = GlobalLock(block)) {
                std::memcpy(bytes, text.GetString(), size);
                GlobalUnlock(block);
                handed = SetClipboardData(CF_TEXT, block) != nullptr;
            }
            if (!handed)
                GlobalFree(block); // the clipboard did not take it
        }
    }
    CloseClipboard();
    return handed;
}

} // namespace sundry

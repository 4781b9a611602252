#include "engine/view/iface_load.h"

#include "engine/core/book/book.h"
#include "engine/view/iface_entry.h"
#include "engine/view/window_view.h"

WBError ReadFile(CWBWindowView* view, const char* path, int* fileType) {
    int found = 0;
    if (fileType != nullptr)
        *fileType = 0;
    if (WBError error = ToEmptiedView(view); error != WBERR_NONE)
        return error;
    WBError error = view->GetBook()->ReadFile(path != nullptr ? path : "", &found);
    if (error == WBERR_NONE && fileType != nullptr)
        *fileType = found;
    return error;
}

WBError ReadBinaryFile(CWBWindowView* view, HGLOBAL block, int reservedBytes) {
    if (WBError error = ToEmptiedView(view); error != WBERR_NONE)
        return error;
    return view->GetBook()->ReadBinaryFile(block, reservedBytes);
}

WBError ResetBook(CWBWindowView* view) {
    return view->InitB(true);
}

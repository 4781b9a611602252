// Saving a book: the file type picks the writer.
#include "engine/core/book/book.h"
#include "engine/core/framework/errors.h"

WBError CWBBook::SaveFile(CWBView* /*view*/, CWBSheet* /*sheet*/, const char* /*path*/, int /*fileType*/) {
    return WBERR_NOT_SUPPORTED;
}

WBError CWBBook::SaveData(CWBView* /*view*/, HGLOBAL* /*block*/, int /*mode*/) { return WBERR_NOT_SUPPORTED; }

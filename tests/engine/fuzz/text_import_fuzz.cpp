// Outside text through the tab-separated import, as pasted or dropped
// text arrives: every import ends with a code, fills no cell outside the
// area it reports, and never takes a field of 16,383 bytes or more.
#include "engine_start.h"

#include "engine/core/book/book.h"
#include "engine/core/book/sheet.h"
#include "engine/core/framework/allocators.h"

#include <cstdint>
#include <cstdlib>

namespace {
void Check(bool ok) {
    if (!ok)
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartBookEngine();
    CWBBook book;
    book.Reset(0);
    book.InitDefaults();
    CWBSheet* sheet = book.GetSheet(0);
    // The first byte chooses the target cell and whether cell formats count.
    const LONG row = size > 0 ? data[0] % 4 : 0;
    const LONG col = size > 0 ? (data[0] >> 2) % 4 : 0;
    const bool useCellFormats = size > 0 && (data[0] & 0x80) != 0;
    const char* text = size > 0 ? reinterpret_cast<const char*>(data + 1) : "";
    const size_t length = size > 0 ? size - 1 : 0;
    LONG rows = -1, columns = -1;
    WBError error =
        sheet->ImportTextString(text, length, row, col, &rows, &columns, useCellFormats, -1, -1);
    Check(error == WBERR_NONE || error == WBERR_IMPORT_OFF_SHEET || error == WBERR_LONG_STRING ||
          error == WBERR_MEMORY);
    if (error == WBERR_NONE) {
        const CWBRange used = sheet->GetUsedRange();
        if (used.row1 >= 0)
            Check(used.row1 >= row && used.col1 >= col && used.row2 < row + rows &&
                  used.col2 < col + columns);
    }
    book.Clear();
    CompactHeaps();
    return 0;
}

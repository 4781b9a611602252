// Outside bytes as a file the engine opens by path (CWBBook::ReadFile):
// what is no workbook is tried as tabbed text and read from the file in
// pieces, the path a user's text file takes. Every load ends with a code;
// a failed one leaves a book with one empty sheet, a text import fills no
// cell outside the sheet.
#include "engine_start.h"
#include "tests/fuzz/fuzz_input_file.h"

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
    const std::string& path = fuzz_input::Write(data, size);

    auto* book = new CWBBook;
    book->AddRef();
    book->Reset(0);
    int type = -1;
    const WBError error = book->ReadFile(path.c_str(), &type);
    Check(error == WBERR_NONE || error == WBERR_OPEN_FILE || error == WBERR_FILE_WRONG ||
          error == WBERR_MEMORY || error == WBERR_NOT_SUPPORTED || error == WBERR_LONG_STRING ||
          error == WBERR_IMPORT_OFF_SHEET);
    if (error == WBERR_NONE) {
        Check(type == 0 || type == 3 || type == 11 || type == 12);
        const CWBRange used = book->GetSheet(0)->GetUsedRange();
        if (type == 3 && used.row1 >= 0)
            Check(used.row2 <= kWBMaxRow && used.col2 <= kWBMaxCol);
    } else {
        Check(book->GetSheetCount() == 1 && book->GetSheet(0)->GetUsedRange().row1 < 0);
    }
    book->Release(0);
    CompactHeaps();
    return 0;
}

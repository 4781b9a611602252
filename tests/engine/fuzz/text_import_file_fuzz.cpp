// Outside bytes as a file the engine opens by path (CWBBook::ReadFile):
// what is no workbook is tried as tabbed text and read from the file in
// pieces, the path a user's text file takes. Every load ends with a code;
// a failed one leaves a book with one empty sheet, a text import fills no
// cell outside the sheet.
#include "../numfmt_tables.h"

#include "engine/core/book/book.h"
#include "engine/core/book/book_seams.h"
#include "engine/core/book/sheet.h"
#include "engine/core/book/sheet_seams.h"
#include "engine/core/framework/allocators.h"
#include "engine/core/framework/res_string.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {
void Check(bool ok) {
    if (!ok) std::abort();
}

// One private file per process, rewritten for each input.
const std::string& InputPath() {
    static const std::string path = [] {
        const char* folder = std::getenv("TMPDIR");
        std::string pattern = std::string(folder != nullptr && *folder ? folder : "/tmp") + "/text-fuzz-XXXXXX";
        const int fd = mkstemp(pattern.data());
        Check(fd >= 0);
        close(fd);
        std::atexit([] { std::remove(InputPath().c_str()); });
        return pattern;
    }();
    return path;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool started = [] {
        Check(String::Init(nullptr, kEngineStringModule, true) == 1);
        EnsureNumFmtTables();
        InstallBookSeams();
        InstallSheetSeams();
        return true;
    }();
    Check(started);
    const std::string& path = InputPath();
    FILE* file = std::fopen(path.c_str(), "wb");
    Check(file != nullptr);
    Check(size == 0 || std::fwrite(data, 1, size, file) == size);
    std::fclose(file);

    auto* book = new CWBBook;
    book->AddRef();
    book->Reset(0);
    int type = -1;
    const WBError error = book->ReadFile(path.c_str(), &type);
    Check(error == WBERR_NONE || error == WBERR_OPEN_FILE || error == WBERR_FILE_WRONG || error == WBERR_MEMORY ||
          error == WBERR_NOT_SUPPORTED || error == WBERR_LONG_STRING || error == WBERR_IMPORT_OFF_SHEET);
    if (error == WBERR_NONE) {
        Check(type == 0 || type == 3 || type == 11 || type == 12);
        const CWBRange used = book->GetSheet(0)->GetUsedRange();
        if (type == 3 && used.row1 >= 0) Check(used.row2 <= kWBMaxRow && used.col2 <= kWBMaxCol);
    } else {
        Check(book->GetSheetCount() == 1 && book->GetSheet(0)->GetUsedRange().row1 < 0);
    }
    book->Release(0);
    CompactHeaps();
    return 0;
}

// Outside bytes through the workbook loader: as a compound file from
// memory (its "Workbook" or "Book" stream through detection and the record
// reader), as a file opened by its path (a compound file's streams then
// read from the disk as the load asks for them), and as a memory block in
// the plain layout. Every load ends with
// a code, and a failed one leaves a book with one empty sheet.
#include "../numfmt_tables.h"

#include "engine/core/book/book.h"
#include "engine/core/book/sheet.h"
#include "engine/core/files/ws_stream_file.h"
#include "engine/core/framework/allocators.h"
#include "engine/core/framework/res_string.h"
#include "platform/globalmem.h"
#include "tests/fuzz/fuzz_input_file.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {
void Check(bool ok) {
    if (!ok)
        std::abort();
}

void StartEngine() {
    static const bool started = [] {
        Check(String::Init(nullptr, kEngineStringModule, true) == 1);
        EnsureNumFmtTables();
        return true;
    }();
    (void)started;
}

void Fresh(CWBBook& book) {
    book.Clear();
    book.Reset(0);
}

void CheckResult(CWBBook& book, WBError error) {
    Check(error == WBERR_NONE || error == WBERR_OPEN_FILE || error == WBERR_FILE_WRONG ||
          error == WBERR_MEMORY || error == WBERR_NOT_SUPPORTED);
    if (error != WBERR_NONE)
        Check(book.GetSheetCount() == 1 && book.GetSheet(0)->GetUsedRange().row1 < 0);
}

void LoadCompound(CWBBook& book, const uint8_t* data, size_t size) {
    std::unique_ptr<CompoundFile> storage;
    if (FAILED(StgOpenStorageOnMemory(data, size, STGM_READ | STGM_SHARE_DENY_WRITE, storage)))
        return;
    CWSStreamFile stream;
    const UINT mode = WSFILE_MODE_READ | WSFILE_SHARE_EXCLUSIVE;
    if (!stream.OpenStream(storage.get(), "Workbook", mode, nullptr) &&
        !stream.OpenStream(storage.get(), "Book", mode, nullptr))
        return;
    Fresh(book);
    int type = -1;
    WBError error = book.ReadStream(&stream, nullptr, nullptr, &type);
    Check(error != WBERR_NONE || type == -1 || type == 0 || type == 11 || type == 12);
    if (error != WBERR_NONE) {
        // What ReadFile does after a failure.
        Fresh(book);
        book.InitDefaults();
    }
    CheckResult(book, error);
}

void LoadFile(CWBBook& book, const uint8_t* data, size_t size) {
    Fresh(book);
    int type = -1;
    CheckResult(book, book.ReadFile(fuzz_input::Write(data, size).c_str(), &type));
}

void LoadBlock(CWBBook& book, const uint8_t* data, size_t size) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
    if (block == nullptr)
        return;
    if (size > 0)
        std::memcpy(GlobalLock(block), data, size);
    GlobalUnlock(block);
    Fresh(book);
    CheckResult(book, book.ReadBinaryFile(block, 0));
    GlobalFree(block);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartEngine();
    // A book per input; its heap chunks go back afterwards.
    auto* book = new CWBBook;
    book->AddRef();
    LoadCompound(*book, data, size);
    LoadFile(*book, data, size);
    LoadBlock(*book, data, size);
    book->Release(0);
    CompactHeaps();
    return 0;
}

// Loading a book: the kind of an input from its first bytes, then the
// record reader; any failure leaves an empty book behind.
#include "engine/core/biff/book_reader.h"
#include "engine/core/book/book.h"
#include "engine/core/book/sheet.h"
#include "engine/core/book/wb_view.h"
#include "engine/core/exchange/text_reader.h"
#include "engine/core/files/ws_mem_file.h"
#include "engine/core/files/ws_stream_file.h"
#include "engine/core/framework/error_boundary.h"

#include <memory>

namespace {
WORD Word(const BYTE* p) {
    return static_cast<WORD>(p[0] | (p[1] << 8));
}
DWORD DoubleWord(const BYTE* p) {
    return Word(p) | (static_cast<DWORD>(Word(p + 2)) << 16);
}

// Reads up to count more bytes after `have`; answers the new total.
UINT ReadMore(CWSFile& stream, BYTE* head, UINT have, UINT count) {
    UINT got = 0;
    while (got < count) {
        UINT n = stream.Read(head + have + got, count - got);
        if (n == 0)
            break;
        got += n;
    }
    return have + got;
}

// A memory file ends with an exception rather than a short read; both
// mean the same here.
UINT SafeReadMore(CWSFile& stream, BYTE* head, UINT have, UINT count) {
    try {
        return ReadMore(stream, head, have, count);
    } catch (const CWSFileException& e) {
        if (e.m_cause != CAUSE_END_OF_FILE)
            throw;
        return have;
    }
}

// Whether the bytes could start a text file: no NUL and no control
// character other than white space.
bool LooksLikeText(const BYTE* bytes, UINT count) {
    for (UINT i = 0; i < count; ++i) {
        BYTE c = bytes[i];
        if (c == 0)
            return false;
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f' && c != '\v')
            return false;
    }
    return true;
}
} // namespace

WBError CWBBook::ReadStream(CWSFile* stream, CWSFile* textSource, const char* /*path*/,
                            int* fileType) {
    return CatchEngineErrors(WBCatchSite::Load, [&]() -> WBError {
        BYTE head[20] = {};
        UINT have = SafeReadMore(*stream, head, 0, 5);
        if (have == 5 && head[0] == 9 && Word(head + 1) == 0x0500 && Word(head + 3) == 5)
            return WBERR_NONE; // the older native form: recognised, not read
        have = SafeReadMore(*stream, head, have, 4);
        if (have == 9 && Word(head + 1) == 0x0600 && Word(head + 3) == 5 &&
            DoubleWord(head + 5) <= 6) {
            stream->Seek(0, WSFILE_BEGIN);
            ReadRecords(*stream, fileType, true);
            return WBERR_NONE;
        }
        have = SafeReadMore(*stream, head, have, 1);
        have = SafeReadMore(*stream, head, have, 2);
        if (have == 12 && Word(head) == 0x0809 && Word(head + 2) == 8 && Word(head + 4) == 0x0500 &&
            Word(head + 6) == 5)
            return WBERR_NONE; // Excel 5/95: recognised, not read
        have = SafeReadMore(*stream, head, have, 8);
        if (have == 20 && Word(head) == 0x0809 && Word(head + 2) == 16 && Word(head + 6) == 5) {
            stream->Seek(0, WSFILE_BEGIN);
            ReadRecords(*stream, fileType, false);
            return WBERR_NONE;
        }
        if (have == 0 || textSource == nullptr)
            return WBERR_FILE_WRONG;
        if (have > 0 && !LooksLikeText(head, have - 1))
            return WBERR_FILE_WRONG;
        return ImportTextFile(*textSource, fileType);
    });
}

// Tabbed text into the first sheet of a book the view has reset.
WBError CWBBook::ImportTextFile(CWSFile& textSource, int* fileType) {
    if (CWBView* view = GetFirstView()) {
        WBError reset = view->InitB(true);
        if (reset != WBERR_NONE)
            return reset;
    } else {
        // What a view's reset gives: an empty book with its default tables.
        Clear();
        Reset(0);
        InitDefaults();
    }
    if (GetSheetCount() > 0) {
        TextReader reader(textSource);
        LONG rows = 0, columns = 0;
        WBError error = GetSheet(0)->ImportText(0, 0, &rows, &columns, reader, false, -1, -1);
        if (error != WBERR_NONE)
            return error;
    }
    if (fileType != nullptr)
        *fileType = kFileTypeTabbedText;
    return WBERR_NONE;
}

namespace {
// Ends a load: the views learn of the new book, or the book is emptied.
WBError FinishLoad(CWBBook& book, WBError error, int found, int* fileType) {
    if (error == WBERR_NONE) {
        if (fileType != nullptr)
            *fileType = found;
        book.UpdateViews(1);
        return WBERR_NONE;
    }
    WBError reset = WBERR_NONE;
    if (CWBView* view = book.GetFirstView()) {
        reset = view->InitB(true);
    } else {
        reset = CatchEngineErrors(WBCatchSite::Edit, [&]() -> WBError {
            book.Clear();
            book.Reset(0);
            book.InitDefaults();
            return WBERR_NONE;
        });
    }
    if (reset == WBERR_NONE)
        book.UpdateViews(1);
    return error;
}
} // namespace

WBError CWBBook::ReadFile(const char* path, int* fileType) {
    int found = 0;
    WBError error = WBERR_OPEN_FILE;
    {
        CWSFile file;
        if (file.Open(path, WSFILE_MODE_READ | WSFILE_SHARE_DENY_WRITE, nullptr)) {
            error = ReadStream(&file, &file, path, &found);
            file.Abort();
        }
    }
    if (error != WBERR_NONE) {
        std::unique_ptr<CompoundFile> storage;
        if (SUCCEEDED(StgOpenStorage(path, STGM_READ | STGM_SHARE_DENY_WRITE, storage))) {
            // What the plain read left goes before the stream is read.
            CatchEngineErrors(WBCatchSite::Edit, [&]() -> WBError {
                Clear();
                Reset(0);
                return WBERR_NONE;
            });
            CWSStreamFile stream;
            const UINT mode = WSFILE_MODE_READ | WSFILE_SHARE_EXCLUSIVE;
            if (stream.OpenStream(storage.get(), "Workbook", mode, nullptr) ||
                stream.OpenStream(storage.get(), "Book", mode, nullptr)) {
                found = 0;
                error = ReadStream(&stream, nullptr, path, &found);
                stream.Abort();
            } else {
                error = WBERR_OPEN_FILE;
            }
        }
    }
    return FinishLoad(*this, error, found, fileType);
}

WBError CWBBook::ReadBinaryFile(HGLOBAL block, int mode) {
    int found = 0;
    WBError error = CatchEngineErrors(WBCatchSite::Load, [&]() -> WBError {
        CWSMemFile file(block, mode);
        return ReadStream(&file, nullptr, nullptr, &found);
    });
    return FinishLoad(*this, error, found, nullptr);
}

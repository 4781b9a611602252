// Outside bytes drawn: a workbook loaded from a compound file as the
// loader's fuzz target loads it, its first sheet laid out by a view and
// drawn onto a small colour memory DC. Whatever the file holds (styles,
// patterns, merged areas, widths, objects), drawing ends and stays in
// bounds.
#include "../headless_view.h"
#include "../numfmt_tables.h"

#include "engine/core/book/book.h"
#include "engine/core/book/sheet.h"
#include "engine/core/files/ws_stream_file.h"
#include "engine/core/framework/allocators.h"
#include "engine/core/framework/res_string.h"
#include "engine/core/layout/view_info.h"
#include "platform/gdi/dc.h"

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {
constexpr RECT kCanvas{0, 0, 320, 240};

void StartRenderedEngine() {
    static const bool started = [] {
        if (String::Init(nullptr, kEngineStringModule, true) != 1)
            std::abort();
        EnsureNumFmtTables();
        return true;
    }();
    (void)started;
}

// The workbook in the bytes, or a new empty one when they hold none.
void LoadInto(CWBBook& book, const uint8_t* data, size_t size) {
    std::unique_ptr<CompoundFile> storage;
    CWSStreamFile stream;
    const UINT mode = WSFILE_MODE_READ | WSFILE_SHARE_EXCLUSIVE;
    if (SUCCEEDED(StgOpenStorageOnMemory(data, size, STGM_READ | STGM_SHARE_DENY_WRITE, storage)) &&
        (stream.OpenStream(storage.get(), "Workbook", mode, nullptr) ||
         stream.OpenStream(storage.get(), "Book", mode, nullptr))) {
        int type = -1;
        if (book.ReadStream(&stream, nullptr, nullptr, &type) == WBERR_NONE)
            return;
    }
    book.Clear();
    book.Reset(0);
    book.InitDefaults();
}

void DrawFirstSheet(CWBBook& book) {
    HeadlessView view;
    view.MeasureRowsWithFonts(true);
    view.SetBookSheet(&book, 0, true, 0, false);
    if (view.EnsureLayout()) {
        HDC dc = CreateCompatibleDC(nullptr);
        HBITMAP bitmap = CreateBitmap(kCanvas.right, kCanvas.bottom, 1, 32, nullptr);
        HGDIOBJ old = SelectObject(dc, bitmap);
        {
            ViewInfo state(&view, false, false, false, false);
            state.AttachDC(dc);
            state.PrepareResolution();
            state.SetSheetArea(kCanvas);
            state.Relayout();
            state.DrawSheet(kCanvas);
            state.ReleaseDCs();
        }
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    view.SetBookSheet(nullptr, 0, false, 0, false);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartRenderedEngine();
    auto* book = new CWBBook;
    book->AddRef();
    book->Reset(0);
    LoadInto(*book, data, size);
    DrawFirstSheet(*book);
    book->Release(0);
    CompactHeaps();
    return 0;
}

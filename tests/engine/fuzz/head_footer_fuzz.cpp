// Header and footer codes from outside (workbook files carry them) read
// and drawn onto the call recorder: any text ends, stays within its face
// and offset bounds and leaves the drawing state as it found it.
#include "../headless_view.h"
#include "engine_start.h"

#include "engine/core/book/book.h"
#include "engine/core/framework/allocators.h"
#include "engine/core/layout/head_footer.h"
#include "engine/core/layout/view_info.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/targets.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartBookEngine();
    // The first byte picks the page; the rest is the text (NULs end it).
    const int page = size > 0 ? data[0] - 128 : 1;
    const std::string text =
        size > 1 ? std::string(reinterpret_cast<const char*>(data) + 1, size - 1) : "";

    auto* book = new CWBBook;
    book->AddRef();
    book->Reset(0);
    book->InitDefaults();
    {
        HeadlessView view;
        view.SetBookSheet(book, 0, true, 0, false);
        if (view.EnsureLayout()) {
            HDC recorder = CreateRecorderDC(800, 1000);
            ViewInfo state(&view, true, false, true, false);
            state.AttachDC(recorder);
            state.PrepareResolution();
            const int depth = ViewInfo::SavedStates();
            HeadFooterFields fields = PageFields(state, page, 7);
            state.DrawHeadFooter(false, 40, 760, 50, text.c_str(), fields);
            state.DrawHeadFooter(true, 40, 760, 950, text.c_str(), fields);
            if (ViewInfo::SavedStates() != depth)
                std::abort();
            state.ReleaseDCs();
            DeleteDC(recorder);
        }
        view.SetBookSheet(nullptr, 0, false, 0, false);
    }
    book->Release(0);
    CompactHeaps();
    return 0;
}

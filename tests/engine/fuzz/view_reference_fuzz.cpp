// Reference texts from outside (a host's selection text or reference
// range) as the view reads them: any text answers, and what it reads
// names cells of the book whose text, written back, reads the same again.
#include "../headless_view.h"
#include "engine_start.h"

#include "engine/core/book/book.h"
#include "engine/core/book/sheet.h"
#include "engine/core/framework/allocators.h"
#include "engine/core/framework/locale.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartBookEngine();
    // The first byte picks the form (bit 0: local) and the locale's list
    // separator (bit 1: ";"); the rest is the text (NULs end it).
    const uint8_t choice = size > 0 ? data[0] : 0;
    const bool local = (choice & 1) != 0;
    const std::string text =
        size > 1 ? std::string(reinterpret_cast<const char*>(data) + 1, size - 1) : "";
    Locale& locale = TheLocale();
    const Locale saved = locale;
    const char* separator = (choice & 2) != 0 ? ";" : ",";
    std::strcpy(locale.m_listSepText, separator);
    locale.m_listSep = static_cast<WCHAR>(separator[0]);

    auto* book = new CWBBook;
    book->AddRef();
    book->Reset(0);
    book->InitDefaults();
    book->InsertSheets(1, 2);
    book->GetSheet(1)->SetName("My data", false, false);
    {
        HeadlessView view;
        view.SetBookSheet(book, 0, true, 0, false);
        int sheet = -1;
        std::vector<CWBRange> ranges;
        if (view.ParseReferences(text.c_str(), local, &sheet, ranges) == WBERR_NONE) {
            AbortUnless(sheet >= 0 && sheet < book->GetSheetCount() && !ranges.empty());
            std::vector<CWBArea3D> areas;
            for (const CWBRange& range : ranges) {
                AbortUnless(range.row1 >= 0 && range.row1 <= range.row2 &&
                            range.row2 <= kWBMaxRow && range.col1 >= 0 &&
                            range.col1 <= range.col2 && range.col2 <= kWBMaxCol);
                CWBArea3D area;
                area.Set(sheet, sheet, range);
                areas.push_back(area);
            }
            std::vector<char> written(1 << 20);
            if (view.GetRangesText(static_cast<int>(areas.size()), areas.data(), written.data(),
                                   static_cast<int>(written.size()), true, 0,
                                   local) == WBERR_NONE) {
                int again = -1;
                std::vector<CWBRange> reread;
                AbortUnless(view.ParseReferences(written.data(), local, &again, reread) ==
                            WBERR_NONE);
                AbortUnless(again == sheet && reread == ranges);
            }
        }
        view.SetBookSheet(nullptr, 0, false, 0, false);
    }
    book->Release(0);
    locale = saved;
    CompactHeaps();
    return 0;
}

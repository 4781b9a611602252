// Books for tests: the engine started as the library starts it (its string
// tables, regional settings and start-up list), and a view that records
// the events it is sent, with a handler a test may give for reacting to
// them.
#pragma once

#include "engine/core/book/book.h"
#include "engine/core/book/book_view_calls.h"
#include "engine/core/book/sheet.h"
#include "engine/core/book/wb_view.h"
#include "engine/core/formats/format_tables.h"
#include "engine/core/framework/allocators.h"
#include "engine/core/model/copy_context.h"
#include "numfmt_tables.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

// A view that records every event it is sent, and measures rows with the
// heights a test gives it.
class RecordingView : public CWBView {
public:
    RecordingView() {
        SetEventProcess([](HWND, UINT, WPARAM, LPARAM) -> LRESULT { return 0; });
        for (UINT code = 1025; code <= 1056; ++code)
            EnableEvent(code, true);
    }
    ~RecordingView() override {
        for (CWBBook* book = CWBBook::FirstOpenBook(); book != nullptr; book = book->GetNextBook())
            if (book->HasView(this)) {
                book->RemoveView(this);
                break;
            }
    }
    // Attaches to a book as the view layer does: the view holds one
    // reference and gives it back when it closes or goes.
    void Open(CWBBook* book, int sheet) { SetBookSheet(book, 0, true, sheet, true); }
    void Close() { SetBookSheet(nullptr, 0, false, 0, false); }
    // Listed by the book with one reference that the book's owner keeps.
    void Show(CWBBook* book, int sheet) {
        book->AddRef();
        Watch(book, sheet);
    }
    // Listed by the book without holding it.
    void Watch(CWBBook* book, int sheet = 0) {
        book->AddView(this);
        BookWindow().activeSheet = sheet;
        SetSheet(book->GetSheet(sheet));
    }
    int Count(UINT code) const {
        int n = 0;
        for (UINT c : events)
            if (c == code)
                ++n;
        return n;
    }
    LONG CalcRowAutoHeight(ViewInfo*, CWBSheet*, LONG row, LONG, LONG) override {
        auto it = heights.find(row);
        return it != heights.end() ? it->second : 0;
    }

    std::vector<UINT> events;
    std::function<void(UINT)> onEvent;
    std::map<LONG, LONG> heights;

protected:
    LRESULT CallHost(UINT code, WPARAM, LPARAM) override {
        events.push_back(code);
        if (onEvent)
            onEvent(code);
        return 0;
    }
};

class BookTest : public ::testing::Test {
protected:
    void SetUp() override { EnsureNumFmtTables(); }
    void TearDown() override {
        CopyContext().End();
        // Heap chunks beyond the first are linked only through their own
        // (poisoned) headers: give back the ones the test emptied.
        CompactHeaps();
    }

    // A book as the view layer makes one: reset, and set up unless asked.
    static CWBBook* NewBook(bool setUp = true) {
        auto* book = new CWBBook;
        book->Reset(0);
        if (setUp)
            book->InitDefaults();
        return book;
    }
};

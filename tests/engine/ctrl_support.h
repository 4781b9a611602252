// Worksheet windows in the engine's own tests: a fixture that makes them as
// CreateWS does (with an instrumented view when a test asks for one) and
// reaches their view and book directly.
#pragma once

#include "window_view_support.h"

#include "engine/core/book/book.h"
#include "engine/core/book/sheet.h"
#include "engine/core/framework/locale.h"
#include "engine/view/ctrl_wnd.h"
#include "engine/view/iface_entry.h"

#include <cstring>
#include <string>
#include <vector>

class CtrlTest : public WindowViewTest {
protected:
    void SetUp() override {
        WindowViewTest::SetUp();
        m_frame = MakeFrame(0, 0, 800, 600);
    }
    void TearDown() override {
        for (HWND worksheet : m_worksheets)
            ReleaseWS(worksheet);
        WindowViewTest::TearDown();
    }

    // A worksheet window of the frame; view: an instrumented view to own.
    HWND MakeWorksheet(CWBWindowView* view = nullptr) {
        RECT place{10, 20, 410, 320};
        HWND worksheet = CWBCtrlWnd::CreateWorksheet(new CWBCtrlWnd(view), "GRX_CTRL", "sheet",
                                                     WS_VISIBLE, place, m_frame, 7);
        EXPECT_NE(worksheet, nullptr);
        m_worksheets.push_back(worksheet);
        return worksheet;
    }
    static CWBWindowView* ViewOf(HWND worksheet) {
        CWBCtrlWnd* window = CWBCtrlWnd::FromHandle(worksheet);
        return window != nullptr ? window->Control().View() : nullptr;
    }
    static CWBBook& BookOf(HWND worksheet) { return *ViewOf(worksheet)->GetBook(); }
    static CWBSheet& SheetOf(HWND worksheet, int index) {
        return *BookOf(worksheet).GetSheet(index);
    }
    // A window with a view of `sheets` sheets.
    CWBWindowView* ViewWithSheets(int sheets) {
        CWBWindowView* view = ViewOf(MakeWorksheet());
        EXPECT_EQ(view->GetBook()->SetSheetCount(sheets), WBERR_NONE);
        return view;
    }

    HWND m_frame = nullptr;
    std::vector<HWND> m_worksheets;
};

// A caller's text buffer of the exports' size, filled with a mark so that
// a test sees whether anything was written.
// One byte past the buffer stays 0, so its text always ends.
struct TextBuffer {
    TextBuffer() { bytes.back() = '\0'; }
    std::vector<char> bytes = std::vector<char>(GRX_TEXT_BUFFER_SIZE + 1, '#');
    char* data() { return bytes.data(); }
    int size() const { return GRX_TEXT_BUFFER_SIZE; }
    std::string text() const { return std::string(bytes.data()); }
    bool Untouched() const { return bytes[0] == '#' && bytes[GRX_TEXT_BUFFER_SIZE - 1] == '#'; }
};

// The locale's list separator for the length of a test.
class ListSeparator {
public:
    explicit ListSeparator(const char* separator) : m_saved(TheLocale()) {
        std::strcpy(TheLocale().m_listSepText, separator);
        TheLocale().m_listSep = static_cast<WCHAR>(separator[0]);
    }
    ~ListSeparator() {
        std::strcpy(TheLocale().m_listSepText, m_saved.m_listSepText);
        TheLocale().m_listSep = m_saved.m_listSep;
    }

private:
    Locale m_saved;
};

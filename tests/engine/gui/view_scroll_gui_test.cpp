// The view painting under Xvfb: the painted window is saved as a screenshot
// and its pixels, read back by PIL, must match the memory-DC rendering of
// the same view; a click from xdotool (X's XTest, outside wx) on the bar's
// arrow reports 1035, which a worksheet made by CreateWS does not switch
// on. The host program's tier (tests/engine/host) drives the rest.
#include "tests/engine/window_view_support.h"
#include "tests/platform_wx/wx_test_support.h"

#include "engine/core/book/book.h"
#include "engine/core/book/sheet.h"
#include "engine/core/formats/cell_format.h"
#include "engine/core/layout/view_info.h"
#include "engine/core/model/cell.h"
#include "platform/gdi.h"
#include "platform/wx/wx_backend.h"

#include <wx/frame.h>
#include <wx/window.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

constexpr BYTE kRedIndex = 10;

class ViewScrollGuiTest : public WxWindowTest {
protected:
    void SetUp() override {
        WxWindowTest::SetUp();
        ASSERT_TRUE(GRXLibraryAttach());
        TestWindowView::HostCalls().clear();
        m_frameHandle = MakeHostFrame(60, 60, 520, 400);
        ASSERT_NE(m_frameHandle, nullptr);
        m_view = std::make_unique<CWBWindowView>();
        ASSERT_EQ(m_view->InitB(true), WBERR_NONE);
        FillFixture();
        ASSERT_TRUE(m_view->CreateEx(0, nullptr, "view", WS_CHILD | WS_VISIBLE, 20, 20, 400, 300,
                                     m_frameHandle, reinterpret_cast<HMENU>(1), nullptr));
        m_view->Attach(m_view->m_hWnd);
        m_view->SetEventProcess(&TestWindowView::Host);
        m_view->EnableEvent(WBEVENT_SCROLL, true);
        host->Raise();
        ASSERT_TRUE(PumpUntil([&] { return WxWindowOf(Window())->IsShownOnScreen(); }));
        m_view->BringLayoutUpToDate();
        InvalidateRect(Window(), nullptr, FALSE);
        PumpFor(150);
    }
    void TearDown() override {
        m_view.reset();
        WxWindowTest::TearDown();
        GRXLibraryDetach();
    }
    // Texts down column A and a red cell at B2.
    void FillFixture() {
        CWBBook* book = m_view->GetBook();
        CWBSheet* sheet = m_view->GetSheet();
        for (LONG row = 0; row < 200; ++row)
            sheet->SetCellText(row, 0, ("row " + std::to_string(row + 1)).c_str());
        CWBCellFormat format;
        format.Assign(*book->GetCellFormat(nullptr));
        format.SetPattern(1, kRedIndex, 1);
        CWBCell* cell = sheet->CreateCell(1, 1);
        cell->SetFormat(static_cast<WORD>(book->AddCellFormat(format)));
    }
    LONG Top() {
        m_view->BringLayoutUpToDate();
        return m_view->Screen().Rows().FirstScrolled();
    }
    HWND Window() const { return m_view->GetWindow(); }

    HWND m_frameHandle = nullptr;
    std::unique_ptr<CWBWindowView> m_view;
};

// PIL's reading of one pixel of a PNG file.
COLORREF PixelByPil(const std::string& png, int x, int y) {
    const std::string command = "/usr/bin/python3 -c \"from PIL import Image; "
                                "r, g, b = Image.open('" +
                                png + "').convert('RGB').getpixel((" + std::to_string(x) + ", " +
                                std::to_string(y) + ")); print(r, g, b)\"";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return CLR_INVALID;
    int r = -1, g = -1, b = -1;
    const int read = fscanf(pipe, "%d %d %d", &r, &g, &b);
    pclose(pipe);
    return read == 3 ? RGB(r, g, b) : CLR_INVALID;
}

TEST_F(ViewScrollGuiTest, TheScreenShowsWhatTheMemoryRenderingDraws) {
    RECT red{};
    ASSERT_NE(m_view->CellsToPixels(1, 1, 1, 1, &red), 0);
    RECT a4{};
    ASSERT_NE(m_view->CellsToPixels(3, 0, 3, 0, &a4), 0);
    const POINT fill{(red.left + red.right) / 2, (red.top + red.bottom) / 2};
    const POINT grid{a4.right, (a4.top + a4.bottom) / 2 + 6};

    const std::string png = OutputFolder() + "/view_painted.png";
    wxImage shot = Screenshot(Window(), 400, 300, png);
    ASSERT_TRUE(shot.IsOk());

    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 400, 300);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(memory, bitmap);
    ASSERT_TRUE(m_view->SetupViewInfo(false, memory, 0));
    m_view->Screen().Relayout();
    m_view->Screen().DrawSheet(m_view->SheetArea());
    m_view->ReleaseDCs();
    const COLORREF fillColour = GetPixel(memory, fill.x, fill.y);
    const COLORREF gridColour = GetPixel(memory, grid.x, grid.y);
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);

    EXPECT_EQ(PixelByPil(png, fill.x, fill.y), fillColour);
    EXPECT_EQ(PixelByPil(png, grid.x, grid.y), gridColour);
    EXPECT_NE(fillColour, gridColour);
}

TEST_F(ViewScrollGuiTest, TheBarsArrowScrollsOneRowAndReports1035) {
    const RECT bar = m_view->VerticalBar().Rect();
    ASSERT_TRUE(m_view->VerticalBar().IsShown());
    PointAt(Window(), (bar.left + bar.right) / 2, bar.bottom - 6);
    PumpFor(100);
    TestWindowView::HostCalls().clear();
    RunXdotool({"click", "1"});
    ASSERT_TRUE(PumpUntil([&] { return TestWindowView::HostCount(WBEVENT_SCROLL) > 0; }))
        << "no 1035";
    PumpFor(100);
    EXPECT_EQ(Top(), 1);
}

} // namespace

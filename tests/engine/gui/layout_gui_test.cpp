// The layout in a real wx window under Xvfb, with GTK's dark theme and a
// device scale of 2: the layout stays in logical 96-dpi pixels (the cairo
// device scale does the rest), the automatic background is the theme's
// window colour, and a screenshot of the laid-out grid is kept for a person
// to look at.
#include "book_test_support.h"
#include "wx_test_support.h"

#include "engine/core/layout/view_info.h"

#include <wx/settings.h>
#include <wx/window.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// Read by the wx test application when it starts (after static set-up).
[[maybe_unused]] const bool g_darkScaledDisplay = [] {
    ::setenv("HARBINLOW_TEST_GTK_THEME", "Adwaita:dark", 1);
    ::setenv("GDK_SCALE", "2", 1);
    return true;
}();

class LayoutGuiTest : public WxWindowTest {
protected:
    void SetUp() override {
        WxWindowTest::SetUp();
        EnsureNumFmtTables();
        m_book = new CWBBook;
        m_book->AddRef();
        m_book->Reset(0);
        m_book->InitDefaults();
        m_view = std::make_unique<CWBView>();
        m_view->SetBookSheet(m_book, 0, true, 0, false);
    }
    void TearDown() override {
        m_view.reset();
        m_book->Release(0);
        WxWindowTest::TearDown();
    }

    CWBBook* m_book = nullptr;
    std::unique_ptr<CWBView> m_view;
};

// The layout drawn as the renderer will: the cells' background, the light
// grey grid on each item's last pixel, the outside colour beyond.
void PaintLayout(ViewInfo& info, const RECT& client) {
    const CWBSheetWindow& window = info.View()->SheetWindow();
    const AxisInfo& rows = info.Rows();
    const AxisInfo& columns = info.Columns();
    info.SelectSolidBrush(window.PaintedOutside());
    PatBlt(info.DC().m_hDC, 0, 0, client.right, client.bottom, PATCOPY);
    info.SelectSolidBrush(window.background);
    PatBlt(info.DC().m_hDC, 0, 0, columns.LastUsed() + 1, rows.LastUsed() + 1, PATCOPY);
    info.SelectBrush(GetStockObject(LTGRAY_BRUSH));
    for (const AxisInfo::Item& item : columns.Items())
        PatBlt(info.DC().m_hDC, item.last, 0, 1, rows.LastUsed() + 1, PATCOPY);
    for (const AxisInfo::Item& item : rows.Items())
        PatBlt(info.DC().m_hDC, 0, item.last, columns.LastUsed() + 1, 1, PATCOPY);
}

TEST_F(LayoutGuiTest, TheLayoutStaysInLogicalPixelsAtDeviceScale2) {
    std::vector<AxisInfo::Item> rows;
    int resolution = 0;
    painter = [&](HWND hwnd, HDC dc) {
        RECT client;
        GetClientRect(hwnd, &client);
        ViewInfo info(m_view.get(), false, false, false, false);
        info.AttachDC(dc);
        info.PrepareResolution();
        info.SetSheetArea(client);
        info.Relayout();
        resolution = info.ScaledResolutionY();
        rows = info.Rows().Items();
        PaintLayout(info, client);
        info.ReleaseDCs();
    };
    HWND frame = MakeHostFrame(60, 60, 420, 260);
    HWND child = MakeChild(frame, 301, RECT{10, 10, 410, 250});
    ASSERT_TRUE(PumpUntil([&] { return !rows.empty(); }));
    PumpFor(200);

    EXPECT_EQ(resolution, 96);
    EXPECT_EQ(WxWindowOf(child)->GetContentScaleFactor(), 2.0); // GDK_SCALE took effect
    ASSERT_GT(rows.size(), 2u);
    EXPECT_EQ(rows[0].first, 0);
    EXPECT_EQ(rows[0].last, 16);
    EXPECT_EQ(rows[1].last, 33);

    const wxImage image = Screenshot(child, 400, 240, OutputFolder() + "/engine_layout_scale2.png");
    ASSERT_TRUE(image.IsOk());
    // Inside cell A1 at either scale: the sheet's background.
    const COLORREF background = m_view->SheetWindow().background;
    EXPECT_EQ(image.GetRed(30, 8), GetRValue(background));
    EXPECT_EQ(image.GetGreen(30, 8), GetGValue(background));
    EXPECT_EQ(image.GetBlue(30, 8), GetBValue(background));
}

TEST_F(LayoutGuiTest, TheAutomaticBackgroundIsTheThemesWindowColour) {
    const wxColour window = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW);
    const wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
    m_view->SetBackColor(0xFFFFFFFF);
    m_view->ApplySystemColors();
    const COLORREF background = m_view->SheetWindow().background;
    EXPECT_EQ(background, RGB(window.Red(), window.Green(), window.Blue()));
    // The dark theme's window is dark.
    EXPECT_LT(GetRValue(background) + GetGValue(background) + GetBValue(background), 3 * 128);
    m_view->SetOutsideColor(0xFFFFFFFF);
    EXPECT_EQ(m_view->SheetWindow().PaintedOutside(), RGB(face.Red(), face.Green(), face.Blue()));
}

} // namespace

// The painted worksheet view at device scale 2 (the scale and theme the
// layout tier's program sets for the whole program): its scroll bars sit
// where the layout put them in logical pixels, and a screenshot is kept for
// a person to look at.
#include "tests/engine/window_view_support.h"
#include "wx_test_support.h"

#include "engine/core/book/sheet.h"
#include "engine/core/layout/view_info.h"
#include "platform/wx/wx_backend.h"

#include <wx/window.h>

#include <memory>
#include <string>

namespace {

class ViewScaledGuiTest : public WxWindowTest {
protected:
    void SetUp() override {
        WxWindowTest::SetUp();
        ASSERT_TRUE(GRXLibraryAttach());
    }
    void TearDown() override {
        WxWindowTest::TearDown();
        GRXLibraryDetach();
    }
};

TEST_F(ViewScaledGuiTest, ThePaintedViewAtScale2KeepsItsLogicalLayout) {
    HWND frame = MakeHostFrame(60, 60, 440, 320);
    auto view = std::make_unique<CWBWindowView>();
    ASSERT_EQ(view->InitB(true), WBERR_NONE);
    for (LONG row = 0; row < 40; ++row)
        view->GetSheet()->SetCellText(row, 0, ("row " + std::to_string(row + 1)).c_str());
    ASSERT_TRUE(view->CreateEx(0, nullptr, "view", WS_CHILD | WS_VISIBLE, 10, 10, 400, 280, frame,
                               reinterpret_cast<HMENU>(1), nullptr));
    view->Attach(view->m_hWnd);
    ASSERT_TRUE(PumpUntil([&] { return WxWindowOf(view->m_hWnd)->IsShownOnScreen(); }));
    view->BringLayoutUpToDate();
    InvalidateRect(view->m_hWnd, nullptr, FALSE);
    PumpFor(200);

    EXPECT_EQ(WxWindowOf(view->m_hWnd)->GetContentScaleFactor(), 2.0);
    wxWindow* bar = WxWindowOf(view->VerticalBar().Window());
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetPosition().x, view->VerticalBar().Rect().left);
    EXPECT_EQ(view->SheetArea().right, 400 - 17 + 1);
    const wxImage image =
        Screenshot(view->m_hWnd, 400, 280, OutputFolder() + "/engine_view_scale2.png");
    EXPECT_TRUE(image.IsOk());
    view.reset();
}

} // namespace

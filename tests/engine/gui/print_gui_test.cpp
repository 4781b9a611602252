// Printing under Xvfb: the worksheet is a wx child of a wx frame, the
// progress window's "&Abort" is clicked with xdotool (X's XTest, outside
// wx) while the job prints, and the preview dialog pages under the
// toolkit. Files are answered by a scripted responder.
#include "tests/engine/window_view_support.h"
#include "tests/platform_wx/wx_test_support.h"

#include "engine/GRX.h"
#include "engine/core/book/book.h"
#include "engine/core/book/print_info.h"
#include "engine/core/book/sheet.h"
#include "engine/view/ctrl_wnd.h"
#include "engine/view/preview_dlg.h"
#include "engine/view/view_print.h"
#include "platform/responder.h"
#include "platform/wx/wx_backend.h"

#include <wx/frame.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

class PrintGuiTest : public WxWindowTest {
protected:
    void SetUp() override {
        WxWindowTest::SetUp();
        m_files.SetFailureHandler([](const std::string& f) { ADD_FAILURE() << f; });
        ASSERT_TRUE(GRXLibraryAttach());
        m_frameHandle = MakeHostFrame(40, 40, 520, 380);
        ASSERT_NE(m_frameHandle, nullptr);
        m_worksheet =
            CWBCtrlWnd::CreateWorksheet(new CWBCtrlWnd(nullptr), "GRX_CTRL", "sheet", WS_VISIBLE,
                                        RECT{10, 10, 410, 310}, m_frameHandle, 7);
        ASSERT_NE(m_worksheet, nullptr);
        m_view = CWBCtrlWnd::FromHandle(m_worksheet)->Control().View();
        host->Raise();
        ASSERT_TRUE(PumpUntil([&] { return WxWindowOf(m_worksheet)->IsShownOnScreen(); }));
    }
    void TearDown() override {
        SetPrintPageHook(nullptr);
        SetPreviewDrawHook(nullptr);
        ReleaseWS(m_worksheet);
        WxWindowTest::TearDown();
        GRXLibraryDetach();
    }
    // Rows 1..pages hold "Row n", each starting a page.
    void FillPages(int pages) {
        PrintInfo& print = m_view->GetBook()->GetSheet(0)->GetPrintInfo();
        for (int row = 1; row <= pages; ++row) {
            SetCellValue(m_worksheet, 1, row, 1, 0, ("Row" + std::to_string(row)).c_str());
            if (row > 1)
                print.rowBreaks.Insert(row - 1);
        }
    }

    ScriptedResponder m_files;
    HWND m_frameHandle = nullptr;
    HWND m_worksheet = nullptr;
    CWBWindowView* m_view = nullptr;
};

} // namespace

TEST_F(PrintGuiTest, AbortClickedInTheProgressWindowEndsTheJobWithNoFile) {
    FillPages(3);
    ResponderScope scope(m_files);
    const std::string path = OutputFolder() + "/engine_print_aborted.pdf";
    std::filesystem::remove(path);
    m_files.ChooseFileAnswer(path.c_str());
    bool clicked = false;
    SetPrintPageHook([&](int page) {
        if (page != 2)
            return;
        HWND progress = FindWindow("#32770", "GRX");
        ASSERT_NE(progress, nullptr);
        HWND abort = GetDlgItem(progress, IDCANCEL);
        ASSERT_NE(abort, nullptr);
        EXPECT_FALSE(IsWindowEnabled(m_frameHandle));
        RECT button{0, 0, 0, 0};
        GetClientRect(abort, &button);
        PointAt(abort, button.right / 2, button.bottom / 2);
        RunXdotool({"click", "1"});
        clicked = PumpUntil([&] { return !IsWindow(progress); }, 3000);
    });
    EXPECT_EQ(PrintFile(*m_view, false, false), WBERR_ABORTED);
    EXPECT_TRUE(clicked);
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_TRUE(IsWindowEnabled(m_frameHandle));
    EXPECT_EQ(FindWindow("#32770", "GRX"), nullptr);
}

// The preview under the toolkit: its first page is drawn, "&Next" draws
// page 2 and "P&revious" page 1 again, then "&Close" ends it.
TEST_F(PrintGuiTest, ThePreviewShowsThePagesOneAfterTheOther) {
    FillPages(2);
    std::vector<int> drawn;
    const int answers[] = {kPreviewNextCommand, kPreviewPreviousCommand, IDCANCEL};
    SetPreviewDrawHook([&](HWND dialog, int page, int) {
        drawn.push_back(page);
        if (drawn.size() <= 3)
            PostMessage(dialog, WM_COMMAND, answers[drawn.size() - 1], 0);
    });
    EXPECT_EQ(PrintPreview(*m_view), WBERR_NONE);
    EXPECT_EQ(drawn, (std::vector<int>{1, 2, 1}));
}

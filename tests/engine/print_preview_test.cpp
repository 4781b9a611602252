// The print preview headless: pages drawn scaled into a window, and the
// preview dialog paging through them, reached from the print dialog too.
#include "print_test_support.h"

#include "engine/view/preview_dlg.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/targets.h"
#include "platform/window/headless_backend.h"
#include "platform/window/metrics.h"

#include <deque>

namespace {

std::vector<RecordedCall>& PreviewCalls() {
    static std::vector<RecordedCall> calls;
    return calls;
}
HDC MakePreviewRecorder(HWND, int width, int height) {
    return CreateRecorderDC(width, height);
}
void KeepPreviewCalls(HDC dc) {
    std::vector<RecordedCall> calls = GetRecordedCalls(dc);
    PreviewCalls().insert(PreviewCalls().end(), calls.begin(), calls.end());
    DeleteDC(dc);
}

class PreviewTest : public PrintTest {
protected:
    void SetUp() override {
        PrintTest::SetUp();
        PreviewCalls().clear();
        DefaultHeadlessBackend().SetDeviceContextMaker(&MakePreviewRecorder, &KeepPreviewCalls);
    }
    void TearDown() override {
        SetPreviewDrawHook(nullptr);
        DefaultHeadlessBackend().SetDeviceContextMaker(nullptr, nullptr);
        PrintTest::TearDown();
    }
    // The preview dialog's answers: each drawing of a page posts the next
    // group of commands; the pages drawn are kept.
    void Script(std::vector<std::vector<int>> steps) {
        m_steps.assign(steps.begin(), steps.end());
        SetPreviewDrawHook([this](HWND dialog, int page, int pageCount) {
            m_drawn.push_back(page);
            m_pageCount = pageCount;
            if (m_dialog == nullptr) {
                m_dialog = dialog;
                GetWindowRect(dialog, &m_placed);
                m_limits = DefaultHeadlessBackend().NativeSizeLimits(dialog);
                char title[64] = "";
                GetWindowText(dialog, title, sizeof title);
                m_title = title;
            }
            if (m_steps.empty())
                return;
            for (int command : m_steps.front())
                PostMessage(dialog, WM_COMMAND, MAKEWPARAM(command, 0), 0);
            m_steps.pop_front();
        });
    }

    std::deque<std::vector<int>> m_steps;
    std::vector<int> m_drawn;
    int m_pageCount = 0;
    HWND m_dialog = nullptr;
    RECT m_placed{0, 0, 0, 0};
    MINMAXINFO m_limits{};
    std::string m_title;
};

// The page's rectangle as the preview drew it.
RECT PageRectangle() {
    for (const RecordedCall& c : PreviewCalls())
        if (c.call == "Rectangle")
            return c.bounds;
    return RECT{0, 0, 0, 0};
}

TEST_F(PreviewTest, PreviewPageCentresThePageAlongTheAxisWithRoomToSpare) {
    FillPages(2);
    HWND window = MakeFrame(0, 0, 500, 500);
    struct Case {
        RECT place; // x, y, width, height
        RECT page;  // a Letter page is 5100 x 6600 at 600 dpi
    };
    const Case cases[] = {
        {{0, 0, 400, 200}, {122, 0, 277, 200}},
        {{10, 20, 100, 400}, {10, 155, 110, 285}},
    };
    for (const Case& c : cases) {
        PreviewCalls().clear();
        int count = 0;
        ASSERT_EQ(PreviewPage(*m_view, window, c.place.left, c.place.top, c.place.right,
                              c.place.bottom, 1, &count),
                  WBERR_NONE);
        EXPECT_EQ(count, 2);
        const RECT drawn = PageRectangle();
        EXPECT_NEAR(drawn.left, c.page.left, 2) << c.place.right;
        EXPECT_NEAR(drawn.top, c.page.top, 2) << c.place.right;
        EXPECT_NEAR(drawn.right, c.page.right, 2) << c.place.right;
        EXPECT_NEAR(drawn.bottom, c.page.bottom, 2) << c.place.right;
    }
    DestroyWindow(window);
    int count = 0;
    EXPECT_EQ(PreviewPage(*m_view, window, 0, 0, 100, 100, 1, &count), WBERR_NO_WINDOW);
    EXPECT_EQ(PreviewPage(*m_view, nullptr, 0, 0, 100, 100, 1, &count), WBERR_NO_WINDOW);
}

// Next and previous stay within the sheet's pages; "&Close" prints nothing.
TEST_F(PreviewTest, ThePreviewPagesWithinTheSheetAndIsSizedFromTheScreen) {
    FillPages(3);
    Script({{kPreviewNextCommand},
            {kPreviewNextCommand},
            {kPreviewNextCommand, kPreviewPreviousCommand},
            {IDCANCEL}});
    EXPECT_EQ(PrintPreview(*m_view), WBERR_NONE);
    EXPECT_EQ(m_drawn, (std::vector<int>{1, 2, 3, 2}));
    EXPECT_EQ(m_pageCount, 3);
    EXPECT_TRUE(m_responder.Requests().empty());
    EXPECT_FALSE(IsWindow(m_dialog));
    EXPECT_EQ(m_title, "Print Preview");
    // Portrait: 0.9 of the screen's height, and 0.7727 of that across.
    const int height = static_cast<int>(0.9 * GetSystemMetrics(SM_CYSCREEN));
    const int width = static_cast<int>(0.7727 * height);
    EXPECT_EQ(m_placed.left, 10);
    EXPECT_EQ(m_placed.top, 10);
    EXPECT_EQ(m_placed.bottom - m_placed.top, height);
    EXPECT_EQ(m_placed.right - m_placed.left, width);
    EXPECT_EQ(m_limits.ptMinTrackSize.x, width);
    EXPECT_EQ(m_limits.ptMinTrackSize.y, height);
}

TEST_F(PreviewTest, PrintInThePreviewPrintsTheCurrentSheet) {
    ASSERT_EQ(m_view->GetBook()->SetSheetCount(2), WBERR_NONE);
    FillPages(2, 0);
    FillPages(3, 1);
    int printed = 0;
    SetPrintPageHook([&](int) { ++printed; });
    Script({{kPreviewPrintItem}});
    const std::string path = OutputPath("preview.pdf");
    m_responder.ChooseFileAnswer(path.c_str());
    EXPECT_EQ(PrintPreview(*m_view), WBERR_NONE);
    SetPrintPageHook(nullptr);
    EXPECT_EQ(printed, 2);
    EXPECT_TRUE(std::filesystem::exists(path));
}

// The print dialog's Preview button opens the preview instead of printing.
TEST_F(PreviewTest, ThePrintDialogsPreviewButtonOpensThePreview) {
    FillPages(2);
    PrinterChoice choice;
    choice.printer = kFilePrinterName;
    choice.settings = DefaultDevMode(kFilePrinterName);
    choice.button = 0;
    m_responder.ChoosePrinterAnswer(choice);
    Script({{IDCANCEL}});
    EXPECT_EQ(PrintFile(*m_view, true, false), WBERR_NONE);
    ASSERT_EQ(m_responder.PrinterRequests().size(), 1u);
    EXPECT_EQ(m_responder.PrinterRequests()[0].buttons, std::vector<CString>{"Pre&view"});
    EXPECT_EQ(m_drawn, std::vector<int>{1});
    EXPECT_EQ(m_view->ModalCount(), 0u);
}

} // namespace

// Printing under Xvfb: the worksheet is a wx child of a wx frame, GTK's
// print dialog (answered through the wx responder's test hook) shows the
// engine's choices, the progress window's "&Abort" is clicked with xdotool
// (X's XTest, outside wx) while the job prints, and the preview dialog
// pages under the toolkit. Files are answered by a scripted responder.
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
#include "platform/wx/wx_responder.h"

#include <gtk/gtk.h>
#include <gtk/gtkunixprint.h>

#include <wx/frame.h>

#include <filesystem>
#include <set>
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

// Whether an image shows something dark: the page's outline and text.
bool ShowsDarkPixels(const wxImage& image) {
    if (!image.IsOk())
        return false;
    int dark = 0;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            dark +=
                image.GetRed(x, y) < 64 && image.GetGreen(x, y) < 64 && image.GetBlue(x, y) < 64;
    return dark > 100;
}

// The preview under the toolkit: page 1, "&Next" to page 2, "P&revious"
// back to page 1, "&Close". Page 1 is photographed once the toolkit has put
// it on the screen (build/test/testtmp/platform_wx/engine_print_preview.png).
TEST_F(PrintGuiTest, ThePreviewShowsThePagesOneAfterTheOther) {
    FillPages(2);
    std::vector<int> shown;
    wxImage photo;
    bool busy = false;
    const int answers[] = {kPreviewNextCommand, kPreviewPreviousCommand, IDCANCEL};
    SetPreviewDrawHook([&](HWND dialog, int page, int) {
        // Paints while the toolkit runs below come here again.
        if (busy || (!shown.empty() && shown.back() == page) || shown.size() >= 3)
            return;
        shown.push_back(page);
        if (shown.size() == 1) {
            busy = true;
            PumpFor(500);
            RECT client{0, 0, 0, 0};
            GetClientRect(dialog, &client);
            photo = Screenshot(dialog, client.right, client.bottom,
                               OutputFolder() + "/engine_print_preview.png");
            busy = false;
        }
        PostMessage(dialog, WM_COMMAND, answers[shown.size() - 1], 0);
    });
    EXPECT_EQ(PrintPreview(*m_view), WBERR_NONE);
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 1}));
    EXPECT_TRUE(ShowsDarkPixels(photo)); // the page's outline and its text
}

namespace {

// GTK's print dialog from the wx responder; files from the script.
class GtkPrintScriptedFiles : public ScriptedResponder {
public:
    bool ChoosePrinter(const PrinterChoiceRequest& request, PrinterChoice& choice) override {
        asked.push_back(request);
        return m_gtk.ChoosePrinter(request, choice);
    }
    std::vector<PrinterChoiceRequest> asked;

private:
    WxResponder m_gtk;
};

class GtkHookScope {
public:
    explicit GtkHookScope(PrintDialogTestHook hook) { SetPrintDialogTestHook(std::move(hook)); }
    ~GtkHookScope() { SetPrintDialogTestHook(nullptr); }
};

} // namespace

// The print dialog is GTK's, with the sheet choice and the Preview button:
// Cancel gives 23, OK prints a PDF through GTK's file printer, Preview opens
// the engine's preview instead.
TEST_F(PrintGuiTest, GtksPrintDialogCancelsPrintsOrPreviews) {
    FillPages(2);
    GtkPrintScriptedFiles responder;
    ResponderScope scope(responder);
    const std::string path = OutputFolder() + "/engine_print_gtk.pdf";
    struct Case {
        int response;
        WBError result;
        bool file;
        size_t previews;
    };
    const Case cases[] = {{GTK_RESPONSE_CANCEL, WBERR_ABORTED, false, 0},
                          {GTK_RESPONSE_OK, WBERR_NONE, true, 0},
                          {1000, WBERR_NONE, false, 1}};
    for (const Case& c : cases) {
        std::filesystem::remove(path);
        if (c.response == GTK_RESPONSE_OK)
            responder.ChooseFileAnswer(path.c_str()); // when GTK names no file
        // The previews opened: the toolkit may paint one more than once
        // before the posted cancel is read.
        std::set<HWND> previewed;
        SetPreviewDrawHook([&](HWND dialog, int, int) {
            if (previewed.insert(dialog).second)
                PostMessage(dialog, WM_COMMAND, IDCANCEL, 0);
        });
        std::vector<std::string> labels;
        GtkHookScope hook([&](GtkPrintUnixDialog* dialog) {
            PumpFor(100);
            GtkPrintSettings* settings = gtk_print_unix_dialog_get_settings(dialog);
            gchar* uri = g_filename_to_uri(path.c_str(), nullptr, nullptr);
            gtk_print_settings_set(settings, GTK_PRINT_SETTINGS_OUTPUT_URI, uri);
            g_free(uri);
            gtk_print_unix_dialog_set_settings(dialog, settings);
            g_object_unref(settings);
            return c.response;
        });
        EXPECT_EQ(PrintFile(*m_view, true, false), c.result) << c.response;
        ASSERT_FALSE(responder.asked.empty());
        EXPECT_EQ(responder.asked.back().choices,
                  (std::vector<CString>{"&Current sheet", "&Whole book"}));
        EXPECT_EQ(responder.asked.back().buttons, std::vector<CString>{"Pre&view"});
        EXPECT_EQ(std::filesystem::exists(path), c.file) << c.response;
        EXPECT_EQ(previewed.size(), c.previews) << c.response;
        SetPreviewDrawHook(nullptr);
    }
}

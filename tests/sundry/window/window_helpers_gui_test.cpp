// The window helpers on real wx windows under Xvfb.
#include "Sundry/Sundry.h"
#include "platform/bitmap_table.h"
#include "platform/wx/controls/dialog.h"
#include "tests/sundry/combo_fill_checks.h"
#include "window_test_support.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/imaglist.h>
#include <wx/listctrl.h>
#include <wx/settings.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/resource.h>
#include <vector>

using namespace sundry;
using namespace sundry_window_test;

namespace {

// A BMP file's bytes: the left half dark grey, the right half the 3-D face
// grey, one pixel of `mark` so two bitmaps differ.
std::vector<unsigned char> MakeBmp(int width, int height, wxColour mark) {
    wxImage image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const unsigned char grey = x < width / 2 ? 128 : 192;
            image.SetRGB(x, y, grey, grey, grey);
        }
    image.SetRGB(0, 0, mark.Red(), mark.Green(), mark.Blue());
    const std::string path = OutputFolder() + "/made.bmp";
    EXPECT_TRUE(image.SaveFile(path, wxBITMAP_TYPE_BMP));
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

wxPoint ScreenCentre() {
    int width = 0, height = 0;
    GetDesktopResolution(width, height);
    return {width / 2, height / 2};
}

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](timeval t) { return double(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

} // namespace

TEST(SundryWxComboFillTest, ChoiceBoxes) {
    const auto boxes = WxBoxes(false);
    sundry_test::CheckProvinceBoxes(boxes);
    sundry_test::CheckPersonalLists(boxes);
    sundry_test::CheckNamedLists(boxes);
    sundry_test::CheckBoxesFromFiles(boxes);
}

TEST(SundryWxComboFillTest, ComboBoxes) {
    const auto boxes = WxBoxes(true);
    sundry_test::CheckProvinceBoxes(boxes);
    sundry_test::CheckPersonalLists(boxes);
    sundry_test::CheckNamedLists(boxes);
    sundry_test::CheckBoxesFromFiles(boxes);
}

TEST(SundryDelayTest, DispatchesEventsWithoutSpinning) {
    PumpFor(300); // what earlier tests left to paint or destroy is not the delay's work
    bool delivered = false;
    double elapsed = 0, cpu = 0;
    wxEventLoop loop;
    wxTheApp->CallAfter([&] { // runs inside the loop, as the program's calls do
        wxTheApp->CallAfter([&] { delivered = true; }); // posted before the delay
        const auto start = std::chrono::steady_clock::now();
        const double cpuBefore = CpuSeconds();
        Delay(500);
        EXPECT_TRUE(delivered) << "dispatched by the delay itself";
        cpu = CpuSeconds() - cpuBefore;
        elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        loop.Exit();
    });
    loop.Run();
    EXPECT_TRUE(delivered);
    EXPECT_GE(elapsed, 0.5);
    EXPECT_LT(cpu, elapsed / 10) << "CPU " << cpu << " s in " << elapsed << " s";
}

TEST(SundryDelayTest, WithoutALoopItOnlyWaits) {
    ASSERT_EQ(wxEventLoopBase::GetActive(), nullptr);
    const auto start = std::chrono::steady_clock::now();
    Delay(120);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(120));
}

TEST(SundrySplashTest, MissingFileGivesNull) {
    EXPECT_EQ(ShowSplashWnd((OutputFolder() + "/no-such.bmp").c_str()), nullptr);
    const std::string notBmp = OutputFolder() + "/not-a.bmp";
    std::ofstream(notBmp) << "not a bitmap";
    EXPECT_EQ(ShowSplashWnd(notBmp.c_str()), nullptr);
}

TEST(SundrySplashTest, BitmapSizeCentredThenReleased) {
    const std::string path = OutputFolder() + "/splash.bmp";
    wxImage picture(320, 180);
    for (int y = 0; y < 180; ++y)
        for (int x = 0; x < 320; ++x)
            picture.SetRGB(x, y, 30 + x / 2, 60, 120 + y / 2);
    ASSERT_TRUE(picture.SaveFile(path, wxBITMAP_TYPE_BMP));

    CWnd* splash = ShowSplashWnd(path.c_str());
    ASSERT_NE(splash, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return splash->IsShownOnScreen(); }));
    PumpFor(200);
    const wxRect rect = splash->GetScreenRect();
    EXPECT_EQ(rect.GetSize(), wxSize(320, 180));
    EXPECT_EQ(rect.GetPosition() + wxPoint(160, 90), ScreenCentre());
    EXPECT_TRUE(SaveScreenshot(splash, OutputFolder() + "/splash.png"));

    bool destroyed = false;
    splash->Bind(wxEVT_DESTROY, [&](wxWindowDestroyEvent&) { destroyed = true; });
    ReleaseSplashScreen(&splash);
    EXPECT_EQ(splash, nullptr);
    EXPECT_TRUE(PumpUntil([&] { return destroyed; }));
    ReleaseSplashScreen(&splash); // already released: nothing to do
    ReleaseSplashScreen(nullptr);
}

TEST(SundrySortArrowTest, OnlyTheGivenColumnCarriesTheBitmap) {
    const auto ascending = MakeBmp(12, 10, *wxRED);
    const auto descending = MakeBmp(12, 10, *wxBLUE);
    const BitmapTableEntry bitmaps[] = {{501, ascending.data(), ascending.size()},
                                        {502, descending.data(), descending.size()}};
    BitmapTableRegistration program("sort-arrow-test", bitmaps, 2);

    auto* frame = new wxFrame(nullptr, wxID_ANY, "Sorted list");
    auto* list = new wxListCtrl(frame, wxID_ANY, wxDefaultPosition, wxSize(400, 200), wxLC_REPORT);
    for (const char* title : {"Name", "Number", "Date"})
        list->AppendColumn(title);
    frame->Show();
    const auto images = [&] {
        std::vector<int> shown;
        for (int c = 0; c < list->GetColumnCount(); ++c) {
            wxListItem item;
            item.SetMask(wxLIST_MASK_IMAGE);
            list->GetColumn(c, item);
            shown.push_back(item.GetImage());
        }
        return shown;
    };

    SetSortArrow(*list, 1, 501);
    const std::vector<int> first = images();
    EXPECT_EQ(first[0], -1);
    EXPECT_GE(first[1], 0);
    EXPECT_EQ(first[2], -1);
    SetSortArrow(*list, 2, 502);
    const std::vector<int> second = images();
    EXPECT_EQ(second[0], -1);
    EXPECT_EQ(second[1], -1);
    EXPECT_GE(second[2], 0);
    EXPECT_NE(second[2], first[1]); // the descending bitmap is a different image
    SetSortArrow(*list, 1, 501);
    EXPECT_EQ(images()[1], first[1]); // the same bitmap is not added again
    EXPECT_EQ(list->GetImageList(wxIMAGE_LIST_SMALL)->GetImageCount(), 2);

    // The 3-D greys took the theme's colours.
    const wxImage shown =
        list->GetImageList(wxIMAGE_LIST_SMALL)->GetBitmap(first[1]).ConvertToImage();
    const wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_3DFACE);
    const wxColour shadow = wxSystemSettings::GetColour(wxSYS_COLOUR_3DSHADOW);
    EXPECT_EQ(wxColour(shown.GetRed(11, 5), shown.GetGreen(11, 5), shown.GetBlue(11, 5)), face);
    EXPECT_EQ(wxColour(shown.GetRed(1, 5), shown.GetGreen(1, 5), shown.GetBlue(1, 5)), shadow);

    SetSortArrow(*list, 0, 999); // no such bitmap: every column bare
    EXPECT_EQ(images(), (std::vector<int>{-1, -1, -1}));
    frame->Destroy();
}

namespace {

class WaitDialog : public CDialog {
public:
    BOOL Create(UINT templateId, CWnd* parent) override {
        if (!CDialog::Create(templateId, parent))
            return FALSE;
        SetTitle("Harbinlow");
        new wxStaticText(this, wxID_ANY, "Checking for updates, please wait...", wxPoint(24, 28));
        SetClientSize(360, 90);
        return TRUE;
    }
};

} // namespace

TEST(SundryWaitDialogTest, ShownCentredAndPaintedAtOnce) {
    auto* parent =
        new wxFrame(nullptr, wxID_ANY, "Main window", wxPoint(100, 80), wxSize(800, 600));
    parent->Show();
    ASSERT_TRUE(PumpUntil([&] { return parent->IsShownOnScreen(); }));
    auto* dialog = new WaitDialog;
    const auto start = std::chrono::steady_clock::now();
    ShowWaitingDlg(*dialog, 2001, parent);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2)); // modeless
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_FALSE(dialog->IsModal());
    EXPECT_EQ(dialog->TemplateId(), 2001u);
    ASSERT_TRUE(PumpUntil([&] { return dialog->IsShownOnScreen(); }));
    PumpFor(300);
    const wxRect outer = parent->GetScreenRect();
    const wxRect inner = dialog->GetScreenRect();
    const wxPoint offset =
        (inner.GetPosition() + inner.GetSize() / 2) - (outer.GetPosition() + outer.GetSize() / 2);
    EXPECT_LE(std::abs(offset.x), 1);
    EXPECT_LE(std::abs(offset.y), 1);
    EXPECT_TRUE(SaveScreenshot(dialog, OutputFolder() + "/wait-dialog.png"));
    dialog->Destroy();
    parent->Destroy();
    PumpFor(50);
}

TEST(SundryMoveToCenterTest, CentredOrAtTheTopLeft) {
    int screenWidth = 0, screenHeight = 0;
    GetDesktopResolution(screenWidth, screenHeight);
    const struct {
        int width, height;
        wxPoint expected;
    } cases[] = {
        {400, 300, {(screenWidth - 400) / 2, (screenHeight - 300) / 2}},
        {screenWidth + 200, 300, {0, (screenHeight - 300) / 2}},
        {screenWidth + 200, screenHeight + 100, {0, 0}},
    };
    for (const auto& c : cases) {
        auto* frame = new wxFrame(nullptr, wxID_ANY, "Centred", wxPoint(5, 5), wxSize(200, 100),
                                  wxBORDER_NONE);
        frame->Show();
        ASSERT_TRUE(PumpUntil([&] { return frame->IsShownOnScreen(); }));
        MoveToCenter(frame, c.width, c.height);
        EXPECT_TRUE(PumpUntil([&] { return frame->GetPosition() == c.expected; }, 2000))
            << c.width << "x" << c.height << " at " << frame->GetPosition().x << ","
            << frame->GetPosition().y;
        EXPECT_EQ(frame->GetSize(), wxSize(c.width, c.height));
        frame->Destroy();
    }
    // Size 0 keeps the window's own size.
    auto* frame =
        new wxFrame(nullptr, wxID_ANY, "Own size", wxPoint(5, 5), wxSize(300, 200), wxBORDER_NONE);
    frame->Show();
    ASSERT_TRUE(PumpUntil([&] { return frame->IsShownOnScreen(); }));
    MoveToCenter(frame, 0, 120);
    EXPECT_TRUE(PumpUntil(
        [&] {
            return frame->GetPosition() ==
                   wxPoint((screenWidth - 300) / 2, (screenHeight - 200) / 2);
        },
        2000));
    frame->Destroy();
    PumpFor(50);
}

TEST(SundryPasteTest, FormattedIntoTheEditAndMarkedModified) {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Paste");
    auto* edit = new wxTextCtrl(frame, wxID_ANY, "old");
    frame->Show();
    ASSERT_TRUE(SetClipData("613.555.0199"));
    EXPECT_EQ(GetClipBoardString(), "613.555.0199");
    PasteFormatText(edit, 1);
    EXPECT_EQ(edit->GetValue(), "(613)555-0199");
    EXPECT_TRUE(edit->IsModified());

    edit->ChangeValue("kept");
    edit->DiscardEdits();
    ASSERT_TRUE(SetClipData("25/12/31"));
    PasteFormatText(edit, 0); // six digits: refused
    EXPECT_EQ(edit->GetValue(), "kept");
    EXPECT_FALSE(edit->IsModified());

    ASSERT_TRUE(SetClipData("Qu\xE9"
                            "bec"));
    PasteFormatText(edit, 9);
    EXPECT_EQ(edit->GetValue(), wxString::FromUTF8("Qu\xC3\xA9"
                                                   "bec"));
    frame->Destroy();
    PumpFor(50);
}

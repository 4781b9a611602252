// The small controls as real wx windows: the combo box's list as wide as
// computed, no paste of any kind into the edit without paste (xclip and
// xdotool from outside wx), the property sheet's buttons, pictures against
// PIL's own stretching, the banner's text and the screenshot of a chart
// over a shaded banner.
#include "VexaExt/VexaExt.h"
#include "controls_gui_support.h"
#include "platform/responder.h"
#include "platform/window/controls.h"
#include "platform/window/styles.h"
#include "platform/wx/controls/wx_text.h"

#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/clipbrd.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/settings.h>

#include <cmath>
#include <filesystem>
#include <sstream>

using namespace vexaext_gui;

namespace {

std::string Text(wxTextCtrl* edit) {
    return CStringFromWx(edit->GetValue()).str();
}

TEST_F(ControlsGuiTest, TheComboBoxListIsAsWideAsItsWidestItem) {
    auto* combo = new CMyComboBox;
    ASSERT_TRUE(combo->Create(panel, wxID_ANY, wxPoint(20, 20), wxSize(90, -1)));
    CComboBox* filler = combo; // as the list fillers see it
    filler->AddString("Ontario");
    const int longest = filler->AddString("Newfoundland and Labrador (a long one)");
    filler->AddString("Quebec");
    EXPECT_EQ(filler->SetItemData(longest, 10), 0);
    EXPECT_EQ(filler->GetItemData(longest), 10u);
    EXPECT_EQ(filler->GetCount(), 3);
    EXPECT_EQ(combo->GetCount(), 3u);

    wxClientDC dc(combo);
    dc.SetFont(combo->GetFont());
    const int expected = dc.GetTextExtent("Newfoundland and Labrador (a long one)").x +
                         wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, combo) +
                         dc.GetTextExtent("0").x;
    bool dropEventReachedParent = false;
    panel->Bind(wxEVT_COMBOBOX_DROPDOWN, [&](wxCommandEvent&) { dropEventReachedParent = true; });
    PumpWxFor(100);
    combo->Popup();
    ASSERT_TRUE(PumpWxUntil([] { return VisiblePopups() > 0; }));
    PumpWxFor(200);
    EXPECT_EQ(combo->RecalcDropWidth(), expected);
    EXPECT_EQ(WidestPopup(), expected);
    EXPECT_FALSE(dropEventReachedParent);
    combo->Dismiss();
    PumpWxFor(100);
}

class NoPasteTest : public ControlsGuiTest {
protected:
    void SetUp() override {
        ControlsGuiTest::SetUp();
        edit = new CNoPasteEdit;
        ASSERT_TRUE(edit->Create(panel, wxID_ANY, "typed", wxPoint(20, 20), wxSize(240, -1)));
        PumpWxFor(100);
        MoveMouseTo(edit->GetScreenRect().GetPosition() + wxPoint(30, 10));
        Click(1);
        edit->SetFocus();
        ASSERT_TRUE(PumpWxUntil([&] { return wxWindow::FindFocus() == edit; }));
        edit->SetInsertionPointEnd();
        PumpWxFor(100);
    }
    // Taking both selections back ends the xclip servers that hold them.
    void TearDown() override {
        for (bool primary : {false, true}) {
            wxTheClipboard->UsePrimarySelection(primary);
            if (wxTheClipboard->Open()) {
                wxTheClipboard->SetData(new wxTextDataObject("done"));
                wxTheClipboard->Close();
            }
        }
        wxTheClipboard->UsePrimarySelection(false);
        ControlsGuiTest::TearDown();
    }
    CNoPasteEdit* edit = nullptr;
};

TEST_F(NoPasteTest, TheClipboardIsNotPastedFromTheKeyboard) {
    RunPeerCommand("printf X | xclip -selection clipboard -i >/dev/null 2>&1");
    RunPeerCommand("xdotool key --delay 80 ctrl+v shift+Insert");
    PumpWxFor(300);
    EXPECT_EQ(Text(edit), "typed");
    RunPeerCommand("xdotool type --delay 80 ok");
    EXPECT_TRUE(PumpWxUntil([&] { return Text(edit) == "typedok"; })) << Text(edit);
}

TEST_F(NoPasteTest, ThePrimarySelectionIsNotPastedWithTheMiddleButton) {
    RunPeerCommand("printf Y | xclip -selection primary -i >/dev/null 2>&1");
    Click(2);
    PumpWxFor(300);
    EXPECT_EQ(Text(edit), "typed");
}

TEST_F(NoPasteTest, ARightClickOpensNoMenu) {
    const int before = VisiblePopups();
    Click(3);
    PumpWxFor(500);
    EXPECT_EQ(VisiblePopups(), before);
}

TEST_F(ControlsGuiTest, ThePropertySheetHasOkAndCancelOnlyAndOkEndsIt) {
    CParentPropertySheet sheet("Options", frame);
    ASSERT_TRUE(sheet.Create());
    sheet.AddPage(new wxPanel(sheet.GetBookCtrl()), "General");
    sheet.AddPage(new wxPanel(sheet.GetBookCtrl()), "Printing");
    EXPECT_NE(sheet.FindWindow(wxID_OK), nullptr);
    EXPECT_NE(sheet.FindWindow(wxID_CANCEL), nullptr);
    EXPECT_EQ(sheet.FindWindow(wxID_APPLY), nullptr);
    EXPECT_EQ(sheet.FindWindow(wxID_HELP), nullptr);
    // A user's click on OK once the sheet runs.
    sheet.CallAfter([&sheet] {
        auto* ok = wxDynamicCast(sheet.FindWindow(wxID_OK), wxButton);
        wxCommandEvent click(wxEVT_BUTTON, wxID_OK);
        click.SetEventObject(ok);
        ok->GetEventHandler()->ProcessEvent(click);
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
}

// PSNR of two images of one size, in decibels.
double Psnr(const wxImage& a, const wxImage& b) {
    double sum = 0;
    const int count = a.GetWidth() * a.GetHeight() * 3;
    for (int i = 0; i < count; ++i) {
        const double d = double(a.GetData()[i]) - double(b.GetData()[i]);
        sum += d * d;
    }
    const double mse = sum / count;
    return mse == 0 ? 99 : 10 * std::log10(255.0 * 255.0 / mse);
}

wxImage Drawn(CPictureBox& box) {
    const wxSize size = box.GetClientSize();
    wxBitmap bitmap(size.x, size.y, 24);
    {
        wxMemoryDC dc(bitmap);
        box.ShowBitmap(dc);
    }
    return bitmap.ConvertToImage();
}

TEST_F(ControlsGuiTest, PicturesStretchOverTheBoxAsPilStretchesThem) {
    const std::string folder = OutputFolder() + "/pictures";
    std::filesystem::create_directories(folder);
    // 48 x 32 pictures over a box three times as large each way.
    std::istringstream names(RunPeerCommand("/usr/bin/python3 " HARBINLOW_SOURCE_DIR
                                            "/tests/vexaext/controls/peer/controls_peer.py "
                                            "pictures " +
                                            folder + " 144 96"));
    auto* box = new CPictureBox;
    ASSERT_TRUE(box->Create(panel, wxID_ANY, wxPoint(10, 10), wxSize(144, 96)));
    int checked = 0;
    for (std::string name; names >> name; ++checked) {
        box->SetBitmap((folder + "/" + name + ".bmp").c_str());
        EXPECT_EQ(box->Dimensions().bmWidth, 48) << name;
        wxImage expected(wxString::FromUTF8(folder + "/" + name + ".resized.png"),
                         wxBITMAP_TYPE_PNG);
        ASSERT_TRUE(expected.IsOk()) << name;
        EXPECT_GE(Psnr(Drawn(*box), expected), 25.0) << name;
    }
    EXPECT_EQ(checked, 3);

    // A file that cannot be read keeps the picture shown.
    const wxImage before = Drawn(*box);
    box->SetBitmap((folder + "/missing.bmp").c_str());
    EXPECT_EQ(box->Path(), (folder + "/missing.bmp").c_str());
    EXPECT_GE(Psnr(Drawn(*box), before), 99.0);
}

TEST_F(ControlsGuiTest, ARightAlignedBannerEndsItsTextSixPixelsFromTheEdge) {
    auto* banner = new CStaticST;
    ASSERT_TRUE(banner->Create(panel, wxID_ANY, "Schedule 100", wxPoint(10, 10), wxSize(300, 30),
                               SS_RIGHT));
    banner->SetTextColor(RGB(0, 0, 0));
    banner->SetGradientColor(RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255));
    banner->SetShade(2, 0, 0, 0, RGB(0, 0, 0));
    PumpWxFor(200);
    const wxImage shown = ScreenImage(banner->GetScreenRect());
    ASSERT_TRUE(shown.IsOk());
    int rightmostInk = -1;
    for (int y = 0; y < shown.GetHeight(); ++y)
        for (int x = 0; x < shown.GetWidth(); ++x)
            if (shown.GetRed(x, y) < 128)
                rightmostInk = std::max(rightmostInk, x);
    // The last glyph's ink ends at most a pixel or two before its advance.
    EXPECT_LE(rightmostInk, 300 - 6 - 1);
    EXPECT_GE(rightmostInk, 300 - 6 - 3);
}

TEST_F(ControlsGuiTest, TheSlipViewHasAGridListAndARightAlignedBoldEdit) {
    auto* view = new CParentSlipView;
    ASSERT_TRUE(view->Create(panel));
    ASSERT_TRUE(view->OnInitialUpdate());
    wxTextCtrl* edit = view->GetInplaceEdit();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->GetId(), 2);
    EXPECT_EQ(edit->GetParent(), view->GetSlipCtrl());
    EXPECT_TRUE(edit->HasFlag(wxTE_RIGHT));
    EXPECT_EQ(edit->GetFont().GetWeight(), wxFONTWEIGHT_BOLD);
    EXPECT_TRUE(view->GetSlipCtrl()->HasFlag(wxLC_HRULES | wxLC_VRULES));
    EXPECT_EQ(view->GetBackgroundColour(), wxColour(255, 255, 225));
}

TEST_F(ControlsGuiTest, AScreenshotOfAChartOverAShadedBanner) {
    auto* banner = new CStaticST;
    ASSERT_TRUE(
        banner->Create(panel, wxID_ANY, "Result", wxPoint(10, 10), wxSize(360, 28), SS_CENTER));
    banner->SetTextColor(RGB(255, 255, 255));
    banner->SetGradientColor(RGB(0, 60, 140), RGB(40, 110, 200), RGB(150, 190, 240));
    banner->SetShade(6, 8, 0, 10, RGB(0, 0, 90));
    auto* tabs = new CTitleTabCtrl;
    ASSERT_TRUE(tabs->Create(panel, wxID_ANY, wxPoint(10, 40), wxSize(360, 24)));
    tabs->InsertItem(0, "Federal");
    tabs->InsertItem(1, "Provincial");
    tabs->SetCurSel(0);
    auto* chart = new CNSChartCtrl;
    ASSERT_TRUE(chart->Create(panel, wxID_ANY, wxPoint(10, 70), wxSize(360, 230)));
    chart->SetChartStyle(vexaext::kChartBars);
    UINT colours[] = {RGB(200, 40, 40), RGB(40, 90, 200)};
    chart->PrepareColors(CNSChartCtrl::DefaultColors::Given, colours, 2);
    chart->AddValue(4500, "Tax", 0);
    chart->AddValue(2500, "Credits", 1);
    chart->SetWindowText("Federal tax");
    PumpWxFor(300);
    EXPECT_TRUE(SaveScreenshot(*panel, "chart_and_banner.png"));
    EXPECT_EQ(ScreenPixelAt(tabs->ClientToScreen(wxPoint(5, 5))), wxColour(51, 153, 255));
    EXPECT_EQ(ScreenPixelAt(tabs->ClientToScreen(wxPoint(355, 5))), wxColour(240, 240, 240));
}

} // namespace

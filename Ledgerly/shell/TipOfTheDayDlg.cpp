#include "Ledgerly/shell/TipOfTheDayDlg.h"

#include "Ledgerly/res/ResourceIds.h"
#include "Ledgerly/shell/CommandIds.h"
#include "platform/app_profile.h"
#include "platform/bitmap_table.h"
#include "platform/responder.h"
#include "platform/wx/controls/wx_text.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dcclient.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/settings.h>
#include <wx/stattext.h>

#include <utility>
#include <vector>

namespace {

// Where the dialog's parts stand (client pixels).
const wxRect kTipFrame(10, 10, 450, 170);
const wxPoint kPicturePlace(22, 22);
constexpr int kTextLeft = 92;
constexpr int kTextWidth = 450 + 10 - 6 - kTextLeft - 10;

wxImage LoadPicture() {
    const auto bytes = FindBitmapResource(IDB_TIP_PICTURE);
    wxImage image;
    if (!bytes.empty()) {
        wxMemoryInputStream stream(bytes.data(), bytes.size());
        wxLogNull quiet;
        image.LoadFile(stream, wxBITMAP_TYPE_BMP);
    }
    return image;
}

} // namespace

wxImage FillPictureBackground(const wxImage& picture, const wxColour& colour) {
    wxImage image = picture.Copy();
    if (!image.IsOk())
        return image;
    const int width = image.GetWidth();
    const int height = image.GetHeight();
    auto isWhite = [&](int x, int y) {
        return image.GetRed(x, y) == 255 && image.GetGreen(x, y) == 255 &&
               image.GetBlue(x, y) == 255;
    };
    if (!isWhite(0, 0))
        return image;
    std::vector<std::pair<int, int>> todo{{0, 0}};
    image.SetRGB(0, 0, colour.Red(), colour.Green(), colour.Blue());
    while (!todo.empty()) {
        const auto [x, y] = todo.back();
        todo.pop_back();
        const int next[4][2] = {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}};
        for (const auto& n : next) {
            if (n[0] < 0 || n[1] < 0 || n[0] >= width || n[1] >= height || !isWhite(n[0], n[1]))
                continue;
            image.SetRGB(n[0], n[1], colour.Red(), colour.Green(), colour.Blue());
            todo.push_back({n[0], n[1]});
        }
    }
    return image;
}

CTipOfTheDayDlg::CTipOfTheDayDlg(CWnd* parent)
    : CDialog(IDD_TIP_OF_THE_DAY, parent), m_tips(GetAppProfile(), TipsFilePath()) {}

BOOL CTipOfTheDayDlg::Create(UINT templateId, CWnd* parent) {
    if (!CDialog::Create(templateId, parent))
        return FALSE;
    SetTitle("Tip of the Day");
    SetClientSize(470, 225);
    m_header = new wxStaticText(this, IDC_TIP_HEADER, "Header", wxPoint(kTextLeft, 24),
                                wxSize(kTextWidth, -1), wxST_NO_AUTORESIZE);
    wxFont font(wxFontInfo(12).FaceName("Arial").Bold());
    m_header->SetFont(font);
    m_text = new wxStaticText(this, IDC_TIP_TEXT, "Some String", wxPoint(kTextLeft, 56),
                              wxSize(kTextWidth, 84), wxST_NO_AUTORESIZE);
    m_footer = new wxStaticText(this, IDC_TIP_FOOTER, "Footer text here",
                                wxPoint(kTextLeft, 148), wxSize(kTextWidth, -1),
                                wxALIGN_RIGHT | wxST_NO_AUTORESIZE);
    for (wxStaticText* text : {m_header, m_text, m_footer})
        text->SetBackgroundColour(*wxWHITE);
    m_startUp = new wxCheckBox(this, IDC_TIP_STARTUP, "&Show Tips on Startup", wxPoint(10, 192));
    new wxButton(this, IDC_TIP_MORE, "Tell Me &More", wxPoint(196, 188), wxSize(98, -1));
    new wxButton(this, IDC_TIP_NEXT, "&Next Tip", wxPoint(298, 188), wxSize(80, -1));
    auto* close = new wxButton(this, IDOK, "&Close", wxPoint(382, 188), wxSize(78, -1));
    close->SetDefault();
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        m_tips.ReadNextTip();
        ShowTip();
    }, IDC_TIP_NEXT);
    Bind(wxEVT_BUTTON, [](wxCommandEvent&) {
        if (wxWindow* main = wxTheApp->GetTopWindow()) {
            wxCommandEvent help(wxEVT_MENU, WxIdFromCommand(ID_HELP_BOOK));
            help.SetEventObject(main);
            main->ProcessWindowEvent(help);
        }
    }, IDC_TIP_MORE);
    Bind(wxEVT_PAINT, &CTipOfTheDayDlg::OnPaint, this);
    const wxColour shadow = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW);
    const wxImage picture = LoadPicture();
    if (picture.IsOk())
        m_picture = wxBitmap(FillPictureBackground(picture, shadow));
    return TRUE;
}

BOOL CTipOfTheDayDlg::OnInitDialog() {
    m_startUp->SetValue(m_tips.StartUpBox());
    if (wxWindow* next = FindWindow(IDC_TIP_NEXT))
        next->Enable(m_tips.HasFile());
    ShowTip();
    CentreOnScreen();
    return TRUE;
}

void CTipOfTheDayDlg::ShowTip() {
    const TipText& tip = m_tips.Current();
    m_header->SetLabel(WxFromCString(tip.header));
    m_text->SetLabel(WxFromCString(tip.tip));
    m_text->Wrap(kTextWidth);
    m_footer->SetLabel(WxFromCString(tip.footer));
    Refresh();
}

wxRect CTipOfTheDayDlg::TipArea() const {
    return wxRect(kTipFrame).Deflate(6);
}

void CTipOfTheDayDlg::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    const wxRect area = TipArea();
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(*wxWHITE_BRUSH);
    dc.DrawRectangle(area);
    const wxSize pictureSize = m_picture.IsOk() ? m_picture.GetSize() : wxSize(55, 53);
    const wxColour shadow = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW);
    dc.SetBrush(wxBrush(shadow));
    dc.DrawRectangle(area.GetLeft(), area.GetTop(),
                     kPicturePlace.x + pictureSize.x - area.GetLeft(), area.GetHeight());
    if (m_picture.IsOk())
        dc.DrawBitmap(m_picture, kPicturePlace);
}

void CTipOfTheDayDlg::OnOK() {
    m_tips.Close(m_startUp->GetValue());
    CDialog::OnOK();
}

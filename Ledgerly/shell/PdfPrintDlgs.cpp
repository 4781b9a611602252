#include "Ledgerly/shell/PdfPrintDlgs.h"

#include "Ledgerly/res/ResourceIds.h"
#include "Ledgerly/shell/ProgramSettings.h"
#include "VexaExt/small/window/HyperLink.h"
#include "platform/responder.h"
#include "platform/wx/controls/wx_text.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace {

constexpr int kPdfMargin = 7; // dialog units
constexpr int kPdfInfoWidth = 230;
constexpr int kBookmarksWidth = 300;
constexpr COLORREF kPdfLinkColour = RGB(0, 53, 238);
constexpr COLORREF kPdfHoverColour = RGB(21, 130, 219);
// On this desktop the PDF printer is the print dialog's "Print to File"
// with PDF output, or the "PDF File" printer.
constexpr const char* kPdfHowTo =
    "If you need to print your tax return as a PDF file,  click Print button on the previous "
    "screen to print it first. Then select \"Print to File\" with the PDF output format, or "
    "the \"PDF File\" printer, from the printer list.";

wxStaticText* WrappedText(wxWindow* parent, int id, const CString& text, int width) {
    auto* label = new wxStaticText(parent, id, wxString());
    label->SetLabelText(WxFromCString(text));
    label->Wrap(width);
    return label;
}

} // namespace

CPDFInfoDlg::CPDFInfoDlg(CWnd* parent) : CDialog(IDD_PDF_INFO, parent) {}

CString CPDFInfoDlg::PageAddress() {
    return MakerWebSite() + "/t2/printpdf.php";
}

BOOL CPDFInfoDlg::Create(UINT templateId, CWnd* parent) {
    if (!CDialog::Create(templateId, parent))
        return FALSE;
    SetTitle("Print as PDF");
    const int margin = ConvertDialogToPixels(wxSize(kPdfMargin, 0)).x;
    const int width = ConvertDialogToPixels(wxSize(kPdfInfoWidth, 0)).x;
    auto* more = new wxBoxSizer(wxHORIZONTAL);
    more->Add(new wxStaticText(this, wxID_ANY, "More details are at"), 0, wxALIGN_CENTER_VERTICAL);
    auto* link = new CHyperLink;
    link->Create(this, IDC_PDF_INFO_LINK, "Our Website");
    link->SetURL(PageAddress());
    link->SetUnderline(vexaext::kUnderlineAlways);
    link->SetColours(kPdfLinkColour, kPdfLinkColour, kPdfHoverColour);
    more->Add(link, 0, wxLEFT | wxALIGN_CENTER_VERTICAL, margin / 2);
    auto* close = new wxButton(this, IDOK, "&Close");
    close->SetDefault();
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(WrappedText(this, wxID_ANY, kPdfHowTo, width), 0, wxALL, margin);
    column->Add(more, 0, wxLEFT | wxRIGHT, margin);
    column->Add(close, 0, wxALL | wxALIGN_RIGHT, margin);
    SetSizerAndFit(column);
    CentreOnParent();
    return TRUE;
}

CBookmarksDlg::CBookmarksDlg(CWnd* parent) : CDialog(IDD_BOOKMARKS, parent) {}

BOOL CBookmarksDlg::Create(UINT templateId, CWnd* parent) {
    if (!CDialog::Create(templateId, parent))
        return FALSE;
    SetTitle("Add Bookmarks");
    const int margin = ConvertDialogToPixels(wxSize(kPdfMargin, 0)).x;
    const int width = ConvertDialogToPixels(wxSize(kBookmarksWidth, 0)).x;
    m_addOnPrinting = new wxCheckBox(this, IDC_BOOKMARKS_ON, "Add bookmarks on printing");
    auto* ok = new wxButton(this, IDOK, "OK");
    ok->SetDefault();
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer();
    buttons->Add(ok);
    buttons->Add(new wxButton(this, IDCANCEL, "Cancel"), 0, wxLEFT, margin);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(WrappedText(this, IDC_BOOKMARKS_TEXT, m_strText, width), 0, wxALL, margin);
    column->Add(m_addOnPrinting, 0, wxLEFT | wxRIGHT, margin);
    column->Add(buttons, 0, wxALL | wxEXPAND, margin);
    SetSizerAndFit(column);
    CentreOnParent();
    return TRUE;
}

BOOL CBookmarksDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_addOnPrinting->SetValue(m_bAddOnPrinting != 0);
    return TRUE;
}

void CBookmarksDlg::OnOK() {
    m_bAddOnPrinting = m_addOnPrinting->GetValue() ? 1 : 0;
    CDialog::OnOK();
}

#include "VexaExt/tips/window/XHTMLStatic.h"

#include "VexaExt/tips/XHtmlText.h"
#include "platform/responder.h"
#include "platform/wx/controls/wx_text.h"

CXHTMLStatic::CXHTMLStatic() = default;
CXHTMLStatic::~CXHTMLStatic() = default;

bool CXHTMLStatic::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size) {
    if (!wxHtmlWindow::Create(parent, id, pos, size, wxHW_SCROLLBAR_AUTO | wxBORDER_NONE))
        return false;
    // The dialog's own text size, not the HTML window's larger default.
    const int points = parent->GetFont().GetPointSize();
    SetStandardFonts(points > 0 ? points : -1);
    SetHTMLBackgroundColour(parent->GetBackgroundColour());
    SetBorders(0);
    return true;
}

bool CXHTMLStatic::SubclassDlgItem(UINT id, CWnd* parent) {
    wxWindow* placeholder = parent ? parent->FindWindow(static_cast<int>(id)) : nullptr;
    if (!placeholder || placeholder == this)
        return false;
    const wxRect place = placeholder->GetRect();
    placeholder->Destroy();
    return Create(parent, static_cast<wxWindowID>(id), place.GetPosition(), place.GetSize());
}

void CXHTMLStatic::SetWindowText(const CString& html) {
    m_html = html;
    SetPage(wxString::FromUTF8(vexaext::XHtmlPage(vexaext::ParseXHtml(html))));
}

void CXHTMLStatic::SetBkColor(COLORREF colour) {
    SetHTMLBackgroundColour(wxColour(GetRValue(colour), GetGValue(colour), GetBValue(colour)));
    Refresh();
}

void CXHTMLStatic::OnLinkClicked(const wxHtmlLinkInfo& link) {
    // The texts may come from a server: only web and mail addresses open,
    // never a file or a program.
    const CString address = CStringFromWx(link.GetHref());
    if (vexaext::IsOpenableLink(address))
        GetResponder().OpenDocument(address);
}

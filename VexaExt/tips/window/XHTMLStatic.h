// CXHTMLStatic: a static text that shows the HTML subset of XHtmlText.h in
// a wx HTML window. Its links open through the platform's opener (the
// responder's OpenDocument), and only web and mail addresses do.
#pragma once

#include "VexaExt/VexaExtExport.h"
#include "platform/cstring.h"
#include "platform/gdi/gdi_types.h"
#include "platform/wx/controls/class_shapes.h"

#include <wx/html/htmlwin.h>

class VEXAEXT_API CXHTMLStatic : public wxHtmlWindow {
public:
    CXHTMLStatic();
    ~CXHTMLStatic() override;

    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size);
    // Takes the place, size and id of the parent's control of that id,
    // which goes; false (and nothing made) when the parent has none.
    bool SubclassDlgItem(UINT id, CWnd* parent);

    void SetWindowText(const CString& html);
    // The text as it was set, tags included.
    CString GetWindowText() const { return m_html; }
    void SetBkColor(COLORREF colour);

protected:
    void OnLinkClicked(const wxHtmlLinkInfo& link) override;

private:
    CString m_html;
};

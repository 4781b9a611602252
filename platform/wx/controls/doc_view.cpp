#include "platform/wx/controls/doc_view.h"

#include "platform/wx/controls/dialog_layouts.h"
#include "platform/wx/controls/wx_text.h"

#include <wx/sizer.h>

#include <algorithm>

CDocument::~CDocument() {
    // Views outliving their document forget it.
    for (CView* view : m_views)
        view->m_document = nullptr;
    if (m_template)
        m_template->DocumentGone(this);
}

BOOL CDocument::OnOpenDocument(const CString& path) {
    SetPathName(path);
    return TRUE;
}

void CDocument::AddView(CView* view) {
    if (std::find(m_views.begin(), m_views.end(), view) == m_views.end())
        m_views.push_back(view);
}

void CDocument::RemoveView(CView* view) {
    std::erase(m_views, view);
    if (m_views.empty() && m_template)
        delete this;
}

CView::~CView() {
    if (m_document)
        m_document->RemoveView(this);
}

BOOL CView::Create(wxWindow* parent, CDocument* document) {
    if (!wxWindow::Create(parent, wxID_ANY))
        return FALSE;
    m_document = document;
    if (document)
        document->AddView(this);
    return TRUE;
}

BOOL CFormView::Create(wxWindow* parent, CDocument* document) {
    if (!CView::Create(parent, document))
        return FALSE;
    if (const DialogTemplate* layout = FindDialogLayout(m_templateId))
        LayOutControls(this, *layout);
    return TRUE;
}

BOOL CMDIChildWnd::Create(CMDIFrameWnd* parent, const CString& title, CFrameCreateContext& context) {
    if (!wxMDIChildFrame::Create(parent, wxID_ANY, WxFromCString(title)))
        return FALSE;
    return OnCreateClient(context);
}

BOOL CMDIChildWnd::OnCreateClient(CFrameCreateContext& context) {
    if (!context.makeView)
        return TRUE;
    CView* view = context.makeView();
    if (!view || !view->Create(this, context.document)) {
        delete view;
        return FALSE;
    }
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(view, 1, wxEXPAND);
    SetSizer(sizer);
    m_view = view;
    return TRUE;
}

CMultiDocTemplate::CMultiDocTemplate(UINT resourceId, DocumentFactory makeDocument,
                                     FrameFactory makeFrame, ViewFactory makeView)
    : m_resourceId(resourceId), m_makeDocument(std::move(makeDocument)),
      m_makeFrame(std::move(makeFrame)), m_makeView(std::move(makeView)) {}

CMultiDocTemplate::~CMultiDocTemplate() {
    for (CDocument* document : m_documents)
        document->m_template = nullptr;
}

void CMultiDocTemplate::DocumentGone(CDocument* document) {
    std::erase(m_documents, document);
}

CDocument* CMultiDocTemplate::OpenDocumentFile(const CString& path, CMDIFrameWnd* mainFrame) {
    CDocument* document = m_makeDocument ? m_makeDocument() : nullptr;
    if (!document)
        return nullptr;
    CMDIChildWnd* frame = m_makeFrame ? m_makeFrame() : nullptr;
    CFrameCreateContext context{document, m_makeView};
    if (!frame || !frame->Create(mainFrame, path, context)) {
        if (frame)
            frame->Destroy();
        delete document;
        return nullptr;
    }
    // From here on the document lives until its last view goes.
    document->m_template = this;
    m_documents.push_back(document);
    const BOOL ready = path.IsEmpty() ? document->OnNewDocument() : document->OnOpenDocument(path);
    if (!ready) {
        // The document goes with its view, or now when it has none.
        if (document->Views().empty())
            delete document;
        frame->Destroy();
        return nullptr;
    }
    for (CView* view : document->Views())
        view->OnInitialUpdate();
    frame->Show();
    return document;
}

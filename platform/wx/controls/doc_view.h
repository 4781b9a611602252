// The class library's document and view, thin, over wxWidgets: a document
// keeps its views and its file's path; a view is a window showing a
// document; a form view is a view laid out from a dialog template number;
// MDI frames are wx's MDI frames; a multi-document template makes a
// document, its child frame and its view from three factories (the runtime
// classes). wx's document manager is not used: the program opens and saves
// its files itself.
#pragma once

#include "platform/cstring.h"
#include "platform/types.h"
#include "platform/wx/export.h"

#include <wx/mdi.h>
#include <wx/window.h>

#include <functional>
#include <memory>
#include <vector>

class CView;
class CMultiDocTemplate;

class PLATFORM_WX_API CDocument {
public:
    CDocument() = default;
    virtual ~CDocument();
    CDocument(const CDocument&) = delete;
    CDocument& operator=(const CDocument&) = delete;

    const std::vector<CView*>& Views() const { return m_views; }
    void AddView(CView* view);
    // The document goes with its last view when it belongs to a template.
    void RemoveView(CView* view);

    const CString& GetPathName() const { return m_pathName; }
    virtual void SetPathName(const CString& path) { m_pathName = path; }
    BOOL IsModified() const { return m_modified; }
    virtual void SetModifiedFlag(BOOL modified = TRUE) { m_modified = modified; }
    CMultiDocTemplate* GetDocTemplate() const { return m_template; }

    // A new empty document, or one read from a file; FALSE ends the opening.
    virtual BOOL OnNewDocument() { return TRUE; }
    virtual BOOL OnOpenDocument(const CString& path);

private:
    friend class CMultiDocTemplate;
    std::vector<CView*> m_views;
    CString m_pathName;
    BOOL m_modified = FALSE;
    CMultiDocTemplate* m_template = nullptr;
};

class PLATFORM_WX_API CView : public wxWindow {
public:
    CView() = default;
    ~CView() override;

    // Makes the view's window in the frame and binds it to the document.
    virtual BOOL Create(wxWindow* parent, CDocument* document);
    CDocument* GetDocument() const { return m_document; }
    // Called once the document is new or loaded.
    virtual void OnInitialUpdate() {}

private:
    friend class CDocument;
    CDocument* m_document = nullptr;
};

// A view laid out from the registered layout of its template number
// (dialog_layouts.h), when there is one: its controls are the view's
// children, found by their ids.
class PLATFORM_WX_API CFormView : public CView {
public:
    explicit CFormView(UINT templateId) : m_templateId(templateId) {}
    UINT TemplateId() const { return m_templateId; }
    BOOL Create(wxWindow* parent, CDocument* document) override;

private:
    UINT m_templateId;
};

class PLATFORM_WX_API CMDIFrameWnd : public wxMDIParentFrame {
public:
    CMDIFrameWnd() = default;
};

// What a child frame needs to make its view. (Named apart from the
// controls library's pane context, which a frame with splitters includes
// beside it.)
struct CFrameCreateContext {
    CDocument* document = nullptr;
    std::function<CView*()> makeView;
};

class PLATFORM_WX_API CMDIChildWnd : public wxMDIChildFrame {
public:
    CMDIChildWnd() = default;
    // Makes the child window under the main frame, then its client area.
    virtual BOOL Create(CMDIFrameWnd* parent, const CString& title, CFrameCreateContext& context);
    // By default one view fills the frame.
    virtual BOOL OnCreateClient(CFrameCreateContext& context);
    CView* GetActiveView() const { return m_view; }

protected:
    CView* m_view = nullptr;
};

class PLATFORM_WX_API CMultiDocTemplate {
public:
    using DocumentFactory = std::function<CDocument*()>;
    using FrameFactory = std::function<CMDIChildWnd*()>;
    using ViewFactory = std::function<CView*()>;

    CMultiDocTemplate(UINT resourceId, DocumentFactory makeDocument, FrameFactory makeFrame,
                      ViewFactory makeView);
    ~CMultiDocTemplate();
    CMultiDocTemplate(const CMultiDocTemplate&) = delete;
    CMultiDocTemplate& operator=(const CMultiDocTemplate&) = delete;

    UINT ResourceId() const { return m_resourceId; }
    // A document with its child frame and view under the main frame: new
    // when path is empty, else read from the path. Null when any part
    // cannot be made (what was made is gone again).
    CDocument* OpenDocumentFile(const CString& path, CMDIFrameWnd* mainFrame);
    const std::vector<CDocument*>& Documents() const { return m_documents; }

private:
    friend class CDocument;
    void DocumentGone(CDocument* document);

    UINT m_resourceId;
    DocumentFactory m_makeDocument;
    FrameFactory m_makeFrame;
    ViewFactory m_makeView;
    std::vector<CDocument*> m_documents;
};

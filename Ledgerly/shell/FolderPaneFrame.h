// CFolderPaneFrame: the left column of a return's window, a frame of its own
// split into two rows: the forms pane (CFoldersView, 200 pixels high) above
// the result view (CResultView) below. Both views belong to the return's
// document.
#pragma once

#include "platform/types.h"

#include <wx/window.h>

class CDocument;
class CFlatSplitterWnd;
class CFoldersView;
class CResultView;

class CFolderPaneFrame : public wxWindow {
public:
    // The forms pane's initial height.
    static constexpr int kFormsPaneHeight = 200;

    CFolderPaneFrame();
    ~CFolderPaneFrame() override;

    // The window as a child of parent, then its client area; FALSE when the
    // window, the splitter or either view cannot be made.
    BOOL Create(wxWindow* parent, CDocument* document);

    CFlatSplitterWnd* GetSplitter() const { return m_splitter; }
    CFoldersView* GetFoldersView() const { return m_foldersView; }
    CResultView* GetResultView() const { return m_resultView; }

private:
    BOOL OnCreateClient(CDocument* document);

    CFlatSplitterWnd* m_splitter = nullptr;
    CFoldersView* m_foldersView = nullptr;
    CResultView* m_resultView = nullptr;
};

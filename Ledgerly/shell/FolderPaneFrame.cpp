#include "Ledgerly/shell/FolderPaneFrame.h"

#include "Ledgerly/shell/FoldersView.h"
#include "Ledgerly/shell/ResultView.h"
#include "VexaExt/window/FlatSplitterWnd.h"

#include <wx/sizer.h>

namespace {

// The splitter's id: the class library's first pane id plus 256.
constexpr UINT kFolderSplitterId = 0xE900;
// The bars and borders of the return's splitters.
constexpr COLORREF kFolderBarColour = RGB(196, 218, 250);

} // namespace

CFolderPaneFrame::CFolderPaneFrame() = default;

CFolderPaneFrame::~CFolderPaneFrame() = default;

BOOL CFolderPaneFrame::Create(wxWindow* parent, CDocument* document) {
    if (!wxWindow::Create(parent, wxID_ANY))
        return FALSE;
    return OnCreateClient(document);
}

BOOL CFolderPaneFrame::OnCreateClient(CDocument* document) {
    m_splitter = new CFlatSplitterWnd;
    if (!m_splitter->CreateStatic(this, 2, 1, WS_CHILD | WS_VISIBLE, kFolderSplitterId))
        return FALSE;
    m_splitter->SetLayOut(4, 0, 4, 1);
    m_splitter->SetDrawColor(kFolderBarColour, 0);
    m_splitter->SetOnlyDrawHorizontalBorder(true);
    auto* folders = new CFoldersView;
    if (!folders->Create(m_splitter, document)) {
        delete folders;
        return FALSE;
    }
    m_foldersView = folders;
    if (!m_splitter->AttachView(0, 0, folders, SIZE{0, kFormsPaneHeight}))
        return FALSE;
    auto* results = new CResultView;
    if (!results->Create(m_splitter, document)) {
        delete results;
        return FALSE;
    }
    m_resultView = results;
    if (!m_splitter->AttachView(1, 0, results, SIZE{0, 0}))
        return FALSE;
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_splitter, 1, wxEXPAND);
    SetSizer(sizer);
    return TRUE;
}

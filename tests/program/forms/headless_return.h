// A headless return as its window puts it together: the document (with
// the main frame's template worksheet), the worksheet pane, and the forms
// pane's tree on a memory tree control. The return-file tests and the
// return file's fuzz target open files into it.
#pragma once

#include "Ledgerly/forms/DetailsViewCore.h"
#include "Ledgerly/shell/AppState.h"
#include "Ledgerly/shell/FormsPane.h"
#include "Ledgerly/shell/FormsTree.h"
#include "Ledgerly/shell/VexaDocCore.h"
#include "platform/responder.h"

#include <memory>

// The document with the main frame's template worksheet, as a real one
// reaches it.
class FileDoc : public VexaDocCore {
public:
    using VexaDocCore::VexaDocCore;
    CSheet_main* templates = nullptr;
    int openingShown = 0, maximized = 0;
    CSheet_main* GetTemplateWorksheet() override { return templates; }

protected:
    void ShowOpeningDialog() override { ++openingShown; }
    void ShowFrameMaximized() override { ++maximized; }
};

// The forms pane as the return's window hosts it: the tree's rules on a
// memory tree, asking the document.
class TreePane : public FormsPane, public FormsTreeHost {
public:
    TreePane(FileDoc& doc, DetailsViewCore& view) : m_doc(doc), m_view(view) { tree.MakeFolders(); }
    MemoryTreeControl memory;
    FormsTree tree{&memory, this};

    BOOL AddForm(FORM_TYPE form, BOOL sheets, BOOL notices, BOOL confirm) override {
        return tree.AddForm(form, sheets, notices, confirm) != kNoTreeItem;
    }
    void RemoveForm(FORM_TYPE form) override { tree.RemoveForm(form); }
    int GoToForm(FORM_TYPE form, int page) override { return tree.GoToForm(form, page); }
    int GoToSheet(const CString& name) override { return tree.GoToSheet(name); }
    FORM_TYPE GetSelectedFormId(int* page) const override { return tree.GetSelectedFormId(page); }
    bool HasSelection() const override { return memory.GetSelection() != kNoTreeItem; }
    BOOL HasForm(FORM_TYPE form) const override { return tree.HasForm(form); }
    std::vector<FORM_TYPE> GetFormMap() const override { return tree.FormMap(); }
    int GetCopyPosition(FORM_TYPE form) const override { return tree.GetCopyPosition(form); }
    BOOL IsUpdating() const override { return tree.IsUpdating(); }
    void SerializeTree(CArchive& ar, BOOL sheets) override {
        tree.SerializeTree(ar, sheets, m_doc.m_nFileVersion);
    }
    void EditComments() override {}
    void RunPaneCommand() override {}
    void RepaintTree() override {}
    void ExpandFolders() override { tree.ExpandFolders(); }
    void ScrollByWheel(WPARAM, LPARAM) override {}
    bool ContainsScreenPoint(POINT) const override { return false; }

    DetailsViewCore* Details() override { return &m_view; }
    void SetModifiedFlag(BOOL modified) override { m_doc.SetModifiedFlag(modified); }
    int GetMaxCopyNumber() const override { return m_doc.GetMaxCopyNumber(); }
    void SetMaxCopyNumber(int n) override { m_doc.SetMaxCopyNumber(n); }
    void SetT1134HeaderValue(int value) override { m_doc.m_nFirstReturnInt = value; }
    void AddHistoryEntry(FORM_TYPE form, int page) override { m_doc.AddHistoryEntry(form, page); }
    void PostFormShown() override {}
    void NumberFormCopies() override {}
    INT_PTR EditComment(CString&) override { return IDCANCEL; }

private:
    FileDoc& m_doc;
    DetailsViewCore& m_view;
};

// One open return: document, worksheet pane and forms pane.
struct FileReturn {
    FileReturn(AppState& app, CSheet_main& templates, HWND window) : doc(app, nullptr) {
        doc.templates = &templates;
        view = std::make_unique<DetailsViewCore>(&doc, app.options);
        ok = view->CreateWorksheet(window) && view->LoadMainWorkbook();
        pane = std::make_unique<TreePane>(doc, *view);
        doc.AttachPanes(pane.get(), view.get());
    }
    ~FileReturn() { doc.AttachPanes(nullptr, nullptr); }
    FileDoc doc;
    std::unique_ptr<DetailsViewCore> view;
    std::unique_ptr<TreePane> pane;
    bool ok = false;
};

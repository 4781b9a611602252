// CDialog: a wxDialog made from a dialog template number. Create lays out
// the template's registered layout (dialog_layouts.h) when there is one;
// the program's dialog classes may add or replace controls after it.
// Buttons with the ids IDOK and IDCANCEL end a modal dialog through OnOK
// and OnCancel, as Escape and closing the window do through OnCancel.
#pragma once

#include "platform/cstring.h"
#include "platform/types.h"
#include "platform/wx/controls/class_shapes.h"
#include "platform/wx/export.h"

#include <wx/dialog.h>

struct DialogTemplate;

class PLATFORM_WX_API CDialog : public wxDialog {
public:
    CDialog() = default;
    // A dialog that DoModal makes on the template under the parent.
    CDialog(UINT templateId, CWnd* parent) : m_templateId(templateId), m_parentWnd(parent) {}

    // Creates the dialog window (not shown) under the parent; FALSE when it
    // cannot be made.
    virtual BOOL Create(UINT templateId, CWnd* parent);
    UINT TemplateId() const { return m_templateId; }

    // Makes the dialog (unless made already), runs OnInitDialog and shows
    // it modal; answers the code that ended it, -1 when it cannot be made.
    virtual INT_PTR DoModal();
    // Runs before a modal dialog shows; TRUE: the default focus.
    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();

    void SetWindowText(const CString& text);
    CWnd* GetDlgItem(int id) const { return FindWindow(id); }

protected:
    // The window style Create makes the dialog with (the toolkit's dialog
    // style unless set before Create: a resizable dialog, one that may be
    // minimised or one without a task-bar button).
    void SetCreateStyle(long style) { m_createStyle = style; }

private:
    void LayOut(const DialogTemplate& layout);
    void OnButton(wxCommandEvent& event);
    void OnCharHook(wxKeyEvent& event);
    void OnClose(wxCloseEvent& event);

    UINT m_templateId = 0;
    CWnd* m_parentWnd = nullptr;
    long m_createStyle = wxDEFAULT_DIALOG_STYLE;
};

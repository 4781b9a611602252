// The client letter's two dialogs. CCustomClientLetterDlg ("Custom Client
// Letter", dialog 23104) edits a return's letter text: field insertion,
// loading a saved template, saving the text as one. CLoadClientLetterDlg
// ("Load Template", dialog 288) lists the user's templates with a preview,
// deletes them, marks one as the default for new returns, or takes the
// built-in one. Where templates live: ClientLetterTemplates.h.
#pragma once

#include "platform/collections.h"
#include "platform/cstring.h"
#include "platform/wx/controls/dialog.h"

struct AppOptions;
class wxCheckBox;
class wxChoice;
class wxListBox;
class wxMouseEvent;
class wxTextCtrl;

class CLoadClientLetterDlg : public CDialog {
public:
    CLoadClientLetterDlg(AppOptions& options, CWnd* parent);

    BOOL Create(UINT templateId, CWnd* parent) override;
    // The folder's templates, the first selected and previewed.
    BOOL OnInitDialog() override;
    // "&Load" and a double click: the chosen default into the options, then
    // IDOK; "No template to load." without a selection.
    void OnOK() override;
    // The selected template's text and whether it is the chosen default.
    void OnSelectTemplate();
    void OnDefaultBox();
    // Asks string 696, deletes the file, selects the entry now in its place.
    void OnDelete();
    // The built-in text, the default option emptied, IDOK.
    void OnLoadBuiltIn();

    // The text the caller takes after OK.
    CString m_preview;
    CString m_folder;
    CString m_defaultName;
    // What the custom letter dialog sets its option to afterwards: always 0.
    int m_option = 0;

private:
    void ShowPreview();

    AppOptions& m_options;
    wxListBox* m_list = nullptr;
    wxTextCtrl* m_previewEdit = nullptr;
    wxCheckBox* m_default = nullptr;
};

class CCustomClientLetterDlg : public CDialog {
public:
    CCustomClientLetterDlg(AppOptions& options, CWnd* parent);

    BOOL Create(UINT templateId, CWnd* parent) override;
    // Makes the template folder (string 340 when it cannot be made), lists
    // the fields, takes the built-in text when the letter text is empty.
    BOOL OnInitDialog() override;
    // The text read; the option becomes 1 when the user changed it.
    void OnOK() override;
    // "{field}" in place of the selection, at the caret without one.
    void OnInsert();
    void OnLoadTemplate();
    // Asks a name (string 694) until one is free or may be replaced
    // (string 695); writes the template.
    void OnSaveTemplate();

    CStringArray m_fieldNames; // in
    CString m_letterText;      // in and out
    int m_option = 0;          // in and out
    BOOL m_modified = FALSE;   // out
    CString m_folder;
    CString m_defaultFile;

    wxTextCtrl* LetterEdit() const { return m_edit; }
    wxChoice* FieldList() const { return m_fields; }

private:
    void ShowText();
    void OnWheel(wxMouseEvent& event);

    AppOptions& m_options;
    wxChoice* m_fields = nullptr;
    wxTextCtrl* m_edit = nullptr;
};

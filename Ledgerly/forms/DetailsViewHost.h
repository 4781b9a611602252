// What the details view asks of its return: the document, its child frame,
// the forms tree, the result view and the comments dialog, and of the main
// frame: the open returns and the line search. The return window
// implements it; tests fake it. The view keeps no pointer to those windows
// itself.
#pragma once

#include "Sundry/FormKinds.h"
#include "platform/cstring.h"
#include "platform/types.h"

class CSheet_main;
class DetailsViewCore;
class FormsPane;

class DetailsViewHost {
public:
    virtual ~DetailsViewHost() = default;

    // The return is still being read: its "Opening your tax return, please
    // wait ..." window exists.
    virtual bool IsOpening() const = 0;
    // The child frame's busy flag (printing and other long work).
    virtual BOOL IsBusy() const = 0;
    // The forms tree is in the middle of adding, removing or selecting forms.
    virtual bool IsTreeUpdating() const = 0;
    // The form of the selected tree item (2 when nothing is selected) and,
    // when page is given, its page.
    virtual sundry::FORM_TYPE GetSelectedFormId(int* page) const = 0;
    // The return's tree holds the form (copy number included).
    virtual BOOL HasForm(sundry::FORM_TYPE form) const = 0;
    // The highest form copy number in use; copies run from 0 to it.
    virtual int GetMaxCopyNumber() const = 0;
    // The return's modified mark.
    virtual void SetModifiedFlag(BOOL modified) = 0;
    // The document's path, empty until the return is first saved.
    virtual CString GetPathName() const = 0;
    // How many returns the main frame holds open, and the worksheet of the
    // other one (the first of the first two that is not this return), null
    // with fewer than two.
    virtual int GetOpenReturnCount() const = 0;
    virtual const CSheet_main* GetOtherReturnWorksheet() const = 0;
    // The main frame's line search (CMainFrame::FindLineCell) on this
    // view: "PAGE!CELL" (page offset from the form's page 1, the value
    // cell) or "" when no page of the form maps the line. The out values
    // (each may be null) are written only on success: page offset, row and
    // column of the value cell, and the row and column of the cell the line
    // number was read from (the item's row and -1 for a plain number).
    virtual CString FindLineCell(int line, sundry::FORM_TYPE form, int* page, int* row, int* col,
                                 int* lineRow, int* lineCol) = 0;
    // The return file's version as its header gave it (the version this
    // program writes for a return never saved).
    virtual int GetFileVersion() const = 0;
    // The return was imported or carried forward, or its file is older than
    // the version this program writes (CVexaDoc::IsImportedOrOld).
    virtual BOOL IsImportedOrOld() const = 0;
    // Adds a form the return lacks through the forms tree, its sheets
    // created; FALSE when it could not.
    virtual BOOL AddForm(sundry::FORM_TYPE form) = 0;
    // Closes the return's window (its child frame gets WM_CLOSE).
    virtual void CloseReturnWindow() = 0;
    // The result view refreshes its figures, when the return has one.
    virtual void UpdateResults() = 0;
    // The Quick View builds its rows once a return is loaded.
    virtual void InitResultList() {}
    // The main frame's hidden worksheet that form templates are loaded
    // into (shared by every return); null when there is none.
    virtual CSheet_main* GetTemplateWorksheet() { return nullptr; }
    // The child frame numbers the copies of the numbered-copy forms in
    // their page 1 (NumberFormCopies).
    virtual void NumberFormCopies() {}
    // The comments dialog (326 "Comments") preset with text: IDOK with the
    // edited text (Save), -1 (Delete) or IDCANCEL.
    virtual INT_PTR EditComment(CString& text) = 0;
    // The return's forms pane (the forms tree), null until it has one.
    virtual FormsPane* GetFormsPane() const { return nullptr; }

    // What the view's post-load step, its pages and its cell action ask of
    // the return's window and the main frame; a return without them does
    // nothing.
    // Closes the "Opening your tax return, please wait ..." window.
    virtual void CloseOpeningDialog() {}
    // The frame's and main window's titles, the return's item of the
    // Window menu, the status bar, and the main frame's record of which
    // bars show.
    virtual void UpdateTitles() {}
    virtual void AddReturnToWindowMenu() {}
    virtual void UpdateStatusBar() {}
    virtual void RememberBarVisibility() {}
    // The corporation's name ("Ref" B2) and the forms pane's name button.
    virtual CString GetBusinessName() const { return CString(); }
    virtual void SetBusinessNameText(const CString& /*name*/) {}
    // The visited-forms history.
    virtual int AddHistoryEntry(sundry::FORM_TYPE /*form*/, int /*page*/) { return 1; }
    // The form's title as the return shows it, with its subtitle.
    virtual CString GetFormDisplayTitle(sundry::FORM_TYPE /*form*/, CString* /*subtitle*/) const {
        return CString();
    }
    // The child frame asks every page shown to be laid out again.
    virtual bool IsLayoutRequested() const { return false; }
    // The main frame's busy flag, set around following a cell.
    virtual void SetBusy(bool /*busy*/) {}
    virtual bool IsMainFrameBusy() const { return false; }
    // The Options sheet on a page (1 the first).
    virtual void ShowOptions(int /*page*/) {}
    // Hides the child frame's error arrow.
    virtual void HideArrow() {}
    // Places the child frame's error arrow again for its finding, after
    // the page scrolled or was laid out anew (hidden when it no longer
    // fits).
    virtual void ShowArrow() {}
    // Makes the other open return the active one (command 32786) and gives
    // its details view, null when there is none.
    virtual DetailsViewCore* SwitchToOtherReturn() { return nullptr; }
};

// The rules of a return document without a toolkit window: its fields, the
// visited-forms history, the lookups the rest of the program makes of a
// return (its panes, a few key cells, its forms and copies), what the main
// frame asks of an open return (OpenReturn) and what the worksheet pane
// asks of its return (DetailsViewHost). The document owns no form data:
// the forms live in the forms pane (FormsPane) and the cells in the
// details view, which it finds again through the panes its window gave it.
// CVexaDoc (VexaDoc.h) hosts it in the document template; tests drive it
// with a fake forms pane and a headless details view.
#pragma once

#include "Ledgerly/forms/DetailsViewHost.h"
#include "Ledgerly/shell/OpenReturn.h"
#include "Sundry/FormKinds.h"
#include "platform/archive.h"
#include "platform/collections.h"
#include "platform/cstring.h"
#include "platform/oledatetime.h"
#include "platform/types.h"

#include <vector>

class ChildFrameCore;
class CSheet_main;
class DetailsViewCore;
class FormsPane;
class MainFrameCore;
struct AppState;

// One visited form page: form (copy number included) and 1-based page.
struct FormHistoryEntry {
    sundry::FORM_TYPE form;
    int page;
};

class VexaDocCore : public OpenReturn, public DetailsViewHost {
public:
    // The history never holds more than this many entries.
    static constexpr int kMaxHistoryEntries = 101;
    // The file version of a return this program writes.
    static constexpr int kCurrentFileVersion = 300;

    // mainFrame may be null (no other returns, no line search).
    VexaDocCore(AppState& app, MainFrameCore* mainFrame);
    ~VexaDocCore() override;
    VexaDocCore(const VexaDocCore&) = delete;
    VexaDocCore& operator=(const VexaDocCore&) = delete;

    // The return's window gives the document its frame and panes once they
    // exist (each may be null: a pane not made yet).
    void AttachFrame(ChildFrameCore* frame) { m_frame = frame; }
    void AttachPanes(FormsPane* forms, DetailsViewCore* details);
    ChildFrameCore* GetDetailsFrame() const { return m_frame; }
    FormsPane* GetFormsPane() const override { return m_forms; }
    CSheet_main* GetSheet() const;
    MainFrameCore* GetMainFrame() const { return m_mainFrame; }
    AppState& App() const { return m_app; }

    // The path (empty until the return is first saved) and the modified
    // mark. The window's document keeps its own in step.
    CString GetPathName() const override { return m_strPathName; }
    virtual void SetPathName(const CString& path) { m_strPathName = path; }
    void SetModifiedFlag(BOOL modified = TRUE) override { m_bModified = modified; }
    BOOL IsModified() const { return m_bModified; }

    // Lookups.
    sundry::FORM_TYPE GetSelectedFormId(int* page = nullptr) const override;
    BOOL HasForm(sundry::FORM_TYPE form) const override;
    // A form number (low 16 bits) held in some copy that is no folder
    // title and has numbered copies.
    BOOL HasFormType(int formNumber) const;
    int CountFormCopies(int formNumber) const;
    // Appends 1, 2, ... for each such copy; answers the count.
    int GetFormCopies(int formNumber, CUIntArray& copies) const;
    int GetMaxCopyNumber() const override { return m_nMaxCopyNumber; }
    void SetMaxCopyNumber(int number) { m_nMaxCopyNumber = number; }
    // "Ref" B2.
    CString GetBusinessName() const override;
    // "Ref" B3 (fromRef) or T2 page 1 G18, every blank removed.
    CString GetBusinessNumber(BOOL fromRef) const;
    // T2 page 1 O22 and U22 as dates.
    COleDateTime GetTaxYearStart() const;
    COleDateTime GetTaxYearEnd() const;
    // The form's title; "-#" and the copy's 1-based position appended for a
    // form with numbered copies that the tree holds.
    CString GetFormDisplayTitle(sundry::FORM_TYPE form, CString* subtitle = nullptr) const override;
    BOOL IsAmalgamationOrWindUp() const;
    // The corporation type code (S24 U12, or INFO J6 without S24) into
    // code; answers T2 line 040, rounded.
    double GetCorporationTypeCodes(CString& code) const;
    // "Ref" H12.
    CString GetWebAccessCode() const;
    // Without an EFILE number in the options: H12 moves to H17 and H12 is
    // emptied, both entered as typed; answers the last entry's result (0
    // without a move).
    int ClearWebAccessCode();
    // The first of the main frame's first two returns that is not this one,
    // with two or more open; null otherwise.
    VexaDocCore* GetOtherReturn() const;
    BOOL IsImportedOrOld() const override;
    BOOL IsEnabled() const { return m_bEnabled; }

    // The "Opening your tax return, please wait ..." window, shown while a
    // file loads; closing it destroys it when it exists.
    void SetOpeningDialogShown(bool shown) { m_bOpeningDialog = shown; }
    bool HasOpeningDialog() const { return m_bOpeningDialog; }
    void CloseOpeningDialog() override;

    // The return file (VexaDocFile.cpp). Serialize writes the header, the
    // forms-tree block and the details block into a storing archive.
    void Serialize(CArchive& ar);
    // Saves under the path whole or not at all (the old file stays when the
    // write fails), then the client list and the modified mark, the check
    // of the saved file and, with "SAVE COPY", the copy. TRUE when saved.
    BOOL OnSaveDocument(const CString& path);
    // Reads what follows the header: the two return ints by version, the
    // forms-tree block and the details block; an imported or old return
    // loses its path and gains INFO. Throws CArchiveException for a damaged
    // file (the reader closes the half-made return).
    BOOL LoadFromArchive(CArchive& ar, int version);
    // The corporation's line in the client list file.
    void UpdateClientList();
    // The path the copy of a save at this path goes to ("" without one).
    CString BackupCopyPath(const CString& savedPath) const;

    // History: 1 when not recorded (before the first idle, or while the
    // history itself moves), 0 when recorded.
    int AddHistoryEntry(sundry::FORM_TYPE form, int page) override;
    const std::vector<FormHistoryEntry>& History() const { return m_history; }
    int GetHistoryPosition() const { return m_nHistoryPos; }
    void SetHistoryPosition(int position) { m_nHistoryPos = position; }

    // Fields the rest of the program reads and sets.
    int m_bClosing = 0;
    int m_bNavigating = 0;
    int m_nFileVersion = kCurrentFileVersion;
    CString m_strPassword;
    BYTE m_bImported = 0;
    int m_nFirstReturnInt = 1;
    int m_nSecondReturnInt = 1;

    // OpenReturn.
    bool HasDetailsView() const override { return m_details != nullptr; }
    DetailsViewCore* GetDetailsView() const override { return m_details; }
    CString GetRefCellText(long row, long col) const override;
    double GetRefCellValue(long row, long col) const override;
    bool IsChanged() const override { return m_bModified != FALSE; }
    BOOL SaveModifiedPrompt() override;
    void SetClosing() override { m_bClosing = 1; }
    void Activate() override;
    void HideArrow() override;
    void PlaceArrowAgain() override;
    void ShowArrow() override;
    int GetWindowNumber() const override;
    void SetWindowNumber(int number) override;

    // DetailsViewHost.
    bool IsOpening() const override { return m_bOpeningDialog; }
    BOOL IsBusy() const override;
    bool IsTreeUpdating() const override;
    int GetOpenReturnCount() const override;
    const CSheet_main* GetOtherReturnWorksheet() const override;
    // The main frame's hidden worksheet, where a form's template is loaded
    // before its pages are copied into the return.
    CSheet_main* GetTemplateWorksheet() override;
    CString FindLineCell(int line, sundry::FORM_TYPE form, int* page, int* row, int* col,
                         int* lineRow, int* lineCol) override;
    void CloseReturnWindow() override;
    void UpdateResults() override;
    void ShowOptions(int page) override;
    INT_PTR EditComment(CString& text) override;
    int GetFileVersion() const override { return m_nFileVersion; }
    // Through the forms pane: sheets created, notices shown, no question.
    BOOL AddForm(sundry::FORM_TYPE form) override;
    void UpdateTitles() override;
    void AddReturnToWindowMenu() override;
    void UpdateStatusBar() override;
    void RememberBarVisibility() override;
    bool IsLayoutRequested() const override;
    void SetBusy(bool busy) override;
    bool IsMainFrameBusy() const override;
    DetailsViewCore* SwitchToOtherReturn() override;

protected:
    // The window that hosts the document shows and destroys its opening
    // window, and shows the return's frame maximised once it is loaded.
    virtual void ShowOpeningDialog() {}
    virtual void DestroyOpeningDialog() {}
    virtual void ShowFrameMaximized() {}

private:
    AppState& m_app;
    MainFrameCore* m_mainFrame;
    ChildFrameCore* m_frame = nullptr;
    FormsPane* m_forms = nullptr;
    DetailsViewCore* m_details = nullptr;
    CString m_strPathName;
    BOOL m_bModified = FALSE;
    std::vector<FormHistoryEntry> m_history;
    int m_nHistoryPos = 0;
    int m_nMaxCopyNumber = 0;
    bool m_bOpeningDialog = false;
    BOOL m_bEnabled = TRUE;
};

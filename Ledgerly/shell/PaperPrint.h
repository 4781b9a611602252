// Printing a paper return, without a toolkit: which forms and pages go on
// paper, each page's setup, header, footer and watermark, the cells masked
// while printing, the checks before a job and the restoring after it. The
// job talks to the return's worksheet window through PrintSheet (the
// engine's exports, one call each) and to the rest of the return through
// PaperPrintHost; the return's window gives the real ones, tests record
// every call.
#pragma once

#include "Sundry/FormKinds.h"
#include "platform/collections.h"
#include "platform/cstring.h"
#include "platform/oledatetime.h"
#include "platform/types.h"

#include <vector>

// The print dialog's choice.
enum PrintChoice : int {
    kPrintWholeReturn = 0,
    kPrintCurrentPage = 1,
    kPrintSelectedForms = 2,
    kPrintAt1Listing = 3,
    kPrintCurrentForm = 4,
    kPrintBarCoded = 5,
};

// The engine's page-setup and print calls on the return's worksheet window
// (CSheet_main's wrappers). Sheets are 1-based; margins in inches, a
// negative one left as it is.
class PrintSheet {
public:
    virtual ~PrintSheet() = default;
    virtual long GetCount() const = 0;
    virtual long GetIndex() const = 0;
    virtual void SetIndex(long sheet) = 0;
    virtual CString GetWSName(int sheet) const = 0;
    virtual BOOL GetSelectedWS(long sheet) const = 0;
    virtual void SetSelectedWS(long sheet, int selected) = 0;
    virtual long GetEndRow() const = 0;
    virtual void SetSel(long row1, long col1, long row2, long col2) = 0;
    virtual void SetCellSetting(const CString& text) = 0;
    virtual void SetShowZero(int show) = 0;
    virtual void SetRowColHid(long first, long last, int hidden, int rows) = 0;
    // Text and value of a cell of the shown sheet.
    virtual CString GetCellText(long row, long col) const = 0;
    virtual double GetCellValue(long row, long col) const = 0;
    virtual void SetPrnNoColor(int blackAndWhite) = 0;
    virtual void SetPrnCells(const CString& range) = 0;
    virtual void SetPrnFit(int fit) = 0;
    virtual void SetPrnScal(int percent) = 0;
    virtual void SetPrnStyle(int landscape) = 0;
    virtual void SetPrnMargin(double left, double top, double right, double bottom) = 0;
    virtual void SetPrnHdrMargin(double inches) = 0;
    virtual void SetPrnFtMargin(double inches) = 0;
    virtual void SetPrnHder(const CString& text) = 0;
    virtual void SetPrnFter(const CString& text) = 0;
    virtual void SetWatermk(const CString& text) = 0;
    // 1 confirmed, 2 cancelled (or an engine error).
    virtual long PrintDlgA() = 0;
    virtual void PrintWS(int showDialog) = 0;
    virtual void PrintWSEx(int showDialog, int wholeBook) = 0;
};

// What a print job asks of the return and the program around it.
class PaperPrintHost {
public:
    virtual ~PaperPrintHost() = default;
    virtual PrintSheet& Sheet() = 0;
    // The details view.
    virtual void HideEditor() = 0;
    virtual int* EventFlag() = 0;
    virtual int GetPageCount(sundry::FORM_TYPE form) = 0;
    virtual double GetFormValue(sundry::FORM_TYPE form, int page, const CString& ref) = 0;
    virtual CString GetFormText(sundry::FORM_TYPE form, int page, const CString& ref) = 0;
    virtual void SetFormValue(sundry::FORM_TYPE form, int page, const CString& ref,
                              double value) = 0;
    // A cell of a sheet by index (1 the first sheet, "Ref").
    virtual void SetCellValue(int sheet, int row, int col, double value) = 0;
    virtual int SheetIndexOf(sundry::FORM_TYPE form, int page) = 0;
    virtual void SelectSheet(int sheet) = 0;
    virtual int FindHeaderColumn(int sheet, const CString& header) = 0;
    // Shows the page of the form's tree item and answers its sheet index.
    virtual int ActivateFormPage(sundry::FORM_TYPE form, int page) = 0;
    virtual void RestoreCellMarks() = 0;
    // The return and its frame.
    virtual int* BusyFlag() = 0;
    virtual sundry::FORM_TYPE GetSelectedFormId(int* page) = 0;
    virtual std::vector<sundry::FORM_TYPE> GetSortedFormList() = 0;
    virtual BOOL HasForm(sundry::FORM_TYPE form) = 0;
    virtual CString GetBusinessName() = 0;
    virtual CString GetBusinessNumber() = 0;
    virtual COleDateTime GetTaxYearEnd() = 0;
    virtual CString GetRefText(int row, int col) = 0;
    virtual double GetRefValue(int row, int col) = 0;
    virtual void GoToFormCell(sundry::FORM_TYPE form, int page, const CString& cell) = 0;
    // Verification (TRUE and no question until it is built).
    virtual BOOL AskClaimLine920() = 0;
    virtual BOOL IsActiveReturnValid(BOOL at1, int kind) = 0;
    virtual BOOL VerifyAllTaxReturns(BOOL force, int wizardMode, BOOL at1, int kind) = 0;
    // The "Error Found" dialog with all three buttons: IDOK, -1 or IDCANCEL.
    virtual int RunErrorBeforePrint() = 0;
    // The same dialog with "Continue Anyway" hidden: IDOK or IDCANCEL.
    virtual int RunErrorBeforePrintNoContinue() { return RunErrorBeforePrint(); }
    // Today, for the error watermark.
    virtual COleDateTime Today() = 0;
    // Whether the developer marker folder exists (skips the BN question).
    virtual bool IsDeveloperMarkerPresent() = 0;
    // The parts of other work: bar-coded return and AT1 listing.
    virtual void PrintBarCodedReturn() {}
    virtual void PrintAt1Rsi() {}
    // A line's value on a form, rounded when asked (0 without a lookup).
    virtual double GetLineValue(int /*line*/, sundry::FORM_TYPE /*form*/, bool /*round*/) {
        return 0;
    }
    // A line's text on a form (empty without a lookup).
    virtual CString GetLineText(int /*line*/, sundry::FORM_TYPE /*form*/) { return CString(); }
    // The AT1 mailing-address confirmation (TRUE until it is built).
    virtual BOOL ConfirmAt1MailingAddress() { return TRUE; }
    // The e-file builder's AT1 listing records; 0 when they were built (not
    // built until the e-file builder lands).
    virtual int BuildAt1Records(std::vector<CString>& /*records*/) { return 1; }
};

// The options a job reads.
struct PaperPrintOptions {
    CString disclaimer;
    CString watermark;
    int maskSin = 0;
    int orientation = 0; // 1 landscape
    double left = 0.2, right = 0.1, top = 0.25, bottom = 0.2;
};

// One print request.
struct PaperPrintRequest {
    int choice = kPrintWholeReturn;
    std::vector<sundry::FORM_TYPE> forms; // choices 2 and 4
    int disclaimer = 0;
    int watermark = 0;
};

class PaperPrintJob {
public:
    PaperPrintJob(PaperPrintHost& host, const PaperPrintOptions& options);

    // Prints as the request asks; the bookmark list is replaced after a
    // multi-sheet job that printed. FALSE when nothing was printed.
    BOOL PrintPaperReturn(const PaperPrintRequest& request, CString* bookmarkList);

    // The pages of a form that go on paper, in order.
    std::vector<int> PrintedPages(sundry::FORM_TYPE form);
    // "&B&L   ..." for the header; empty for the forms without one.
    CString MakeHeader(sundry::FORM_TYPE form);
    // The footer of a page: its position among the printed pages and their
    // count (current-page mode gives the tree item's page).
    CString MakeFooter(sundry::FORM_TYPE form, int pageNumber, int pageCount, int formPage,
                       bool currentPage, bool disclaimer) const;
    // Masks page 1 of the forms that carry numbers not for paper.
    void ApplyPrintMask(sundry::FORM_TYPE form, std::vector<sundry::FORM_TYPE>& masked);
    // The invoice lines: FALSE hides the empty ones, TRUE shows them all.
    void ShowInvoiceRows(BOOL show);
    // The watermark the information returns ask for; empty to keep the job's.
    CString InformationWatermark(sundry::FORM_TYPE form, bool* applies);
    // The sheets' names decide whether a job mixes information returns with
    // other forms.
    static bool IsMixedSelection(const std::vector<CString>& sheetNames);
    // "%B %d, %Y" in English.
    static CString FormatLongDate(const COleDateTime& date);

private:
    void SetUpPage(sundry::FORM_TYPE form);
    void Restore(const std::vector<sundry::FORM_TYPE>& masked, long savedSheet);
    CString JobWatermark(const PaperPrintRequest& request) const;

    PaperPrintHost& m_host;
    PaperPrintOptions m_options;
    CString m_jobWatermark;
};

// The question that asks to check the business number, name and period
// before a print (not asked where the developer marker is): FALSE when it
// was cancelled.
BOOL ConfirmBusinessNumber(PaperPrintHost& host);

// Builds the bookmark list of the sheets now selected in the worksheet: a
// line "title - subtitle::page" per form, CR LF between lines.
CString BuildBookmarkList(const PrintSheet& sheet);

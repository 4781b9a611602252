// The bar-coded return: the return's e-file text cut into pieces of 700
// characters, each one segment of a Macro PDF417 symbol, placed on the
// pages of the "barcode" template with the template's summary page filled
// from the return, then printed by the engine. The rules run against the
// worksheet calls (BarcodeSheet) and the services around them
// (BarcodeServices); the return's window gives the real ones.
#pragma once

#include "Ledgerly/shell/PaperPrint.h"
#include "platform/cstring.h"
#include "platform/gdi.h"
#include "platform/oledatetime.h"

#include <vector>

// The hidden barcode worksheet (CSheet_main's wrappers): loading the
// template, writing cells by sheet, placing pictures, page setup and
// printing. Sheets are 1-based; margins in inches, a negative one left as
// it is.
class BarcodeSheet {
public:
    virtual ~BarcodeSheet() = default;
    // Loads the "barcode" template; FALSE when it cannot.
    virtual BOOL LoadBarcodeTemplate() = 0;
    virtual long GetCount() const = 0;
    virtual void SetIndex(long sheet) = 0;
    virtual void SetCellText(long sheet, long row, long col, const CString& text) = 0;
    virtual void SetCellValue(long sheet, long row, long col, double value) = 0;
    // On the shown sheet, in column and row numbers.
    virtual long InsertImg(float x1, float y1, float x2, float y2, HENHMETAFILE picture,
                           long mapMode, long xExt, long yExt) = 0;
    virtual void SetShowLines(int show) = 0;
    virtual void SetPrnNoColor(int blackAndWhite) = 0;
    virtual void SetPrnFit(int fit) = 0;
    virtual void SetPrnStyle(int landscape) = 0;
    virtual void SetPrnMargin(double left, double top, double right, double bottom) = 0;
    virtual void SetPrnHdrMargin(double inches) = 0;
    virtual void SetPrnFtMargin(double inches) = 0;
    // 1 confirmed, 2 cancelled.
    virtual long PrintDlgA() = 0;
    virtual void SetSelectedWS(long sheet, int selected) = 0;
    virtual void PrintWSEx(int showDialog, int wholeBook) = 0;
};

class BarcodeServices {
public:
    virtual ~BarcodeServices() = default;
    // Whether Ghostscript's library can be loaded.
    virtual bool GhostscriptAvailable() = 0;
    // The e-file text in barcode mode; 0 when it was built.
    virtual int BuildBarcodeText(CString& text) = 0;
    // The frame's barcode worksheet, made on first use; null when it cannot
    // be made.
    virtual BarcodeSheet* BarcodeWorksheet() = 0;
    // One segment's picture; null on any failure.
    virtual HENHMETAFILE GetBarcodeImage(const CString& text, int index, int count,
                                         const CString& fileId) = 0;
    // The wait window and cursor while the pages are built.
    virtual void ShowWait(bool shown) = 0;
    virtual BOOL IsMandatoryInternetFiler() { return FALSE; }
    virtual COleDateTime Now() = 0;
    // Every form of the forms tree, a form once per copy, in the tree's order.
    virtual std::vector<sundry::FORM_TYPE> FormsInTree() = 0;
    virtual CString GetFormDisplayTitle(sundry::FORM_TYPE form) = 0;
};

struct BarcodeOptions {
    int orientation = 0;    // 1 landscape
    CString supportAddress; // appended to the "too large" message
    CString pdfHelpPage;    // the page "No" opens
};

namespace barcode {

constexpr int kChunkChars = 700;
// The version the pages carry.
constexpr const char* kVersion = "2025.2";
constexpr const char* kSoftwareCode = "HL31";

// Pages for the chunks: page 1 holds 5 pictures, every later one 8, and the
// summary page comes last.
int PageCount(int chunks);

// Where chunk i (1-based) goes: its page and its rectangle in column and
// row numbers.
struct Placement {
    int page;
    float x1, y1, x2, y2;
    bool left;
};
std::vector<Placement> Placements(int chunks);

// "1" + the software code's first two characters + the time as "%H%M".
CString FileId(const COleDateTime& now);
// The text in pieces of 700 characters, the last one shorter.
std::vector<CString> Chunks(const CString& text);

} // namespace barcode

// Remembers a worksheet's shown sheet and shows it again when it goes, if
// another one is shown by then.
class CSheetIndexSaver {
public:
    explicit CSheetIndexSaver(PrintSheet& sheet) : m_sheet(sheet), m_index(sheet.GetIndex()) {}
    ~CSheetIndexSaver() {
        if (m_sheet.GetIndex() != m_index)
            m_sheet.SetIndex(m_index);
    }
    CSheetIndexSaver(const CSheetIndexSaver&) = delete;
    CSheetIndexSaver& operator=(const CSheetIndexSaver&) = delete;

private:
    PrintSheet& m_sheet;
    long m_index;
};

class BarcodeReturnPrint {
public:
    BarcodeReturnPrint(PaperPrintHost& host, BarcodeServices& services,
                       const BarcodeOptions& options);

    // The checks, the pages and the print.
    void PrintBarCodedReturn();
    // TRUE when the barcode worksheet holds a complete set of pages.
    BOOL CreateBarcode();
    // The schedule code list of the return's forms.
    CString ScheduleCodes();
    int PageCount() const { return m_pageCount; }

private:
    void FillSummary(BarcodeSheet& sheet, long last);
    void SetUpPage(BarcodeSheet& sheet, long sheetIndex, bool summary);

    PaperPrintHost& m_host;
    BarcodeServices& m_services;
    BarcodeOptions m_options;
    int m_pageCount = 0;
};

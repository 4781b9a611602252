// One print job of a list report: the printer choice, the printer's device
// context, the document and the page rectangle. Subclasses print their
// pages in PrintPages through a GPrintUnit; the paper return itself is the
// worksheet engine's and does not come here.
#pragma once

#include "platform/cstring.h"
#include "platform/gdi.h"
#include "platform/print_types.h"
#include "platform/types.h"

// What the class library's print information holds for a job.
struct GPrintInfo {
    PRINTDLGA dialog{};
    RECT drawRect{};     // the printable area, logical units
    int currentPage = 1; // the page being printed
    int pageCounter = 1;
    int numPreviewPages = 1;
    CString pageDesc; // "Page %u" and the like
};

class GPrintJob {
public:
    // Results of Print.
    enum Result { kPrinted = 0, kCancelled = 1, kFailed = 2, kFileNameCancelled = 3 };

    explicit GPrintJob(const CString& title);
    virtual ~GPrintJob();
    GPrintJob(const GPrintJob&) = delete;
    GPrintJob& operator=(const GPrintJob&) = delete;

    int Print();

    virtual PRINTDLGA* GetPrintDialog();
    virtual BOOL PreparePrintDialog();
    virtual int DoPrintDialog();
    virtual BOOL GetPrintToFileName(CString& path);
    virtual HDC CreatePrinterDC();
    virtual void BeforeStartDoc() {}
    virtual void ResetCopies(int copies);
    virtual BOOL StartDoc(DOCINFOA* info);
    virtual void EndDoc(BOOL abort);
    virtual void PrepareDC();
    virtual void CalcPageRect();
    virtual BOOL GetMargins(RECT* margins);
    virtual void FillDocInfo(DOCINFOA* info);
    virtual void PrintPages() {}
    virtual void UseDefaultPrinter();

    HDC Dc() const { return m_dc; }
    GPrintInfo* Info() const { return m_info; }
    const CString& Title() const { return m_title; }
    const CString& OutputFile() const { return m_outputFile; }

    RECT m_printable{}; // device units after CalcPageRect, logical after CalcPrintableArea
    RECT m_page{};      // device units
    int m_cursorX = 0, m_cursorY = 0;
    enum Flags { kOwnSetup = 1, kPageOpen = 2 };
    int m_flags = 0;

protected:
    HDC m_dc = nullptr;
    PRINTDLGA* m_dialog = nullptr;
    GPrintInfo* m_info = nullptr;
    PRINTDLGA* m_printSetup = nullptr;
    CString m_title;
    CString m_outputFile;

private:
    void FreeOwnSetup();
};

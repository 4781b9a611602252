// A paper print job: the checks before it, the pages through the engine,
// and the worksheet put back as the user left it on every way out.
#include "Ledgerly/shell/PaperPrint.h"

#include "Ledgerly/efile/TempValue.h"
#include "Ledgerly/forms/FormCodes.h"
#include "Ledgerly/forms/TextNumberDateHelpers.h"
#include "Ledgerly/res/ResourceIds.h"
#include "Sundry/FieldValidation.h"
#include "Sundry/FormKinds.h"
#include "Sundry/NumberHelpers.h"
#include "T2Data/ContractCells.h"
#include "T2Data/FormCodeTable.h"
#include "platform/responder.h"
#include "platform/string_table.h"

#include <algorithm>
#include <exception>

using sundry::FORM_TYPE;

namespace {

constexpr const char* kCheckBusinessNumber =
    "Please double check your business number, business name and taxation period before "
    "printing.\n\nIf they are all correct, press OK button to continue.";
constexpr const char* kInvalidBusinessNumber = "Please enter a valid business number";

CString MixedFormsQuestion() {
    return "Please note that you have submitted " + GetFormTitle(forms::T106) + ", " +
           GetFormTitle(forms::T1134) + ", " + GetFormTitle(forms::T1135) + " or " +
           GetFormTitle(forms::CBC) +
           ". CRA requires Watermark to be printed.\n\nClick OK button to continue.\n\nClick "
           "Cancel button and unselect these forms if you don't want Watermark to be printed on "
           "all the forms.";
}

// K2 and K3 of "Ref" hold the mask option and 1 only while the engine prints.
class PrintingCells {
public:
    PrintingCells(PaperPrintHost& host, int maskSin) : m_host(host) { Write(maskSin, 1); }
    ~PrintingCells() { Write(0, 0); }
    PrintingCells(const PrintingCells&) = delete;
    PrintingCells& operator=(const PrintingCells&) = delete;

private:
    void Write(int mask, int printing) {
        m_host.SetCellValue(1, cells::RefPrintMaskSin.firstRow, cells::RefPrintMaskSin.firstCol,
                            mask);
        m_host.SetCellValue(1, cells::RefPrinting.firstRow, cells::RefPrinting.firstCol,
                            printing);
    }
    PaperPrintHost& m_host;
};

} // namespace

PaperPrintJob::PaperPrintJob(PaperPrintHost& host, const PaperPrintOptions& options)
    : m_host(host), m_options(options) {}

void PaperPrintJob::SetUpPage(FORM_TYPE form) {
    PrintSheet& sheet = m_host.Sheet();
    const int landscape = m_options.orientation == 1 ? 1 : 0;
    sheet.SetPrnNoColor(0);
    sheet.SetPrnCells(CString());
    if (form == forms::BALANCE || form == forms::INCOME) {
        sheet.SetPrnFit(0);
        sheet.SetPrnStyle(landscape);
        sheet.SetPrnMargin(-1, 0.25, -1, -1);
        sheet.SetPrnMargin(-1, -1, -1, 0.2);
        sheet.SetPrnMargin(0.2, -1, -1, -1);
        sheet.SetPrnMargin(-1, -1, 0.1, -1);
        const int first = m_host.SheetIndexOf(form, 1);
        m_host.SelectSheet(first);
        const int column = m_host.FindHeaderColumn(first, "R");
        CString area;
        area.Format("A1:%s%ld", sundry::ColumnLetter(column - 1).GetString(), sheet.GetEndRow());
        sheet.SetPrnCells(area);
    } else {
        sheet.SetPrnFit(1);
        sheet.SetPrnScal(400);
        sheet.SetPrnMargin(-1, m_options.top, -1, -1);
        sheet.SetPrnMargin(-1, -1, -1, m_options.bottom);
        sheet.SetPrnMargin(m_options.left, -1, -1, -1);
        sheet.SetPrnMargin(-1, -1, m_options.right, -1);
    }
    sheet.SetPrnHdrMargin(0);
    sheet.SetPrnFtMargin(0);
    sheet.SetPrnStyle(landscape);
    sheet.SetShowZero(0);
}

CString PaperPrintJob::JobWatermark(const PaperPrintRequest& request) const {
    if (!m_jobWatermark.IsEmpty())
        return m_jobWatermark;
    if (request.watermark && !m_options.watermark.IsEmpty())
        return m_options.watermark;
    return CString();
}

BOOL PaperPrintJob::PrintPaperReturn(const PaperPrintRequest& request, CString* bookmarkList) {
    m_host.HideEditor();
    // The engine's notifications are not acted on while a job runs, and
    // the frame is busy; both come back on every way out.
    CTempValue quiet(*m_host.EventFlag(), 0);
    CTempValue busy(*m_host.BusyFlag(), 1);
    m_jobWatermark.Empty();

    if (request.choice == kPrintBarCoded) {
        m_host.PrintBarCodedReturn();
        return FALSE;
    }
    if (!m_host.AskClaimLine920())
        return FALSE;
    CString hint;
    LoadString(IDS_PRINT_EFILE_HINT, hint);
    AfxMessageBox(hint, MB_OK | MB_ICONINFORMATION);

    const BOOL at1 = request.choice == kPrintAt1Listing;
    if (!m_host.IsActiveReturnValid(at1, 0)) {
        if (at1 && !m_host.VerifyAllTaxReturns(FALSE, 1, at1, 0))
            return FALSE;
        const int answer = m_host.RunErrorBeforePrint();
        if (answer == IDCANCEL)
            return FALSE;
        if (answer == IDOK) {
            if (!m_host.VerifyAllTaxReturns(FALSE, 1, at1, 0))
                return FALSE;
        } else {
            m_jobWatermark = "Print with error(s) on " + FormatLongDate(m_host.Today());
        }
    }
    if (!ConfirmBusinessNumber(m_host))
        return FALSE;
    if (!sundry::IsValidBusinessNumber(m_host.GetBusinessNumber(), CString())) {
        AfxMessageBox(kInvalidBusinessNumber);
        m_host.GoToFormCell(forms::T2, 1, cells::T2BusinessNumber.a1);
        return FALSE;
    }

    PrintSheet& sheet = m_host.Sheet();
    const long savedSheet = sheet.GetIndex();
    sheet.SetSel(1, 1, 1, 1);
    const bool currentPage = request.choice == kPrintCurrentPage;
    std::vector<FORM_TYPE> formList;
    switch (request.choice) {
    case kPrintCurrentPage:
        formList.push_back(m_host.GetSelectedFormId(nullptr));
        break;
    case kPrintSelectedForms:
    case kPrintCurrentForm:
        formList = request.forms;
        break;
    case kPrintAt1Listing:
        m_host.PrintAt1Rsi();
        return FALSE;
    default:
        formList = m_host.GetSortedFormList();
        break;
    }
    sheet.SetShowZero(0);
    for (long i = 1, count = sheet.GetCount(); i <= count; ++i)
        sheet.SetSelectedWS(i, 0);

    std::vector<FORM_TYPE> masked;
    // Whatever ends the job from here, the worksheet is put back.
    struct RestoreGuard {
        PaperPrintJob& job;
        std::vector<FORM_TYPE>& masked;
        long saved;
        ~RestoreGuard() { job.Restore(masked, saved); }
    } restore{*this, masked, savedSheet};

    int slipCopies = 0;
    bool informationChecked = false;
    bool dialogShown = false;
    std::vector<long> sheetsToPrint;
    for (FORM_TYPE form : formList) {
        const std::vector<int> pages = PrintedPages(form);
        if (!informationChecked) {
            bool applies = false;
            const CString watermark = InformationWatermark(form, &applies);
            if (applies) {
                informationChecked = true;
                if (!watermark.IsEmpty())
                    m_jobWatermark = watermark;
            }
        }
        if (formList.size() == 1 && form == forms::RC59)
            m_jobWatermark.Empty();
        int itemPage = 1;
        if (currentPage)
            m_host.GetSelectedFormId(&itemPage);
        int position = 0;
        for (int page : pages) {
            ++position;
            if (!dialogShown) {
                dialogShown = true;
                try {
                    if (sheet.PrintDlgA() == 2)
                        return FALSE;
                } catch (const std::exception&) {
                    return FALSE;
                }
            }
            if (request.choice == kPrintWholeReturn && sundry::IsWorksheetForm(form) &&
                form != forms::CLIENTLETTER)
                continue;
            if (FormNumberOf(form) == 205 && position == 1) {
                ++slipCopies;
                m_host.SetFormValue(form, 1, cells::PrintT106SlipCopy.a1, slipCopies);
            }
            long index = sheet.GetIndex();
            if (!currentPage) {
                index = m_host.ActivateFormPage(form, page);
            } else if (form == forms::INVOICE) {
                ShowInvoiceRows(FALSE);
            }
            ApplyPrintMask(form, masked);
            SetUpPage(form);
            const CString header = MakeHeader(form);
            if (!header.IsEmpty())
                sheet.SetPrnHder(header);
            if (form != forms::CLIENTLETTER && form != forms::INVOICE)
                sheet.SetPrnFter(MakeFooter(form, position, int(pages.size()),
                                            currentPage ? itemPage : page, currentPage,
                                            request.disclaimer != 0));
            if (currentPage) {
                try {
                    sheet.SetWatermk(JobWatermark(request));
                    {
                        PrintingCells printing(m_host, m_options.maskSin);
                        sheet.PrintWS(0);
                    }
                    if (form == forms::INVOICE)
                        ShowInvoiceRows(TRUE);
                } catch (const std::exception&) {
                    if (form == forms::INVOICE)
                        ShowInvoiceRows(TRUE);
                    AfxMessageBox("Please exit Harbinlow, reinstall " + GetAppTitle(FALSE) +
                                  " and print again.");
                    return FALSE;
                }
                return TRUE;
            }
            sheetsToPrint.push_back(index);
        }
        if (currentPage)
            break;
    }
    if (currentPage || sheetsToPrint.empty())
        return FALSE;

    std::vector<CString> names;
    for (long index : sheetsToPrint) {
        sheet.SetSelectedWS(index, 1);
        names.push_back(sheet.GetWSName(int(index)));
    }
    if (!m_jobWatermark.IsEmpty() && IsMixedSelection(names) &&
        AfxMessageBox(MixedFormsQuestion(), MB_OKCANCEL | MB_ICONINFORMATION) == IDCANCEL)
        return FALSE;
    try {
        sheet.SetWatermk(JobWatermark(request));
        {
            PrintingCells printing(m_host, m_options.maskSin);
            sheet.PrintWSEx(0, 0);
        }
        if (bookmarkList)
            *bookmarkList = BuildBookmarkList(sheet);
    } catch (const std::exception&) {
        // This message keeps its old spelling.
        AfxMessageBox("Please exit Harbinlow, reinsall " + GetAppTitle(FALSE) +
                      " and print again.");
        return FALSE;
    }
    return TRUE;
}

BOOL ConfirmBusinessNumber(PaperPrintHost& host) {
    return host.IsDeveloperMarkerPresent() ||
           AfxMessageBox(kCheckBusinessNumber, MB_OKCANCEL | MB_ICONINFORMATION) != IDCANCEL;
}

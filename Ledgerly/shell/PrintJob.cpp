#include "Ledgerly/shell/PrintJob.h"

#include "platform/globalmem.h"
#include "platform/printing.h"
#include "platform/responder.h"
#include "platform/string_table.h"

#include <algorithm>
#include <utility>

namespace {

// The texts the class library keeps for printing; ours live in the
// program's string table.
constexpr UINT kPageDescription = 61508;
constexpr UINT kPrintToFileExtension = 61509;
constexpr UINT kPrintToFileName = 61510;
constexpr UINT kPrintToFileFilter = 61511;
constexpr UINT kPrintToFileCaption = 61512;

CString PrintJobText(UINT id) {
    CString text;
    LoadString(id, text);
    return text;
}

void FreeSetupBlocks(PRINTDLGA& setup) {
    if (setup.hDC)
        DeleteDC(setup.hDC);
    if (setup.hDevMode)
        GlobalFree(setup.hDevMode);
    if (setup.hDevNames)
        GlobalFree(setup.hDevNames);
    setup.hDC = nullptr;
    setup.hDevMode = setup.hDevNames = nullptr;
}

} // namespace

GPrintJob::GPrintJob(const CString& title) : m_title(title) {}

GPrintJob::~GPrintJob() {
    FreeOwnSetup();
    if (m_dialog && m_info && m_dialog != &m_info->dialog)
        delete m_dialog;
    if (m_dc)
        DeleteDC(m_dc);
    if (m_info)
        FreeSetupBlocks(m_info->dialog);
    delete m_info;
}

void GPrintJob::FreeOwnSetup() {
    if ((m_flags & kOwnSetup) && m_printSetup) {
        FreeSetupBlocks(*m_printSetup);
        delete m_printSetup;
        m_printSetup = nullptr;
    }
    m_flags &= ~kOwnSetup;
}

int GPrintJob::Print() {
    if (!m_info) {
        m_info = new GPrintInfo;
        m_info->dialog.lStructSize = sizeof(PRINTDLGA);
        m_info->dialog.Flags = PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOSELECTION | PD_RETURNDC;
        m_info->dialog.nMinPage = m_info->dialog.nFromPage = 1;
        m_info->dialog.nMaxPage = m_info->dialog.nToPage = 0xffff;
    }
    m_dialog = GetPrintDialog();
    if (m_dialog) {
        if (!PreparePrintDialog())
            return kFailed;
        if (DoPrintDialog() != IDOK)
            return kCancelled;
    }
    if (!GetPrintToFileName(m_outputFile))
        return kFileNameCancelled;
    m_dc = CreatePrinterDC();
    if (!m_dc)
        return kFailed;
    if (!m_printSetup || !m_printSetup->hDevMode || !m_printSetup->hDevNames)
        return kFailed;
    PrepareDC();
    CalcPageRect();
    DOCINFOA info;
    FillDocInfo(&info);
    BeforeStartDoc();
    if (!StartDoc(&info))
        return kFailed;
    PrintPages();
    EndDoc(FALSE);
    ResetCopies(0);
    return kPrinted;
}

PRINTDLGA* GPrintJob::GetPrintDialog() {
    return m_info ? &m_info->dialog : nullptr;
}

BOOL GPrintJob::PreparePrintDialog() {
    if (!m_info || m_dialog != &m_info->dialog)
        return TRUE;
    PRINTDLGA& dialog = m_info->dialog;
    if (dialog.nMaxPage < dialog.nMinPage)
        dialog.nMaxPage = dialog.nMinPage;
    dialog.nFromPage = dialog.nMinPage;
    dialog.nToPage = dialog.nMaxPage;
    m_printSetup = &dialog;
    return TRUE;
}

int GPrintJob::DoPrintDialog() {
    if (!m_dialog)
        return 2;
    if (!PrintDlg(m_dialog))
        return IDCANCEL;
    if (m_info && m_dialog == &m_info->dialog) {
        m_info->numPreviewPages = 1;
        m_info->pageDesc = PrintJobText(kPageDescription);
    }
    return IDOK;
}

BOOL GPrintJob::GetPrintToFileName(CString& path) {
    // The file printer without a file of its own is the print-to-file choice
    // here: the name is asked for before the document starts.
    CString output;
    if (!m_printSetup || !m_printSetup->hDevNames ||
        !ReadDevNames(m_printSetup->hDevNames, nullptr, nullptr, &output) || output != "FILE:")
        return TRUE;
    FileChoiceRequest request;
    request.open = false;
    request.defaultExtension = PrintJobText(kPrintToFileExtension);
    request.fileName = PrintJobText(kPrintToFileName);
    request.filter = PrintJobText(kPrintToFileFilter);
    request.title = PrintJobText(kPrintToFileCaption);
    request.flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST;
    FileChoice choice;
    if (!ChooseFile(request, choice) || choice.paths.empty())
        return FALSE;
    path = choice.paths.front();
    return TRUE;
}

HDC GPrintJob::CreatePrinterDC() {
    if (!m_printSetup)
        return nullptr;
    // The job takes the setup's device context over and frees it.
    return std::exchange(m_printSetup->hDC, nullptr);
}

void GPrintJob::ResetCopies(int copies) {
    if (copies != 0 || !m_printSetup || !m_printSetup->hDevMode)
        return;
    if (auto* settings = static_cast<DEVMODEA*>(GlobalLock(m_printSetup->hDevMode))) {
        settings->dmCopies = 1;
        GlobalUnlock(m_printSetup->hDevMode);
    }
}

BOOL GPrintJob::StartDoc(DOCINFOA* info) {
    if (::StartDoc(m_dc, info) <= 0) {
        EndDoc(TRUE);
        return FALSE;
    }
    return TRUE;
}

void GPrintJob::EndDoc(BOOL abort) {
    if (!m_dc)
        return;
    if (abort)
        ::AbortDoc(m_dc);
    else
        ::EndDoc(m_dc);
    DeleteDC(m_dc);
    m_dc = nullptr;
}

void GPrintJob::PrepareDC() {
    SetMapMode(m_dc, MM_TEXT);
}

void GPrintJob::CalcPageRect() {
    m_page = {0, 0, GetDeviceCaps(m_dc, HORZRES), GetDeviceCaps(m_dc, VERTRES)};
    RECT margins{};
    m_printable = m_page;
    if (GetMargins(&margins)) {
        m_printable.left += margins.left;
        m_printable.top += margins.top;
        m_printable.right -= margins.right;
        m_printable.bottom -= margins.bottom;
    }
    if (m_printable.left > m_printable.right)
        std::swap(m_printable.left, m_printable.right);
    if (m_printable.top > m_printable.bottom)
        std::swap(m_printable.top, m_printable.bottom);
    RECT logical = m_printable;
    DPtoLP(m_dc, reinterpret_cast<POINT*>(&logical), 2);
    if (m_info)
        m_info->drawRect = logical;
}

BOOL GPrintJob::GetMargins(RECT*) {
    return FALSE;
}

void GPrintJob::FillDocInfo(DOCINFOA* info) {
    *info = DOCINFOA{};
    info->cbSize = sizeof(DOCINFOA);
    if (!m_outputFile.IsEmpty())
        info->lpszOutput = m_outputFile.GetString();
}

void GPrintJob::UseDefaultPrinter() {
    FreeOwnSetup();
    auto* setup = new PRINTDLGA{};
    setup->lStructSize = sizeof(PRINTDLGA);
    setup->Flags = PD_RETURNDEFAULT | PD_RETURNDC | PD_NOSELECTION | PD_NOPAGENUMS |
                   PD_USEDEVMODECOPIESANDCOLLATE | PD_HIDEPRINTTOFILE;
    PrintDlg(setup);
    m_printSetup = setup;
    m_flags |= kOwnSetup;
}

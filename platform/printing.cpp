// Printers, printer DCs, their settings blocks and the print dialog.
#include "platform/printing.h"

#include "platform/gdi/dc.h"
#include "platform/gdi/objects.h"
#include "platform/globalmem.h"
#include "platform/responder.h"
#include "platform/syserr.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <map>
#include <mutex>

const char* const kFilePrinterName = "PDF File";

namespace {

constexpr double kPointsPerMm = 72.0 / 25.4;
constexpr int kDefaultDpi = 600;
constexpr DWORD ERROR_INVALID_PRINTER_NAME = 1801;
constexpr DWORD ERROR_CANCELLED = 1223;

constexpr PaperSize kPapers[] = {
    {DMPAPER_LETTER, 612, 792, "Letter"},
    {DMPAPER_LETTERSMALL, 612, 792, "Letter Small"},
    {DMPAPER_TABLOID, 792, 1224, "Tabloid"},
    {DMPAPER_LEDGER, 1224, 792, "Ledger"},
    {DMPAPER_LEGAL, 612, 1008, "Legal"},
    {DMPAPER_STATEMENT, 396, 612, "Statement"},
    {DMPAPER_EXECUTIVE, 522, 756, "Executive"},
    {DMPAPER_A3, 297 * kPointsPerMm, 420 * kPointsPerMm, "A3"},
    {DMPAPER_A4, 210 * kPointsPerMm, 297 * kPointsPerMm, "A4"},
    {DMPAPER_A4SMALL, 210 * kPointsPerMm, 297 * kPointsPerMm, "A4 Small"},
    {DMPAPER_A5, 148 * kPointsPerMm, 210 * kPointsPerMm, "A5"},
    {DMPAPER_B4, 257 * kPointsPerMm, 364 * kPointsPerMm, "B4 (JIS)"},
    {DMPAPER_B5, 182 * kPointsPerMm, 257 * kPointsPerMm, "B5 (JIS)"},
    {DMPAPER_FOLIO, 612, 936, "Folio"},
    {DMPAPER_QUARTO, 215 * kPointsPerMm, 275 * kPointsPerMm, "Quarto"},
    {DMPAPER_ENV_10, 297, 684, "Envelope #10"},
};

std::atomic<PrinterProvider*> g_provider{nullptr};
thread_local DWORD t_dialogError = 0;

// What a printer DC keeps beside its pages.
struct PrinterState {
    HDC dc = nullptr;
    CString printer;
    double marginPt = 0;
    ABORTPROC abortProc = nullptr;
};

struct PrinterDcs {
    std::mutex mutex;
    std::map<HDC, std::shared_ptr<PrinterState>> states;
};

PrinterDcs& Dcs() {
    static auto* dcs = new PrinterDcs;
    return *dcs;
}

std::shared_ptr<PrinterState> StateOf(HDC dc) {
    std::lock_guard lock(Dcs().mutex);
    auto it = Dcs().states.find(dc);
    return it == Dcs().states.end() ? nullptr : it->second;
}

// The pages of a printer DC: the printer's own sink, asking the abort
// procedure after every page.
class PrinterJobSink : public PageSink {
public:
    PrinterJobSink(std::unique_ptr<PageSink> inner, std::shared_ptr<PrinterState> state)
        : m_inner(std::move(inner)), m_state(std::move(state)) {}
    ~PrinterJobSink() override {
        std::lock_guard lock(Dcs().mutex);
        Dcs().states.erase(m_state->dc);
    }
    bool begin(const DOCINFOA& info) override {
        m_aborted = false;
        return m_inner->begin(info);
    }
    cairo_surface_t* beginPage(double widthPt, double heightPt) override {
        return m_aborted ? nullptr : m_inner->beginPage(widthPt, heightPt);
    }
    bool endPage() override {
        if (m_aborted)
            return false;
        bool ok = m_inner->endPage();
        if (m_state->abortProc && !m_state->abortProc(m_state->dc, 0)) {
            m_aborted = true;
            m_inner->abort();
            return false;
        }
        return ok;
    }
    bool finish() override { return !m_aborted && m_inner->finish(); }
    void abort() override { m_inner->abort(); }

private:
    std::unique_ptr<PageSink> m_inner;
    std::shared_ptr<PrinterState> m_state;
    bool m_aborted = false;
};

// The file printer: a PDF file named by StartDoc's output, else by the DC's
// output, else by the user when the job starts.
class FilePrinterSink : public PageSink {
public:
    explicit FilePrinterSink(CString output)
        : m_output(std::move(output)), m_pdf(CreatePdfSink("")) {}

    bool begin(const DOCINFOA& info) override {
        CString path = info.lpszOutput && *info.lpszOutput ? CString(info.lpszOutput) : m_output;
        if (path.IsEmpty() || path == "FILE:") {
            FileChoiceRequest request;
            request.open = false;
            request.title = "Print to File";
            request.filter = "PDF files (*.pdf)|*.pdf||";
            request.defaultExtension = "pdf";
            request.fileName = info.lpszDocName ? info.lpszDocName : "";
            request.fileName.Replace('/', '_');
            request.flags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST;
            FileChoice choice;
            if (!ChooseFile(request, choice) || choice.paths.empty()) {
                SetLastError(ERROR_CANCELLED);
                return false;
            }
            path = choice.paths.front();
        }
        DOCINFOA named = info;
        named.lpszOutput = path.GetString();
        return m_pdf->begin(named);
    }
    cairo_surface_t* beginPage(double widthPt, double heightPt) override {
        return m_pdf->beginPage(widthPt, heightPt);
    }
    bool endPage() override { return m_pdf->endPage(); }
    bool finish() override { return m_pdf->finish(); }
    void abort() override { m_pdf->abort(); }

private:
    CString m_output;
    std::unique_ptr<PageSink> m_pdf;
};

void CopyName(BYTE (&field)[CCHDEVICENAME], const CString& name) {
    std::memset(field, 0, sizeof field);
    std::memcpy(field, name.GetString(), std::min<size_t>(name.GetLength(), sizeof field - 1));
}

CString NameOf(const DEVMODEA& settings) {
    return CString(reinterpret_cast<const char*>(settings.dmDeviceName),
                   static_cast<int>(strnlen(reinterpret_cast<const char*>(settings.dmDeviceName),
                                            CCHDEVICENAME)));
}

BOOL DialogFailure(DWORD code) {
    t_dialogError = code;
    return FALSE;
}

bool ReadDevMode(HGLOBAL block, DEVMODEA& settings) {
    SIZE_T size = GlobalSize(block);
    const void* bytes = GlobalLock(block);
    if (!bytes)
        return false;
    settings = DEVMODEA{};
    std::memcpy(&settings, bytes, std::min(size, sizeof settings));
    GlobalUnlock(block);
    return true;
}

const PrinterInfo* FindPrinter(const std::vector<PrinterInfo>& printers, const CString& name) {
    for (const PrinterInfo& p : printers)
        if (p.name == name)
            return &p;
    return nullptr;
}

} // namespace

PrinterProvider::~PrinterProvider() = default;
double PrinterProvider::MarginPt(const CString&, const DEVMODEA&) {
    return 0;
}

void SetPrinterProvider(PrinterProvider* provider) {
    g_provider.store(provider);
}

std::vector<PrinterInfo> EnumeratePrinters() {
    std::vector<PrinterInfo> printers;
    if (PrinterProvider* provider = g_provider.load())
        printers = provider->Printers();
    printers.push_back(PrinterInfo{kFilePrinterName, "FILE:", false});
    return printers;
}

CString GetDefaultPrinterName() {
    std::vector<PrinterInfo> printers = EnumeratePrinters();
    for (const PrinterInfo& p : printers)
        if (p.isDefault)
            return p.name;
    return printers.front().name;
}

const PaperSize* PaperSizeOf(short code) {
    for (const PaperSize& p : kPapers)
        if (p.code == code)
            return &p;
    return nullptr;
}

short PaperCodeFor(double widthPt, double heightPt) {
    for (const PaperSize& p : kPapers)
        if (std::fabs(p.widthPt - widthPt) <= 1 && std::fabs(p.heightPt - heightPt) <= 1)
            return p.code;
    return DMPAPER_USER;
}

DEVMODEA DefaultDevMode(const CString& printer) {
    DEVMODEA dm{};
    CopyName(dm.dmDeviceName, printer);
    dm.dmSpecVersion = DM_SPECVERSION;
    dm.dmSize = sizeof dm;
    dm.dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_SCALE | DM_COPIES | DM_PRINTQUALITY |
                  DM_COLOR | DM_YRESOLUTION | DM_COLLATE;
    dm.dmOrientation = DMORIENT_PORTRAIT;
    dm.dmPaperSize = DMPAPER_LETTER;
    dm.dmScale = 100;
    dm.dmCopies = 1;
    dm.dmPrintQuality = kDefaultDpi;
    dm.dmYResolution = kDefaultDpi;
    dm.dmColor = DMCOLOR_COLOR;
    dm.dmCollate = DMCOLLATE_TRUE;
    return dm;
}

PageGeometry GeometryFromDevMode(const DEVMODEA& dm, double marginPt) {
    PageGeometry g;
    const PaperSize* paper = (dm.dmFields & DM_PAPERSIZE) ? PaperSizeOf(dm.dmPaperSize) : nullptr;
    if (paper) {
        g.widthPt = paper->widthPt;
        g.heightPt = paper->heightPt;
    } else if ((dm.dmFields & DM_PAPERWIDTH) && (dm.dmFields & DM_PAPERLENGTH) &&
               dm.dmPaperWidth > 0 && dm.dmPaperLength > 0) {
        g.widthPt = dm.dmPaperWidth / 10.0 * kPointsPerMm;
        g.heightPt = dm.dmPaperLength / 10.0 * kPointsPerMm;
    }
    g.landscape = (dm.dmFields & DM_ORIENTATION) && dm.dmOrientation == DMORIENT_LANDSCAPE;
    g.dpi = kDefaultDpi;
    if ((dm.dmFields & DM_PRINTQUALITY) && dm.dmPrintQuality > 0)
        g.dpi = dm.dmPrintQuality;
    else if ((dm.dmFields & DM_YRESOLUTION) && dm.dmYResolution > 0)
        g.dpi = dm.dmYResolution;
    g.marginPt = marginPt;
    return g;
}

HGLOBAL MakeDevModeBlock(const DEVMODEA& settings) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, sizeof settings);
    if (void* p = block ? GlobalLock(block) : nullptr) {
        std::memcpy(p, &settings, sizeof settings);
        GlobalUnlock(block);
    }
    return block;
}

HGLOBAL MakeDevNamesBlock(const CString& driver, const CString& device, const CString& output,
                          bool isDefault) {
    std::string bytes(sizeof(DEVNAMES), '\0');
    DEVNAMES head{};
    head.wDefault = isDefault ? DN_DEFAULTPRN : 0;
    WORD* offsets[] = {&head.wDriverOffset, &head.wDeviceOffset, &head.wOutputOffset};
    const CString* names[] = {&driver, &device, &output};
    for (int i = 0; i < 3; ++i) {
        *offsets[i] = static_cast<WORD>(bytes.size());
        bytes.append(names[i]->GetString(), names[i]->GetLength());
        bytes.push_back('\0');
    }
    std::memcpy(bytes.data(), &head, sizeof head);
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    if (void* p = block ? GlobalLock(block) : nullptr) {
        std::memcpy(p, bytes.data(), bytes.size());
        GlobalUnlock(block);
    }
    return block;
}

bool ReadDevNames(HGLOBAL block, CString* driver, CString* device, CString* output) {
    SIZE_T size = GlobalSize(block);
    const char* bytes = static_cast<const char*>(GlobalLock(block));
    if (!bytes)
        return false;
    bool ok = size >= sizeof(DEVNAMES);
    if (ok) {
        DEVNAMES head;
        std::memcpy(&head, bytes, sizeof head);
        WORD offsets[] = {head.wDriverOffset, head.wDeviceOffset, head.wOutputOffset};
        CString* names[] = {driver, device, output};
        for (int i = 0; i < 3 && ok; ++i) {
            ok = offsets[i] < size;
            if (ok && names[i])
                *names[i] =
                    CString(bytes + offsets[i],
                            static_cast<int>(strnlen(bytes + offsets[i], size - offsets[i])));
        }
    }
    GlobalUnlock(block);
    return ok;
}

HDC CreateDC(LPCSTR, LPCSTR device, LPCSTR output, const DEVMODEA* settings) {
    if (!device || !*device) {
        SetLastError(ERROR_INVALID_PRINTER_NAME);
        return nullptr;
    }
    CString name(device);
    DEVMODEA dm = settings ? *settings : DefaultDevMode(name);
    std::unique_ptr<PageSink> sink;
    double margin = 0;
    if (name == kFilePrinterName) {
        sink = std::make_unique<FilePrinterSink>(CString(output ? output : ""));
    } else if (PrinterProvider* provider = g_provider.load()) {
        sink = provider->OpenPrinter(name, dm);
        if (sink)
            margin = provider->MarginPt(name, dm);
    }
    if (!sink) {
        SetLastError(ERROR_INVALID_PRINTER_NAME);
        return nullptr;
    }
    auto state = std::make_shared<PrinterState>();
    state->printer = name;
    state->marginPt = margin;
    HDC dc = CreatePageDC(std::make_unique<PrinterJobSink>(std::move(sink), state),
                          GeometryFromDevMode(dm, margin));
    if (dc) {
        state->dc = dc;
        std::lock_guard lock(Dcs().mutex);
        Dcs().states[dc] = state;
    }
    return dc;
}

HDC ResetDC(HDC dc, const DEVMODEA* settings) {
    std::shared_ptr<PrinterState> state = StateOf(dc);
    if (!state)
        return nullptr;
    if (!settings)
        return dc;
    return SetPageGeometry(dc, GeometryFromDevMode(*settings, state->marginPt)) ? dc : nullptr;
}

int SetAbortProc(HDC dc, ABORTPROC proc) {
    std::shared_ptr<PrinterState> state = StateOf(dc);
    if (!state)
        return SP_ERROR;
    state->abortProc = proc;
    return 1;
}

DWORD CommDlgExtendedError() {
    return t_dialogError;
}

BOOL PrintDlg(PRINTDLGA* pd) {
    PrintDlgExtras none;
    return PrintDlgWithExtras(pd, none);
}

BOOL PrintDlgWithExtras(PRINTDLGA* pd, PrintDlgExtras& extras) {
    t_dialogError = 0;
    if (!pd || (pd->lStructSize != sizeof(PRINTDLGA) && pd->lStructSize != kPrintDlgSize32))
        return DialogFailure(CDERR_STRUCTSIZE);
    CString printer;
    CString output;
    DEVMODEA dm{};
    if (pd->Flags & PD_RETURNDEFAULT) {
        if (pd->hDevMode || pd->hDevNames)
            return DialogFailure(PDERR_RETDEFFAILURE);
        printer = GetDefaultPrinterName();
        dm = DefaultDevMode(printer);
    } else {
        PrinterChoiceRequest request;
        request.owner = pd->hwndOwner;
        request.setup = (pd->Flags & PD_PRINTSETUP) != 0;
        if (pd->hDevNames)
            ReadDevNames(pd->hDevNames, nullptr, &request.printer, nullptr);
        bool haveSettings = pd->hDevMode && ReadDevMode(pd->hDevMode, request.settings);
        if (request.printer.IsEmpty())
            request.printer = haveSettings ? NameOf(request.settings) : GetDefaultPrinterName();
        if (!haveSettings)
            request.settings = DefaultDevMode(request.printer);
        if (!(pd->Flags & PD_USEDEVMODECOPIESANDCOLLATE) && pd->nCopies) {
            request.settings.dmCopies = static_cast<short>(pd->nCopies);
            request.settings.dmCollate =
                (pd->Flags & PD_COLLATE) ? DMCOLLATE_TRUE : DMCOLLATE_FALSE;
        }
        request.pageRange = !(pd->Flags & PD_NOPAGENUMS);
        request.minPage = pd->nMinPage;
        request.maxPage = pd->nMaxPage;
        request.fromPage = pd->nFromPage;
        request.toPage = pd->nToPage;
        request.choices = extras.choices;
        request.choice = extras.chosen;
        request.buttons = extras.buttons;
        PrinterChoice choice;
        if (!ChoosePrinter(request, choice))
            return FALSE; // cancelled: no error
        if (choice.choice >= 0 && choice.choice < static_cast<int>(extras.choices.size()))
            extras.chosen = choice.choice;
        extras.pressed =
            choice.button >= 0 && choice.button < static_cast<int>(extras.buttons.size())
                ? choice.button
                : -1;
        printer = choice.printer;
        output = choice.output;
        dm = choice.settings;
        pd->Flags &= ~(PD_PAGENUMS | PD_SELECTION | PD_COLLATE);
        if (choice.pageRange && request.pageRange) {
            pd->Flags |= PD_PAGENUMS;
            pd->nFromPage = static_cast<WORD>(choice.fromPage);
            pd->nToPage = static_cast<WORD>(choice.toPage);
        }
        if (!(pd->Flags & PD_USEDEVMODECOPIESANDCOLLATE)) {
            // The caller makes the copies itself.
            pd->nCopies = static_cast<WORD>(std::max<short>(1, dm.dmCopies));
            if (dm.dmCollate == DMCOLLATE_TRUE)
                pd->Flags |= PD_COLLATE;
            dm.dmCopies = 1;
        }
    }
    CopyName(dm.dmDeviceName, printer);
    std::vector<PrinterInfo> printers = EnumeratePrinters();
    const PrinterInfo* info = FindPrinter(printers, printer);
    if (!info)
        return DialogFailure(PDERR_PRINTERNOTFOUND);
    if (output.IsEmpty())
        output = info->port;
    HGLOBAL devMode = MakeDevModeBlock(dm);
    HGLOBAL devNames = MakeDevNamesBlock("winspool", printer, output, info->isDefault);
    if (!devMode || !devNames) {
        GlobalFree(devMode);
        GlobalFree(devNames);
        return DialogFailure(CDERR_MEMALLOCFAILURE);
    }
    if (pd->hDevMode)
        GlobalFree(pd->hDevMode);
    if (pd->hDevNames)
        GlobalFree(pd->hDevNames);
    pd->hDevMode = devMode;
    pd->hDevNames = devNames;
    if (pd->Flags & (PD_RETURNDC | PD_RETURNIC)) {
        pd->hDC = CreateDC("winspool", printer.GetString(), output.GetString(), &dm);
        if (!pd->hDC)
            return DialogFailure(PDERR_CREATEICFAILURE);
    }
    return TRUE;
}

HDC ChoosePrinterDC(DWORD flags, int minPage, int maxPage) {
    PRINTDLGA dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.Flags = flags | PD_RETURNDC;
    dialog.nMinPage = dialog.nFromPage = static_cast<WORD>(minPage);
    dialog.nMaxPage = dialog.nToPage = static_cast<WORD>(maxPage);
    HDC dc = PrintDlg(&dialog) ? dialog.hDC : nullptr;
    if (dialog.hDevMode)
        GlobalFree(dialog.hDevMode);
    if (dialog.hDevNames)
        GlobalFree(dialog.hDevNames);
    return dc;
}

HFONT CreatePointSizeFont(HDC dc, int points, LPCSTR face, int weight) {
    return CreateFont(-(GetDeviceCaps(dc, LOGPIXELSY) * points / 72), 0, 0, 0, weight, FALSE, FALSE,
                      FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                      DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, face);
}

// The progress window of a print job: the document, the printer, its port
// and the page being printed, with "&Abort". While it is open the view's
// top-level ancestor is disabled; closing it (on every way out of the job)
// enables the ancestor again.
#pragma once

#include "engine/core/window/ws_dialog.h"

class CWBWindowView;
struct DialogTemplate;

// Registers the engine's own template `id` when first needed (a language
// table may bring its own, which is found first).
void EnsureEngineDialogTemplate(UINT id, DialogTemplate (*make)());

// The window's template number and its items.
constexpr UINT kPrintingDialogTemplate = 10151;
constexpr int kPrintingDocumentItem = 10277;
constexpr int kPrintingPrinterItem = 10278;
constexpr int kPrintingPortItem = 10279;
constexpr int kPrintingPageItem = 10280;

class CWBPrintingDlg : public CWSDialog {
public:
    // Opens the window (clearing the abort flag) over the view's top-level
    // ancestor, which it disables; titled with the view's caption, or the
    // engine's. The texts stay empty until Fill.
    explicit CWBPrintingDlg(CWBWindowView& view);
    ~CWBPrintingDlg() override;
    CWBPrintingDlg(const CWBPrintingDlg&) = delete;
    CWBPrintingDlg& operator=(const CWBPrintingDlg&) = delete;

    void Fill(const char* document, const char* printer, const char* port);
    void ShowPage(int page);

    // "&Abort": asks the job to end at the next page and closes the window.
    void OnCancel() override;

    // Given to the printer DC: pumps the waiting messages, then FALSE once
    // the abort was asked for.
    static BOOL AbortProc(HDC dc, int code);
    static void RequestAbort();
    static bool AbortRequested();

private:
    void SetItemText(int id, const char* text);

    HWND m_disabled = nullptr;
};

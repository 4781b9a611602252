#include "engine/view/printing_dlg.h"

#include "engine/core/framework/char_tables.h"
#include "engine/core/framework/res_string.h"
#include "engine/core/framework/shared_buffers.h"
#include "engine/view/string_inserts.h"
#include "engine/view/window_view.h"
#include "platform/responder.h"
#include "platform/window/controls.h"
#include "platform/window/dialogs.h"
#include "platform/window/message_queue.h"

namespace {

constexpr UINT kPortTextString = 12422;
constexpr UINT kPageTextString = 12210;

// Set by "&Abort", cleared when a progress window opens; read on the user
// interface thread only.
bool g_printAbortRequested = false;

DialogTemplate PrintingTemplate() {
    DialogTemplate dialog;
    dialog.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE;
    dialog.rect = RECT{0, 0, 260, 150};
    const DWORD text = WS_VISIBLE | SS_CENTER;
    dialog.items = {
        {"STATIC", "Printing", -1, text, RECT{10, 8, 250, 24}},
        {"STATIC", "", kPrintingDocumentItem, text, RECT{10, 26, 250, 42}},
        {"STATIC", "on the", -1, text, RECT{10, 44, 250, 60}},
        {"STATIC", "", kPrintingPrinterItem, text, RECT{10, 62, 250, 78}},
        {"STATIC", "", kPrintingPortItem, text, RECT{10, 80, 250, 96}},
        {"STATIC", "", kPrintingPageItem, text, RECT{10, 98, 250, 114}},
        {"BUTTON", "&Abort", IDCANCEL, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
         RECT{95, 118, 165, 142}},
    };
    return dialog;
}

// The highest enabled window above the view, below the desktop.
HWND EnabledTopAncestor(HWND view) {
    HWND top = view;
    const HWND desktop = GetDesktopWindow();
    for (HWND parent = GetParent(top);
         parent != nullptr && parent != desktop && IsWindowEnabled(parent);
         parent = GetParent(parent))
        top = parent;
    return top;
}

} // namespace

void EnsureEngineDialogTemplate(UINT id, DialogTemplate (*make)()) {
    const char* module = String::EngineModule();
    if (module == nullptr)
        module = kEngineStringModule;
    if (FindDialogTemplate(module, static_cast<int>(id)) == nullptr)
        RegisterDialogTemplate(module, static_cast<int>(id), make());
}

CWBPrintingDlg::CWBPrintingDlg(CWBWindowView& view) {
    g_printAbortRequested = false;
    EnsureEngineDialogTemplate(kPrintingDialogTemplate, PrintingTemplate);
    m_disabled = EnabledTopAncestor(view.m_hWnd);
    CreateModeless(kPrintingDialogTemplate, nullptr);
    if (m_hWnd != nullptr) {
        const CString& caption = view.GetCaption();
        ::SetWindowText(m_hWnd,
                        caption.IsEmpty() ? EngineCaption().GetText() : caption.GetString());
    }
    if (m_disabled != nullptr)
        ::EnableWindow(m_disabled, FALSE);
    if (m_hWnd != nullptr)
        ::EnableWindow(m_hWnd, TRUE);
}

CWBPrintingDlg::~CWBPrintingDlg() {
    if (m_disabled != nullptr && ::IsWindow(m_disabled))
        ::EnableWindow(m_disabled, TRUE);
}

void CWBPrintingDlg::SetItemText(int id, const char* text) {
    if (m_hWnd == nullptr)
        return;
    if (HWND item = ::GetDlgItem(m_hWnd, id))
        ::SetWindowText(item, text);
}

void CWBPrintingDlg::Fill(const char* document, const char* printer, const char* port) {
    SetItemText(kPrintingDocumentItem, document);
    SetItemText(kPrintingPrinterItem, printer);
    char text[1024];
    if (FormatResString(text, sizeof text, kPortTextString, port, nullptr) >= 0)
        SetItemText(kPrintingPortItem, text);
}

void CWBPrintingDlg::ShowPage(int page) {
    CString format, text;
    LoadEngineString(kPageTextString, format);
    text.Format(format.GetString(), static_cast<unsigned>(page));
    SetItemText(kPrintingPageItem, text.GetString());
}

void CWBPrintingDlg::OnCancel() {
    g_printAbortRequested = true;
    DestroyWindow();
}

BOOL CWBPrintingDlg::AbortProc(HDC, int) {
    MSG message;
    while (!g_printAbortRequested && ::PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&message);
        ::DispatchMessage(&message);
    }
    return g_printAbortRequested ? FALSE : TRUE;
}

void CWBPrintingDlg::RequestAbort() {
    g_printAbortRequested = true;
}

bool CWBPrintingDlg::AbortRequested() {
    return g_printAbortRequested;
}

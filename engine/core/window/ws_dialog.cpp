/*
 * Runs modal and modeless dialogs whose messages are handled by a C++ object. The object is pushed
 * on the creation chain before the system makes the window; the first message to reach
 * WSDialogProc attaches it, and later ones find it through the window map. Within a message frame,
 * WM_INITDIALOG goes to OnInitDialog and other messages go through OnDialogMessage to WindowProc,
 * which calls OnCommand for commands. Templates are sought in the satellite module first, then in
 * the engine module. Bits in m_flags tell modeless dialogs from modal ones and mark a data
 * exchange in progress.
 */
#include "engine/core/window/ws_dialog.h"

#include "engine/core/framework/char_tables.h"
#include "engine/core/framework/gui_font.h"
#include "engine/core/framework/res_string.h"
#include "platform/gdi.h"
#include "platform/responder.h"

#include <cstring>
#include <vector>

namespace {

const char* EngineModule() {
    const char* engine = String::EngineModule();
    return engine != nullptr ? engine : kEngineStringModule;
}

// The language table, when one is in use and is not the engine's own.
const char* SatelliteModule() {
    const char* satellite = String::SatelliteModule();
    // Answering null for the engine's own module spares the callers a second search of the same
    // table.
    if (satellite == nullptr || std::strcmp(satellite, EngineModule()) == 0)
        return nullptr;
    return satellite;
}

HWND ParentHandle(CWSWnd* parent) {
    return parent != nullptr ? parent->m_hWnd : nullptr;
}

WORD ReadWord(const BYTE* p) {
    // Builds the value from bytes, low byte first, so p needs no alignment: the bytes 03 04 give
    // 0x0403, which is WSINIT_CB_ADDSTRING.
    return static_cast<WORD>(p[0] | p[1] << 8);
}
DWORD ReadDword(const BYTE* p) {
    // The casts come before the shifts so that a top byte of 0x80 or more does not run into the
    // sign bit of an int.
    return static_cast<DWORD>(p[0]) | static_cast<DWORD>(p[1]) << 8 |
           static_cast<DWORD>(p[2]) << 16 | static_cast<DWORD>(p[3]) << 24;
}

// Sends each entry to its control; an entry running past the data ends the
// list like a zero control id.
void SendInitData(HWND dialog, const std::vector<BYTE>& data) {
    std::size_t at = 0;
    // An entry is an eight-byte header (control id, message, length) followed by length bytes.
    // With four bytes of text, an entry at 0 is followed by the next at 12.
    while (at + 8 <= data.size()) {
        WORD id = ReadWord(&data[at]);
        WORD message = ReadWord(&data[at + 2]);
        DWORD length = ReadDword(&data[at + 4]);
        at += 8;
        // The length is compared with the bytes that remain, not added to the position, so a huge
        // length cannot wrap around; the loop condition guarantees that at is within the data.
        if (id == 0 || length > data.size() - at)
            break;
        // The two stored numbers are translated to the platform's message values; other messages
        // are sent with the number they have.
        UINT sent = message == WSINIT_LB_ADDSTRING   ? LB_ADDSTRING
                    : message == WSINIT_CB_ADDSTRING ? CB_ADDSTRING
                                                     : message;
        std::vector<char> text(data.begin() + at, data.begin() + at + length);
        text.push_back('\0'); // the data stays a terminated text whatever it holds
        // The send returns after the control has handled the message, so the local buffer lives
        // long enough.
        SendDlgItemMessage(dialog, id, sent, 0, reinterpret_cast<LPARAM>(text.data()));
        at += length;
    }
}

const DialogTemplate* FindTemplate(UINT id) {
    if (const char* satellite = SatelliteModule())
        if (const DialogTemplate* found = FindDialogTemplate(satellite, static_cast<int>(id)))
            return found;
    return FindDialogTemplate(EngineModule(), static_cast<int>(id));
}

} // namespace

CWSDialog::CWSDialog() {
    m_flags |= WSWND_DIALOG;
}

CWSDialog::CWSDialog(UINT templateId, CWSWnd* parent) : m_templateId(templateId), m_parent(parent) {
    m_flags |= WSWND_DIALOG;
}

CWSDialog::~CWSDialog() {
    // The window goes while this is still a dialog, so its last messages
    // reach the dialog's handlers.
    if (m_hWnd != nullptr && FromHwndPermanent(m_hWnd) == this && ::IsWindow(m_hWnd))
        ::DestroyWindow(m_hWnd);
}

BOOL CWSDialog::CreateModeless(UINT templateId, CWSWnd* parent) {
    m_templateId = templateId;
    m_parent = parent;
    // Set before creation, because OnInitDialog and other handlers already run inside the create
    // call.
    m_flags |= WSWND_MODELESS;
    PushCreatingWindow(this);
    HWND dialog = nullptr;
    if (const char* satellite = SatelliteModule())
        dialog = ::CreateDialogParamA(satellite, static_cast<int>(templateId), ParentHandle(parent),
                                      WSDialogProc, 0);
    // An attempt that made no window has sent no message, so the pushed entry is still waiting for
    // this second one.
    if (dialog == nullptr)
        dialog = ::CreateDialogParamA(EngineModule(), static_cast<int>(templateId),
                                      ParentHandle(parent), WSDialogProc, 0);
    // Does nothing when the first message has already taken the entry; after a failed creation it
    // removes the leftover, which would otherwise be attached to the next new window.
    PopCreatingWindow(this);
    return dialog != nullptr;
}

INT_PTR CWSDialog::DoModal() {
    // The object may have served as a modeless dialog before; with the flag left on, OnOK and
    // OnCancel would not end the modal loop.
    m_flags &= static_cast<BYTE>(~WSWND_MODELESS);
    PushCreatingWindow(this);
    INT_PTR result = -1;
    if (const char* satellite = SatelliteModule())
        result = ::DialogBoxParamA(satellite, static_cast<int>(m_templateId),
                                   ParentHandle(m_parent), WSDialogProc, 0);
    if (result == -1) // not in the language table
        result = ::DialogBoxParamA(EngineModule(), static_cast<int>(m_templateId),
                                   ParentHandle(m_parent), WSDialogProc, 0);
    PopCreatingWindow(this);
    // The window is gone once the modal loop returns, so the object is left without a handle and
    // can be run again.
    Detach();
    return result;
}

BOOL CWSDialog::OnInitDialog() {
    // Keep the dialog's font only when it is the user-interface font.
    auto font = reinterpret_cast<HFONT>(::SendMessage(m_hWnd, WM_GETFONT, 0, 0));
    LOGFONTA logFont{};
    // Character set and height must both match, and a font that GetObject cannot describe is not
    // kept. The replacement is a stock font, which needs no deletion.
    bool keep = font != nullptr && ::GetObject(font, sizeof logFont, &logFont) != 0 &&
                logFont.lfCharSet == GetDefaultGuiCharset() &&
                logFont.lfHeight == GetDefaultGuiFontHeight();
    if (!keep)
        font = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    ::SendMessage(m_hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    // Walks the direct children only; windows nested inside a control are not visited.
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child != nullptr;
         child = ::GetWindow(child, GW_HWNDNEXT))
        ::SendMessage(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);

    // The lists are filled before UpdateData, so that a data exchange can already select among
    // their entries.
    if (const DialogTemplate* found = FindTemplate(m_templateId))
        SendInitData(m_hWnd, found->initData);
    UpdateData(FALSE);
    // TRUE lets the dialog manager set the focus to the default control.
    return TRUE;
}

BOOL CWSDialog::UpdateData(BOOL save) {
    // While this bit is set, DeliverToDialog drops WM_COMMAND. Filling an edit control sends
    // change notifications, which would otherwise run handlers on half-exchanged data.
    m_flags |= WSWND_EXCHANGING;
    BOOL ok = TRUE;
    try {
        DoDataExchange(save);
    } catch (const CWSUserException&) {
        ok = FALSE;
    }
    m_flags &= static_cast<BYTE>(~WSWND_EXCHANGING);
    return ok;
}

void CWSDialog::OnOK() {
    // A failed exchange keeps the dialog open, so the user can correct the input.
    if (!UpdateData(TRUE))
        return;
    // EndDialog serves modal dialogs only. A modeless one is not closed here; a derived class that
    // wants it closed overrides this method.
    if (m_flags & WSWND_MODELESS)
        DefaultProc();
    else
        ::EndDialog(m_hWnd, IDOK);
}

void CWSDialog::OnCancel() {
    // Cancelling skips the data exchange, so the members keep their values.
    if (m_flags & WSWND_MODELESS)
        DefaultProc();
    else
        ::EndDialog(m_hWnd, IDCANCEL);
}

BOOL CWSDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    // The low word is the control id. Enter and Escape arrive here too, since IsDialogMessageA
    // turns them into IDOK and IDCANCEL commands.
    switch (LOWORD(wParam)) {
    case IDOK:
        OnOK();
        return TRUE;
    case IDCANCEL:
        OnCancel();
        return TRUE;
    default:
        return CWSWnd::OnCommand(wParam, lParam);
    }
}

BOOL CWSDialog::PreTranslateMessage(MSG* msg) {
    // True means the message has been processed already and must not be translated or dispatched
    // again.
    return ::IsDialogMessageA(m_hWnd, msg);
}

BOOL CWSDialog::OnDialogMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    // WindowProc's return value is dropped; in a dialog frame, DefWindowProc stores its result in
    // the frame instead.
    WindowProc(message, wParam, lParam);
    return TRUE;
}

namespace {

// What a dialog object does with one message, inside a frame.
INT_PTR DeliverToDialog(CWSDialog* dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    // OnInitDialog's own answer must reach the dialog manager, since it decides about the initial
    // focus; OnDialogMessage would replace it with TRUE.
    if (message == WM_INITDIALOG)
        return dialog->OnInitDialog();
    if (message == WM_COMMAND && (dialog->m_flags & WSWND_EXCHANGING))
        return FALSE;
    return dialog->OnDialogMessage(message, wParam, lParam);
}

} // namespace

INT_PTR WSDialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    AttachCreatingWindow(hwnd);
    CWSWnd* object = CWSWnd::FromHwndPermanent(hwnd);
    // Without a dialog object, messages are reported as unhandled, except that WM_INITDIALOG still
    // gets the default focus. The flag test also protects the cast below from window objects of
    // other classes.
    if (object == nullptr || !(object->m_flags & WSWND_DIALOG))
        return message == WM_INITDIALOG;
    auto* dialog = static_cast<CWSDialog*>(object);
    return RunInMessageFrame(dialog, message, wParam, lParam, WSFRAME_FROM_DIALOG, true,
                             [&] { return DeliverToDialog(dialog, message, wParam, lParam); });
}

LRESULT CWSWnd::DispatchToObject(CWSWnd* object, UINT message, WPARAM wParam, LPARAM lParam) {
    // The frame does not carry WSFRAME_FROM_DIALOG, so DefWindowProc calls a real window procedure
    // here instead of answering 0.
    return RunInMessageFrame(object, message, wParam, lParam, 0, false, [&]() -> LRESULT {
        if (object->m_flags & WSWND_DIALOG)
            return DeliverToDialog(static_cast<CWSDialog*>(object), message, wParam, lParam);
        return object->WindowProc(message, wParam, lParam);
    });
}

// Dialogs driven by a template number: the templates and their
// initialisation data are tables that each module (a deliverable, or a
// language table of one) registers under its name, as string tables are.
// A dialog is a window of class "#32770" whose messages go first to the
// dialog procedure; what that procedure leaves (answers FALSE) gets the
// dialog's default handling.
#pragma once

#include "platform/export.h"
#include "platform/types.h"
#include "platform/window/window_types.h"

#include <string>
#include <vector>

using DLGPROC = INT_PTR (*)(HWND, UINT, WPARAM, LPARAM);

// Window extra bytes of a dialog.
constexpr int DWLP_MSGRESULT = 0;
constexpr int DWLP_DLGPROC = static_cast<int>(sizeof(LONG_PTR));
constexpr int DWLP_USER = 2 * static_cast<int>(sizeof(LONG_PTR));

constexpr UINT LB_ADDSTRING = 0x0180;
constexpr UINT CB_ADDSTRING = 0x0143;
// The default push button: DM_GETDEFID answers MAKELONG(id, DC_HASDEFID),
// the id DM_SETDEFID gave, else that of the first BS_DEFPUSHBUTTON, else 0.
constexpr UINT DM_GETDEFID = 0x0400;
constexpr UINT DM_SETDEFID = 0x0401;
constexpr WORD DC_HASDEFID = 0x534B;

// Geometry in pixels of the dialog's client area.
struct DialogItemTemplate {
    std::string className;
    std::string text; // Windows-1252
    int id = 0;
    DWORD style = 0; // WS_CHILD is added
    RECT rect{};
};

struct DialogTemplate {
    DWORD style = 0; // WS_POPUP when it names neither WS_CHILD nor WS_POPUP
    std::string title;
    std::string fontFace; // empty: no font of its own
    int pointSize = 8;
    BYTE charSet = 1; // DEFAULT_CHARSET
    // The window's top-left, and the size of its client area (where the
    // items are placed); the caption and edges come on top of it.
    RECT rect{};
    std::vector<DialogItemTemplate> items;
    // Entries {control id (16-bit), message (16-bit), data length (32-bit),
    // data}, little-endian; an entry with control id 0 ends them.
    std::vector<BYTE> initData;
};

// A module's templates, by number; a later registration replaces one.
PLATFORM_API void RegisterDialogTemplate(const char* module, int id, const DialogTemplate& dialog);
PLATFORM_API void UnregisterDialogTemplates(const char* module);
// Null when the module has no such template.
PLATFORM_API const DialogTemplate* FindDialogTemplate(const char* module, int id);

// Creates the dialog and its controls, sends WM_SETFONT (when the template
// names a font) and WM_INITDIALOG (lParam: param). Null when the template
// is missing or a window cannot be made.
PLATFORM_API HWND CreateDialogParam(const char* module, int templateId, HWND parent, DLGPROC proc,
                                    LPARAM param);
// A modal dialog: the parent is disabled while the dialog runs its own
// message loop until EndDialog; answers EndDialog's result, or -1 when the
// template is missing.
PLATFORM_API INT_PTR DialogBoxParam(const char* module, int templateId, HWND parent, DLGPROC proc,
                                    LPARAM param);
inline HWND CreateDialogParamA(const char* module, int templateId, HWND parent, DLGPROC proc,
                               LPARAM param) {
    return CreateDialogParam(module, templateId, parent, proc, param);
}
inline INT_PTR DialogBoxParamA(const char* module, int templateId, HWND parent, DLGPROC proc,
                               LPARAM param) {
    return DialogBoxParam(module, templateId, parent, proc, param);
}
PLATFORM_API BOOL EndDialog(HWND dialog, INT_PTR result);
// Enter presses the push button that has the focus, else the default one
// (DM_GETDEFID; a disabled one does nothing), else sends IDOK; Escape sends
// IDCANCEL; the characters those keys would make are dropped. A control
// answering WM_GETDLGCODE with DLGC_WANTALLKEYS gets the keys instead.
// Other messages go to their window. Answers whether the message was the
// dialog's (its own or one of its controls').
PLATFORM_API BOOL IsDialogMessage(HWND dialog, MSG* msg);
inline BOOL IsDialogMessageA(HWND dialog, MSG* msg) {
    return IsDialogMessage(dialog, msg);
}
PLATFORM_API LRESULT DefDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
PLATFORM_API LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam,
                                        LPARAM lParam);

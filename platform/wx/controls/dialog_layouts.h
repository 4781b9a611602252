// The layouts of the wx dialogs (CDialog), by template number: each module
// (the program, a library) registers its own, and a look-up walks the
// program's modules before the libraries', each group in registration
// order, as string tables do, so a program's layout of a number wins.
// A layout is a dialog template (platform/window/dialogs.h): a title, the
// client size and the controls by class name, in pixels.
#pragma once

#include "platform/string_table.h"
#include "platform/window/dialogs.h"
#include "platform/wx/export.h"

#include <functional>

class wxWindow;

// Registering a module's layout of a number again replaces it.
PLATFORM_WX_API void RegisterDialogLayout(const char* module, UINT id, const DialogTemplate& layout,
                                          StringTableKind kind = StringTableKind::Program);
PLATFORM_WX_API void UnregisterDialogLayouts(const char* module);
// Null when no module has a layout of that number.
PLATFORM_WX_API const DialogTemplate* FindDialogLayout(UINT id);

// Makes the layout's controls as children of parent, each at its place
// with its id, by the class its template names: "BUTTON", "STATIC",
// "EDIT", "SysTabControl32" (CTabCtrl), a library's class, else a plain
// window holding the place. A dialog and a form view lay out their
// templates through it.
PLATFORM_WX_API void LayOutControls(wxWindow* parent, const DialogTemplate& layout);

// Controls of a library's own class: a layout naming the class gets the
// control the maker makes (a child of the dialog, at the item's place,
// with its id). False when the name is taken already (the first stays).
using DialogControlMaker =
    std::function<wxWindow*(wxWindow* parent, const DialogItemTemplate& item)>;
PLATFORM_WX_API bool RegisterDialogControlClass(const char* className, DialogControlMaker maker);
// The maker of a class (case-insensitive names), or null.
PLATFORM_WX_API const DialogControlMaker* FindDialogControlClass(const char* className);

// The program's menus, accelerators and bars as tables: command numbers and
// texts, without any toolkit. The frame builds its menu bar, popups, keys
// and tool bars from them.
#pragma once

#include "platform/types.h"

#include <span>

struct MenuEntry {
    // Check: a command whose item shows a check mark while its state is on.
    enum class Kind { Command, Check, Separator, Popup, RecentFiles };
    Kind kind;
    UINT id;                          // Command, Check
    const char* text;                 // Command, Check, Popup
    std::span<const MenuEntry> items; // Popup
};

// A menu resource: its top-level popups, left to right.
struct MenuResource {
    UINT id;
    std::span<const MenuEntry> popups;
};

// The frame's menu without a return (128), the return's menu (129; its
// seventh popup is "&Window"), the context popups (234: "Folder", "Form")
// and the small "Form" popup (236).
const MenuResource& FrameMenu();
const MenuResource& ReturnMenu();
const MenuResource& ContextMenus();
const MenuResource& FormPopupMenu();
// The index of "&Window" among the return menu's popups.
inline constexpr int kWindowMenuIndex = 6;

// Accelerator keys: a virtual key with Ctrl, Shift and Alt as needed.
struct AcceleratorEntry {
    enum : BYTE { kShift = 0x04, kControl = 0x08, kAlt = 0x10 };
    int virtualKey;
    BYTE modifiers;
    UINT command;
};
// Accelerator table 128.
std::span<const AcceleratorEntry> FrameAccelerators();

// A tool bar button (command 0: a separator). Its picture is the stock
// picture named (the toolkit's art name) or, when none fits, the program's
// bitmap under the command's number.
struct ToolBarButton {
    UINT command;
    const char* name;
    const char* stockArt;
};
struct ToolBarResource {
    UINT id;
    const char* windowName;
    std::span<const ToolBarButton> buttons;
};
// "Main" (128) and "Tax Return" (239).
const ToolBarResource& MainToolBar();
const ToolBarResource& TaxReturnToolBar();

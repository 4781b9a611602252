// Builds the toolkit's menus, keys and tool bars from the program's tables
// (res/MenuTables.h).
#pragma once

#include "Ledgerly/res/MenuTables.h"

#include <wx/accel.h>

class wxAuiToolBar;
class wxFileHistory;
class wxMenu;
class wxMenuBar;
class wxWindow;

// A menu bar of the resource's popups; the recent-file place gets a submenu
// that the history fills.
wxMenuBar* BuildMenuBar(const MenuResource& menu, wxFileHistory& recentFiles);
// One popup of a resource (for context menus).
wxMenu* BuildPopupMenu(const MenuEntry& popup, wxFileHistory* recentFiles = nullptr);
// The same with each command's picture from the tool bar (16 by 15), where
// the bar has the command.
wxMenu* BuildPictureMenu(const MenuEntry& popup, const ToolBarResource* pictures,
                         wxFileHistory* recentFiles = nullptr);
wxAcceleratorTable BuildAccelerators(std::span<const AcceleratorEntry> keys);
// A tool bar with the buttons' pictures and tips and no button texts.
wxAuiToolBar* BuildToolBar(wxWindow* parent, const ToolBarResource& bar);

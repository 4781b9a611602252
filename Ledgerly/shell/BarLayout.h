// The main frame's bars: the returns area in the centre, the tool bars
// docked at the top side by side. Their layout is kept between runs in
// section "Bar Layout" of the user's application profile when the option
// "Save Toolbar Position" is on, and given back at start.
#pragma once

#include "Ledgerly/shell/AppOptions.h"

#include <vector>

class wxAuiManager;
class wxAuiToolBar;
class wxWindow;

// Adds the centre and the bars (in their order) to the manager, lays them
// out as the profile keeps them (when that layout is sound), shows every
// bar and updates the frame.
void LayOutBars(wxAuiManager& bars, wxWindow* centre, const std::vector<wxAuiToolBar*>& toolBars,
                const AppOptions& options, const CAppProfile& profile);
// Whether a stored layout (the bar manager's "layout2|..." text, read as
// the manager reads it) is one a screen can hold: every pane field one the
// manager knows, every dock direction, layer and row within +-100 and every
// position and size within +-32767, a dock's numbers whole numbers. A
// damaged settings file can give anything: the manager lays out every row
// up to the largest (a stored row of 2^31 never ends), stops on a debug
// check at a field it does not know and leaves a dock's unreadable numbers
// unset. Such a layout is not used.
bool IsSoundBarLayout(const CString& layout);
// Keeps the layout in the profile when the option says so.
void SaveBarLayout(wxAuiManager& bars, const AppOptions& options, CAppProfile& profile);

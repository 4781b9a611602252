#include "Ledgerly/res/MenuTables.h"

#include "platform/window/keys.h"

namespace {

using Kind = MenuEntry::Kind;

constexpr MenuEntry Item(UINT id, const char* text) {
    return {Kind::Command, id, text, {}};
}
constexpr MenuEntry CheckItem(UINT id, const char* text) {
    return {Kind::Check, id, text, {}};
}
constexpr MenuEntry Separator() {
    return {Kind::Separator, 0, nullptr, {}};
}
constexpr MenuEntry Popup(const char* text, std::span<const MenuEntry> items) {
    return {Kind::Popup, 0, text, items};
}
constexpr MenuEntry RecentFiles(const char* text) {
    return {Kind::RecentFiles, 0, text, {}};
}

// --- Shared popups -------------------------------------------------------

const MenuEntry kHelpFromCra[] = {
    Item(32879, "Corporation Income Tax Return"),
    Separator(),
    Item(32881, "British Columbia"),
    Item(32882, "Manitoba"),
    Item(32883, "New Brunswick"),
    Item(32884, "Newfoundland and Labrador"),
    Item(32885, "Northwest Territories"),
    Item(32886, "Nova Scotia"),
    Item(32887, "Nunavut"),
    Item(32888, "Ontario"),
    Item(32889, "Prince Edward Island"),
    Item(32890, "Saskatchewan"),
    Item(32891, "Yukon"),
};

const MenuEntry kHelp[] = {
    Item(32832, "Harbinlow &Help\tF1"),
    Item(33102, "&Search for Help"),
    Popup("Help From CRA", kHelpFromCra),
    Separator(),
    Item(32944, "Tip of the Day..."),
    Item(32938, "Check for &Updates"),
    Separator(),
    Item(57664, "Software ID/&About ..."),
};

const MenuEntry kToolsLists[] = {
    Item(32984, "&GIFI Code List"),
    Item(33013, "North American &Industry Classification System (NAICS)"),
    Item(32977, "Clients &List"),
    Item(33066, "&Error Code List"),
    Separator(),
    CheckItem(32976, "Enable A&utoComplete"),
    Item(33021, "Change &Background Color of Forms"),
    Item(32979, "Current Document Control Number..."),
    Item(32845, "&Calculator"),
};

// --- Menu 128: no return open ---------------------------------------------

const MenuEntry kFrameTaxReturn[] = {
    Item(57600, "&New\tCtrl+N"),
    Item(57601, "&Open...\tCtrl+O"),
    Separator(),
    Item(32844, "&Import/Carry Forward"),
    Item(33096, "Import .&COR File"),
    Separator(),
    Item(32803, "P&rint Setup..."),
    Item(32846, "Options..."),
    Item(33025, "&WAC Code/EFILE Information"),
    Separator(),
    RecentFiles("Recent &Files"),
    Separator(),
    Item(57665, "E&xit"),
};

const MenuEntry kFrameView[] = {
    CheckItem(59392, "&Toolbar"),
    CheckItem(32851, "Tax &Return Bar"),
    Separator(),
    Item(32850, "Start Sc&reen"),
};

const MenuEntry kFrameSubmit[] = {
    Item(33015, "Submission Summar&y"),
};

const MenuEntry kFramePopups[] = {
    Popup("&Tax Return", kFrameTaxReturn),
    Popup("&View", kFrameView),
    Popup("T&ools", kToolsLists),
    Popup("&Submit to Government", kFrameSubmit),
    Popup("&Help", kHelp),
};

// --- Menu 129: a return is active ------------------------------------------

const MenuEntry kReturnTaxReturn[] = {
    Item(57600, "&New Tax Return\tCtrl+N"),
    Item(57601, "&Open Tax Return...\tCtrl+O"),
    Item(32793, "&Save Tax Return\tCtrl+S"),
    Item(32794, "Save &As..."),
    Item(33006, "C&lose Tax Return"),
    Separator(),
    Item(32844, "&Import/Carry Forward"),
    Item(33096, "Import .&COR File"),
    Item(33020, "Import CS&V/GFI"),
    Separator(),
    Item(2044, "&Verify Tax Return\tF5"),
    Separator(),
    Item(32808, "&Print"),
    Item(32983, "Print Bar Coded Return"),
    Item(33098, "Add Bookmarks to PDF File (Ctrl+Shift+B)"),
    Item(32803, "P&rint Setup..."),
    Separator(),
    Item(32867, "Set/Remove Pass&word"),
    Item(32846, "&Options..."),
    Item(33025, "&WAC Code/EFILE Information"),
    Separator(),
    RecentFiles("Recent &Files"),
    Separator(),
    Item(57665, "E&xit"),
};

const MenuEntry kReturnEdit[] = {
    Item(57643, "&Undo\tCtrl+Z"),  Separator(),
    Item(57635, "Cu&t\tCtrl+X"),   Item(57634, "&Copy\tCtrl+C"),
    Item(57637, "&Paste\tCtrl+V"),
};

const MenuEntry kReturnView[] = {
    CheckItem(59392, "&Main Bar"),
    CheckItem(32851, "Tax &Return Bar"),
    CheckItem(32863, "&Left Side Bar\tShift+Left"),
    Separator(),
    Item(32850, "Start Sc&reen"),
    Separator(),
    Item(32789, "Go &Back\tCtrl+PgUp"),
    Item(32790, "Go &Forward\tCtrl+PgDn"),
    Item(32971, "&Previous Page\tCtrl+Left"),
    Item(32972, "&Next Page\tCtrl+Right"),
};

const MenuEntry kReturnForms[] = {
    Item(32771, "Add &Forms"),      Item(1234, "Add &GIFI Forms"),
    Item(32802, "&Remove Form"),    Separator(),
    Item(33000, "&Balance Sheet"),  Item(33001, "Income &Statement"),
    Item(33007, "&Instalments"),    Item(33011, "&Summary"),
    Item(32965, "GIFI Code List"),  Separator(),
    Item(33094, "&Sort GIFI Code"), Item(32980, "C&ustom Client Letter"),
};

const MenuEntry kReturnSubmit[] = {
    Item(32968, "Ready to File T2(.COR)"),
    Item(33016, "Alberta &AT1 Net File"),
    Item(33060, "Auto-&Fill (AFR)/NOA\tF8"),
    Separator(),
    Item(33036, "Submit RC4649(&CBC)"),
    Item(33047, "&Attach-a-doc for T2"),
    Item(33057, "Submit T1134"),
    Item(33056, "Submit T106"),
    Item(2040, "Submit T113&5"),
    Item(33064, "Submit &Business Consent"),
    Item(33063, "&ReFile"),
    Separator(),
    Item(33071, "Submit e-Documents of T106"),
    Item(33075, "Submit e-Documents of T1134"),
    Item(33076, "Submit e-Documents of T1135"),
    Item(33093, "Submit e-Documents of T217"),
    Separator(),
    Item(33015, "Submission &History"),
};

// The returns' items are added while returns load.
const MenuEntry kReturnWindow[] = {
    Item(32786, "Tax Return For:"),
};

const MenuEntry kReturnPopups[] = {
    Popup("&Tax Return", kReturnTaxReturn),
    Popup("&Edit", kReturnEdit),
    Popup("&View", kReturnView),
    Popup("F&orms", kReturnForms),
    Popup("T&ools", kToolsLists),
    Popup("&Submit to Government", kReturnSubmit),
    Popup("&Window", kReturnWindow),
    Popup("&Help", kHelp),
};

// --- Menus 234 and 236: context popups -------------------------------------

const MenuEntry kFolderPopup[] = {
    Item(32828, "&Add Forms"),
    Item(32802, "&Remove"),
    Separator(),
    Item(33101, "&Comments"),
};

const MenuEntry kCellPopup[] = {
    CheckItem(33014, "&Override"),
    Item(33086, "Comm&ents"),
    Separator(),
    Item(57635, "Cu&t\tCtrl+X"),
    Item(57634, "&Copy\tCtrl+C"),
    Item(57637, "&Paste\tCtrl+V"),
    Separator(),
    Item(32971, "&Previous Page\tCtrl+Left"),
    Item(32972, "&Next Page\tCtrl+Right"),
    Separator(),
    Item(32789, "Go &Back\tCtrl+PgUp"),
    Item(32790, "Go &Forward\tCtrl+PgDn"),
    Separator(),
    Item(32802, "&Remove"),
    Separator(),
    Item(32970, "&Options..."),
    Separator(),
    CheckItem(33004, "Show &Menu Bar"),
};

const MenuEntry kContextPopups[] = {
    Popup("Folder", kFolderPopup),
    Popup("Form", kCellPopup),
};

const MenuEntry kSmallFormPopup[] = {
    Item(57634, "&Copy"),
    Item(57637, "&Paste"),
};

const MenuEntry kSmallFormPopups[] = {
    Popup("Form", kSmallFormPopup),
};

// --- Accelerator table 128 ----------------------------------------------------

constexpr BYTE kCtrl = AcceleratorEntry::kControl;
constexpr BYTE kShift = AcceleratorEntry::kShift;
constexpr BYTE kAlt = AcceleratorEntry::kAlt;

const AcceleratorEntry kAccelerators[] = {
    {'N', kCtrl, 57600},
    {'O', kCtrl, 57601},
    {'S', kCtrl, 32793},
    {'Z', kCtrl, 57643},
    {VK_BACK, kAlt, 57643},
    {'X', kCtrl, 57635},
    {VK_DELETE, kShift, 57635},
    {'C', kCtrl, 57634},
    {VK_INSERT, kCtrl, 57634},
    {'V', kCtrl, 57637},
    {VK_INSERT, kShift, 57637},
    {VK_LEFT, kCtrl, 32971},
    {VK_RIGHT, kCtrl, 32972},
    {VK_PRIOR, kCtrl, 32789},
    {VK_NEXT, kCtrl, 32790},
    {VK_F1, 0, 32832},
    {VK_F2, 0, 32809},
    {VK_F4, 0, 32863},
    {VK_LEFT, kShift, 32863},
    {VK_F5, 0, 2044},
    {VK_F7, 0, 32940},
    {VK_F8, 0, 33060},
    {VK_F12, 0, 33004},
    {'B', kCtrl | kShift, 33098},
    {'L', kCtrl | kShift, 33104},
    {VK_F1, kCtrl, 8001},
    {VK_RIGHT, kAlt, 2031},
};

// --- Tool bars -------------------------------------------------------------------

const ToolBarButton kMainButtons[] = {
    {57600, "New", "wxART_NEW"},
    {57601, "Open", "wxART_FILE_OPEN"},
    {32793, "Save", "wxART_FILE_SAVE"},
    {32844, "Import/Carry Forward", nullptr},
    {0, nullptr, nullptr},
    {32771, "Add Forms", "wxART_PLUS"},
    {1234, "Add GIFI Forms", nullptr},
    {32802, "Remove Form", "wxART_MINUS"},
    {0, nullptr, nullptr},
    {33000, "Balance Sheet", nullptr},
    {33001, "Income Statement", nullptr},
    {33007, "Instalments", nullptr},
    {0, nullptr, nullptr},
    {33011, "Summary", nullptr},
    {32984, "GIFI Code List", nullptr},
    {0, nullptr, nullptr},
    {32850, "Start Screen", "wxART_GO_HOME"},
    {0, nullptr, nullptr},
    {32789, "Go Back", "wxART_GO_BACK"},
    {32790, "Go Forward", "wxART_GO_FORWARD"},
    {0, nullptr, nullptr},
    {32863, "Left Side Bar", nullptr},
};

const ToolBarButton kTaxReturnButtons[] = {
    {2044, "Verify", "wxART_TICK_MARK"},
    {0, nullptr, nullptr},
    {33025, "WAC Code/EFILE Information", nullptr},
    {0, nullptr, nullptr},
    {32808, "Print/PDF", "wxART_PRINT"},
    {0, nullptr, nullptr},
    {33015, "History", nullptr},
    {0, nullptr, nullptr},
    {33102, "Search Help", "wxART_FIND"},
    {0, nullptr, nullptr},
    {33063, "ReFile", nullptr},
    {0, nullptr, nullptr},
    {33016, "Alberta AT1", nullptr},
    {0, nullptr, nullptr},
    {32968, "Ready to File T2(.COR)", nullptr},
};

} // namespace

const MenuResource& FrameMenu() {
    static const MenuResource menu{128, kFramePopups};
    return menu;
}

const MenuResource& ReturnMenu() {
    static const MenuResource menu{129, kReturnPopups};
    return menu;
}

const MenuResource& ContextMenus() {
    static const MenuResource menu{234, kContextPopups};
    return menu;
}

const MenuResource& FormPopupMenu() {
    static const MenuResource menu{236, kSmallFormPopups};
    return menu;
}

std::span<const AcceleratorEntry> FrameAccelerators() {
    return kAccelerators;
}

const ToolBarResource& MainToolBar() {
    static const ToolBarResource bar{128, "Main", kMainButtons};
    return bar;
}

const ToolBarResource& TaxReturnToolBar() {
    static const ToolBarResource bar{239, "Tax Return", kTaxReturnButtons};
    return bar;
}

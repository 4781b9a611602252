#include "Ledgerly/res/DialogLayouts.h"

#include "Ledgerly/res/ResourceIds.h"
#include "platform/window/controls.h"
#include "platform/window/styles.h"
#include "platform/wx/controls/dialog_layouts.h"
#include "platform/wx/controls/tab_ctrl.h"

#include <mutex>

namespace {

constexpr const char* kModule = "Harbinlow";

DialogItemTemplate Item(const char* className, const char* text, int id, RECT rect,
                        DWORD style = 0) {
    DialogItemTemplate item;
    item.className = className;
    item.text = text;
    item.id = id;
    item.style = style;
    item.rect = rect;
    return item;
}

// Dialog units at the template's 8-point font, in pixels: 1.5 across and
// 1.625 down.
RECT Dlu(int x, int y, int cx, int cy) {
    return RECT{x * 3 / 2, y * 13 / 8, (x + cx) * 3 / 2, (y + cy) * 13 / 8};
}

void Register() {
    // The details view: 468 x 287 units, the page tabs (hidden until a form
    // of several pages shows) and the title.
    DialogTemplate details;
    details.style = WS_CHILD;
    details.rect = Dlu(0, 0, 468, 287);
    details.items = {Item(CTabCtrl::kClassName, "", IDC_PAGE_TABS, Dlu(7, 33, 378, 15)),
                     Item("STATIC", "", IDC_TITLE_STATIC, Dlu(7, 7, 378, 15))};
    RegisterDialogLayout(kModule, IDD_DETAILS_VIEW, details);

    DialogTemplate enterValue;
    enterValue.title = "Enter an amount";
    enterValue.rect = RECT{0, 0, 300, 112};
    enterValue.items = {Item("STATIC", "", IDC_VALUE_PROMPT, RECT{12, 12, 288, 32}),
                        Item("EDIT", "", IDC_VALUE_EDIT, RECT{12, 36, 288, 62}, ES_AUTOHSCROLL),
                        Item("BUTTON", "OK", IDOK, RECT{112, 74, 196, 102}, BS_DEFPUSHBUTTON),
                        Item("BUTTON", "Cancel", IDCANCEL, RECT{204, 74, 288, 102})};
    RegisterDialogLayout(kModule, IDD_ENTER_VALUE, enterValue);

    DialogTemplate opening;
    opening.title = "Harbinlow";
    opening.rect = RECT{0, 0, 320, 72};
    opening.items = {Item("STATIC", "Opening your tax return, please wait ...", -1,
                          RECT{16, 26, 304, 46}, SS_CENTER)};
    RegisterDialogLayout(kModule, IDD_OPENING_WAIT, opening);
}

} // namespace

void RegisterProgramDialogLayouts() {
    static std::once_flag once;
    std::call_once(once, Register);
}

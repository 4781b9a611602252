// CWBWindowView: switching sheets and storing the view's state back into
// its sheet and book.
#include "engine/view/window_view.h"

#include "engine/core/book/book.h"
#include "engine/core/book/draw_objects.h"
#include "engine/core/book/obj_list.h"
#include "engine/core/book/sheet.h"
#include "engine/view/ws_app.h"
#include "platform/window.h"

namespace {
constexpr LONG kSheetTwipsPerInch = 1440;

WORD ToTwips(LONG pixels, int pixelsPerInch) {
    return static_cast<WORD>(pixels * kSheetTwipsPerInch / (pixelsPerInch > 0 ? pixelsPerInch : 96));
}
} // namespace

void CWBWindowView::SwitchSheet(int n) {
    CWBBook* book = GetBook();
    if (book == nullptr)
        return;
    SaveSheetWindow();
    CWBBookWindow& bookWindow = BookWindow();
    if (bookWindow.IsSheetSelected(n)) {
        // The sheets stay selected together and sheet n shows the cells
        // the view has selected now.
        if (CWBSheet* target = book->GetSheet(n); target != nullptr && target != GetSheet()) {
            CWBSelection& stored = target->GetSheetWindow().Selection();
            stored.CopyFrom(Selection());
            stored.ClearObjects();
        }
    } else {
        for (int i = 0; i < bookWindow.GetSelectedStored(); ++i)
            bookWindow.SetSheetSelected(i, false);
        bookWindow.SetSheetSelected(n, true);
    }
    SetBookSheet(book, 0, true, n, false);
    // The cells area and the tab strip show another sheet.
    Invalidate(nullptr);
    FireSelChange();
}

void CWBWindowView::SaveSheetWindow() {
    CWBBook* book = GetBook();
    CWBSheet* sheet = GetSheet();
    if (book == nullptr || sheet == nullptr)
        return;
    StorePlacement();
    // The first visible row and column of each pane: the copy holds what
    // the axes were asked to show (the laid-out panes store theirs here).
    CWBSheetWindow& record = SheetWindow();
    record.Selection().CopyFrom(Selection());
    record.Selection().ClearObjects();
    for (CWBDrawObj* object = sheet->GetObjList().GetHead(); object != nullptr;
         object = object->GetNext())
        object->SetFlag(CWBDrawObj::kFlagSelectedMark, Selection().IsObjectSelected(object));
    book->GetBookWindow() = BookWindow();
    sheet->GetSheetWindow() = record;
}

void CWBWindowView::StorePlacement() {
    RECT placement = ClientRect();
    HWND window = GetWindow();
    if (window != nullptr && (GetStateFlags() & kStatePlacementFromParent) != 0)
        window = ::GetParent(window);
    WINDOWPLACEMENT stored{};
    stored.length = sizeof stored;
    if (window != nullptr && ::GetWindowPlacement(window, &stored))
        placement = stored.rcNormalPosition;
    const EngineScreen& screen = TheEngineScreen();
    CWBBookWindow& bookWindow = BookWindow();
    bookWindow.x = ToTwips(placement.left, screen.pixelsPerInchX);
    bookWindow.y = ToTwips(placement.top, screen.pixelsPerInchY);
    bookWindow.width = ToTwips(placement.right - placement.left, screen.pixelsPerInchX);
    bookWindow.height = ToTwips(placement.bottom - placement.top, screen.pixelsPerInchY);
}

void CWBWindowView::LoadSheetWindow(bool withBookWindow) {
    CWBView::LoadSheetWindow(withBookWindow);
    // The active mark follows the process's active view.
    if (ActiveView() == this)
        SetStateFlags(kStateActive);
    else
        ClearStateFlags(kStateActive);
}

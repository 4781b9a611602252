// CWBWindowView: the small operations the interface, the layout and the
// drawing objects call.
#include "engine/view/window_view.h"

#include "engine/core/book/book.h"
#include "engine/core/book/draw_objects.h"
#include "engine/core/formats/palette.h"

namespace {
// Option B: the view takes the window changes of its sheet made in another
// view of it.
constexpr WORD kSharesSheetWindow = 0x0200;
} // namespace

void CWBWindowView::RequestUpdate(bool maxChanged) {
    SetStateFlags(kStateScrollBars);
    if (maxChanged)
        MarkAxesMaximumChanged();
}

void CWBWindowView::SetScrollToEnd(bool on) {
    WORD& flags = BookWindow().flags;
    flags =
        on ? WORD(flags | CWBBookWindow::kScrollToEnd) : WORD(flags & ~CWBBookWindow::kScrollToEnd);
    RequestUpdate(true);
}

COLORREF CWBWindowView::PaletteColor(int index) const {
    if (GetBook() != nullptr)
        return GetBook()->GetPalette().GetColor(index);
    static const CWSPalette defaults;
    return defaults.GetColor(index);
}

WBError CWBWindowView::GetSelectionLine(CWBObjLine* line) const {
    for (int i = 0; i < Selection().ObjectCount(); ++i)
        if (Selection().ObjectAt(i)->GetLine(line))
            return WBERR_NONE;
    return WBERR_OBJECT_NOT_EXIST;
}

void CWBWindowView::SetSelectionRect(const CWBRange& range, const CWBCellPos& active) {
    Selection().SetRange(range, active);
}

void CWBWindowView::SetDropTargetFlag(bool on) {
    if (on)
        SetDisplayFlags(kDisplayDropTarget);
    else
        ClearDisplayFlags(kDisplayDropTarget);
}

CWBView* CWBWindowView::NextViewOfSheet(int* position) const {
    CWBBook* book = GetBook();
    if (book == nullptr || position == nullptr)
        return nullptr;
    while (*position < book->GetViewCount()) {
        CWBView* view = book->GetView((*position)++);
        if (view != this && view->GetSheet() == GetSheet() &&
            (view->SheetWindow().optionsB & kSharesSheetWindow) != 0)
            return view;
    }
    return nullptr;
}

bool IsObjectKind(int kind) {
    return (kind >= 0 && kind <= 9) || kind == 101 || kind == 102;
}

bool IsCreatingObject(int kind) {
    return (kind >= 1 && kind <= 9) || kind == 101 || kind == 102;
}

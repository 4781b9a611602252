// CWBView: the selected drawing objects brought to the front or sent to the
// back of the drawing order.
#include "engine/core/book/draw_objects.h"
#include "engine/core/book/sheet.h"
#include "engine/core/book/wb_view.h"

namespace {
// Walks from one end towards the other and moves each selected object to
// the far end. A moved object comes round again carrying its mark, which
// ends the walk once every object was seen.
void MoveSelectedToEnd(CWBView& view, bool front) {
    CWBSheet* sheet = view.GetSheet();
    if (sheet == nullptr)
        return;
    CWBObjList& list = sheet->GetObjList();
    list.ClearMarks();
    CWBDrawObj* object = front ? list.GetHead() : list.GetTail();
    while (object != nullptr && !object->HasFlag(CWBDrawObj::kFlagZOrderMark)) {
        CWBDrawObj* following = front ? object->GetNext() : object->GetPrev();
        object->SetFlag(CWBDrawObj::kFlagZOrderMark, true);
        if (view.Selection().IsObjectSelected(object)) {
            if (front)
                sheet->BringObjectToFront(object);
            else
                sheet->SendObjectToBack(object);
            if (following == nullptr)
                following = front ? list.GetHead() : list.GetTail();
        }
        object = following;
    }
}
} // namespace

WBError CWBView::BringSelectionToFront() {
    MoveSelectedToEnd(*this, true);
    return WBERR_NONE;
}

WBError CWBView::SendSelectionToBack() {
    MoveSelectedToEnd(*this, false);
    return WBERR_NONE;
}

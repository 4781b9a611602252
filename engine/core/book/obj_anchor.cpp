// Anchors from float cell coordinates, anchors as pixels of a view, and the
// placement of new and copied drawing objects through them.
#include "engine/core/book/book.h"
#include "engine/core/book/draw_objects.h"
#include "engine/core/book/sheet.h"
#include "engine/core/book/wb_view.h"
#include "engine/core/layout/view_info.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {
// An object is at most 20 inches wide and 20 inches high at the view's zoom.
constexpr double kMaxObjectInches = 20.0;
// Fractions count 1/256 of a row and 1/1024 of a column: column 2.5 is stored as col 2 with
// fraction 512.
constexpr int kRowFractions = 256;
constexpr int kColFractions = 1'024;
} // namespace

// Builds the anchor in a local and assigns it only after the range and size checks pass, so a
// failed call leaves this anchor as it was. The two corners may come in either order.
WBError CWBObjAnchor::SetFromCells(CWBView* view, float x1, float y1, float x2, float y2) {
    const float left = std::min(x1, x2);
    const float right = std::max(x1, x2);
    const float top = std::min(y1, y2);
    const float bottom = std::max(y1, y2);
    if (view == nullptr || view->GetSheet() == nullptr || !view->EnsureLayout())
        return WBERR_WRONG_REQUEST;
    if (view->ScreenInfo() == nullptr)
        return WBERR_WRONG_REQUEST;
    ViewInfo* info = &view->Screen();
    // The size check below measures the anchor through this layout.
    info->Relayout();
    // Written so that a NaN fails too.
    if (!(left >= 0 && right < kWBMaxCol + 1 && top >= 0 && bottom < kWBMaxRow + 1))
        return WBERR_INVALID_PARAMETER;

    CWBObjAnchor anchor;
    // The casts truncate, which equals rounding down because negative values were refused above. A
    // right side of 3.25 gives col2 3 and colFrac2 256.
    anchor.col1 = static_cast<LONG>(left);
    anchor.col2 = static_cast<LONG>(right);
    anchor.row1 = static_cast<LONG>(top);
    anchor.row2 = static_cast<LONG>(bottom);
    anchor.colFrac1 = static_cast<WORD>((left - anchor.col1) * kColFractions);
    anchor.colFrac2 = static_cast<WORD>((right - anchor.col2) * kColFractions);
    anchor.rowFrac1 = static_cast<WORD>((top - anchor.row1) * kRowFractions);
    anchor.rowFrac2 = static_cast<WORD>((bottom - anchor.row2) * kRowFractions);

    const RECT rect = info->AnchorToRect(anchor);
    // Pixels divided by the scaled pixels per inch give inches. At 96 per inch, 1,920 pixels is
    // exactly 20 and still passes.
    if (static_cast<double>(rect.right - rect.left) / info->ScaledResolutionX() >
            kMaxObjectInches ||
        static_cast<double>(rect.bottom - rect.top) / info->ScaledResolutionY() > kMaxObjectInches)
        return WBERR_INVALID_PARAMETER;
    *this = anchor;
    return WBERR_NONE;
}

WBError CWBSheet::InsertDrawObject(CWBView* view, int type, float x1, float y1, float x2, float y2,
                                   CWBDrawObj** out) {
    *out = nullptr;
    if (type != CWBDrawObj::kRectangle && type != CWBDrawObj::kPicture)
        return WBERR_WRONG_OBJECT_TYPE;
    CWBDrawObj* object = nullptr;
    WBError error = CreateDrawObject(type, &object);
    if (error != WBERR_NONE)
        return error;
    CWBObjAnchor anchor;
    error = anchor.SetFromCells(view, x1, y1, x2, y2);
    if (error != WBERR_NONE) {
        // The object is already in the list at this point, so it has to leave through the list's
        // Delete, which unlinks and frees it. *out stays null.
        m_objects.Delete(object);
        return error;
    }
    object->SetAnchor(anchor);
    NotifyViewsOfObject(object, true, false);
    NotifyViewsOfObject(object, false, false);
    *out = object;
    return WBERR_NONE;
}

// Adds a copy of source on top of this sheet's drawing order. Until its anchor is accepted the
// copy belongs to a unique_ptr, so an early return frees it and leaves the list untouched. A view
// is needed even when atView is false, because SetFromCells measures on it.
WBError CWBSheet::AddObjectCopy(const CWBDrawObj& source, CWBView* view, bool atView, POINT offset,
                                CWBDrawObj** out) {
    *out = nullptr;
    if (m_objects.IsFull())
        return WBERR_TOO_MANY_OBJECTS;
    std::unique_ptr<CWBDrawObj> copy(source.CreateEmpty(this));
    copy->CopyFrom(source);
    float x1, y1, x2, y2;
    if (atView) {
        // The source's place on the view's screen, moved by the offset in
        // pixels, measured on the view's sheet.
        if (view == nullptr || view->GetSheet() == nullptr || !view->EnsureLayout() ||
            view->ScreenInfo() == nullptr)
            return WBERR_WRONG_REQUEST;
        ViewInfo& info = view->Screen();
        info.Relayout();
        RECT rect = info.AnchorToRect(source.GetAnchor());
        rect.left += offset.x;
        rect.right += offset.x;
        rect.top += offset.y;
        rect.bottom += offset.y;
        const CWBObjAnchor::FloatCoords at = info.RectToAnchor(rect).ToFloat();
        x1 = static_cast<float>(at.col1);
        x2 = static_cast<float>(at.col2);
        y1 = static_cast<float>(at.row1);
        y2 = static_cast<float>(at.row2);
    } else {
        const CWBObjAnchor::FloatCoords at = source.GetAnchor().ToFloat();
        // Here the offset counts columns and rows, not pixels: 2.5 with offset 3 becomes 5.5.
        // Nothing is clamped, so a copy pushed off the sheet fails in SetFromCells.
        x1 = static_cast<float>(at.col1 + offset.x);
        x2 = static_cast<float>(at.col2 + offset.x);
        y1 = static_cast<float>(at.row1 + offset.y);
        y2 = static_cast<float>(at.row2 + offset.y);
    }
    CWBObjAnchor anchor;
    WBError error = anchor.SetFromCells(view, x1, y1, x2, y2);
    if (error != WBERR_NONE)
        return error;
    copy->SetAnchor(anchor);
    // Set after CopyFrom so that the copy ends up with an id of its own. The IsFull check
    // guarantees a free one: fewer than 65,535 objects cannot use up the ids 1 to 65,535.
    copy->SetId(m_objects.NewId());
    CWBDrawObj* added = copy.release();
    m_objects.AddTail(added);
    MarkViewsObjectsDirty();
    NotifyViewsOfObject(added, true, false);
    *out = added;
    return WBERR_NONE;
}

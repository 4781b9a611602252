// Anchors from float cell coordinates, anchors as pixels of a view, and the
// placement of new and copied drawing objects through them.
#include "engine/core/book/book.h"
#include "engine/core/book/draw_objects.h"
#include "engine/core/book/sheet.h"
#include "engine/core/book/wb_view.h"
#include "engine/core/model/axis_metrics.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {
constexpr double kMaxViewsPerObject = 20.0;
constexpr int kRowFractions = 256;
constexpr int kColFractions = 1'024;

// The pixel position of item `index` plus a fraction of it.
LONG PixelAt(const CWBAxisMetrics& metrics, LONG index, WORD fraction, int fractions) {
    LONG position = 0;
    for (LONG i = 0; i < index; ++i) position += metrics.ItemSize(i);
    return position + static_cast<LONG>(static_cast<long long>(metrics.ItemSize(index)) * fraction / fractions);
}

// The item at a pixel position, with the fraction of it as a float.
float ItemAt(const CWBAxisMetrics& metrics, LONG pixel, LONG last) {
    if (pixel <= 0) return 0;
    LONG position = 0;
    for (LONG i = 0; i <= last; ++i) {
        const int size = metrics.ItemSize(i);
        if (pixel < position + size) return static_cast<float>(i) + static_cast<float>(pixel - position) / size;
        position += size;
    }
    return static_cast<float>(last);
}
} // namespace

RECT ViewInfo::AnchorToRect(const CWBObjAnchor& anchor, CWBRowColInfo& rows, CWBRowColInfo& columns) const {
    const CWBColumnMetrics x(*this, columns, 0);
    const CWBRowMetrics y(*this, rows, 0);
    return {PixelAt(x, anchor.col1, anchor.colFrac1, kColFractions), PixelAt(y, anchor.row1, anchor.rowFrac1, kRowFractions),
            PixelAt(x, anchor.col2, anchor.colFrac2, kColFractions), PixelAt(y, anchor.row2, anchor.rowFrac2, kRowFractions)};
}

void ViewInfo::RectToCells(const RECT& rect, CWBRowColInfo& rows, CWBRowColInfo& columns, float* x1, float* y1,
                           float* x2, float* y2) const {
    const CWBColumnMetrics x(*this, columns, 0);
    const CWBRowMetrics y(*this, rows, 0);
    *x1 = ItemAt(x, rect.left, kWBMaxCol);
    *y1 = ItemAt(y, rect.top, kWBMaxRow);
    *x2 = ItemAt(x, rect.right, kWBMaxCol);
    *y2 = ItemAt(y, rect.bottom, kWBMaxRow);
}

WBError CWBObjAnchor::SetFromCells(CWBView* view, float x1, float y1, float x2, float y2) {
    const float left = std::min(x1, x2);
    const float right = std::max(x1, x2);
    const float top = std::min(y1, y2);
    const float bottom = std::max(y1, y2);
    if (view == nullptr || view->GetSheet() == nullptr || !view->EnsureLayout()) return WBERR_WRONG_REQUEST;
    const ViewInfo* info = view->ScreenInfo();
    if (info == nullptr || info->clientWidth <= 0 || info->clientHeight <= 0) return WBERR_WRONG_REQUEST;
    // Written so that a NaN fails too.
    if (!(left >= 0 && right < kWBMaxCol + 1 && top >= 0 && bottom < kWBMaxRow + 1)) return WBERR_INVALID_PARAMETER;

    CWBObjAnchor anchor;
    anchor.col1 = static_cast<LONG>(left);
    anchor.col2 = static_cast<LONG>(right);
    anchor.row1 = static_cast<LONG>(top);
    anchor.row2 = static_cast<LONG>(bottom);
    anchor.colFrac1 = static_cast<WORD>((left - anchor.col1) * kColFractions);
    anchor.colFrac2 = static_cast<WORD>((right - anchor.col2) * kColFractions);
    anchor.rowFrac1 = static_cast<WORD>((top - anchor.row1) * kRowFractions);
    anchor.rowFrac2 = static_cast<WORD>((bottom - anchor.row2) * kRowFractions);

    CWBSheet& sheet = *view->GetSheet();
    const RECT rect = info->AnchorToRect(anchor, sheet.GetRowInfo(), sheet.GetColInfo());
    if (static_cast<double>(rect.right - rect.left) / info->clientWidth > kMaxViewsPerObject ||
        static_cast<double>(rect.bottom - rect.top) / info->clientHeight > kMaxViewsPerObject)
        return WBERR_INVALID_PARAMETER;
    *this = anchor;
    return WBERR_NONE;
}

WBError CWBSheet::InsertDrawObject(CWBView* view, int type, float x1, float y1, float x2, float y2, CWBDrawObj** out) {
    *out = nullptr;
    if (type != CWBDrawObj::kRectangle && type != CWBDrawObj::kPicture) return WBERR_WRONG_OBJECT_TYPE;
    CWBDrawObj* object = nullptr;
    WBError error = CreateDrawObject(type, &object);
    if (error != WBERR_NONE) return error;
    CWBObjAnchor anchor;
    error = anchor.SetFromCells(view, x1, y1, x2, y2);
    if (error != WBERR_NONE) {
        m_objects.Delete(object);
        return error;
    }
    object->SetAnchor(anchor);
    NotifyViewsOfObject(object, true, false);
    NotifyViewsOfObject(object, false, false);
    *out = object;
    return WBERR_NONE;
}

WBError CWBSheet::AddObjectCopy(const CWBDrawObj& source, CWBView* view, bool atView, POINT offset, CWBDrawObj** out) {
    *out = nullptr;
    if (m_objects.IsFull()) return WBERR_TOO_MANY_OBJECTS;
    std::unique_ptr<CWBDrawObj> copy(source.CreateEmpty(this));
    copy->CopyFrom(source);
    float x1, y1, x2, y2;
    if (atView) {
        if (view == nullptr || view->GetSheet() == nullptr || !view->EnsureLayout() || view->ScreenInfo() == nullptr)
            return WBERR_WRONG_REQUEST;
        const ViewInfo& info = *view->ScreenInfo();
        CWBSheet& shown = *view->GetSheet();
        RECT rect = info.AnchorToRect(source.GetAnchor(), shown.GetRowInfo(), shown.GetColInfo());
        rect.left += offset.x;
        rect.right += offset.x;
        rect.top += offset.y;
        rect.bottom += offset.y;
        info.RectToCells(rect, m_rows, m_cols, &x1, &y1, &x2, &y2);
    } else {
        const CWBObjAnchor::FloatCoords at = source.GetAnchor().ToFloat();
        x1 = static_cast<float>(at.col1 + offset.x);
        x2 = static_cast<float>(at.col2 + offset.x);
        y1 = static_cast<float>(at.row1 + offset.y);
        y2 = static_cast<float>(at.row2 + offset.y);
    }
    CWBObjAnchor anchor;
    WBError error = anchor.SetFromCells(view, x1, y1, x2, y2);
    if (error != WBERR_NONE) return error;
    copy->SetAnchor(anchor);
    copy->SetId(m_objects.NewId());
    CWBDrawObj* added = copy.release();
    m_objects.AddTail(added);
    MarkViewsObjectsDirty();
    NotifyViewsOfObject(added, true, false);
    *out = added;
    return WBERR_NONE;
}

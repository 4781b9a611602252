// ViewInfo::LayoutDrawingObjects: the drawing objects placed for this
// drawing, and the view's row extent.
#include "engine/core/book/draw_objects.h"
#include "engine/core/book/sheet.h"
#include "engine/core/book/wb_view.h"
#include "engine/core/framework/errors.h"
#include "engine/core/layout/view_info.h"

#include <algorithm>
#include <cstdlib>

namespace {
constexpr LONG kFarthestObjectPixel = 32'000;
constexpr LONG kRowsBeyondContent = 19;
constexpr LONG kLastRowExtent = 65'535;

bool WithinReach(const RECT& rect) {
    return std::abs(rect.left) <= kFarthestObjectPixel &&
           std::abs(rect.right) <= kFarthestObjectPixel &&
           std::abs(rect.top) <= kFarthestObjectPixel &&
           std::abs(rect.bottom) <= kFarthestObjectPixel;
}

bool Meets(const RECT& a, const RECT& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}
// A printed page holds the objects over its own cells only: the free room
// below or right of them shows no cell of this page, and an object there
// belongs to the next page. The last pixel of the page's cells is the grid
// line where the next row's or column's objects begin, so it is left out.
RECT PrintedCellsArea(const AxisInfo& rows, const AxisInfo& columns) {
    if (rows.ItemCount() == 0 || columns.ItemCount() == 0)
        return {0, 0, 0, 0};
    return {columns.GetItem(0).first, rows.GetItem(0).first,
            columns.GetItem(columns.ItemCount() - 1).last, rows.GetItem(rows.ItemCount() - 1).last};
}
} // namespace

void ViewInfo::LayoutDrawingObjects() {
    SetFlag(kObjectLayoutPending, false);
    std::vector<std::unique_ptr<LaidOutObject>> previous = std::move(m_objects);
    m_objects.clear();
    if (m_sheet == nullptr)
        return;
    LONG lastObjectRow = -1;
    for (const CWBDrawObj* object = m_sheet->GetObjList().GetHead(); object != nullptr;
         object = object->GetNext())
        lastObjectRow = std::max(lastObjectRow, object->GetAnchor().row2);
    const RECT area = IsPrinting() ? PrintedCellsArea(m_rows, m_columns) : m_clip;
    try {
        for (CWBDrawObj* object = m_sheet->GetObjList().GetHead(); object != nullptr;
             object = object->GetNext()) {
            if (!object->IsVisible())
                continue;
            const CWBObjAnchor& anchor = object->GetAnchor();
            RECT rect = AnchorToRect(anchor);
            if (WithinReach(rect)) {
                // Over hidden columns (rows) only: no width (height).
                if (!m_columns.IsAnyVisible(anchor.col1, anchor.col2, anchor.colFrac2 != 0))
                    rect.right = rect.left;
                if (!m_rows.IsAnyVisible(anchor.row1, anchor.row2, anchor.rowFrac2 != 0))
                    rect.bottom = rect.top;
            }
            rect = object->BoundingRect(*this, rect);
            if (!Meets(rect, area))
                continue;
            auto kept = std::find_if(previous.begin(), previous.end(), [&](const auto& node) {
                return node != nullptr && node->object == object && node->rect.left == rect.left &&
                       node->rect.top == rect.top && node->rect.right == rect.right &&
                       node->rect.bottom == rect.bottom;
            });
            if (kept != previous.end())
                m_objects.push_back(std::move(*kept));
            else
                m_objects.push_back(std::make_unique<LaidOutObject>(LaidOutObject{object, rect}));
        }
    } catch (const CWSException&) {
        // An object that cannot be placed ends the layout quietly.
    }
    if (m_view == nullptr || &m_view->Screen() != this)
        return;
    const LONG storedRows = m_sheet->GetLastRow() + 1;
    const LONG extent =
        std::min(kLastRowExtent,
                 std::max(std::max(storedRows, m_rows.FirstScrollable()) + kRowsBeyondContent,
                          lastObjectRow));
    if (extent != m_view->GetRowExtent()) {
        m_view->SetRowExtent(extent);
        m_view->SetStateFlags(CWBView::kStateScrollBars);
    }
}

void ViewInfo::DropLaidOutObject(const CWBDrawObj* object) {
    std::erase_if(m_objects, [&](const std::unique_ptr<LaidOutObject>& node) {
        return node->object == object;
    });
}

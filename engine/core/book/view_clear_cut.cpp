// The view's operations that empty its selection and move a cut range to
// where the user clicks next.
#include "engine/core/book/book.h"
#include "engine/core/book/draw_objects.h"
#include "engine/core/book/iterators.h"
#include "engine/core/book/sheet.h"
#include "engine/core/book/wb_view.h"
#include "engine/core/framework/res_string.h"

#include <vector>

namespace {
constexpr UINT kCutOverlapWarning = 12045;
constexpr int kClearAll = 1;
} // namespace

WBError CWBView::ClearSelection(int kind, bool checkProtection) {
    if (m_book == nullptr || m_sheet == nullptr)
        return WBERR_NO_TABLE;
    if (kind == kClearAll && m_selection.ObjectCount() > 0) {
        if (checkProtection && m_sheet->IsProtected())
            return WBERR_SHEET_PROTECTED;
        // Deleting an object takes it out of the selection.
        std::vector<CWBDrawObj*> objects;
        for (int i = 0; i < m_selection.ObjectCount(); ++i)
            objects.push_back(m_selection.ObjectAt(i));
        for (CWBDrawObj* object : objects)
            m_sheet->DeleteDrawObject(object);
        m_book->SetModified();
        return WBERR_NONE;
    }
    if (checkProtection) {
        if (WBError error = m_selection.CheckProtection(); error != WBERR_NONE)
            return error;
    }
    // Empty places keep showing their row's or column's format: making a
    // cell for each place under a formatted run could fill the sheet.
    CWBSheetIter iter(this);
    for (const CWBRange& range : m_selection.Ranges()) {
        WBError error = m_book->ClearRange(iter, range, kind, false, false, false);
        if (error != WBERR_NONE)
            return error;
    }
    return WBERR_NONE;
}

WBError CWBView::MarkCut() {
    if (m_selection.Ranges().GetCount() != 1)
        return WBERR_INVALID_SELECTION;
    m_cutRange = m_selection.Ranges()[0];
    SetStateFlags(kStateCutPending);
    return WBERR_NONE;
}

WBError CWBView::CompletePendingCut() {
    if (!IsCutPending())
        return WBERR_NONE;
    DropPendingCut();
    if (m_book == nullptr || m_selection.Ranges().GetCount() != 1)
        return WBERR_INVALID_SELECTION;
    const CWBRange target = m_selection.Ranges()[0];
    if (target.Intersects(m_cutRange)) {
        CString text;
        LoadEngineString(kCutOverlapWarning, text);
        WarningBox(text.GetString());
        return WBERR_ABORTED;
    }
    // Whole rows move by rows alone and whole columns by columns alone, as
    // their merged areas do.
    const CWBRange moved =
        m_cutRange.Offsetted(target.row1 - m_cutRange.row1, target.col1 - m_cutRange.col1);
    // A move that carries cells off the sheet would lose them.
    if (moved.row2 > kWBMaxRow || moved.col2 > kWBMaxCol)
        return WBERR_SHIFT_OFF_TABLE;
    CWBSheetIter iter(this);
    WBError error = m_book->MoveRange(iter, m_cutRange, moved.row1 - m_cutRange.row1,
                                      moved.col1 - m_cutRange.col1, false, true, 0);
    if (error != WBERR_NONE)
        return error;
    m_selection.SetRange(moved, moved.First());
    return WBERR_NONE;
}

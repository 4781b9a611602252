// The book's list of sheets: creation, insertion, deletion, renumbering
// and sheet names.
#include "engine/core/book/book.h"

#include "engine/core/book/book_view_calls.h"
#include "engine/core/book/sheet.h"
#include "engine/core/calc/ref_walk_sheets.h"
#include "engine/core/framework/error_boundary.h"
#include "engine/core/framework/message_box.h"
#include "engine/core/framework/res_string.h"
#include "engine/core/framework/str_ops.h"
#include "platform/responder.h"

#include <string>

namespace {
constexpr UINT kSheetNameTemplateId = 12408;
constexpr UINT kDuplicateSheetNameId = 12354;
} // namespace

// Null stands for an index outside the list as well as for a slot not yet filled, so callers that
// may meet either must test the result.
CWBSheet* CWBBook::GetSheet(int index) const {
    return index >= 0 && index < GetSize() ? static_cast<CWBSheet*>(GetAt(index)) : nullptr;
}

// Compares pointers, not names, and gives -1 for a sheet that is not in this book.
int CWBBook::IndexOfSheet(const CWBSheet* sheet) const {
    for (int i = 0; i < GetSize(); ++i)
        if (GetAt(i) == sheet)
            return i;
    return -1;
}

// Case is ignored and the first match in index order wins. A null name finds nothing.
CWBSheet* CWBBook::FindSheetByName(const char* name) const {
    if (name == nullptr)
        return nullptr;
    for (int i = 0; i < GetSheetCount(); ++i)
        if (const CWBSheet* sheet = GetSheet(i);
            sheet != nullptr && StrOps().CompareNoCase(sheet->GetName().c_str(), name) == 0)
            return GetSheet(i);
    return nullptr;
}

// except is left out of the comparison, so a sheet can be tested against the others without
// colliding with its own name.
bool CWBBook::IsSheetNameTaken(const char* name, const CWBSheet* except) const {
    for (int i = 0; i < GetSheetCount(); ++i) {
        const CWBSheet* sheet = GetSheet(i);
        // Slots being filled by an insertion are still empty.
        if (sheet != nullptr && sheet != except &&
            StrOps().CompareNoCase(sheet->GetName().c_str(), name) == 0)
            return true;
    }
    return false;
}

// Starts from the sheet's position and counts up until a name is free. For index 1 and "Sheet%d"
// it tries Sheet2, then Sheet3 if that is taken.
CString CWBBook::MakeSheetName(int index, const CWBSheet* except) const {
    CString pattern;
    if (!LoadEngineString(kSheetNameTemplateId, pattern) || pattern.IsEmpty())
        pattern = "Sheet%d";
    // The template comes from a language table: only its "%d" is filled.
    std::string text(pattern.GetString());
    size_t slot = text.find("%d");
    // A template without "%d" gets the number at its end.
    if (slot == std::string::npos)
        slot = text.size();
    else
        text.erase(slot, 2);
    int number = index + 1;
    std::string name;
    // The count wraps from kMaxSheets to 1, so this many tries reach every number in that range,
    // including those below the starting one.
    for (int tries = 0; tries <= kMaxSheets; ++tries) {
        if (number > kMaxSheets)
            number = 1;
        name = text;
        name.insert(slot, std::to_string(number));
        if (!IsSheetNameTaken(name.c_str(), except))
            break;
        ++number;
    }
    return CString(name);
}

void CWBBook::ShowDuplicateSheetNameBox() {
    ResMessageBox(kDuplicateSheetNameId, MB_OK | MB_ICONWARNING);
}

CWBSheet* CWBBook::AddSheet(int flag) {
    int index = GetSize();
    auto* sheet = new CWBSheet(this, index);
    int slot = AppendSlotNoThrow();
    // The slot call reports failure by a negative value instead of throwing, so the new sheet can
    // be deleted before the exception leaves.
    if (slot < 0) {
        delete sheet;
        throw CWSMemoryException();
    }
    SetAt(slot, sheet);
    sheet->InitDefaults(flag != 0);
    return sheet;
}

// Brings each sheet's stored index in line with its place in the list, then has each view select a
// valid sheet. There must be no empty slots, since GetSheet is used without a null test.
void CWBBook::RenumberSheets() {
    for (int i = 0; i < GetSheetCount(); ++i)
        GetSheet(i)->SetIndex(i);
    // Selecting a sheet may change the list of views, so the loop runs over a copy and HasView
    // skips those that have gone.
    std::vector<CWBView*> views = m_views;
    int last = GetSheetCount() - 1;
    for (CWBView* view : views) {
        if (!HasView(view))
            continue;
        int index = ViewSheetIndex(*view);
        // A view on index 4 in a book with three sheets left moves to index 2, the last one.
        ViewSelectSheet(*view, index > last ? last : index);
    }
}

// After any change of the list, also a refused one: the chain is rebuilt,
// every sheet recalculates and the views repaint.
void CWBBook::AfterSheetListChange() {
    m_flags |= kStructureChanged;
    MarkAllSheetsDirty();
    UpdateViews(0);
}

// start may equal the sheet count, which appends. A call during calculation returns before
// AfterSheetListChange; any other outcome goes through it.
WBError CWBBook::InsertSheets(int start, int count) {
    if (IsCalculating())
        return WBERR_WRONG_REQUEST;
    int total = GetSheetCount();
    WBError error = WBERR_NONE;
    if (start < 0 || start > total || count <= 0 || start + count - 1 > kMaxSheets ||
        total + count > kMaxSheets) {
        error = WBERR_INVALID_PARAMETER;
    } else {
        error = CatchEngineErrors(WBCatchSite::Edit, [&] {
            // All slots are opened at once and filled one by one, so while InitDefaults runs the
            // later ones are still null.
            InsertAt(start, count);
            for (int i = start; i < start + count; ++i) {
                auto* sheet = new CWBSheet(this, i);
                SetAt(i, sheet);
                sheet->InitDefaults(true);
            }
            return WBERR_NONE;
        });
        // A failed creation leaves empty slots behind.
        for (int i = GetSize() - 1; i >= 0; --i)
            if (GetAt(i) == nullptr)
                DeleteAt(i, 1);
        // Comes after the empty slots are removed, and also after a failure, because sheets made
        // before the error stay in the book.
        RenumberSheets();
        // Counted from the list, not taken from count: if three were asked for and the second
        // could not be allocated, one was inserted and the index walk must use 1.
        const int inserted = GetSheetCount() - total;
        if (inserted > 0)
            CWBSheetIndexWalk::Run(*this, start, inserted);
    }
    AfterSheetListChange();
    return error;
}

WBError CWBBook::DeleteSheets(int start, int count) {
    if (IsCalculating())
        return WBERR_WRONG_REQUEST;
    int total = GetSheetCount();
    WBError error = WBERR_NONE;
    // A span past the end is refused like one that would leave no sheet.
    if (start < 0 || start + count - 1 >= kMaxSheets || count <= 0 || total < count + 1 ||
        start + count > total) {
        error = WBERR_INVALID_PARAMETER;
    } else {
        // The views let go of their selected objects while the sheets that are about to be deleted
        // still exist.
        for (CWBView* view : m_views)
            ViewFreeObjectSelection(*view);
        DeleteAt(start, count);
        RenumberSheets();
        // The negative count tells the walk that sheets were removed at start, where InsertSheets
        // passes a positive one.
        CWBSheetIndexWalk::Run(*this, start, -count);
    }
    AfterSheetListChange();
    return error;
}

// Works at the end of the list: going from 5 to 3 deletes two sheets from index 3. A count of 0 or
// less is refused by DeleteSheets with WBERR_INVALID_PARAMETER.
WBError CWBBook::SetSheetCount(int count) {
    int total = GetSheetCount();
    if (count < total)
        return DeleteSheets(count, total - count);
    if (count > total)
        return InsertSheets(total, count - total);
    return WBERR_NONE;
}

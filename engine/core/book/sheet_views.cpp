// The views that show the sheet, what the sheet tells them, and the
// sheet's drawing objects, page setup and print ranges.
#include "engine/core/book/book.h"
#include "engine/core/book/name.h"
#include "engine/core/book/sheet.h"
#include "engine/core/book/wb_view.h"

#include <memory>

CWBView* CWBSheet::GetFirstView() const {
    return NextViewFrom(0);
}

CWBView* CWBSheet::GetNextView(CWBView* view) const {
    if (m_book == nullptr)
        return nullptr;
    for (int i = 0; i < m_book->GetViewCount(); ++i)
        if (m_book->GetView(i) == view)
            return NextViewFrom(i + 1);
    return nullptr;
}

CWBView* CWBSheet::NextViewFrom(int position) const {
    if (m_book == nullptr)
        return nullptr;
    for (int i = position; i < m_book->GetViewCount(); ++i)
        if (m_book->GetView(i)->GetSheet() == this)
            return m_book->GetView(i);
    return nullptr;
}

void CWBSheet::RefreshViews(bool resetLayout) {
    if (m_book != nullptr)
        m_book->SetModified();
    ForEachView([resetLayout](CWBView& view) {
        if (resetLayout)
            view.LoadSheetWindow(false);
        view.RefreshLayout(true);
    });
}

void CWBSheet::RefreshObjectViews() {
    if (m_book != nullptr)
        m_book->SetModified();
    ForEachView([](CWBView& view) {
        if (view.GetWindow() != nullptr)
            view.Invalidate(nullptr);
    });
}

void CWBSheet::NotifyViewsOfObject(CWBDrawObj* object, bool added, bool removed) {
    if (m_book != nullptr)
        m_book->SetModified();
    ForEachView([=](CWBView& view) { view.UpdateObject(object, added, removed); });
}

void CWBSheet::MarkViewsObjectsDirty() {
    ForEachView([](CWBView& view) { view.MarkObjectsChanged(); });
}

void CWBSheet::InvalidateRows(LONG row1, LONG row2, bool withHeadings) {
    if (m_book != nullptr)
        m_book->SetModified();
    ForEachView([=](CWBView& view) { view.InvalidateRows(row1, row2, withHeadings); });
    MarkRowsChanged(row1, row2);
}

void CWBSheet::NotifyNameChanged() {
    if (m_book == nullptr)
        return;
    for (int i = 0; i < m_book->GetViewCount(); ++i) {
        CWBView* view = m_book->GetView(i);
        view->SetStateFlags(CWBView::kStateTabsChanged);
        view->Invalidate(nullptr);
    }
}

WBError CWBSheet::CreateDrawObject(int type, CWBDrawObj** out) {
    *out = nullptr;
    if (m_objects.IsFull())
        return WBERR_TOO_MANY_OBJECTS;
    try {
        std::unique_ptr<CWBDrawObj> object;
        switch (type) {
        case CWBDrawObj::kPicture:
            object = std::make_unique<CWBPictureObj>(this);
            break;
        case CWBDrawObj::kRectangle:
            object = std::make_unique<CWBRectObj>(this);
            break;
        case 1:
        case 3:
        case 4:
        case 7:
        case 9:
        case 102:
            return WBERR_NONE; // known kinds kept by no object
        default:
            return WBERR_WRONG_OBJECT_TYPE;
        }
        object->SetId(m_objects.NewId());
        m_objects.AddTail(object.get());
        *out = object.release();
    } catch (const CWSException&) {
        return WBERR_MEMORY;
    }
    return WBERR_NONE;
}

void CWBSheet::BringObjectToFront(CWBDrawObj* object) {
    NotifyViewsOfObject(object, false, false);
    m_objects.MoveToTail(object);
}

void CWBSheet::SendObjectToBack(CWBDrawObj* object) {
    NotifyViewsOfObject(object, false, false);
    m_objects.MoveToHead(object);
}

void CWBSheet::DeleteDrawObject(CWBDrawObj* object) {
    NotifyViewsOfObject(object, false, true);
    m_objects.Delete(object);
}

void CWBSheet::SetLandscape(bool on) {
    const bool landscape = (m_printInfo.flags & PrintInfo::kLandscape) != 0;
    if ((m_printInfo.flags & PrintInfo::kNoPrinterData) == 0 && landscape == on)
        return;
    m_printInfo.flags = static_cast<WORD>(on ? m_printInfo.flags | PrintInfo::kLandscape
                                             : m_printInfo.flags & ~PrintInfo::kLandscape);
    m_printInfo.flags &= static_cast<WORD>(~PrintInfo::kNoPrinterData);
    if (m_book != nullptr)
        m_book->SetModified();
}

namespace {
// The areas that the built-in name (the sheet's own, else the book's) gives
// on this sheet; false when there is no such name or it gives none here.
bool BuiltinNameRanges(CWBSheet& sheet, const char* text, std::vector<CWBRange>& ranges) {
    CWBBook* book = sheet.GetBook();
    if (book == nullptr)
        return false;
    const CWBName* name =
        book->FindName(text, static_cast<WORD>(book->IndexOfSheet(&sheet) + 1), nullptr);
    return name != nullptr && name->GetAreas(*book, sheet, ranges);
}
} // namespace

void CWBSheet::GetPrintAreaRanges(std::vector<CWBRange>& list) {
    list.clear();
    if (!BuiltinNameRanges(*this, "Print_Area", list))
        list.clear();
}

void CWBSheet::GetPrintTitles(std::vector<CWBRange>& list) {
    list.clear();
    if (!BuiltinNameRanges(*this, "Print_Titles", list))
        list.clear();
}

void CWBSheet::GetPrintArea(std::vector<CWBRange>& list) {
    list.clear();
    if (BuiltinNameRanges(*this, "Print_Area", list))
        return;
    list.clear();
    CWBRange area = GetUsedRange();
    const auto include = [&area](const CWBRange& more) {
        area = area.row1 < 0 ? more : CWBRange::Union(area, more);
    };
    const CWBRange objects = m_objects.GetExtent();
    if (objects.row1 >= 0)
        include(objects);
    // A merged area prints whole: other programs' files give its empty
    // places no cells.
    for (int i = 0; i < GetMergedAreaCount(); ++i)
        include(GetMergedArea(i));
    if (area.row1 < 0)
        return;
    list.push_back({0, 0, area.row2, area.col2});
}

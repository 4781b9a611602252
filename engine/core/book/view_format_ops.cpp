// CWBView: format changes on the selection (number formats, borders,
// patterns, fonts, alignment, protection and rules through one change
// record), the fill and line of selected drawing objects, and the format
// the readers report.
#include "engine/core/book/book.h"
#include "engine/core/book/border_change.h"
#include "engine/core/book/draw_objects.h"
#include "engine/core/book/iterators.h"
#include "engine/core/book/sheet.h"
#include "engine/core/book/wb_view.h"
#include "engine/core/formats/cell_format.h"
#include "engine/core/formats/format_request.h"
#include "engine/core/formats/num_fmt_element.h"
#include "engine/core/formats/palette.h"
#include "engine/core/framework/error_boundary.h"
#include "engine/core/numfmt/builtin_formats.h"

#include <cstring>
#include <functional>

namespace {
// Codes without a text: merging over whole rows, columns or the sheet,
// and merging ranges that overlap.
constexpr WBError kMergeWithWholeMarks = 52;
constexpr WBError kMergeOverlapping = 51;

// The sheet's default-format slots.
constexpr int kSlotRows = 0;
constexpr int kSlotColumns = 1;
constexpr int kSlotSheet = 2;

// The number-format texts that the standard form reports for built-in
// formats (those of the regional negative style only while the book's
// entry shows them). The first 19 also select their index when set; the
// others are aliases of a format listed before them.
struct ListedFormat {
    int index;
    const char* text;
};
constexpr int kSelectableListed = 19;
constexpr ListedFormat kListedFormats[] = {
    {5, "$#,##0_);($#,##0)"},
    {6, "$#,##0_);[Red]($#,##0)"},
    {7, "$#,##0.00_);($#,##0.00)"},
    {8, "$#,##0.00_);[Red]($#,##0.00)"},
    {14, "m/d/yy"},
    {15, "d-mmm-yy"},
    {16, "d-mmm"},
    {17, "mmm-yy"},
    {18, "h:mm AM/PM"},
    {19, "h:mm:ws AM/PM"},
    {22, "m/d/yy h:mm"},
    {37, "#,##0_);(#,##0)"},
    {38, "#,##0_);[Red](#,##0)"},
    {39, "#,##0.00_);(#,##0.00)"},
    {40, "#,##0.00_);[Red](#,##0.00)"},
    {41, "_(* #,##0_);(* #,##0);_(* \"-\"_);_(@_)"},
    {42, "_(\\$* #,##0_);(\\$* #,##0);_(\\$* \"-\"_);_(@_)"},
    {43, "_(* #,##0.00_);(* #,##0.00);_(* \"-\"??_);_(@_)"},
    {44, "_(\\$* #,##0.00_);(\\$* #,##0.00);_(\\$* \"-\"??_);_(@_)"},
    {31, "m/d/yy"},
    {55, "m/d/yy"},
    {56, "m/d/yy"},
    {57, "m/d/yy"},
    {58, "m/d/yy"},
    {32, "h:mm"},
    {33, "h:mm:ws"},
};

// The built-ins whose negative amounts the regional settings spell (minus
// sign or parentheses, where the sign and the symbol go).
bool IsRegionalNegative(int index) {
    return (index >= 5 && index <= 8) || (index >= 37 && index <= 44);
}

// Whether the book's entry shows what the listed text says. A built-in the
// regional negative style spells otherwise reports (and files save) the
// code it shows instead.
bool ShowsAsListed(const ListedFormat& listed, const CWBNumFmtElement& entry) {
    if (!IsRegionalNegative(listed.index))
        return true;
    CWBNumFmt meant;
    return meant.Compile(listed.text, nullptr, 1) && meant == entry.m_entry.format;
}

// Whether any selected range is whole rows, whole columns, the whole sheet.
struct WholeMarks {
    bool rows = false;
    bool columns = false;
    bool sheet = false;
    bool Any() const { return rows || columns || sheet; }
};

WholeMarks MarksOf(const CWBRangeList& ranges) {
    WholeMarks marks;
    for (const CWBRange& range : ranges) {
        if (range.IsWholeSheet())
            marks.sheet = true;
        else if (range.IsWholeColumns())
            marks.columns = true;
        else if (range.IsWholeRows())
            marks.rows = true;
    }
    return marks;
}

bool RangesOverlap(const CWBRange& a, const CWBRange& b) {
    return a.row1 <= b.row2 && b.row1 <= a.row2 && a.col1 <= b.col2 && b.col1 <= a.col2;
}

bool AnyOverlap(const CWBRangeList& ranges) {
    for (int i = 0; i < ranges.GetCount(); ++i)
        for (int j = i + 1; j < ranges.GetCount(); ++j)
            if (RangesOverlap(ranges[i], ranges[j]))
                return true;
    return false;
}

BYTE PaletteIndex(CWBBook& book, COLORREF colour, int preferred) {
    return static_cast<BYTE>(
        book.GetPalette().FindNearest(colour, CWSPalette::kEntries, preferred));
}

// A changed copy of the sheet's default format of `slot` replaces it.
void ChangeDefaultSlot(CWBSheet& sheet, int slot,
                       const std::function<void(CWBCellFormat&)>& change) {
    const WORD index = sheet.GetDefaultFormat(slot);
    CWBBook* book = sheet.GetBook();
    if (index == CWBSheet::kNoDefaultFormat || book == nullptr ||
        index >= book->GetCellFormatCount())
        return;
    CWBCellFormat copy;
    copy.Assign(*static_cast<const CWBCellFormat*>(book->GetCellFormatTable().Get(index)));
    change(copy);
    sheet.SetDefaultFormat(slot, static_cast<WORD>(book->AddCellFormat(copy)));
}

// Each range of `ranges` on every selected sheet, then the default formats
// of the whole marks; the first error stops.
WBError WalkSelection(CWBView& view,
                      const std::function<WBError(CWBSheet&, const CWBRange&)>& range,
                      const std::function<void(CWBCellFormat&, const CWBRange&)>& slot) {
    CWBSheetIter iter(&view);
    WBError error = WBERR_NONE;
    bool changed = false;
    while (error == WBERR_NONE && iter.Next() != 0) {
        CWBSheet& sheet = *iter.GetSheet();
        if (sheet.IsProtected()) {
            error = WBERR_SHEET_PROTECTED;
            break;
        }
        for (const CWBRange& r : view.Selection().Ranges()) {
            error = range(sheet, r);
            changed = true;
            if (error != WBERR_NONE)
                break;
            const int kind = r.IsWholeSheet()     ? kSlotSheet
                             : r.IsWholeColumns() ? kSlotColumns
                             : r.IsWholeRows()    ? kSlotRows
                                                  : -1;
            if (kind >= 0)
                ChangeDefaultSlot(sheet, kind, [&](CWBCellFormat& f) { slot(f, r); });
        }
    }
    if (changed)
        view.SetModified();
    return error;
}
} // namespace

WBError CWBView::ApplyFormatChange(const CWBFormatRequest& change) {
    CWBBook* book = GetBook();
    if (book == nullptr || GetSheet() == nullptr)
        return WBERR_NO_TABLE;
    const CWBRangeList& ranges = Selection().Ranges();
    if (change.m_merge) {
        if (MarksOf(ranges).Any())
            return kMergeWithWholeMarks;
        if (AnyOverlap(ranges))
            return kMergeOverlapping;
    }
    WBError error = WalkSelection(
        *this,
        [&](CWBSheet& sheet, const CWBRange& range) {
            WBError result = sheet.ApplyFormatToRange(range, change);
            if (result == WBERR_NONE && (change.m_mask & CWBFormatRequest::kNumFmt) != 0 &&
                !range.IsWholeColumns() && !range.IsWholeRows())
                sheet.TouchRange(range.row1, range.col1, range.row2, range.col2);
            return result;
        },
        [&](CWBCellFormat& format, const CWBRange& range) {
            CWBRequestApplier(*book, change, range).Apply(format, range.row1, range.col1);
        });
    if (change.m_merge)
        SetStateFlags(kStateRebuildUpdateRegion);
    return error;
}

WBError CWBView::ApplyNumberFormat(int index) {
    CWBBook* book = GetBook();
    if (book == nullptr || GetSheet() == nullptr)
        return WBERR_NO_TABLE;
    if (index < 0 || index >= kBuiltinFormatCount || index >= book->GetNumFmtCount())
        return WBERR_INVALID_PARAMETER;
    if (GetSheet()->IsProtected())
        return WBERR_SHEET_PROTECTED;
    CWBFormatRequest change(book);
    change.m_mask = CWBFormatRequest::kNumFmt;
    change.m_numFmtIndex = index;
    return ApplyFormatChange(change);
}

WBError CWBView::ApplyFormatObject(int id) {
    CWBBook* book = GetBook();
    if (book == nullptr || GetSheet() == nullptr)
        return WBERR_NO_TABLE;
    if (id < 0 || id >= book->GetCellFormatCount() || book->GetCellFormatTable().Get(id) == nullptr)
        return WBERR_INVALID_PARAMETER;
    if (GetSheet()->IsProtected())
        return WBERR_SHEET_PROTECTED;
    CWBFormatRequest change(book);
    change.m_cellFormat = id;
    return ApplyFormatChange(change);
}

WBError CWBView::SetNumberFormatTextByKind(const char* text, int kind) {
    CWBBook* book = GetBook();
    if (book == nullptr || GetSheet() == nullptr)
        return WBERR_NO_TABLE;
    const char* code = text != nullptr ? text : "";
    if (kind == 1)
        for (int i = 0; i < kSelectableListed; ++i)
            if (std::strcmp(kListedFormats[i].text, code) == 0)
                return ApplyNumberFormat(kListedFormats[i].index);
    return SetNumberFormatText(code, kind == 1 ? 1 : 0);
}

WBError CWBView::SetNumberFormatText(const char* text, int mode) {
    CWBBook* book = GetBook();
    if (book == nullptr || GetSheet() == nullptr)
        return WBERR_NO_TABLE;
    CWBFormatRequest change(book);
    if (!change.m_numFmt.Compile(text != nullptr ? text : "", nullptr, mode))
        return WBERR_NUMBER_FORMAT;
    if (GetSheet()->IsProtected())
        return WBERR_SHEET_PROTECTED;
    change.m_mask = CWBFormatRequest::kNumFmt;
    return CatchEngineErrors(WBCatchSite::Edit, [&] { return ApplyFormatChange(change); });
}

std::string CWBView::GetNumberFormatText(int kind, int index) const {
    const CWBBook* book = GetBook();
    const auto* entry =
        book != nullptr && index >= 0 && index < book->GetNumFmtCount()
            ? static_cast<const CWBNumFmtElement*>(
                  const_cast<CWBBook*>(book)->GetNumFmtTable().Get(index))
            : nullptr;
    if (kind == 1)
        for (const ListedFormat& listed : kListedFormats)
            if (listed.index == index && (entry == nullptr || ShowsAsListed(listed, *entry)))
                return listed.text;
    return entry != nullptr ? entry->m_entry.format.CodeText(kind == 1 ? 1 : 0).str() : "";
}

WBError CWBView::SetBorders(const int styles[5], const COLORREF colours[5]) {
    CWBBook* book = GetBook();
    if (book == nullptr || GetSheet() == nullptr)
        return WBERR_NO_TABLE;
    CWBBorderChange change;
    auto side = [&](int n) {
        return CWBBorderChange::Side{styles[n] < 0 ? -1 : styles[n],
                                     styles[n] < 0 ? 0 : PaletteIndex(*book, colours[n], 0)};
    };
    change.outline = side(0);
    change.sides[CWBBorders::kLeft] = side(1);
    change.sides[CWBBorders::kRight] = side(2);
    change.sides[CWBBorders::kTop] = side(3);
    change.sides[CWBBorders::kBottom] = side(4);
    return WalkSelection(
        *this,
        [&](CWBSheet& sheet, const CWBRange& range) {
            return sheet.SetRangeBorders(range, change);
        },
        [&](CWBCellFormat& format, const CWBRange&) {
            // The default format of whole rows or columns stands for every
            // cell of them, edges included.
            for (int n = 0; n < 4; ++n) {
                const CWBBorderChange::Side& line =
                    change.outline.style >= 0 ? change.outline : change.sides[n];
                if (line.style >= 0)
                    format.Borders().SetSide(n, static_cast<BYTE>(line.style),
                                             static_cast<BYTE>(line.colour));
            }
            format.Borders().RecomputeWide();
            if (format.Borders().HasAny())
                format.AddGroups(CWBCellFormat::kBorderGroup);
        });
}

WBError CWBView::SetPattern(int pattern, COLORREF foreground, COLORREF background) {
    CWBBook* book = GetBook();
    if (book == nullptr || GetSheet() == nullptr)
        return WBERR_NO_TABLE;
    if (Selection().Ranges().GetCount() > 0) {
        CWBFormatRequest change(book);
        change.m_mask = CWBFormatRequest::kPatternMask;
        change.m_pattern = static_cast<WORD>(pattern);
        change.m_foreground = foreground;
        change.m_background = background;
        if (WBError error = ApplyFormatChange(change); error != WBERR_NONE)
            return error;
    }
    CWBObjFill fill;
    fill.colour = PaletteIndex(*book, foreground, 0);
    fill.patternColour = PaletteIndex(*book, background, 1);
    fill.pattern = static_cast<BYTE>(pattern);
    fill.automatic = 0;
    for (int i = 0; i < Selection().ObjectCount(); ++i) {
        CWBDrawObj* object = Selection().ObjectAt(i);
        if (object->SetFill(fill)) {
            UpdateObject(object, false, false);
            SetModified();
        }
    }
    return WBERR_NONE;
}

WBError CWBView::SetObjectLine(int style, COLORREF colour, int weight, int mask) {
    CWBBook* book = GetBook();
    if (book == nullptr)
        return WBERR_NO_TABLE;
    const BYTE index = PaletteIndex(*book, colour, 0);
    for (int i = 0; i < Selection().ObjectCount(); ++i) {
        CWBDrawObj* object = Selection().ObjectAt(i);
        CWBObjLine line;
        if (!object->GetLine(&line))
            continue;
        if (mask & 1)
            line.style = static_cast<BYTE>(style);
        if (mask & 2)
            line.colour = index;
        if (mask & 4)
            line.weight = static_cast<BYTE>(weight);
        line.automatic = 0;
        object->SetLine(line);
        UpdateObject(object, false, false);
        SetModified();
    }
    return WBERR_NONE;
}

const CWBCellFormat* CWBView::GetActiveFormat() {
    CWBSheet* sheet = GetSheet();
    CWBBook* book = GetBook();
    if (sheet == nullptr || book == nullptr)
        return nullptr;
    const WholeMarks marks = MarksOf(Selection().Ranges());
    const int slot = marks.columns ? kSlotColumns
                     : marks.rows  ? kSlotRows
                     : marks.sheet ? kSlotSheet
                                   : -1;
    if (slot >= 0) {
        const WORD index = sheet->GetDefaultFormat(slot);
        if (index != CWBSheet::kNoDefaultFormat && index < book->GetCellFormatCount())
            return static_cast<const CWBCellFormat*>(book->GetCellFormatTable().Get(index));
    }
    const CWBCellPos active = GetActiveCell();
    return sheet->GetCellFormatAt(active.row, active.col);
}

WBError CWBView::GetPattern(int* pattern, COLORREF* foreground, COLORREF* background) {
    CWBBook* book = GetBook();
    if (book == nullptr || GetSheet() == nullptr)
        return WBERR_NO_TABLE;
    const CWSPalette& palette = book->GetPalette();
    if (Selection().ObjectCount() > 0) {
        for (int i = 0; i < Selection().ObjectCount(); ++i) {
            CWBObjFill fill;
            if (!Selection().ObjectAt(i)->GetFill(&fill))
                continue;
            *pattern = fill.pattern;
            *foreground = palette.GetColor(fill.colour);
            *background = palette.GetColor(fill.patternColour);
            return WBERR_NONE;
        }
        return WBERR_MERGE_WHOLE_AXIS; // 35: no selected object has a fill
    }
    const CWBCellFormat* format = GetActiveFormat();
    if (format == nullptr)
        return WBERR_NO_TABLE;
    *pattern = format->GetPattern();
    *foreground = palette.GetColor(format->GetForeground());
    *background = palette.GetColor(format->GetBackground());
    return WBERR_NONE;
}

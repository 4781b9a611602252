// CWBView: references as text, both ways, and the caption of the view's
// boxes. The texts are the A1 forms the formula writer uses, so what one
// gives the other reads back.
#include "engine/core/book/book.h"
#include "engine/core/book/sheet.h"
#include "engine/core/book/wb_view.h"
#include "engine/core/calc/formula_service.h"
#include "engine/core/formula/formula_text.h"
#include "engine/core/framework/error_boundary.h"
#include "engine/core/framework/locale.h"
#include "engine/core/model/ref_text.h"
#include "engine/core/model/value.h"

#include <cstdarg>
#include <cstring>
#include <string>
#include <vector>

namespace {
std::string RefSheetName(CWBBook* book, LONG index) {
    const CWBSheet* sheet = book != nullptr ? book->GetSheet(index) : nullptr;
    return sheet != nullptr ? sheet->GetName() : std::string();
}

// "Sheet1!", "'My sheet'!" or "Sheet1:Sheet3!".
std::string RefSheetPrefix(CWBBook* book, const CWBArea3D& range) {
    const std::string first = RefSheetName(book, range.sheet1);
    const std::string last = RefSheetName(book, range.sheet2);
    std::string sheets = first;
    if (range.sheet2 != range.sheet1)
        sheets += ":" + last;
    const bool quote = NeedsQuotes(first) || NeedsQuotes(last);
    return (quote ? Quoted(sheets) : sheets) + "!";
}

std::string RangeA1Text(CWBBook* book, const CWBArea3D& range, bool withSheet, BYTE absolute) {
    std::string text = withSheet ? RefSheetPrefix(book, range) : std::string();
    text += CellToA1String(range.row1, range.col1, absolute);
    if (range.row2 != range.row1 || range.col2 != range.col1)
        text += ":" + CellToA1String(range.row2, range.col2, absolute);
    return text;
}

// The text when it fits with a byte to spare, else 5 and the empty text.
WBError CopyWithSpareByte(const std::string& text, char* buffer, int size) {
    if (buffer == nullptr || size < 1)
        return WBERR_INVALID_PARAMETER;
    buffer[0] = '\0';
    if (text.size() + 1 >= static_cast<std::size_t>(size))
        return WBERR_BUFFER_TOO_SMALL;
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return WBERR_NONE;
}

// The text cut at every separator outside apostrophes and parentheses.
std::vector<std::string> SplitOutsideQuotes(const std::string& text, const std::string& separator) {
    std::vector<std::string> pieces(1);
    bool quoted = false;
    int depth = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\'')
            quoted = !quoted;
        else if (!quoted && c == '(')
            ++depth;
        else if (!quoted && c == ')')
            --depth;
        if (!quoted && depth == 0 && text.compare(i, separator.size(), separator) == 0) {
            pieces.emplace_back();
            i += separator.size() - 1;
            continue;
        }
        pieces.back() += c;
    }
    return pieces;
}

// One reference (or union) of the book: its sheet and ranges appended.
// Parsed where the view stands, leaving the book's tables alone.
WBError ParseRangesOf(CWBBook* book, CWBSheet* shown, const CWBCellPos& active,
                      const std::string& text, bool local, int* sheet,
                      std::vector<CWBRange>& ranges) {
    if (text.empty())
        return WBERR_CELL_REFERENCE;
    CWBFormulaService service =
        CWBFormulaService::LeavingTheBookAlone({book, shown, active.row, active.col});
    std::vector<BYTE> tokens;
    if (service.Compile(text.c_str(), CWBFormulaService::kPlaces, !local, tokens) != WBERR_NONE)
        return WBERR_CELL_REFERENCE;
    CWBValue result;
    service.Evaluate(tokens.data(), static_cast<int>(tokens.size()), result, true);
    if (result.GetType() == WBV_AREA_3D) {
        const CWBArea3D area = result.GetArea3D();
        if (result.GetBook() != book || area.sheet1 != area.sheet2)
            return WBERR_CELL_REFERENCE;
        *sheet = area.sheet1;
        ranges.push_back({area.row1, area.col1, area.row2, area.col2});
        return WBERR_NONE;
    }
    CWBSheet* refSheet = nullptr;
    int count = 0;
    const CWBRange* list = nullptr;
    CWBRange scratch;
    if (!result.GetRefAreas(&refSheet, &count, &list, &scratch) || count < 1)
        return WBERR_CELL_REFERENCE;
    *sheet = book->IndexOfSheet(refSheet);
    if (*sheet < 0)
        return WBERR_CELL_REFERENCE;
    ranges.insert(ranges.end(), list, list + count);
    return WBERR_NONE;
}
} // namespace

WBError CWBView::GetRangeText(const CWBArea3D& range, char* buffer, int size, bool withSheet,
                              BYTE absolute) {
    return CopyWithSpareByte(RangeA1Text(m_book, range, withSheet, absolute), buffer, size);
}

WBError CWBView::GetRangesText(int count, const CWBArea3D* ranges, char* buffer, int size,
                               bool withSheet, BYTE absolute, bool localSeparator) {
    const std::string separator =
        localSeparator ? std::string(1, static_cast<char>(TheLocale().m_listSep)) : ",";
    std::string text;
    for (int i = 0; i < count; ++i) {
        CWBArea3D range = ranges[i];
        CWBSheet* sheet = m_book != nullptr ? m_book->GetSheet(range.sheet1) : nullptr;
        CWBRange merged;
        if (sheet != nullptr && sheet->GetMergeArea(range.row1, range.col1, &merged))
            range.Set(range.sheet1, range.sheet2,
                      CWBRange::Union({range.row1, range.col1, range.row2, range.col2}, merged));
        if (i > 0)
            text += separator;
        text += RangeA1Text(m_book, range, withSheet, absolute);
    }
    return CopyWithSpareByte(text, buffer, size);
}

WBError CWBView::ParseReferences(const char* text, bool local, int* sheet,
                                 std::vector<CWBRange>& ranges) {
    ranges.clear();
    if (m_book == nullptr || text == nullptr)
        return WBERR_CELL_REFERENCE;
    // The pieces between the form's list separators; the formula parser
    // reads each (its union operator is "," in either form).
    const char* localSeparator = TheLocale().m_listSepText;
    const std::string separator =
        local && localSeparator[0] != '\0' ? std::string(localSeparator) : std::string(",");
    const std::vector<std::string> pieces = SplitOutsideQuotes(text, separator);
    const CWBCellPos active = GetActiveCell();
    int found = -1;
    for (const std::string& piece : pieces) {
        int pieceSheet = -1;
        const WBError error = CatchEngineErrors(WBCatchSite::Edit, [&]() -> WBError {
            return ParseRangesOf(m_book, m_sheet, active, piece, local, &pieceSheet, ranges);
        });
        if (error != WBERR_NONE)
            return error;
        if (found >= 0 && pieceSheet != found)
            return WBERR_CELL_REFERENCE;
        found = pieceSheet;
    }
    *sheet = found;
    return WBERR_NONE;
}

WBError CWBView::ParseReference(const char* text, CWBArea3D* out) {
    int sheet = 0;
    std::vector<CWBRange> ranges;
    if (WBError error = ParseReferences(text, false, &sheet, ranges); error != WBERR_NONE)
        return error;
    if (ranges.size() != 1)
        return WBERR_CELL_REFERENCE;
    out->Set(sheet, sheet, ranges.front());
    return WBERR_NONE;
}

void CWBView::SetCaption(const char* format, ...) {
    if (format == nullptr) {
        m_caption.Empty();
        return;
    }
    va_list args;
    va_start(args, format);
    m_caption.FormatV(format, args);
    va_end(args);
}

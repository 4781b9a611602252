/*
 * Carries a format change from a request into cell formats. The request's constructor can preload
 * its fields from the book, but only mask bits, the merge flag and the replacement index make a
 * field count. Apply then works on one format copy at one position: replacement first, then
 * borders, alignment, font, number format, pattern, protection and rule. Fonts, rules and number
 * formats are shared table entries, so a change there finds or adds an entry and stores its index
 * in the format. The applier keeps references to the tables and the request, so both must outlive
 * it.
 */
#include "engine/core/formats/format_request.h"

#include "engine/core/formats/cell_format.h"
#include "engine/core/formats/cell_rule.h"
#include "engine/core/formats/font.h"
#include "engine/core/formats/format_tables.h"
#include "engine/core/formats/num_fmt_element.h"
#include "engine/core/formats/palette.h"
#include "engine/core/model/table.h"

#include <memory>

namespace {
// Gives null for an index past the end as well as for a vacant entry. The index must not be
// negative, as only the upper bound is checked.
template <class Record> const Record* EntryAt(const CWBTable& table, int index) {
    return index < table.GetSize() ? static_cast<const Record*>(table.Get(index)) : nullptr;
}

constexpr int kPaletteSearch = CWSPalette::kEntries;
} // namespace

// The mask stays 0 even when the fields are preloaded, so a caller must still set the bit of each
// item it wants applied. Where the font, number format or rule entry is missing, the fields it
// would fill keep their initial values.
CWBFormatRequest::CWBFormatRequest(CWBFormatTables* book, bool fromDefault) : m_book(book) {
    if (!fromDefault || book == nullptr)
        return;
    const auto* format = EntryAt<CWBCellFormat>(book->GetCellFormatTable(), 0);
    if (format == nullptr)
        return;
    const CWSPalette& palette = book->GetPalette();
    if (const auto* font = EntryAt<CWBFont>(book->GetFontTable(), format->GetFont())) {
        m_faceName.Assign(font->GetName());
        m_charset = font->GetCharset();
        m_height = font->GetHeight();
        WORD style = font->GetStyle();
        m_bold = (style & CWBFont::kBold) != 0;
        m_italic = (style & CWBFont::kItalic) != 0;
        m_underline = (style & CWBFont::kUnderline) != 0;
        m_strikeOut = (style & CWBFont::kStrikeOut) != 0;
        m_fontColour = palette.GetColor(font->GetColour());
    }
    if (const auto* numFmt = EntryAt<CWBNumFmtElement>(book->GetNumFmtTable(), format->GetNumFmt()))
        m_numFmt = numFmt->m_entry.format;
    m_pattern = format->GetPattern();
    m_foreground = palette.GetColor(format->GetForeground());
    m_background = palette.GetColor(format->GetBackground());
    m_locked = format->IsLocked();
    m_hidden = format->IsHidden();
    if (const auto* rule = EntryAt<CWBCellRule>(book->GetCellRuleTable(), format->GetRule())) {
        m_ruleTokens = rule->GetFormulaTokens();
        m_ruleMessage.Assign(rule->GetText());
    }
}

CWBRequestApplier::CWBRequestApplier(CWBFormatTables& tables, const CWBFormatRequest& request,
                                     const CWBRange& range)
    : m_tables(tables), m_request(request), m_range(range) {}

// Any border bit counts, even for a range of one cell: ApplyBorders changes that cell but not its
// neighbours, so the result still differs by position.
bool CWBRequestApplier::DependsOnPosition() const {
    return (m_request.m_mask & CWBFormatRequest::kBorderMask) != 0;
}

bool CWBRequestApplier::IsSingleCell() const {
    return m_range.row1 == m_range.row2 && m_range.col1 == m_range.col2;
}

void CWBRequestApplier::Apply(CWBCellFormat& format, LONG row, LONG col) {
    using R = CWBFormatRequest;
    DWORD mask = m_request.m_mask;
    // The replacement comes before the masked items, so that these change the new format instead
    // of being overwritten by it. An index without an entry leaves the format as it was.
    if (m_request.m_cellFormat >= 0 && m_range.Contains(row, col))
        if (const auto* whole =
                EntryAt<CWBCellFormat>(m_tables.GetCellFormatTable(), m_request.m_cellFormat)) {
            // Merged areas stay as they are: the bit belongs to the cells.
            const bool merged = format.IsMerged();
            format.Assign(*whole);
            format.SetMerged(merged);
        }
    if (mask & R::kBorderMask) {
        ApplyBorders(format, row, col);
        // A neighbour of the range only loses the side facing an edge.
        if (!m_range.Contains(row, col))
            return;
    }
    // A merge enters here without any alignment bit. The request counts alignments from 1 and the
    // format from 0, so 1 is stored as 0; a field whose bit is set must therefore be at least 1.
    if ((mask & R::kAlignMask) != 0 || m_request.m_merge) {
        if (mask & R::kHAlign)
            format.SetHAlign(m_request.m_hAlign - 1);
        if (mask & R::kWrap)
            format.SetWrap(m_request.m_wrap);
        if (mask & R::kVAlign)
            format.SetVAlign(m_request.m_vAlign - 1);
        if (m_request.m_merge)
            format.SetMerged(true);
        format.AddGroups(CWBCellFormat::kAlignGroup);
    }
    if (mask & R::kFontMask)
        ApplyFont(format);
    if (mask & R::kNumFmt) {
        // The index is settled on the first format that needs it and kept in the applier, so later
        // formats skip the table search. An index given by the request wins over its m_numFmt;
        // only without one is the number format looked up or added.
        if (m_numFmtIndex < 0 && m_request.m_numFmtIndex >= 0) {
            m_numFmtIndex = m_request.m_numFmtIndex;
        } else if (m_numFmtIndex < 0) {
            CWBNumFmtElement entry;
            entry.m_entry.format = m_request.m_numFmt;
            m_numFmtIndex = m_tables.GetNumFmtTable().AddUnique(entry);
        }
        format.SetNumFmt(static_cast<WORD>(m_numFmtIndex));
        format.AddGroups(CWBCellFormat::kNumberGroup);
    }
    if (mask & R::kPatternMask) {
        const CWSPalette& palette = m_tables.GetPalette();
        // SetPattern takes all three parts at once, so those not in the mask are read back from
        // the format to keep them.
        WORD pattern = (mask & R::kPattern) ? m_request.m_pattern : format.GetPattern();
        WORD foreground =
            (mask & R::kPatternForeground)
                ? static_cast<WORD>(palette.FindNearest(m_request.m_foreground, kPaletteSearch, 0))
                : format.GetForeground();
        WORD background =
            (mask & R::kPatternBackground)
                ? static_cast<WORD>(palette.FindNearest(m_request.m_background, kPaletteSearch, 1))
                : format.GetBackground();
        format.SetPattern(pattern, foreground, background);
        format.AddGroups(CWBCellFormat::kPatternGroup);
    }
    if (mask & (R::kLocked | R::kHidden)) {
        if (mask & R::kLocked)
            format.SetLocked(m_request.m_locked);
        if (mask & R::kHidden)
            format.SetHidden(m_request.m_hidden);
        format.AddGroups(CWBCellFormat::kProtectionGroup);
    }
    if (mask & (R::kRuleFormula | R::kRuleMessage))
        ApplyRule(format);
}

// Side names a border of the format, item a line of the request; they differ because an inner line
// serves two sides. Style 0 means no line and is stored with colour 0, whatever colour the request
// carries.
void CWBRequestApplier::SetLine(CWBCellFormat& format, int side, int item) {
    const CWBFormatRequest::Line& line = m_request.m_lines[item];
    BYTE colour = 0;
    if (line.style != 0)
        colour =
            static_cast<BYTE>(m_tables.GetPalette().FindNearest(line.colour, kPaletteSearch, 0));
    format.Borders().SetSide(side, line.style, colour);
}

// Sets the sides that the position calls for. For rows 2 to 4, the inner horizontal line becomes
// the bottom of row 2, both sides of row 3 and the top of row 4. The top edge goes to the top of
// row 2 and clears the bottom of row 1, so that the shared border isn't described twice. Cells
// diagonal to a corner of the range are in neither its rows nor its columns and stay unchanged.
void CWBRequestApplier::ApplyBorders(CWBCellFormat& format, LONG row, LONG col) {
    using R = CWBFormatRequest;
    using B = CWBBorders;
    DWORD mask = m_request.m_mask;
    const CWBRange& r = m_range;
    B& borders = format.Borders();
    // A single cell has no inner lines, and its neighbours keep their facing sides, unlike those
    // of a larger range.
    if (IsSingleCell()) {
        if (row != r.row1 || col != r.col1)
            return;
        if (mask & R::kTopEdge)
            SetLine(format, B::kTop, R::kLineTop);
        if (mask & R::kLeftEdge)
            SetLine(format, B::kLeft, R::kLineLeft);
        if (mask & R::kBottomEdge)
            SetLine(format, B::kBottom, R::kLineBottom);
        if (mask & R::kRightEdge)
            SetLine(format, B::kRight, R::kLineRight);
    } else {
        bool inRows = row >= r.row1 && row <= r.row2;
        bool inCols = col >= r.col1 && col <= r.col2;
        if (inCols) {
            if ((mask & R::kInnerHorizontal) && inRows) {
                // Strict comparisons keep inner lines off the outer sides, so they never compete
                // with the edge lines; a range of one row gets no inner horizontal line.
                if (row > r.row1)
                    SetLine(format, B::kTop, R::kLineInnerH);
                if (row < r.row2)
                    SetLine(format, B::kBottom, R::kLineInnerH);
            }
            if (mask & R::kTopEdge) {
                if (row == r.row1)
                    SetLine(format, B::kTop, R::kLineTop);
                if (row == r.row1 - 1)
                    borders.SetSide(B::kBottom, 0, 0);
            }
            if (mask & R::kBottomEdge) {
                if (row == r.row2)
                    SetLine(format, B::kBottom, R::kLineBottom);
                if (row == r.row2 + 1)
                    borders.SetSide(B::kTop, 0, 0);
            }
        }
        if (inRows) {
            if ((mask & R::kInnerVertical) && inCols) {
                if (col > r.col1)
                    SetLine(format, B::kLeft, R::kLineInnerV);
                if (col < r.col2)
                    SetLine(format, B::kRight, R::kLineInnerV);
            }
            if (mask & R::kLeftEdge) {
                if (col == r.col1)
                    SetLine(format, B::kLeft, R::kLineLeft);
                if (col == r.col1 - 1)
                    borders.SetSide(B::kRight, 0, 0);
            }
            if (mask & R::kRightEdge) {
                if (col == r.col2)
                    SetLine(format, B::kRight, R::kLineRight);
                if (col == r.col2 + 1)
                    borders.SetSide(B::kLeft, 0, 0);
            }
        }
    }
    // Has to wait until the sides are final. A format left without lines doesn't gain the border
    // group here, but one it already has isn't taken away.
    borders.RecomputeWide();
    if (borders.HasAny())
        format.AddGroups(CWBCellFormat::kBorderGroup);
}

// Works on a new record that starts as a copy of the format's font, so attributes outside the mask
// carry over and other formats using that font aren't affected. If the format's font entry is
// missing, the copy starts from a blank font, with height 0 and no face unless the mask supplies
// them.
void CWBRequestApplier::ApplyFont(CWBCellFormat& format) {
    using R = CWBFormatRequest;
    DWORD mask = m_request.m_mask;
    CWBTable& fonts = m_tables.GetFontTable();
    auto font = std::make_unique<CWBFont>();
    if (const auto* current = EntryAt<CWBFont>(fonts, format.GetFont()))
        font->Assign(*current);
    if (mask & R::kFontFace)
        font->SetName(m_request.m_faceName.GetText());
    if (mask & R::kCharset)
        font->SetCharset(m_request.m_charset);
    if (mask & R::kFontSize)
        font->SetHeight(m_request.m_height);
    if (mask & R::kBold)
        font->SetStyleBit(CWBFont::kBold, m_request.m_bold);
    if (mask & R::kItalic)
        font->SetStyleBit(CWBFont::kItalic, m_request.m_italic);
    if (mask & R::kUnderline)
        font->SetStyleBit(CWBFont::kUnderline, m_request.m_underline);
    if (mask & R::kStrikeOut)
        font->SetStyleBit(CWBFont::kStrikeOut, m_request.m_strikeOut);
    if (mask & R::kFontColour)
        font->SetColour(static_cast<WORD>(
            m_tables.GetPalette().FindNearest(m_request.m_fontColour, kPaletteSearch, 0)));
    // The table takes over the record and answers the index of an equal font or of the new one.
    format.SetFont(static_cast<WORD>(fonts.AddUniqueOwned(font.release())));
    format.AddGroups(CWBCellFormat::kFontGroup);
}

// Changes a copy in the same way as ApplyFont, so setting only the message keeps the formula, and
// setting only the formula keeps the message.
void CWBRequestApplier::ApplyRule(CWBCellFormat& format) {
    CWBTable& rules = m_tables.GetCellRuleTable();
    auto rule = std::make_unique<CWBCellRule>();
    if (const auto* current = EntryAt<CWBCellRule>(rules, format.GetRule()))
        rule->Assign(*current);
    // An empty token list has length 0, which makes SetFormula remove the formula.
    if (m_request.m_mask & CWBFormatRequest::kRuleFormula)
        rule->SetFormula(m_request.m_ruleTokens.data(),
                         static_cast<int>(m_request.m_ruleTokens.size()));
    if (m_request.m_mask & CWBFormatRequest::kRuleMessage)
        rule->SetText(m_request.m_ruleMessage.GetText());
    format.SetRule(static_cast<WORD>(rules.AddUniqueOwned(rule.release())));
    format.AddGroups(CWBCellFormat::kNumberGroup);
}

// Typed entry into one cell: a formula, a recognised value with the format
// it implies, or text; then the cell's rule decides whether it stays.
#include "engine/core/book/book.h"
#include "engine/core/book/sheet.h"
#include "engine/core/book/wb_view.h"
#include "engine/core/calc/formula_service.h"
#include "engine/core/formats/cell_format.h"
#include "engine/core/formats/cell_rule.h"
#include "engine/core/formats/num_fmt_element.h"
#include "engine/core/framework/format_text.h"
#include "engine/core/framework/res_string.h"
#include "engine/core/model/cell.h"
#include "engine/core/model/value.h"
#include "engine/core/numfmt/format_chars.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {
constexpr size_t kMaxEntryLength = 16'383;
constexpr UINT kRuleRefusedString = 12044;

bool IsDateOrTime(int kind) {
    return kind == kKindDate || kind == kKindTime;
}

int FirstSectionKind(const CWBNumFmt* format) {
    return format != nullptr ? format->m_sections[0].kind : kKindGeneral;
}

// A rule's formula counts its relative parts from the cell it guards.
CWBFormulaService RuleService(CWBSheet& sheet, LONG row, LONG col) {
    return CWBFormulaService({sheet.GetBook(), &sheet, row, col});
}

// Whether the rule formula comes out true for the cell at (row, col): a
// truth value decides; a number counts as true when it is not zero.
bool RuleAccepts(CWBSheet& sheet, LONG row, LONG col, const std::vector<BYTE>& tokens) {
    CWBValue result;
    try {
        RuleService(sheet, row, col)
            .Evaluate(tokens.data(), static_cast<int>(tokens.size()), result);
    } catch (const CWSException&) {
        return false;
    }
    if (result.IsBool())
        return result.GetBool();
    if (result.IsNumber())
        return result.GetNumber() != 0;
    return false;
}

std::string RefusalText(CWBSheet& sheet, LONG row, LONG col, const CWBCellRule& rule) {
    if (*rule.GetText() != '\0')
        return rule.GetText();
    CString pattern;
    if (!LoadEngineString(kRuleRefusedString, pattern))
        return {};
    std::string text = pattern.str();
    const size_t at = text.find("%1");
    if (at != std::string::npos) {
        const std::vector<BYTE> tokens = rule.GetFormulaTokens();
        text.replace(at, 2,
                     RuleService(sheet, row, col)
                         .Text(tokens.data(), static_cast<int>(tokens.size()), false));
    }
    return text;
}
} // namespace

WBError CWBSheet::EnterCellText(CWBView* view, LONG row, LONG col, const char* text) {
    std::string entry = text != nullptr ? text : "";
    entry.erase(std::remove(entry.begin(), entry.end(), '\r'), entry.end());
    if (m_book != nullptr) {
        // The pair lives on this stack: hosts read it during the call.
        LONG cell[2] = {row + 1, col + 1};
        m_book->NotifyViews(WBEVENT_CELL_ENTRY, 0, reinterpret_cast<LPARAM>(cell));
    }

    const CWBCell* existing = GetCell(row, col);
    const WORD formatIndex =
        existing != nullptr ? existing->GetFormat() : GetEmptyCellFormatIndex(row, col);
    const int kind = FirstSectionKind(NumberFormatOf(formatIndex));
    const bool textFormat = kind == kKindText;
    if (!textFormat && !entry.empty() && entry[0] == FormatChars(0)[kFcEquals])
        return SetCellFormula(row, col, entry.c_str() + 1, 0);

    const bool forced = !entry.empty() && entry[0] == '\'';
    if (forced)
        entry.erase(0, 1);
    if (entry.size() > kMaxEntryLength)
        return WBERR_LONG_STRING;

    WBError error = CheckValueEdit(row, col);
    if (error != WBERR_NONE)
        return error;
    CWBCell* cell = nullptr;
    CWBCell* previous = nullptr;
    error = GetCellForWrite(row, col, &cell, &previous, true, false);
    if (error != WBERR_NONE)
        return error;

    CWBValue value;
    int implied = -1;
    if (!forced && !textFormat && value.ParseNumber(entry.c_str(), &implied, kind, 0)) {
        if (value.IsNumber())
            cell->SetNumber(value.GetNumber(), m_book);
        else
            cell->Value().CopyFrom(value);
        if (implied >= 0 && view != nullptr && view->IsAllowDrop())
            ImplyNumberFormat(row, col, implied);
    } else {
        try {
            cell->SetText(entry.c_str());
        } catch (const CWSException&) {
            RestoreCell(row, col, previous);
            return WBERR_MEMORY;
        }
        if (entry.find('\n') != std::string::npos)
            SetRangeWrap({row, col, row, col}, true);
    }

    const CWBCellRule* rule = RuleOfFormat(GetCell(row, col)->GetFormat());
    if (rule != nullptr && rule->HasFormula() &&
        !RuleAccepts(*this, row, col, rule->GetFormulaTokens())) {
        RestoreCell(row, col, previous);
        if (view != nullptr)
            view->WarningBox(RefusalText(*this, row, col, *rule).c_str());
        return WBERR_RULE_REFUSED;
    }
    delete previous;
    MarkDirty({row, col});
    if (m_book != nullptr)
        m_book->SetModified();
    return WBERR_NONE;
}

WBError CWBSheet::CheckValueEdit(LONG row, LONG col) const {
    const CWBCell* cell = GetCell(row, col);
    if (cell != nullptr && cell->IsFormula() && m_book != nullptr && m_book->IsCalculating())
        return WBERR_WRONG_REQUEST;
    return WBERR_NONE;
}

void CWBSheet::RestoreCell(LONG row, LONG col, CWBCell* previous) {
    CWBRow* cells = GetRow(row);
    if (cells == nullptr) {
        delete previous;
        return;
    }
    cells->SetCell(static_cast<int>(col), previous);
    MarkDirty({row, col});
}

void CWBSheet::ImplyNumberFormat(LONG row, LONG col, int implied) {
    if (m_book == nullptr)
        return;
    const CWBCell* cell = GetCell(row, col);
    const auto* format =
        static_cast<const CWBCellFormat*>(m_book->GetCellFormatTable().Get(cell->GetFormat()));
    if (format == nullptr || format->GetNumFmt() == implied)
        return;
    const auto* entry = static_cast<const CWBNumFmtElement*>(m_book->GetNumFmtTable().Get(implied));
    if (entry == nullptr)
        return;
    const int from = FirstSectionKind(NumberFormatOf(cell->GetFormat()));
    const int to = entry->m_entry.format.m_sections[0].kind;
    if (from == to || (IsDateOrTime(from) && IsDateOrTime(to)))
        return;
    SetRangeNumberFormat(row, col, row, col, static_cast<WORD>(implied));
}

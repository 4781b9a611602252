// Reading cell values: numbers, truth values, value, display and edit text.
#include "engine/core/book/book.h"
#include "engine/core/book/sheet.h"
#include "engine/core/formats/cell_format.h"
#include "engine/core/formats/num_fmt_element.h"
#include "engine/core/framework/ws_string.h"
#include "engine/core/model/fmla_cell.h"
#include "engine/core/numfmt/fmt_out.h"

namespace {
constexpr double kLastDateSerial = 2'958'466.0;

bool IsDateSerial(double x) {
    return x >= 1.0 && x <= kLastDateSerial;
}
bool IsTimeSerial(double x) {
    return x >= 0.0 && x <= kLastDateSerial;
}

std::string FormattedText(const CWBNumFmt& format, const CWBValue& value) {
    format.Format(value);
    return std::string(FmtOut().text, static_cast<size_t>(FmtOut().length));
}

std::string ValueText(const CWBValue& value) {
    CWSString text;
    value.GetValueText(text);
    return text.GetText();
}
} // namespace

CWBCell* CWBSheet::ReadCell(LONG row, LONG col, bool recalcFirst) {
    CWBCell* cell = GetCell(row, col);
    if (recalcFirst && cell != nullptr && cell->IsFormula() && m_book != nullptr) {
        m_book->RecalcIfNeeded(1);
        cell = GetCell(row, col);
    }
    return cell;
}

double CWBSheet::GetCellNumber(LONG row, LONG col, bool recalcFirst) {
    const CWBCell* cell = ReadCell(row, col, recalcFirst);
    if (cell == nullptr)
        return 0;
    CWBValue value;
    value.CopyFrom(cell->Value());
    return value.ToNumber() ? value.GetNumber() : 0;
}

bool CWBSheet::GetCellBool(LONG row, LONG col, bool recalcFirst) {
    const CWBCell* cell = ReadCell(row, col, recalcFirst);
    if (cell == nullptr)
        return false;
    CWBValue value;
    value.CopyFrom(cell->Value());
    bool truth = false;
    return value.ToBool(false, &truth) && truth;
}

bool CWBSheet::GetNumberOnly(LONG row, LONG col, double* out, bool defaultZero, bool recalcFirst) {
    const CWBCell* cell = ReadCell(row, col, recalcFirst);
    if (cell == nullptr) {
        if (!defaultZero)
            return false;
        *out = 0;
        return true;
    }
    if (!cell->Value().IsNumber())
        return false;
    *out = cell->Value().GetNumber();
    return true;
}

void CWBSheet::CopyCellValue(CWBValue& value, LONG row, LONG col, bool recalcFirst) {
    const CWBCell* cell = ReadCell(row, col, recalcFirst);
    if (cell == nullptr)
        value.SetType(WBV_EMPTY);
    else
        value.CopyFrom(cell->Value());
}

std::string CWBSheet::GetCellValueText(LONG row, LONG col, bool recalcFirst) {
    const CWBCell* cell = ReadCell(row, col, recalcFirst);
    return cell != nullptr ? ValueText(cell->Value()) : std::string();
}

const CWBNumFmt* CWBSheet::NumberFormatOf(WORD cellFormat) const {
    if (m_book == nullptr)
        return nullptr;
    const auto* format =
        static_cast<const CWBCellFormat*>(m_book->GetCellFormatTable().Get(cellFormat));
    if (format == nullptr)
        return nullptr;
    const auto* entry =
        static_cast<const CWBNumFmtElement*>(m_book->GetNumFmtTable().Get(format->GetNumFmt()));
    return entry != nullptr ? &entry->m_entry.format : nullptr;
}

std::string CWBSheet::GetCellDisplayText(LONG row, LONG col, bool recalcFirst) {
    const CWBCell* cell = ReadCell(row, col, recalcFirst);
    if (cell == nullptr)
        return {};
    const CWBNumFmt* format = NumberFormatOf(cell->GetFormat());
    if (format == nullptr)
        return ValueText(cell->Value());
    return FormattedText(*format, cell->Value());
}

std::string CWBSheet::GetCellEditText(LONG row, LONG col, bool recalcFirst) {
    const CWBCell* cell = ReadCell(row, col, recalcFirst);
    if (cell == nullptr)
        return {};
    const CWBCellFormat* format = CellFormatRecord(cell->GetFormat());
    if (format != nullptr && format->IsHidden() && IsProtected())
        return {};
    if (cell->IsFormula())
        return "=" + GetCellFormulaText(row, col, true);
    const CWBValue& value = cell->Value();
    if (value.IsText()) {
        bool quoted = format != nullptr && (format->GetFlagsA() & CWBCellFormat::kLotusPrefix) != 0;
        return quoted ? "'" + std::string(value.GetText()) : std::string(value.GetText());
    }
    const CWBNumFmt* numFmt = NumberFormatOf(cell->GetFormat());
    if (value.IsNumber() && numFmt != nullptr && m_book != nullptr) {
        const double x = value.GetNumber();
        const int kind = numFmt->m_sections[0].kind;
        if (kind == kKindDate && IsDateSerial(x)) {
            bool hasTime = IsTimeSerial(x) && static_cast<double>(static_cast<LONG>(x)) < x;
            return FormattedText(
                hasTime ? m_book->GetDateTimeTemplate() : m_book->GetDateTemplate(), value);
        }
        if (kind == kKindTime && IsTimeSerial(x))
            return FormattedText(
                IsDateSerial(x) ? m_book->GetDateTimeTemplate() : m_book->GetTimeTemplate(), value);
    }
    return ValueText(value);
}

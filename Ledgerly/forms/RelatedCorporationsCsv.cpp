// The related-corporations import's rules: line splitting, the field tests
// and the search for the next free row (see RelatedCorporationsCsv.h).
#include "Ledgerly/forms/RelatedCorporationsCsv.h"

#include "Ledgerly/forms/TextNumberDateHelpers.h"

#include "Sundry/FieldValidation.h"
#include "Sundry/TextHelpers.h"
#include "T2Data/ContractCells.h"

#include <cctype>

namespace related_corps {

namespace {

// Lines without fields before the first data line: more than this many and
// the file is taken for one that holds nothing to import.
constexpr int kMostBlankLeadingLines = 20;

CString WithoutBlanksAndDashes(CString text) {
    text.Remove(' ');
    text.Remove('-');
    return text;
}

bool AllDigits(const CString& text) {
    for (int i = 0; i < text.GetLength(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(text[i])))
            return false;
    return true;
}

} // namespace

Columns TableColumns() {
    const cells::Address& names = cells::RelatedCorpImportNames;
    return Columns{names.firstRow,
                   names.lastRow,
                   names.firstCol,
                   cells::RelatedCorpImportNumbers.firstCol,
                   cells::RelatedCorpImportSins.firstCol,
                   cells::RelatedCorpImportFirstDates.firstCol,
                   cells::RelatedCorpImportSecondDates.firstCol};
}

CStringArray SplitLines(const CString& text) {
    CString normalised = text;
    normalised.Replace("\n", "\r");
    normalised.Replace("\r\r", "\r");
    CStringArray lines;
    sundry::GetArrayFromString(normalised, lines, "\r");
    return lines;
}

CString FieldSeparator(const CStringArray& lines) {
    return lines.GetSize() > 0 && lines[0].Find('\t') >= 0 ? CString("\t") : CString(",");
}

bool AcceptBusinessNumber(const CString& field, CString* written) {
    CString number = WithoutBlanksAndDashes(field);
    const int length = number.GetLength();
    if ((length != 15 && length != 2) || !sundry::IsValidBusinessNumber(number, CString()))
        return false;
    if (length == 15)
        number.Insert(9, ' ');
    *written = number;
    return true;
}

bool AcceptSin(const CString& field, const CString& businessField, CString* written) {
    if (!businessField.IsEmpty())
        return false;
    CString number = WithoutBlanksAndDashes(field);
    if (number.GetLength() != 9 || !AllDigits(number) || sundry::Mod10Check(number, 0) != 1)
        return false;
    number.Insert(6, '-');
    number.Insert(3, '-');
    *written = number;
    return true;
}

bool AcceptDate(const CString& field, double* day) {
    if (sundry::IsDateEmpty(field))
        return false;
    // Read as atof reads, whatever decimal mark the toolkit's locale has.
    *day = AtofC(field.GetString());
    return true;
}

ImportResult ImportLines(const CString& text, const Columns& table, RowSink& sink) {
    ImportResult result;
    const CStringArray lines = SplitLines(text);
    const CString separator = FieldSeparator(lines);
    bool started = false;
    int blankLines = 0;
    int row = table.firstRow;
    for (int i = 0; i < lines.GetSize(); ++i) {
        CStringArray fields;
        sundry::GetArrayFromCSVString(lines[i], fields, separator);
        if (fields.GetSize() == 0) {
            if (!started && ++blankLines > kMostBlankLeadingLines) {
                result.blankStart = true;
                return result;
            }
            continue;
        }
        started = true;
        while (row <= table.lastRow && sink.IsRowFilled(row))
            ++row;
        if (row > table.lastRow) {
            // The table is full: what is left is counted, never written
            // over a filled row or below the table.
            for (int rest = i; rest < lines.GetSize(); ++rest) {
                sundry::GetArrayFromCSVString(lines[rest], fields, separator);
                if (fields.GetSize() > 0)
                    ++result.linesLeft;
            }
            return result;
        }
        const auto field = [&fields](int n) {
            return n < fields.GetSize() ? fields[n] : CString();
        };
        CString value;
        double day = 0;
        if (!field(0).IsEmpty())
            sink.WriteText(row, table.name, field(0));
        if (AcceptBusinessNumber(field(1), &value))
            sink.WriteText(row, table.businessNumber, value);
        if (AcceptSin(field(2), field(1), &value))
            sink.WriteText(row, table.sin, value);
        if (AcceptDate(field(3), &day))
            sink.WriteDate(row, table.firstDate, day);
        if (AcceptDate(field(4), &day))
            sink.WriteDate(row, table.secondDate, day);
        ++result.rowsWritten;
        ++row;
    }
    return result;
}

} // namespace related_corps

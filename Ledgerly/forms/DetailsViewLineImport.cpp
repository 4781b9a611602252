// Writing a value addressed by form and tax line rather than by cell, as
// the .cor import and the fetched tax data bring them: the mapping column
// finds the cell, a few lines go elsewhere, and list texts fill a row or a
// table.
#include "Ledgerly/forms/DetailsViewCore.h"

#include "Ledgerly/forms/items/CellAddress.h"
#include "Ledgerly/forms/items/MappingItems.h"
#include "Sundry/TextHelpers.h"
#include "T2Data/ContractCells.h"
#include "platform/responder.h"

#include <cctype>

namespace {

// The list modes: the first byte of the text.
constexpr char kListChoice = 0x01;  // "X" in the element at value - 1
constexpr char kListAmounts = 0x02; // the amount in each element's row + occurrence
constexpr char kListFill = 0x03;    // the fill text after "|" likewise

// Lines whose value goes to another column of the row that maps them.
struct LineColumn {
    FORM_TYPE form;
    int line;
    const char* column;
    bool laterOccurrencesOnly;
};
constexpr LineColumn kLineColumns[] = {
    {forms::T2, 65, "U", false},  {forms::T2, 894, "E", false},  {forms::S1, 121, "L", false},
    {forms::S7, 715, "Y", false}, {forms::S9, 300, "I", false},  {forms::S23, 350, "V", true},
    {forms::S50, 350, "L", false}, {forms::S53, 300, "P", false}, {forms::S53, 310, "P", false},
};

// S1's tables of lines that repeat: the line, the column range of its
// twelve occurrences, and whether it takes the text rather than the value.
struct RepeatedLine {
    int line;
    const cells::Address& rows;
    bool text;
};
constexpr RepeatedLine kS1RepeatedLines[] = {
    {295, cells::S1Line295Amounts, false},
    {395, cells::S1Line395Amounts, false},
    {605, cells::S1Line605Texts, true},
    {705, cells::S1Line705Texts, true},
};

// S7's lines that land on its worksheet, and its line always found on page 4.
constexpr int kS7WorksheetLine19 = 19;
constexpr int kS7WorksheetLine32 = 32;
constexpr int kS7PageFourLine = 200;
constexpr int kS7PageFour = 4;
// S141's yes-or-no line and T661's check box line.
constexpr int kS141ChoiceLine = 110;
constexpr int kT661ChoiceLine = 935;

// The occurrence column of a mapping item: in a line part that is a cell
// reference, the letters after "+" that follow its row number; 0 when none.
int OccurrenceColumnOf(const form_items::MappingItem& item) {
    if (!item.lineIsCell)
        return 0;
    const CString& line = item.line;
    int at = 0;
    while (at < line.GetLength() && std::isalpha(static_cast<unsigned char>(line[at])))
        ++at;
    const int digits = at;
    while (at < line.GetLength() && std::isdigit(static_cast<unsigned char>(line[at])))
        ++at;
    if (at == digits || at >= line.GetLength() || line[at] != '+')
        return 0;
    int end = ++at;
    while (end < line.GetLength() && std::isalpha(static_cast<unsigned char>(line[end])))
        ++end;
    return std::max(form_items::ColumnOfLetters(line.Mid(at, end - at)), 0);
}

// A list element: its column letters and, when it holds digits, its row
// (a "-" right before the first digit makes it negative).
void ReadListElement(const CString& element, int targetRow, int* row, int* col) {
    CString letters;
    CString digits;
    bool negative = false;
    for (int i = 0; i < element.GetLength(); ++i) {
        const char c = element[i];
        if (std::isalpha(static_cast<unsigned char>(c))) {
            letters += c;
        } else if (std::isdigit(static_cast<unsigned char>(c))) {
            if (digits.IsEmpty() && i > 0 && element[i - 1] == '-')
                negative = true;
            digits += c;
        }
    }
    *col = form_items::ColumnOfLetters(letters);
    if (digits.IsEmpty()) {
        *row = targetRow;
        return;
    }
    const int number = form_items::LeadingInteger(digits);
    *row = negative ? -number : number;
}

} // namespace

BOOL DetailsViewCore::WriteLineTarget(int line, FORM_TYPE form, int sheet, int row, int col,
                                      double value, const CString& text, int occurrence) {
    const auto holdsFormula = [this, sheet](int r, int c) {
        return !m_sheet.GetCellFormula(sheet, r, c).IsEmpty();
    };
    const char mode = text.IsEmpty() ? 0 : text[0];
    if (text.IsEmpty() || (mode != kListChoice && mode != kListAmounts && mode != kListFill)) {
        if (holdsFormula(row, col))
            return FALSE;
        const int taken = text.IsEmpty() ? EnterCellAmount(sheet, row, col, value, TRUE, FALSE)
                                         : EnterCellText(sheet, row, col, text, TRUE);
        return taken == 0;
    }
    CString list = text.Mid(1);
    CString fill;
    if (mode == kListFill) {
        const int bar = list.Find('|');
        if (bar >= 0) {
            fill = list.Mid(bar + 1);
            list = list.Left(bar);
        }
    }
    CStringArray elements;
    sundry::GetArrayFromString(list, elements, ",");
    for (int i = 0; i < elements.GetSize(); ++i) {
        int elementRow = 0, elementCol = 0;
        ReadListElement(elements[i], row, &elementRow, &elementCol);
        if (mode != kListChoice)
            elementRow += occurrence;
        // A list that points before the first row or column names no cell.
        if (elementRow < 1 || elementCol < 1) {
            CString message;
            message.Format("Line %d on %s is invalid.", line, GetFormTitle(form).GetString());
            AfxMessageBox(message, MB_OK);
            return FALSE;
        }
        if (holdsFormula(elementRow, elementCol))
            return FALSE;
        if (mode == kListChoice)
            EnterCellText(sheet, elementRow, elementCol, value - 1 == i ? "X" : "", TRUE);
        else if (mode == kListAmounts)
            EnterCellAmount(sheet, elementRow, elementCol, value, TRUE, FALSE);
        else
            EnterCellText(sheet, elementRow, elementCol, fill, TRUE);
    }
    return TRUE;
}

BOOL DetailsViewCore::SetLineValue(int line, FORM_TYPE form, double value, const CString& text,
                                   int occurrence) {
    if (form == FORM_TYPE(-1))
        return FALSE;
    if (m_host && !m_host->HasForm(form))
        m_host->AddForm(form);

    // Lines with a place of their own, outside the mapping column.
    if (form == forms::S1) {
        for (const RepeatedLine& repeated : kS1RepeatedLines) {
            if (repeated.line != line)
                continue;
            const cells::Address& rows = repeated.rows;
            const int row = rows.firstRow + occurrence;
            if (row < rows.firstRow || row > rows.lastRow)
                return FALSE;
            const int sheet = SheetIndexOf(rows.form, rows.page);
            const int taken = repeated.text
                                  ? EnterCellText(sheet, row, rows.firstCol, text, TRUE)
                                  : EnterCellAmount(sheet, row, rows.firstCol, value, TRUE, FALSE);
            return taken == 0;
        }
    }
    if (form == forms::T661 && line == kT661ChoiceLine) {
        constexpr const cells::Address& yes = cells::T661Line935Yes;
        constexpr const cells::Address& no = cells::T661Line935No;
        EnterFormValue(yes.form, yes.page, yes.a1, "", kEntryText, TRUE);
        EnterFormValue(no.form, no.page, no.a1, "", kEntryText, TRUE);
        if (value == 1)
            EnterFormValue(yes.form, yes.page, yes.a1, "X", kEntryText, TRUE);
        return TRUE;
    }

    const int pages = GetPageCount(form);
    for (int page = 1; page <= pages; ++page) {
        const int sheet = SheetIndexOf(form, page);
        const int mapCol = MappingColumn(sheet);
        if (mapCol < 1)
            continue;
        for (int row = form_items::kFirstMappedRow; row <= form_items::kLastMappedRow; ++row) {
            const CString cellText = m_sheet.GetCellText(sheet, row, mapCol);
            if (cellText.IsEmpty())
                continue;
            for (const form_items::MappingItem& item : form_items::ReadMappingItems(cellText)) {
                if (!item.mapped)
                    continue;
                int targetSheet = sheet;
                int targetRow = item.cell.row != 0 ? item.cell.row : row;
                int targetCol = item.cell.col;
                if (form == forms::S7 && page == kS7PageFour && line == kS7PageFourLine) {
                    constexpr const cells::Address& fixed = cells::S7Line200Cell;
                    targetRow = fixed.firstRow;
                    targetCol = fixed.firstCol;
                } else {
                    int lineRow = 0, lineCol = 0;
                    const int number = LineOfMappingItem(sheet, row, item, &lineRow, &lineCol);
                    if (number == 0 || number != line)
                        continue;
                    // A repeated line counts only on the row of its occurrence.
                    if (const int occurrenceCol = OccurrenceColumnOf(item)) {
                        if (m_sheet.GetCellValue(sheet, row, occurrenceCol) != occurrence + 1)
                            continue;
                        targetRow = row;
                    }
                }
                CString written = text;
                for (const LineColumn& moved : kLineColumns)
                    if (moved.form == form && moved.line == line &&
                        (!moved.laterOccurrencesOnly || occurrence > 0))
                        targetCol = form_items::ColumnOfLetters(moved.column);
                if (form == forms::S7 && (line == kS7WorksheetLine19 || line == kS7WorksheetLine32)) {
                    const cells::Address& cell = line == kS7WorksheetLine19
                                                     ? cells::S7wsLine019Cell
                                                     : cells::S7wsLine032Cell;
                    targetSheet = SheetIndexOf(cell.form, cell.page);
                    targetRow = cell.firstRow;
                    targetCol = cell.firstCol;
                }
                if (form == forms::S141 && line == kS141ChoiceLine) {
                    const cells::Address& box =
                        value == 1 ? cells::S141Line110Yes : cells::S141Line110No;
                    targetRow = box.firstRow;
                    targetCol = box.firstCol;
                    written = "X";
                }
                return WriteLineTarget(line, form, targetSheet, targetRow, targetCol, value,
                                       written, occurrence);
            }
        }
    }
    return FALSE;
}

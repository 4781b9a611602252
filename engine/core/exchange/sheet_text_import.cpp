// Tab-separated text into a sheet: pasted text, dropped text and text files
// that detection found. Lines end with CR, LF or CR LF; fields end at TAB.
#include "engine/core/book/book.h"
#include "engine/core/book/sheet.h"
#include "engine/core/exchange/text_reader.h"
#include "engine/core/formats/cell_format.h"
#include "engine/core/model/cell.h"
#include "engine/core/numfmt/num_fmt.h"

#include <algorithm>
#include <string>

namespace {
constexpr WORD kTab = '\t';
constexpr WORD kCR = '\r';
constexpr WORD kLF = '\n';
// A field stops short of this many bytes.
constexpr size_t kFieldLimit = 16'383;

// The reader with one character of look-ahead, so that CR LF is one end.
class LineReader {
public:
    // The reset makes each pass start at the beginning of the text; ImportText relies on it,
    // because it goes through the same reader twice.
    explicit LineReader(TextReader& reader) : m_reader(reader) { m_reader.Reset(); }
    WORD Peek() {
        if (!m_peeked) {
            m_next = m_reader.Next();
            m_peeked = true;
        }
        return m_next;
    }
    WORD Take() {
        WORD ch = Peek();
        m_peeked = false;
        return ch;
    }
    // After a CR or LF was taken: a LF after a CR belongs to it.
    void EndLine(WORD taken) {
        // Peek leaves any character other than LF pending, so a lone CR does not swallow the start
        // of the next line.
        if (taken == kCR && Peek() == kLF)
            Take();
    }

private:
    TextReader& m_reader;
    WORD m_next = 0;
    bool m_peeked = false;
};

// The first pass, which measures the text and stores nothing. Each tab adds a field and the widest
// line sets the column count: a line with one tab followed by a line with none gives two rows and
// two columns.
void CountLines(TextReader& text, LONG* rows, LONG* columns) {
    LineReader reader(text);
    LONG lines = 0, fields = 1, widest = 1;
    bool open = false;
    for (WORD ch = reader.Take(); ch != 0; ch = reader.Take()) {
        if (ch == kCR || ch == kLF) {
            reader.EndLine(ch);
            ++lines;
            widest = std::max(widest, fields);
            fields = 1;
            open = false;
            continue;
        }
        open = true;
        if (ch == kTab)
            ++fields;
    }
    // A last line without a line end counts only if it holds something, so text that finishes with
    // a line break gets no extra row.
    if (open) {
        ++lines;
        widest = std::max(widest, fields);
    }
    *rows = lines;
    *columns = widest;
}

// Splits a double-byte character back into its lead byte and trail byte, so one character can add
// two bytes to the field.
void Append(std::string& field, WORD ch) {
    if (ch > 0xFF)
        field += static_cast<char>(ch >> 8);
    field += static_cast<char>(ch & 0xFF);
}

// Skips to the start of the next line.
void SkipLine(LineReader& reader, WORD ch) {
    // ch is the character the caller took last. If that is already a line end, nothing is skipped
    // and only a CR LF pair is completed.
    while (ch != 0 && ch != kCR && ch != kLF)
        ch = reader.Take();
    if (ch != 0)
        reader.EndLine(ch);
}
} // namespace

// The text is read twice: the first pass gives the size of the block, so the bounds are checked
// and the target is cleared before any field is stored. A negative lastRow or lastCol means no
// limit. An error in the second pass returns at once, without undoing the fields already stored
// here.
WBError CWBSheet::ImportText(LONG firstRow, LONG firstCol, LONG* rowsOut, LONG* colsOut,
                             TextReader& text, bool useCellFormats, LONG lastRow, LONG lastCol) {
    LONG rows = 0, columns = 0;
    CountLines(text, &rows, &columns);
    // The limits are inclusive: firstRow 2 and lastRow 4 leave room for 4 - 2 + 1 = 3 rows, and
    // further lines are not read in the second pass.
    if (lastRow >= 0)
        rows = std::min(rows, lastRow - firstRow + 1);
    if (lastCol >= 0)
        columns = std::min(columns, lastCol - firstCol + 1);
    // Tested after the limits are applied, so a text larger than the sheet is accepted when they
    // cut it down to fit.
    if (firstRow + rows > kWBMaxRow + 1 || firstCol + columns > kWBMaxCol + 1)
        return WBERR_IMPORT_OFF_SHEET;
    if (rowsOut != nullptr)
        *rowsOut = rows;
    if (colsOut != nullptr)
        *colsOut = columns;
    if (rows <= 0 || columns <= 0)
        return WBERR_NONE;
    try {
        // Empty fields and short lines store nothing later on, so the whole block is cleared up
        // front.
        WBError error =
            ClearRange(firstRow, firstCol, firstRow + rows - 1, firstCol + columns - 1, false, true,
                       useCellFormats ? kClearContents : kClearWholeCells, useCellFormats);
        if (error != WBERR_NONE)
            return error;
        LineReader reader(text);
        for (LONG r = 0; r < rows; ++r) {
            WORD ch = reader.Take();
            for (LONG c = 0; c < columns; ++c) {
                std::string field;
                for (; ch != 0 && ch != kTab && ch != kCR && ch != kLF; ch = reader.Take()) {
                    Append(field, ch);
                    // Tested after the append, so a field that reaches 16,383 bytes is refused.
                    // Surrounding quotes still count at this point.
                    if (field.size() >= kFieldLimit)
                        return WBERR_LONG_STRING;
                }
                // The size test keeps a field that is a single quote mark. Quotes do not protect a
                // tab or a line end, since the field was already split there.
                if (field.size() > 1 && field.front() == '"' && field.back() == '"')
                    field = field.substr(1, field.size() - 2);
                if (!field.empty()) {
                    error = ImportField(firstRow + r, firstCol + c, field, useCellFormats);
                    if (error != WBERR_NONE)
                        return error;
                }
                if (ch != kTab)
                    break;
                // After the last column the tab stays in ch, and SkipLine then drops the surplus
                // fields.
                if (c + 1 < columns)
                    ch = reader.Take();
            }
            SkipLine(reader, ch);
            MarkRowsChanged(firstRow + r, firstRow + r);
        }
    } catch (CWSMemoryException&) {
        if (m_book != nullptr)
            m_book->RecoverAfterError();
        return WBERR_MEMORY;
    }
    return WBERR_NONE;
}

// With useCellFormats no implied format is asked for. Without it, ParseNumber can report one
// through implied, and the cell is then given that format.
WBError CWBSheet::ImportField(LONG row, LONG col, const std::string& field, bool useCellFormats) {
    const CWBCell* existing = GetCell(row, col);
    const WORD formatIndex =
        existing != nullptr ? existing->GetFormat() : GetEmptyCellFormatIndex(row, col);
    const CWBNumFmt* numFmt = NumberFormatOf(formatIndex);
    const int kind = numFmt != nullptr ? numFmt->m_sections[0].kind : kKindGeneral;
    CWBCell* cell = nullptr;
    if (useCellFormats) {
        WBError error = GetCellForWrite(row, col, &cell, nullptr, true, false);
        if (error != WBERR_NONE)
            return error;
    } else {
        cell = CreateCell(row, col);
        cell->SetFormat(formatIndex);
    }
    CWBValue value;
    int implied = -1;
    // A cell with a text format skips the parsing, so 007 is stored as text and does not become 7.
    if (kind != kKindText &&
        value.ParseNumber(field.c_str(), useCellFormats ? nullptr : &implied, kind, 0)) {
        if (value.IsNumber())
            cell->SetNumber(value.GetNumber(), m_book);
        else
            cell->Value().CopyFrom(value);
        const CWBCellFormat* format = CellFormatRecord(formatIndex);
        if (implied >= 0 && format != nullptr && implied != format->GetNumFmt())
            return SetRangeNumberFormat(row, col, row, col, static_cast<WORD>(implied));
        return WBERR_NONE;
    }
    cell->SetText(field.c_str());
    if (field.find('\n') != std::string::npos)
        return SetRangeWrap(CWBRange{row, col, row, col}, true);
    return WBERR_NONE;
}

WBError CWBSheet::ImportTextString(const char* text, size_t length, LONG firstRow, LONG firstCol,
                                   LONG* rows, LONG* columns, bool useCellFormats, LONG lastRow,
                                   LONG lastCol) {
    TextReader reader(text, length);
    return ImportText(firstRow, firstCol, rows, columns, reader, useCellFormats, lastRow, lastCol);
}

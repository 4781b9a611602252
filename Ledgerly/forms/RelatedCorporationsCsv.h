// The related-corporations import without a window: a comma- or
// tab-separated text becomes rows of the ASSOCIATED table (name, business
// number, social insurance number, two dates), each field kept only when it
// passes its test. Where the rows go is a sink: the details view writes
// them into its worksheet as entries, tests and the fuzz target record
// them.
#pragma once

#include "platform/collections.h"
#include "platform/cstring.h"

namespace related_corps {

// The table's rows and the columns each field goes to.
struct Columns {
    int firstRow, lastRow;
    int name, businessNumber, sin, firstDate, secondDate;
};
// The ASSOCIATED table as the cell contract places it.
Columns TableColumns();

class RowSink {
public:
    virtual ~RowSink() = default;
    // Whether the row's name cell holds text: such a row is never written.
    virtual bool IsRowFilled(int row) = 0;
    virtual void WriteText(int row, int col, const CString& text) = 0;
    virtual void WriteDate(int row, int col, double day) = 0;
};

// Line ends made one "\r" ("\n" to "\r", then "\r\r" to "\r" in one pass,
// so that a Windows line end is one break) and the text split there.
CStringArray SplitLines(const CString& text);
// A tab when the first line holds one, else ",".
CString FieldSeparator(const CStringArray& lines);

// The field tests. A business number is taken when, without blanks and
// "-", it has 15 characters (written with a blank after the ninth) or 2
// ("NR"), and is a valid business number.
bool AcceptBusinessNumber(const CString& field, CString* written);
// A social insurance number is taken only when the line's business number
// field is empty: nine digits with a valid check digit once blanks and "-"
// are gone, written "123-456-782".
bool AcceptSin(const CString& field, const CString& businessField, CString* written);
// A date is taken when it is not an empty date, as the number its text
// starts with (a day count, or whatever digits the text begins with).
bool AcceptDate(const CString& field, double* day);

struct ImportResult {
    // Lines given a row, a line of empty fields too.
    int rowsWritten = 0;
    // Lines with fields that found no free row: the table was full.
    int linesLeft = 0;
    // More than 20 lines without fields came before any data.
    bool blankStart = false;
};

// Every line with fields into the next row from the first row on whose name
// cell is empty; the running row moves past each line written. A full
// table stops the import and counts the lines left.
ImportResult ImportLines(const CString& text, const Columns& table, RowSink& sink);

} // namespace related_corps

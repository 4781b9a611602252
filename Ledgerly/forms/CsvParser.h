// The reader of comma- or tab-separated text that the GIFI and schedule
// import takes its rows from. It splits as spreadsheet programs write such
// files: a field that starts with a double quote runs to the closing quote
// and may hold the delimiter and line breaks, a doubled quote inside it
// stands for one quote, and text after the closing quote joins the field.
// Carriage returns are dropped wherever they stand and a line feed ends a
// row; a quote left open takes the rest of the text. The bytes are taken as
// they are (Windows-1252, like all text of the program).
#pragma once

#include "platform/cstring.h"

#include <vector>

class CsvParser {
public:
    using Row = std::vector<CString>;

    // The text to read, split at the delimiter; with titleLine its first row
    // is the title line (Title()). FALSE, with ErrorText(), for a text that
    // holds no line.
    bool Open(const CString& text, char delimiter, bool titleLine);
    // The same for a file read whole; FALSE, with ErrorText(), when it
    // cannot be read or holds no line.
    bool OpenFile(const CString& path, char delimiter, bool titleLine);
    // The next data row; FALSE at the end. An empty line is a row of no
    // fields.
    bool ReadRow(Row& fields);
    const Row& Title() const { return m_title; }
    const CString& ErrorText() const { return m_error; }
    void Close();

    // The delimiter of an import file: a tab when the text holds one
    // anywhere, else a comma.
    static char DelimiterOf(const CString& text);

private:
    CString m_text;
    int m_pos = 0;
    char m_delimiter = ',';
    Row m_title;
    CString m_error;
};

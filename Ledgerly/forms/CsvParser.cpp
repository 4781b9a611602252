#include "Ledgerly/forms/CsvParser.h"

#include "Sundry/Files.h"

bool CsvParser::Open(const CString& text, char delimiter, bool titleLine) {
    Close();
    m_text = text;
    m_delimiter = delimiter;
    // A text of carriage returns alone holds no line either.
    bool hasLine = false;
    for (int i = 0; i < m_text.GetLength() && !hasLine; ++i)
        hasLine = m_text[i] != '\r';
    if (!hasLine) {
        m_error = "The file holds no line.";
        return false;
    }
    if (titleLine)
        ReadRow(m_title);
    return true;
}

bool CsvParser::OpenFile(const CString& path, char delimiter, bool titleLine) {
    Close();
    const CString text = sundry::GetFileText(path);
    if (text.IsEmpty() && !sundry::PathExists(path)) {
        m_error = "The file " + path + " could not be opened.";
        return false;
    }
    return Open(text, delimiter, titleLine);
}

bool CsvParser::ReadRow(Row& fields) {
    fields.clear();
    const int length = m_text.GetLength();
    if (m_pos >= length)
        return false;
    enum class State { FieldStart, Plain, Quoted, QuoteInQuoted };
    State state = State::FieldStart;
    CString field;
    // A line of carriage returns alone is an empty row, as an empty line is.
    bool anyField = false;
    for (; m_pos < length; ++m_pos) {
        const char c = m_text[m_pos];
        if (c == '\r')
            continue;
        if (state == State::Quoted) {
            if (c == '"')
                state = State::QuoteInQuoted;
            else
                field += c;
            continue;
        }
        if (state == State::QuoteInQuoted && c == '"') {
            field += '"';
            state = State::Quoted;
            continue;
        }
        if (c == '\n') {
            ++m_pos;
            break;
        }
        if (c == m_delimiter) {
            fields.push_back(field);
            field.Empty();
            anyField = true;
            state = State::FieldStart;
            continue;
        }
        if (state == State::FieldStart && c == '"') {
            state = State::Quoted;
            anyField = true;
            continue;
        }
        field += c;
        anyField = true;
        state = State::Plain;
    }
    if (anyField)
        fields.push_back(field);
    return true;
}

void CsvParser::Close() {
    m_text.Empty();
    m_pos = 0;
    m_title.clear();
    m_error.Empty();
}

char CsvParser::DelimiterOf(const CString& text) {
    return text.Find('\t') >= 0 ? '\t' : ',';
}

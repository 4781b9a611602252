#include "tools/mkdata/data_tsv.h"

#include "tools/tplc/tpl_lexer.h"

#include "platform/cp1252.h"

namespace mkdata {

bool ToWindows1252(const std::u32string& text, std::string* out, std::size_t* badAt,
                   std::string* reason) {
    out->clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t cp = text[i];
        // Controls never belong in a list value: the profile reader would
        // end a line at CR or LF, and C1 controls are the code page's holes.
        if (cp < 0x20 || (cp >= 0x7F && cp < 0xA0)) {
            *badAt = i;
            *reason = "control character " + tpl::CodePointName(cp) + " in a field";
            return false;
        }
        bool missing = false;
        const unsigned char byte = cp1252::CharFromCodePoint(cp, &missing);
        if (missing) {
            *badAt = i;
            *reason = "character " + tpl::CodePointName(cp) + " is not in Windows-1252";
            return false;
        }
        out->push_back(static_cast<char>(byte));
    }
    return true;
}

bool TsvTable::Load(const std::string& file, std::string_view utf8,
                    const std::vector<std::string>& header, tpl::Diagnostics& diag) {
    m_file = file;
    m_rows.clear();
    std::string expected;
    for (const std::string& name : header)
        expected += (expected.empty() ? "" : "\t") + name;
    bool ok = true;
    int number = 0;
    bool first = true;
    std::u32string cps;
    while (!utf8.empty()) {
        ++number;
        const std::string_view line = tpl::TakeLine(utf8);
        if (first) {
            first = false;
            if (line != expected) {
                diag.Error({file, number, 1},
                           "the first line must be the header \"" + expected + "\"");
                return false;
            }
            continue;
        }
        if (line.empty())
            continue;
        int bad = 0;
        if (!tpl::DecodeLine(line, cps, &bad)) {
            diag.Error({file, number, bad}, "the line is not UTF-8 text");
            ok = false;
            continue;
        }
        TsvRow row;
        row.line = number;
        std::u32string field;
        int column = 1;
        bool rowOk = true;
        auto finish = [&](int start) {
            std::string text;
            std::size_t at = 0;
            std::string reason;
            if (!ToWindows1252(field, &text, &at, &reason)) {
                diag.Error({file, number, start + static_cast<int>(at)}, reason);
                rowOk = false;
            }
            row.fields.push_back(std::move(text));
            row.columns.push_back(start);
            field.clear();
        };
        int start = 1;
        for (char32_t c : cps) {
            if (c == U'\t') {
                finish(start);
                start = column + 1;
            } else {
                field.push_back(c);
            }
            ++column;
        }
        finish(start);
        if (row.fields.size() != header.size()) {
            diag.Error({file, number, 1}, "a row has " + std::to_string(header.size()) +
                                              " fields separated by tabs, this one " +
                                              std::to_string(row.fields.size()));
            rowOk = false;
        }
        if (rowOk)
            m_rows.push_back(std::move(row));
        else
            ok = false;
    }
    if (first) {
        diag.Error({file, 0, 0},
                   "the file is empty; its first line must be the header \"" + expected + "\"");
        return false;
    }
    return ok;
}

tpl::SourcePos TsvTable::Pos(const TsvRow& row, std::size_t field) const {
    const int column = field < row.columns.size() ? row.columns[field] : 1;
    return {m_file, row.line, column};
}

} // namespace mkdata

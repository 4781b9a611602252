// The reference lists' source format: tab-separated UTF-8 text, one header
// line naming the columns, one row a line. Every field becomes
// Windows-1252 here; a character the code page lacks, or a control
// character, is an error at its own line and column, never replaced.
#pragma once

#include "tools/tplc/tpl_diag.h"

#include <string>
#include <string_view>
#include <vector>

namespace mkdata {

struct TsvRow {
    int line = 0;                    // 1-based, in the file
    std::vector<std::string> fields; // Windows-1252
    std::vector<int> columns;        // 1-based character column of each field
};

class TsvTable {
public:
    // Reads the text; the first line must name exactly `header`. Empty
    // lines are passed over. False (with errors naming file, line and
    // column) when anything is wrong; rows that were good stay.
    bool Load(const std::string& file, std::string_view utf8,
              const std::vector<std::string>& header, tpl::Diagnostics& diag);

    const std::string& File() const { return m_file; }
    const std::vector<TsvRow>& Rows() const { return m_rows; }
    // Where a field of a row stands.
    tpl::SourcePos Pos(const TsvRow& row, std::size_t field) const;

private:
    std::string m_file;
    std::vector<TsvRow> m_rows;
};

// A text as Windows-1252; false with the 0-based character index and the
// reason when a character is outside the code page or a control character.
bool ToWindows1252(const std::u32string& text, std::string* out, std::size_t* badAt,
                   std::string* reason);

} // namespace mkdata

// lines/CODE.tsv: every line a CRA form prints, one a row, each with the
// page that prints it, its label, where it is typed (on the form itself or
// on the program's "Corp Info" worksheet), whether it is filed, and the
// public source that backs it. The template checker holds the form's
// template against it: a listed line stands in the R column of its page
// and, when filed, in the N column.
//
// Columns: line, page, label, typed, filed, src, status. Errors, each at
// its file, line and column: a line that is not the form's number of
// digits, or listed twice; a page outside the form's pages; typed other
// than the form's code or INFO; filed other than yes or no; a confirmed
// row without a label; and the row checks of lists/sources.tsv ("ours" is
// refused: a printed line is a fact of the public form).
#pragma once

#include "tools/mkdata/source_list.h"
#include "tools/tplc/tpl_manifest.h"

#include <string>
#include <vector>

namespace mkdata {

struct PrintedLine {
    std::string line;
    int page = 0;
    std::string label;
    std::string typed; // the form's code, or "INFO"
    bool filed = true;
    std::string src;
    bool confirmed = false;
    tpl::SourcePos pos;
};

struct LineCounts {
    int lines = 0;
    int confirmed = 0;
    int unconfirmed = 0;
};

class LineList {
public:
    static constexpr const char* kFolder = "lines";
    static constexpr const char* kInfoForm = "INFO";

    // One form's list (UTF-8), named by its path ("lines/T2.tsv"); the
    // form is found in the forms list by the file's name.
    bool Load(const std::string& file, std::string_view utf8, const tpl::Manifest& forms,
              const SourceList& sources, tpl::Diagnostics& diag);

    const std::string& Form() const { return m_form; }
    const std::vector<PrintedLine>& Lines() const { return m_lines; }
    LineCounts Counts() const;

private:
    std::string m_form;
    std::vector<PrintedLine> m_lines;
};

// The list of one form from a source folder (SRC/lines/CODE.tsv with
// SRC/forms.tsv and SRC/lists/sources.tsv); false with the errors when a
// file is missing or wrong.
bool LoadLineList(const std::string& sourceDir, const std::string& form, LineList* list,
                  tpl::Diagnostics& diag);

} // namespace mkdata

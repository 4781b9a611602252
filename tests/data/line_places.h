// Where a form's printed lines stand in an assembled return: the line
// numbers its pages print in the R column and the cells the N column maps
// each line code to; and the list of the form's printed lines held against
// them (lines/CODE.tsv).
#pragma once

#include "tools/mkdata/line_list.h"

#include <map>
#include <string>
#include <vector>

class CWBBook;
class CWBSheet;

namespace template_check {

// A form's page as the return names its sheet: CODE for a one-page form,
// else CODE_N.
std::string PageSheetName(const std::string& code, int pages, int page);

struct LineCell {
    std::string sheet;
    int page = 0;
    int row = 0; // 1-based
    int col = 0;
};

struct FormLines {
    // The line numbers standing first in a row's R text, by line.
    std::map<std::string, std::vector<LineCell>> printed;
    // The cells the N column's items map, by line code (marks dropped).
    std::map<std::string, std::vector<LineCell>> mapped;
};

// Reads every page of a form in a book.
FormLines ReadFormLines(CWBBook& book, const std::string& code, int pages);

// What the pages lack against the list, one sentence a fault: a listed
// line missing from the R column of its page (a line that shares its row
// with the line the R text prints stands there through its N item), a filed one missing from
// that page's N column, and an N item of a line the list does not hold.
std::vector<std::string> CheckPrintedLines(const FormLines& lines, const mkdata::LineList& list);

} // namespace template_check

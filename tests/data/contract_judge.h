// Holds one contract row against the pages of its form: is the address
// backed by what the row's kind asks for?
#pragma once

#include "template_cells.h"

#include "tools/contract/contract_table.h"

#include <string>
#include <vector>

class CWBBook;
class CWBSheet;

namespace template_check {

// The contract's reader is the toolchain's; the checker names its parts as
// its own.
using cell_contract::CheckKindFits;
using cell_contract::Contract;
using cell_contract::ContractRow;
using cell_contract::Kind;
using cell_contract::KindName;
using cell_contract::LoadTemplateStates;
using cell_contract::PageSpec;
using cell_contract::ParsePage;
using cell_contract::ParsePlace;
using cell_contract::Place;
using cell_contract::Status;
using cell_contract::StatusName;

// Where a form's rows are judged: the book that holds its pages (the
// assembled return, or the bar-code template) and the sheet of each page.
struct FormPages {
    std::string form;
    std::string state;       // no, toy, draft, complete
    CWBBook* book = nullptr; // null: no template, the rows wait
    std::vector<std::string> sheets;
    CWBBook* main = nullptr; // "main" as loaded, for the presence flags
};

struct Verdict {
    const ContractRow* row = nullptr;
    bool judged = false;
    bool backed = false;
    std::string sheet; // where it was backed, or looked for
    std::string why;   // when it was not
};

Verdict JudgeRow(const ContractRow& row, const FormPages& pages, const FreeEntrySheets& free);

// The value test: a formula, a constant, or a cell that takes typing.
bool IsBacked(CWBSheet& sheet, int row, int col, const FreeEntrySheets& free);

} // namespace template_check

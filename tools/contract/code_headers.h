// The two headers through which the program names forms and form cells:
// FormCodeTable.h (a constant per form of the forms list and the table of
// form numbers and code names) and ContractCells.h (a constant per place the
// cell contract names). They are generated, so that a coordinate is written
// once, in the contract, and program and toolchain read one forms list.
#pragma once

#include "tools/contract/contract_table.h"
#include "tools/tplc/tpl_manifest.h"

#include <string>
#include <vector>

namespace cell_contract {

struct CodeHeaders {
    std::string formCodeTable; // FormCodeTable.h
    std::string contractCells; // ContractCells.h
};

// Builds both headers from the forms list and the contract. False, with one
// error per faulty row ("cell-contract.tsv:LINE: ID: why", "forms.tsv:LINE:
// why"), when a code or a name cannot become a constant: a code that is no
// C++ identifier, one name for two places, two names for one place, a name
// that is no identifier, a named line or dropped row, a form the list
// lacks. Forms whose codes differ only in case are refused by the list's
// own reader.
bool MakeCodeHeaders(const tpl::Manifest& forms, const Contract& contract, CodeHeaders* headers,
                     std::vector<std::string>* errors);

// Whether the text can name a C++ constant: a letter or "_", then letters,
// digits and "_", and no keyword.
bool IsIdentifier(const std::string& text);

} // namespace cell_contract

// The cell contract (T2Data/src/contract/cell-contract.tsv): every form
// cell, range, line and page the program reads or writes, with what the
// compiled template must hold there. Each row read with its notation
// parsed, and the states of the two templates that are no form of the forms
// list (templates.tsv).
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace cell_contract {

enum class Kind {
    kPage,
    kLine,
    kLineCols,
    kValue,
    kCheck,
    kInput,
    kFlag,
    kRange,
    kInputRange,
    kTarget,
    kTable
};
enum class Status { kStated, kInferred, kConfirmed, kDropped };

const char* KindName(Kind kind);
const char* StatusName(Status status);

// Which pages of the form a row means.
struct PageSpec {
    enum Type {
        kNone,     // empty: Ref, and lines (any page holds them)
        kNumber,   // one page
        kAny,      // "?": any page will do
        kForm,     // "0": the form, not a page
        kLast,     // "last": the last sheet (bar-code template)
        kPictures, // "1..n": every sheet but the last (bar-code template)
    } type = kNone;
    int number = 0;
};

// What cell_or_line names, 1-based.
struct Place {
    enum Type { kWholePage, kCell, kRange, kLines } type = kWholePage;
    int row1 = 0, col1 = 0, row2 = 0, col2 = 0;
    std::vector<std::string> lines; // the codes of a line or a run, as written
    std::vector<int> columns;       // linecols: the columns of the line's row
};

struct ContractRow {
    int line = 0; // in the file
    std::string id, form, page, cellOrLine, kindText, access, use, statusText, note;
    // The C++ name the program gives the place; empty when it names none.
    std::string name;
    Kind kind = Kind::kValue;
    Status status = Status::kStated;
    PageSpec pageSpec;
    Place place;

    // "C0001 T2 page 1 O22 input (new return)"
    std::string Describe() const;
};

class Contract {
public:
    static constexpr const char* kHeader =
        "id\tform\tpage\tcell_or_line\tkind\taccess\tuse\tstatus\tnote\tname";

    // Reads the file's text; false with an error per bad line. Rows stay in
    // file order.
    bool Load(std::string_view text, std::vector<std::string>* errors);
    const std::vector<ContractRow>& Rows() const { return m_rows; }

private:
    std::vector<ContractRow> m_rows;
};

// Parses one row's notation; "" or why not.
std::string ParsePage(std::string_view text, PageSpec* spec);
std::string ParsePlace(std::string_view text, Place* place);
// Whether the notation fits the kind ("-" for pages, lines for line kinds,
// ranges or cells for the others).
std::string CheckKindFits(const ContractRow& row);

// templates.tsv: the state (toy, draft, complete) of "Ref" and "barcode".
bool LoadTemplateStates(std::string_view text, std::map<std::string, std::string>* states,
                        std::vector<std::string>* errors);

} // namespace cell_contract

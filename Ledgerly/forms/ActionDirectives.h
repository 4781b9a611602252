// The two row directives the cell action reads from a row's "R" text,
// without a window: "?&" (a double click on a column range opens the
// address dialog for a target column) and "{" (a double click goes to
// another form's cell, or offers a choice of forms). Templates bring these
// texts, so a segment that does not parse gives nothing and the caller
// goes on with the next one.
#pragma once

#include "platform/cstring.h"

#include <optional>

namespace action_directives {

// "?&" column ["-" column] "," target column.
struct AddressDirective {
    int firstCol = 0;
    int lastCol = 0;
    int targetCol = 0;
};
std::optional<AddressDirective> ReadAddress(const CString& segment);
// The first "?&" segment of the text whose range holds the column.
std::optional<AddressDirective> FindAddress(const CString& rowText, int col);

// "{" [column] "," target: the target is FORM!CELL, FORM alone, or a list
// of choices separated by ";" for the related-forms dialog.
struct GoToDirective {
    int col = 0; // 0: any column of the row
    CString target;
    bool IsChoiceList() const { return target.Find(';') >= 0; }
};
std::optional<GoToDirective> ReadGoTo(const CString& segment);
// The first "{" segment of the text whose column part is empty or is the
// column.
std::optional<GoToDirective> FindGoTo(const CString& rowText, int col);

// The cell a "{" target without a cell goes to: row 10 of column A.
inline constexpr int kDefaultTargetRow = 10;
inline constexpr int kDefaultTargetCol = 1;

} // namespace action_directives

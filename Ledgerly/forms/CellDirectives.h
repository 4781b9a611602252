// The readers of a row's directives and of the format codes that choose a
// cell's editor, without a window. A row's directive text (its "R" cell, or
// a format text that holds "~") is a list of segments separated by "|"; a
// segment is a directive when it begins with one of "~<?%&^!*/{". Templates
// bring these texts, so every reader stays inside its text and gives
// nothing for a segment that does not parse; callers then go on with the
// next segment.
#pragma once

#include "platform/cstring.h"
#include "platform/types.h"

#include <optional>
#include <vector>

namespace cell_directives {

// The segments of a directive text, split at every "|".
std::vector<CString> SplitSegments(const CString& text);
// The segment begins with a directive marker.
bool IsDirective(const CString& segment);

// A format code read after "%": the editor's format name (empty when the
// code gives none) and how many characters the code took. gifiList enables
// the GIFI category codes 10 to 18; altDown takes the list away from 3.
struct FormatCode {
    CString name;
    int consumed = 0;
};
FormatCode ReadFormatCode(const CString& code, bool gifiList, bool altDown);

// A "%" segment: its code, the column restriction and, for the two custom
// list formats, the list text after the first ",".
struct PercentDirective {
    FormatCode code;
    CString columns;
    CString customList;
};
std::optional<PercentDirective> ReadPercent(const CString& segment, bool gifiList, bool altDown);

// A column restriction applies to a column when it is empty or its letters
// name the column; letters that convert to 0 apply too, as the restriction
// "nothing" does. Anything else (another column, not letters) does not.
bool AppliesToColumn(const CString& columns, int col);

// One cell of a check-box group: the sheet's name ("" for the current
// sheet), the column and the row (0 for the current row).
struct BoxCell {
    CString sheet;
    int col = 0;
    int row = 0;
};
// A "~" segment: "~" ["~"] ["*"] ["["] cell {"," cell}. A cell without
// column letters is left out; backslashes in the letters are ignored.
struct CheckGroup {
    bool independent = false; // "~~": no mutual exclusion
    std::vector<BoxCell> cells;
};
std::optional<CheckGroup> ReadCheckGroup(const CString& segment);

// A "!" segment: the form code names it lists.
std::vector<CString> ReadFormList(const CString& segment);

// A "<" segment: "<" [columns] "," limit; the limit is a number when it
// begins with a digit 1 to 9, else a cell of the same sheet (column
// letters, row 0 for the current row).
struct Limit {
    CString columns;
    bool isNumber = false;
    double number = 0;
    int col = 0;
    int row = 0;
};
std::optional<Limit> ReadLimit(const CString& segment);

// A "^" segment: "^" columns "," letters.
struct OneOf {
    CString columns;
    CString letters;
};
std::optional<OneOf> ReadOneOf(const CString& segment);

// A "??" segment: "??" columns ";" item {"," item}.
struct KeyPicks {
    CString columns;
    std::vector<CString> items;
};
std::optional<KeyPicks> ReadKeyPicks(const CString& segment);
// The first item whose first character is the key's character (no case);
// nullopt when none.
std::optional<CString> PickByKey(const KeyPicks& picks, char key);

} // namespace cell_directives

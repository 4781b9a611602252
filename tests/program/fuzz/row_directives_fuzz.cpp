// The row texts of the "R" column as the editing controller and the cell
// action read them: every segment through the controller's directive
// readers, and the whole text through the cell action's "?&" (address
// dialog) and "{" (go to a form's cell) readers for a column taken from
// the input's first byte. Besides not failing: the segments join back into
// the text, and what the action readers find lies inside their rules (a
// range that holds the column, a trimmed non-empty target).
#include "Ledgerly/forms/ActionDirectives.h"
#include "Ledgerly/forms/CellDirectives.h"

#include <cstdint>
#include <cstdlib>

namespace {

void Require(bool ok) {
    if (!ok)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const int col = size > 0 ? data[0] % 40 : 1;
    const CString text(reinterpret_cast<const char*>(data), static_cast<int>(size));

    const std::vector<CString> segments = cell_directives::SplitSegments(text);
    CString joined;
    for (std::size_t i = 0; i < segments.size(); ++i)
        joined += (i ? "|" : "") + segments[i];
    Require(joined == text);
    for (const CString& segment : segments) {
        cell_directives::IsDirective(segment);
        cell_directives::ReadPercent(segment, size % 2 == 0, size % 3 == 0);
        cell_directives::ReadCheckGroup(segment);
        cell_directives::ReadFormList(segment);
        cell_directives::ReadLimit(segment);
        cell_directives::ReadOneOf(segment);
        if (const auto picks = cell_directives::ReadKeyPicks(segment))
            cell_directives::PickByKey(*picks, static_cast<char>(col + 'A'));
        cell_directives::AppliesToColumn(segment, col);

        if (const auto address = action_directives::ReadAddress(segment)) {
            Require(segment.Left(2) == "?&");
            Require(address->firstCol >= 1 && address->lastCol >= address->firstCol);
            Require(address->targetCol >= 1);
        }
        if (const auto goTo = action_directives::ReadGoTo(segment)) {
            Require(segment.Left(1) == "{");
            Require(goTo->col >= 0 && !goTo->target.IsEmpty());
            CString trimmed = goTo->target;
            trimmed.Trim();
            Require(trimmed == goTo->target);
        }
    }
    if (const auto address = action_directives::FindAddress(text, col))
        Require(col >= address->firstCol && col <= address->lastCol);
    if (const auto goTo = action_directives::FindGoTo(text, col))
        Require(goTo->col == 0 || goTo->col == col);
    return 0;
}

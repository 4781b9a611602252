#include "Ledgerly/forms/ActionDirectives.h"

#include "Ledgerly/forms/CellDirectives.h"
#include "Ledgerly/forms/items/CellAddress.h"

namespace action_directives {
namespace {

// The segments of a row text as the editing controller splits them, in
// order, until f answers.
template <class F> auto FirstActionSegment(const CString& text, F f) -> decltype(f(CString())) {
    for (const CString& segment : cell_directives::SplitSegments(text))
        if (auto found = f(segment))
            return found;
    return std::nullopt;
}

int ActionColumnOf(const CString& letters) {
    CString trimmed = letters;
    trimmed.Trim();
    return form_items::ColumnOfLetters(trimmed);
}

} // namespace

std::optional<AddressDirective> ReadAddress(const CString& segment) {
    if (segment.Left(2) != "?&")
        return std::nullopt;
    const CString body = segment.Mid(2);
    const int comma = body.Find(',');
    if (comma < 0)
        return std::nullopt;
    const CString range = body.Left(comma);
    AddressDirective directive;
    const int dash = range.Find('-');
    directive.firstCol = ActionColumnOf(dash < 0 ? range : range.Left(dash));
    directive.lastCol = dash < 0 ? directive.firstCol : ActionColumnOf(range.Mid(dash + 1));
    directive.targetCol = ActionColumnOf(body.Mid(comma + 1));
    if (directive.firstCol < 1 || directive.lastCol < directive.firstCol || directive.targetCol < 1)
        return std::nullopt;
    return directive;
}

std::optional<AddressDirective> FindAddress(const CString& rowText, int col) {
    return FirstActionSegment(
        rowText, [col](const CString& segment) -> std::optional<AddressDirective> {
            auto directive = ReadAddress(segment);
            if (directive && col >= directive->firstCol && col <= directive->lastCol)
                return directive;
            return std::nullopt;
        });
}

std::optional<GoToDirective> ReadGoTo(const CString& segment) {
    if (segment.Left(1) != "{")
        return std::nullopt;
    const CString body = segment.Mid(1);
    const int comma = body.Find(',');
    if (comma < 0)
        return std::nullopt;
    GoToDirective directive;
    const CString column = body.Left(comma);
    if (!column.IsEmpty()) {
        directive.col = ActionColumnOf(column);
        if (directive.col < 1)
            return std::nullopt;
    }
    directive.target = body.Mid(comma + 1);
    directive.target.Trim();
    if (directive.target.IsEmpty())
        return std::nullopt;
    return directive;
}

std::optional<GoToDirective> FindGoTo(const CString& rowText, int col) {
    return FirstActionSegment(rowText,
                              [col](const CString& segment) -> std::optional<GoToDirective> {
                                  auto directive = ReadGoTo(segment);
                                  if (directive && (directive->col == 0 || directive->col == col))
                                      return directive;
                                  return std::nullopt;
                              });
}

} // namespace action_directives

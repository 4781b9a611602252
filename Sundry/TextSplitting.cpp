// Splitting a text at a delimiter, into fixed widths, or as a delimited line
// with quoted fields. Each loop consumes text on every turn, so none can run
// without end, whatever the delimiter or width.
#include "Sundry/TextHelpers.h"
#include "Sundry/internal/Characters.h"

#include <string>
#include <string_view>

namespace sundry {

void GetArrayFromString(CString text, CStringArray& items, CString delimiter) {
    items.RemoveAll();
    const std::string_view rest = text.str();
    const std::string_view delim = delimiter.str();
    if (delim.empty()) {
        if (!rest.empty())
            items.Add(CString(rest));
        return;
    }
    std::size_t from = 0;
    while (from < rest.size()) {
        const auto found = rest.find(delim, from);
        if (found == std::string_view::npos) {
            items.Add(CString(rest.substr(from)));
            return;
        }
        items.Add(CString(rest.substr(from, found - from)));
        from = found + delim.size();
    }
}

void SplitStringToArray(CString text, CStringArray& items, int width) {
    items.RemoveAll();
    const std::string_view rest = text.str();
    if (rest.empty())
        return;
    if (width <= 0) {
        items.Add(CString(rest));
        return;
    }
    for (std::size_t from = 0; from < rest.size(); from += static_cast<std::size_t>(width))
        items.Add(CString(rest.substr(from, static_cast<std::size_t>(width))));
}

void GetArrayFromCSVString(CString line, CStringArray& fields, CString delimiter) {
    fields.RemoveAll();
    const std::string_view delim = delimiter.str();
    std::string_view rest = line.str();
    if (delim.empty()) {
        if (!rest.empty())
            fields.Add(CString(rest));
        return;
    }
    while (!rest.empty()) {
        const auto delimAt = rest.find(delim);
        const auto quoteAt = rest.find('"');
        if (delimAt == std::string_view::npos) {
            fields.Add(CString(rest)); // the last field keeps its quotes
            return;
        }
        if (quoteAt == std::string_view::npos || quoteAt >= delimAt) {
            fields.Add(CString(rest.substr(0, delimAt)));
            rest.remove_prefix(delimAt + delim.size());
            continue;
        }
        const auto closeAt = rest.find('"', quoteAt + 1);
        if (closeAt == std::string_view::npos) {
            fields.Add(CString(rest));
            return;
        }
        CString field(rest.substr(quoteAt + 1, closeAt - quoteAt - 1));
        field.Trim(internal::kWhiteSpace);
        fields.Add(field);
        const auto nextDelim = rest.find(delim, closeAt);
        if (nextDelim == std::string_view::npos)
            return;
        rest.remove_prefix(nextDelim + delim.size());
    }
}

} // namespace sundry

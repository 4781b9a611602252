#include "engine/core/book/sorted_search.h"

#include "engine/core/book/sheet.h"
#include "engine/core/model/cell.h"
#include "engine/core/model/value.h"

#include <cmath>
#include <functional>
#include <unordered_map>
#include <vector>

namespace {
// A line is remembered on its second search in a walk: a line searched
// once costs no more than the cell-by-cell walk.
constexpr int kSearchesBeforeReading = 2;
// Lines remembered per walk; further lines are walked cell by cell.
constexpr size_t kMaxLines = 256;

struct LineKey {
    const CWBSheet* sheet;
    bool vertical;
    LONG fixed;
    LONG first;
    LONG last;
    bool operator==(const LineKey&) const = default;
};

struct LineKeyHash {
    size_t operator()(const LineKey& k) const {
        size_t h = std::hash<const void*>()(k.sheet);
        for (LONG part : {static_cast<LONG>(k.vertical), k.fixed, k.first, k.last})
            h = h * 1'000'003u ^ std::hash<LONG>()(part);
        return h;
    }
};

struct Line {
    int searches = 0;
    bool read = false;
    bool ascending = false;  // every stored value <= the next
    bool descending = false; // every stored value >= the next
    std::vector<LONG> steps; // 0-based positions of the stored cells
    std::vector<const CWBValue*> values;
};

struct Lines {
    int depth = 0;
    std::unordered_map<LineKey, Line, LineKeyHash> lines;
};

Lines& TheLines() {
    static Lines lines;
    return lines;
}

// Values whose comparisons with one another and with a search value order
// them consistently: the comparison is a total order among them (kinds
// first, then numbers, texts without regard to case, truth values or
// error codes), and for any search value the cells that compare below it
// come before those that do not. A cell without a value compares like 0
// with numbers and like "" with texts, so it breaks that order.
bool IsOrderedKind(const CWBValue& value) {
    switch (value.GetType()) {
    case WBV_NUMBER:
        return std::isfinite(value.GetNumber());
    case WBV_SHORT_TEXT:
    case WBV_LONG_TEXT:
    case WBV_BOOL:
    case WBV_ERROR:
        return true;
    default:
        return false;
    }
}

// The order a line must have to be searched by halves. Numbers are ordered
// exactly: the lookups' comparison holds numbers within a relative
// tolerance equal, which is no order, but it is monotone along exactly
// ordered numbers.
int OrderOf(const CWBValue& a, const CWBValue& b) {
    if (a.IsNumber() && b.IsNumber()) {
        const double x = a.GetNumber();
        const double y = b.GetNumber();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    return a.Compare(b, true);
}

void ReadLine(const CWBSheet& sheet, const LineKey& key, Line& line) {
    line.read = true;
    for (LONG along = key.first; along <= key.last; ++along) {
        const CWBCell* cell =
            key.vertical ? sheet.GetCell(along, key.fixed) : sheet.GetCell(key.fixed, along);
        if (cell == nullptr)
            continue;
        if (cell->IsFormula() || !IsOrderedKind(cell->Value())) {
            line.steps.clear();
            line.values.clear();
            return; // neither ascending nor descending
        }
        line.steps.push_back(along - key.first);
        line.values.push_back(&cell->Value());
    }
    line.ascending = line.descending = true;
    for (size_t i = 1; i < line.values.size(); ++i) {
        const int order = OrderOf(*line.values[i - 1], *line.values[i]);
        if (order > 0)
            line.ascending = false;
        if (order < 0)
            line.descending = false;
    }
}

// The remembered line, or null when it is to be walked cell by cell.
const Line* LineFor(const CWBSheet& sheet, const LineKey& key) {
    Lines& all = TheLines();
    auto it = all.lines.find(key);
    if (it == all.lines.end()) {
        if (all.lines.size() >= kMaxLines)
            return nullptr;
        it = all.lines.emplace(key, Line()).first;
    }
    Line& line = it->second;
    if (!line.read && ++line.searches >= kSearchesBeforeReading)
        ReadLine(sheet, key, line);
    return line.read ? &line : nullptr;
}
} // namespace

CWBSortedSearchScope::CWBSortedSearchScope() {
    ++TheLines().depth;
}

CWBSortedSearchScope::~CWBSortedSearchScope() {
    Lines& all = TheLines();
    if (--all.depth == 0)
        all.lines.clear();
}

bool FindInSortedLine(const CWBSheet& sheet, bool vertical, LONG fixed, LONG first, LONG last,
                      const CWBValue& search, int match, LONG* found) {
    if (TheLines().depth == 0 || match < kFindDescending || match > kFindAscending)
        return false;
    if (!IsOrderedKind(search) || search.IsError())
        return false;
    const Line* line = LineFor(sheet, {&sheet, vertical, fixed, first, last});
    if (line == nullptr)
        return false;
    // The cell-by-cell walk stops at the first stored cell that compares
    // equal to the search value or beyond it in the match's direction.
    const bool ascending = match == kFindAscending || (match == kFindExact && line->ascending);
    if (ascending ? !line->ascending : !line->descending)
        return false;
    auto stops = [&](const CWBValue* value) {
        const int order = value->Compare(search, true);
        return ascending ? order >= 0 : order <= 0;
    };
    size_t low = 0;
    size_t high = line->values.size();
    while (low < high) {
        const size_t mid = low + (high - low) / 2;
        if (stops(line->values[mid]))
            high = mid;
        else
            low = mid + 1;
    }
    if (low == line->values.size()) {
        *found = match == kFindExact ? 0 : last - first + 1;
        return true;
    }
    const LONG step = line->steps[low];
    if (line->values[low]->Compare(search, true) == 0)
        *found = step + 1;
    else
        *found = match == kFindExact ? 0 : step; // one position back
    return true;
}

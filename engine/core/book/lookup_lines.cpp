#include "engine/core/book/lookup_lines.h"

#include "engine/core/book/lookup_index.h"
#include "engine/core/book/sheet.h"
#include "engine/core/model/cell.h"

#include <functional>
#include <unordered_map>

namespace {
constexpr int kSearchesBeforeReading = 2;
// A line whose formula cells keep taking new results after it was read is
// searched cell by cell after this many readings.
constexpr int kMaxReadings = 4;

struct LineKey {
    const CWBSheet* sheet;
    bool vertical;
    LONG fixed;
    LONG first;
    LONG last;
    bool operator==(const LineKey&) const = default;

    bool Holds(const CWBSheet* s, LONG row, LONG col) const {
        const LONG along = vertical ? row : col;
        return s == sheet && (vertical ? col : row) == fixed && along >= first && along <= last;
    }
};

struct LineKeyHash {
    size_t operator()(const LineKey& k) const {
        size_t h = std::hash<const void*>()(k.sheet);
        for (LONG part : {static_cast<LONG>(k.vertical), k.fixed, k.first, k.last})
            h = h * 1'000'003u ^ std::hash<LONG>()(part);
        return h;
    }
};

struct Remembered {
    int searches = 0;
    int readings = 0;
    bool read = false;
    CWBLookupLine line;
};

struct Lines {
    int depth = 0;
    size_t cells = 0; // stored cells of the lines read
    std::unordered_map<LineKey, Remembered, LineKeyHash> lines;
};

Lines& TheLines() {
    static Lines lines;
    return lines;
}

// The stored cells of the line; false, with nothing kept, when they would
// take the lines of this recalculation past their cells.
bool ReadLine(const CWBSheet& sheet, const LineKey& key, CWBLookupLine& line) {
    Lines& all = TheLines();
    line.length = key.last - key.first + 1;
    for (LONG along = key.first; along <= key.last; ++along) {
        const CWBCell* cell =
            key.vertical ? sheet.GetCell(along, key.fixed) : sheet.GetCell(key.fixed, along);
        if (cell == nullptr)
            continue;
        if (all.cells + line.steps.size() >= kMaxLookupCells) {
            line = CWBLookupLine();
            return false;
        }
        line.hasFormulas = line.hasFormulas || cell->IsFormula();
        line.steps.push_back(along - key.first);
        line.values.push_back(&cell->Value());
    }
    all.cells += line.steps.size();
    g_lookupLinesWithFormulas += line.hasFormulas ? 1 : 0;
    return true;
}

// Forgets what was read of the line; it is read again at a later search.
void Forget(Remembered& remembered) {
    Lines& all = TheLines();
    all.cells -= remembered.line.steps.size();
    g_lookupLinesWithFormulas -= remembered.line.hasFormulas ? 1 : 0;
    remembered.line = CWBLookupLine();
    remembered.read = false;
    remembered.searches = 0;
}
} // namespace

CWBLookupLine::CWBLookupLine() = default;
CWBLookupLine::~CWBLookupLine() = default;
CWBLookupLine::CWBLookupLine(CWBLookupLine&&) noexcept = default;
CWBLookupLine& CWBLookupLine::operator=(CWBLookupLine&&) noexcept = default;

CWBLookupScope::CWBLookupScope() {
    ++TheLines().depth;
}

CWBLookupScope::~CWBLookupScope() {
    Lines& all = TheLines();
    if (--all.depth == 0) {
        all.lines.clear();
        all.cells = 0;
        g_lookupLinesWithFormulas = 0;
    }
}

CWBLookupLine* RememberedLookupLine(const CWBSheet& sheet, bool vertical, LONG fixed, LONG first,
                                    LONG last) {
    Lines& all = TheLines();
    if (all.depth == 0)
        return nullptr;
    const LineKey key{&sheet, vertical, fixed, first, last};
    auto it = all.lines.find(key);
    if (it == all.lines.end()) {
        if (all.lines.size() >= kMaxLookupLines)
            return nullptr;
        it = all.lines.emplace(key, Remembered()).first;
    }
    Remembered& remembered = it->second;
    if (!remembered.read && remembered.readings < kMaxReadings &&
        ++remembered.searches >= kSearchesBeforeReading) {
        ++remembered.readings;
        remembered.read = ReadLine(sheet, key, remembered.line);
        if (!remembered.read)
            remembered.readings = kMaxReadings; // no room: walked from now on
    }
    return remembered.read ? &remembered.line : nullptr;
}

int g_lookupLinesWithFormulas = 0;

void ForgetLookupLinesHolding(const CWBSheet* sheet, LONG row, LONG col) {
    for (auto& [key, remembered] : TheLines().lines)
        if (remembered.read && remembered.line.hasFormulas && key.Holds(sheet, row, col))
            Forget(remembered);
}

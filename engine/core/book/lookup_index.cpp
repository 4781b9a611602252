#include "engine/core/book/lookup_index.h"

#include "engine/core/book/lookup_lines.h"
#include "engine/core/book/sheet.h"
#include "engine/core/framework/char_tables.h"
#include "engine/core/framework/str_ops.h"
#include "engine/core/framework/wildcard.h"
#include "engine/core/model/value.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace {
using Entry = CWBLookupIndex::Entry;
constexpr std::uint32_t kNone = CWBLookupIndex::kNone;

// Numbers the comparison holds equal lie within its relative tolerance of
// 2.5e-16, fewer than five places apart among the doubles; the keys this
// far either side of the search's are tried.
constexpr std::uint64_t kNumberReach = 8;

// The number's place among all doubles: consecutive doubles have
// consecutive keys (-0 and 0 too), in the order of their values.
std::uint64_t NumberKey(double x) {
    const auto bits = std::bit_cast<std::uint64_t>(x);
    constexpr std::uint64_t kSign = std::uint64_t{1} << 63;
    return (bits & kSign) != 0 ? ~bits : bits | kSign;
}

std::uint64_t TextKey(const char* text) {
    return std::hash<std::string>()(StrOps().SortKeyNoCase(text));
}

std::uint64_t PatternKey(const char* text) {
    std::string upper(text);
    for (char& c : upper)
        c = static_cast<char>(String::UpperOf(static_cast<unsigned char>(c)));
    return std::hash<std::string>()(upper);
}

bool HasWildcard(const char* text) {
    return std::strpbrk(text, "*?") != nullptr;
}

std::unique_ptr<CWBLookupIndex> MakeIndex(const CWBLookupLine& line) {
    auto index = std::make_unique<CWBLookupIndex>();
    const CWBValue empty;
    bool emptyTried = false;
    bool infiniteTried = false;
    for (std::uint32_t i = 0; i < line.values.size(); ++i) {
        const CWBValue& value = *line.values[i];
        if (index->firstEqualToEmpty == kNone && value.Compare(empty, true) == 0)
            index->firstEqualToEmpty = i;
        switch (value.GetType()) {
        case WBV_NUMBER:
            if (std::isfinite(value.GetNumber())) {
                index->numbers.push_back({NumberKey(value.GetNumber()), i});
            } else if (!infiniteTried && std::isinf(value.GetNumber())) {
                // The tolerance of an infinity is infinite: it compares
                // equal to every finite number. Not a number equals none.
                infiniteTried = true;
                index->oneByOne.push_back(i);
            }
            break;
        case WBV_SHORT_TEXT:
        case WBV_LONG_TEXT:
            index->texts.push_back({TextKey(value.GetText()), i});
            break;
        case WBV_BOOL:
            index->truths.push_back({value.GetBool() ? 1u : 0u, i});
            break;
        case WBV_EMPTY:
            // Equal to numbers within the tolerance of 0 and to the text
            // "": every such cell alike, so the first stands for all.
            if (!emptyTried) {
                emptyTried = true;
                index->oneByOne.push_back(i);
            }
            break;
        default:
            break; // errors and references equal no value searched here
        }
    }
    std::sort(index->numbers.begin(), index->numbers.end());
    std::sort(index->texts.begin(), index->texts.end());
    std::sort(index->truths.begin(), index->truths.end());
    return index;
}

void ReadPatterns(const CWBLookupLine& line, CWBLookupIndex& index) {
    index.patternsRead = true;
    for (std::uint32_t i = 0; i < line.values.size(); ++i)
        if (line.values[i]->IsText())
            index.patterns.push_back({PatternKey(line.values[i]->GetText()), i});
    std::sort(index.patterns.begin(), index.patterns.end());
}

// The first ordinal, before `best`, of the entries with keys low..high
// that `equal` holds, else `best`. A key's entries stand in ordinal order,
// so each key is left at its first entry that is equal or too late.
template <class Equal>
std::uint32_t FirstOf(const std::vector<Entry>& entries, std::uint64_t low, std::uint64_t high,
                      std::uint32_t best, Equal&& equal) {
    auto it = std::lower_bound(entries.begin(), entries.end(), Entry{low, 0});
    while (it != entries.end() && it->key <= high) {
        const std::uint64_t key = it->key;
        for (; it != entries.end() && it->key == key && it->ordinal < best; ++it) {
            if (equal(it->ordinal)) {
                best = it->ordinal;
                break;
            }
        }
        it = std::upper_bound(it, entries.end(), Entry{key, kNone});
    }
    return best;
}
} // namespace

bool CanSearchLineIndex(const CWBValue& search, int match) {
    if (match == kFindWildcard)
        return search.IsText() && !HasWildcard(search.GetText());
    if (match != kFindExact)
        return false;
    switch (search.GetType()) {
    case WBV_NUMBER:
        return std::isfinite(search.GetNumber());
    case WBV_SHORT_TEXT:
    case WBV_LONG_TEXT:
    case WBV_BOOL:
    case WBV_EMPTY:
        return true;
    default:
        return false;
    }
}

bool FindInLineIndex(CWBLookupLine& line, const CWBValue& search, int match, LONG* found) {
    if (!CanSearchLineIndex(search, match))
        return false;
    if (line.index == nullptr)
        line.index = MakeIndex(line);
    CWBLookupIndex& index = *line.index;
    auto equal = [&](std::uint32_t i) { return line.values[i]->Compare(search, true) == 0; };
    std::uint32_t first = kNone;
    if (match == kFindWildcard) {
        if (!index.patternsRead)
            ReadPatterns(line, index);
        const std::uint64_t key = PatternKey(search.GetText());
        first = FirstOf(index.patterns, key, key, kNone, [&](std::uint32_t i) {
            return StrMatchWildcard(search.GetText(), line.values[i]->GetText()) != 0;
        });
    } else if (search.IsEmpty()) {
        first = index.firstEqualToEmpty;
    } else {
        for (std::uint32_t i : index.oneByOne)
            if (i < first && equal(i))
                first = i;
        if (search.IsNumber()) {
            const std::uint64_t key = NumberKey(search.GetNumber());
            first = FirstOf(index.numbers, key - kNumberReach, key + kNumberReach, first, equal);
        } else if (search.IsText()) {
            const std::uint64_t key = TextKey(search.GetText());
            first = FirstOf(index.texts, key, key, first, equal);
        } else {
            const std::uint64_t key = search.GetBool() ? 1 : 0;
            first = FirstOf(index.truths, key, key, first, equal);
        }
    }
    *found = first == kNone ? 0 : line.steps[first] + 1;
    return true;
}

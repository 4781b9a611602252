// The lookups' search by halves (and, for exact matches in lines in no
// order, through the index) during a recalculation against the search
// cell by cell: the same position, result cell and error for sorted,
// reversed and unsorted lines of numbers (duplicates, neighbours one unit
// in the last place apart, values at the comparison's tolerance), texts in
// any case, truth values and errors, with positions left empty, down a
// column and along a row.
#include "sheet_test_support.h"

#include "engine/core/book/lookup_lines.h"
#include "engine/core/book/sorted_search.h"
#include "engine/core/model/error_values.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace sheet_sorted_search_test {
enum class Kind { Number, Text, Bool, Error };
struct Item {
    Kind kind;
    double number = 0;
    std::string text;
    int code = 0;

    void Into(CWBValue& v) const {
        switch (kind) {
        case Kind::Number:
            v.SetNumber(number);
            break;
        case Kind::Text:
            v.SetText(text.c_str());
            break;
        case Kind::Bool:
            v.SetBool(code != 0);
            break;
        case Kind::Error:
            v.SetError(code);
            break;
        }
    }
};

std::vector<Item> Pool() {
    std::vector<Item> pool;
    const double one = 1.0;
    const double up1 = std::nextafter(one, 2.0);
    const double up2 = std::nextafter(up1, 2.0);
    const double down1 = std::nextafter(one, 0.0);
    // Neighbours of 1 a unit in the last place apart: the comparison holds
    // each equal to the next but not to the one after.
    const double numbers[] = {down1,
                              one,
                              up1,
                              up2,
                              std::nextafter(up2, 2.0),
                              -1e300,
                              -2.5,
                              -1.0,
                              std::nextafter(-1.0, 0.0),
                              -0.0,
                              0.0,
                              1e-300,
                              0.5,
                              one + 1e-15,
                              2.5,
                              1e15,
                              1e300};
    for (double x : numbers)
        pool.push_back({Kind::Number, x, {}, 0});
    for (const char* t :
         {"a", "A", "apple", "Apple", "APPLE", "b", "banana", "co-op", "coop", "zebra", ""})
        pool.push_back({Kind::Text, 0, t});
    pool.push_back({Kind::Bool, 0, {}, 0});
    pool.push_back({Kind::Bool, 0, {}, 1});
    pool.push_back({Kind::Error, 0, {}, WBVAL_DIV0});
    pool.push_back({Kind::Error, 0, {}, WBVAL_NA});
    return pool;
}

class SheetSortedSearchTest : public SheetTest {
protected:
    struct Outcome {
        WBError error = WBERR_NONE;
        LONG index = -1;
        CWBCell* cell = nullptr;
        bool operator==(const Outcome&) const = default;
    };

    Outcome Find(const CWBValue& search, const CWBRange& range, int match, int direction) {
        Outcome out;
        out.error =
            sheet->FindValue(search, range, nullptr, match, direction, 0, &out.index, &out.cell);
        return out;
    }

    // The line's values at positions 0..n-1 down column `fixed` (or along
    // row `fixed`), a missing position where `present` is false.
    void PutLine(const std::vector<Item>& values, const std::vector<bool>& present, bool vertical,
                 LONG fixed) {
        for (size_t i = 0; i < values.size(); ++i) {
            if (!present[i])
                continue;
            const LONG along = static_cast<LONG>(i);
            CWBCell* cell =
                vertical ? sheet->CreateCell(along, fixed) : sheet->CreateCell(fixed, along);
            values[i].Into(cell->Value());
        }
    }
};

TEST_F(SheetSortedSearchTest, BisectionAgreesWithTheWalkCellByCell) {
    const std::vector<Item> pool = Pool();
    std::mt19937 random(20'261'216);
    int bisected = 0;
    for (int trial = 0; trial < 400; ++trial) {
        // Every line in cells of its own: columns 0..199 from row 0 down,
        // rows 100..299 from column 0 along.
        const bool vertical = trial % 2 == 0;
        const LONG fixed = vertical ? trial / 2 : 100 + trial / 2;
        const size_t n = 1 + random() % 40;
        std::vector<Item> values;
        std::vector<bool> present;
        // Lines of the neighbours of 1, of numbers, or of every kind.
        const size_t kinds[] = {5, 17, pool.size()};
        const size_t choices = kinds[random() % 3];
        for (size_t i = 0; i < n; ++i) {
            const Item& item = pool[random() % choices];
            values.push_back(item);
            present.push_back(random() % 5 != 0);
        }
        std::vector<CWBValue> sortable(n);
        for (size_t i = 0; i < n; ++i)
            values[i].Into(sortable[i]);
        std::vector<size_t> order(n);
        for (size_t i = 0; i < n; ++i)
            order[i] = i;
        // Ascending, descending, shuffled, one swap, or ascending with
        // neighbours that the lookups hold equal (within the tolerance)
        // swapped: no order for the search, though it looks like one.
        const int shape = static_cast<int>(random() % 5);
        if (shape != 2) {
            std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
                return sortable[a].CompareForSort(sortable[b], true) < 0;
            });
            if (shape == 1)
                std::reverse(order.begin(), order.end());
            if (shape == 3 && n > 1)
                std::swap(order[random() % n], order[random() % n]);
            for (size_t i = 1; shape == 4 && i < n; ++i)
                if (sortable[order[i - 1]].Compare(sortable[order[i]], true) == 0 &&
                    random() % 2 == 0)
                    std::swap(order[i - 1], order[i]);
        }
        std::vector<Item> line;
        for (size_t i : order)
            line.push_back(values[i]);
        PutLine(line, present, vertical, fixed);

        const LONG last = static_cast<LONG>(n) - 1;
        const CWBRange range =
            vertical ? CWBRange{0, fixed, last, fixed} : CWBRange{fixed, 0, fixed, last};
        const int direction = vertical ? kFindDown : kFindRight;
        for (int s = 0; s < 12; ++s) {
            CWBValue search;
            pool[random() % pool.size()].Into(search);
            for (int match : {kFindDescending, kFindExact, kFindAscending}) {
                const Outcome walked = Find(search, range, match, direction);
                CWBLookupScope scope;
                RememberedLookupLine(*sheet, vertical, fixed, 0, last); // the first search
                CWBLookupLine* line = RememberedLookupLine(*sheet, vertical, fixed, 0, last);
                ASSERT_NE(line, nullptr);
                LONG found = 0;
                if (FindInSortedLine(*line, search, match, &found))
                    ++bisected;
                EXPECT_EQ(Find(search, range, match, direction), walked)
                    << "trial " << trial << " match " << match << " shape " << shape;
            }
        }
    }
    // The sorted shapes were searched by halves often enough to matter.
    EXPECT_GT(bisected, 2'000);
}

TEST_F(SheetSortedSearchTest, LinesItCannotOrderAreWalkedCellByCell) {
    CWBValue two;
    two.SetNumber(2);
    for (LONG row = 0; row < 4; ++row)
        Number(row, 0, row);
    LONG found = 0;
    {
        CWBLookupScope scope;
        EXPECT_EQ(RememberedLookupLine(*sheet, true, 0, 0, 3), nullptr); // first search
        CWBLookupLine* line = RememberedLookupLine(*sheet, true, 0, 0, 3);
        ASSERT_NE(line, nullptr);
        EXPECT_TRUE(FindInSortedLine(*line, two, kFindAscending, &found));
        EXPECT_EQ(found, 3);
        // Descending needs a descending line; wildcards are never bisected.
        EXPECT_FALSE(FindInSortedLine(*line, two, kFindDescending, &found));
        EXPECT_FALSE(FindInSortedLine(*line, two, kFindWildcard, &found));
        CWBValue empty;
        EXPECT_FALSE(FindInSortedLine(*line, empty, kFindAscending, &found));
    }
    // No scope, nothing remembered.
    EXPECT_EQ(RememberedLookupLine(*sheet, true, 0, 0, 3), nullptr);

    // A cell without a value compares as 0 and as "": such a line is walked.
    sheet->CreateCell(4, 0);
    CWBLookupScope scope;
    RememberedLookupLine(*sheet, true, 0, 0, 4);
    CWBLookupLine* line = RememberedLookupLine(*sheet, true, 0, 0, 4);
    ASSERT_NE(line, nullptr);
    EXPECT_FALSE(FindInSortedLine(*line, two, kFindAscending, &found));
}
} // namespace sheet_sorted_search_test

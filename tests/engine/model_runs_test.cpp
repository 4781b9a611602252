#include "engine/core/model/copy_context.h"
#include "engine/core/model/rowcol_runs.h"
#include "model_test_support.h"

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

namespace {
constexpr LONG kMaxRow = 65'535;

using ModelRunsTest = ModelTest;

std::vector<std::pair<LONG, LONG>> Spans(const CWBRowColInfo& axis) {
    std::vector<std::pair<LONG, LONG>> spans;
    for (const CWBRowColRun* run = axis.FirstRun(); run != nullptr; run = run->next)
        spans.push_back({run->first, run->last});
    return spans;
}

void NewRows(CWBRowColInfo& rows) {
    rows.Init(kMaxRow, 255, true, 255);
}
void NewColumns(CWBRowColInfo& columns) {
    columns.Init(255, 2'342, false, 1'600);
}
} // namespace

TEST_F(ModelRunsTest, OneRowHeightSplitsAndMergesBack) {
    CWBRowColInfo rows;
    NewRows(rows);
    EXPECT_EQ(rows.SetSize(nullptr, 5, 5, 400, false, false), WBERR_NONE);
    EXPECT_EQ(Spans(rows), (std::vector<std::pair<LONG, LONG>>{{0, 4}, {5, 5}, {6, kMaxRow}}));
    EXPECT_EQ(rows.GetSize(5), 400);
    EXPECT_EQ(rows.GetSize(6), 255);
    EXPECT_EQ(rows.SetSize(nullptr, 5, 5, 255, true, true), WBERR_NONE);
    EXPECT_EQ(rows.RunCount(), 1);
}

TEST_F(ModelRunsTest, WholeAxisHeightChangesTheDefault) {
    CWBRowColInfo rows;
    NewRows(rows);
    rows.SetSize(nullptr, 10, 10, 500, false, false);
    // The sheet hears that the rows following the default wait for their
    // heights: its own rows take the changed mark.
    CWBRowColInfo& sheetRows = sheet->GetRowInfo();
    ASSERT_EQ(sheetRows.GetPending(), 0);
    EXPECT_EQ(rows.SetSize(sheet, 0, kMaxRow, 300, true, false), WBERR_NONE);
    EXPECT_EQ(rows.GetDefaultSize(), 255); // automatic: the default height
    EXPECT_TRUE(rows.IsAxisAuto());
    EXPECT_EQ(rows.GetPending(), CWBRowColInfo::kRowsChangedPending);
    EXPECT_EQ(sheetRows.GetPending(), CWBRowColInfo::kRowsChangedPending);
    EXPECT_NE(sheetRows.FindRun(0)->flags & CWBRowColRun::kChanged, 0);
    EXPECT_EQ(rows.RunCount(), 1);
    EXPECT_NE(rows.FirstRun()->flags & CWBRowColRun::kChanged, 0);

    CWBRowColInfo fixed;
    NewRows(fixed);
    fixed.SetSizeRaw(0, kMaxRow, 360, false);
    EXPECT_EQ(fixed.GetDefaultSize(), 360);
    EXPECT_FALSE(fixed.IsAxisAuto());
    EXPECT_EQ(fixed.GetSize(123), 360);
}

TEST_F(ModelRunsTest, HidingAndShowingColumns) {
    CWBRowColInfo columns;
    NewColumns(columns);
    columns.SetSizeRaw(2, 4, 3'000, false);
    EXPECT_EQ(columns.SetHidden(2, 4, true), WBERR_NONE);
    EXPECT_TRUE(columns.IsHidden(3));
    EXPECT_EQ(columns.SetHidden(2, 4, false), WBERR_NONE);
    EXPECT_FALSE(columns.IsHidden(3));
    EXPECT_EQ(columns.GetSize(3), 3'000);

    columns.SetSizeRaw(7, 7, 0, false);
    EXPECT_TRUE(columns.IsHidden(7));
    columns.SetHidden(7, 7, false);
    EXPECT_EQ(columns.GetSize(7), 2'342);
    EXPECT_FALSE(columns.IsHidden(7));
}

TEST_F(ModelRunsTest, MergeIndexOverTheWholeAxisIsRefused) {
    CWBRowColInfo rows;
    NewRows(rows);
    EXPECT_EQ(rows.SetMergeIndex(0, kMaxRow, 3), WBERR_MERGE_WHOLE_AXIS);
    EXPECT_EQ(rows.SetMergeIndex(2, 3, 3), WBERR_NONE);
    EXPECT_EQ(rows.GetMergeIndex(3), 3);
    EXPECT_EQ(rows.GetMergeIndex(4), -1);
}

TEST_F(ModelRunsTest, CopyingTwoRowsOverTenRepeatsThem) {
    CWBRowColInfo rows;
    NewRows(rows);
    rows.SetSizeRaw(0, 0, 300, false);
    rows.SetSizeRaw(1, 1, 600, false);
    rows.CopyRuns(10, 10, 0, 2, rows);
    for (LONG r = 10; r < 20; ++r)
        EXPECT_EQ(rows.GetSize(r), r % 2 == 0 ? 300 : 600) << r;
    EXPECT_EQ(rows.GetSize(20), 255);
    EXPECT_EQ(rows.RunCount(), 2 + 10 + 1 + 1);
}

TEST_F(ModelRunsTest, MoveResetsTheUncoveredSource) {
    CWBRowColInfo columns;
    NewColumns(columns);
    columns.SetFormatIndex(10, 14, 40);
    columns.MoveRuns(12, 10, 5);
    for (LONG c = 12; c <= 16; ++c)
        EXPECT_EQ(columns.FindRun(c)->format, 40) << c;
    for (LONG c : {10, 11}) {
        EXPECT_EQ(columns.FindRun(c)->format, 15);
        EXPECT_EQ(columns.GetSize(c), 2'342);
    }
    // Clamped at the last column.
    columns.MoveRuns(254, 12, 5);
    EXPECT_EQ(columns.FindRun(255)->format, 40);
    EXPECT_EQ(columns.FindRun(12)->format, 15);
    EXPECT_EQ(columns.FindRun(16)->format, 15);
}

TEST_F(ModelRunsTest, FormatChangesAndMarks) {
    struct AddTen : CWBFormatMapping {
        bool over = false;
        int calls = 0;
        WORD MapFormat(WORD f) override {
            EXPECT_TRUE(over);
            ++calls;
            return static_cast<WORD>(f + 10);
        }
        void SetOverRuns(bool on) override { over = on; }
    } mapping;
    CWBRowColInfo rows;
    NewRows(rows);
    rows.SetFormatIndex(5, 9, 20);
    rows.ApplyFormatChange(0, 7, mapping);
    EXPECT_FALSE(mapping.over);
    EXPECT_EQ(rows.FindRun(0)->format, 25);
    EXPECT_EQ(rows.FindRun(6)->format, 30);
    EXPECT_EQ(rows.FindRun(8)->format, 20);

    rows.ClearPending();
    rows.MarkChanged(6, 6);
    EXPECT_NE(rows.FindRun(6)->flags & CWBRowColRun::kChanged, 0);
    EXPECT_EQ(rows.GetPending(), CWBRowColInfo::kRowsChangedPending);
}

TEST_F(ModelRunsTest, OutOfRangeLookupsAreRefused) {
    CWBRowColInfo columns;
    NewColumns(columns);
    EXPECT_EQ(columns.FindRun(256), nullptr);
    EXPECT_EQ(columns.FindRun(-1), nullptr);
    EXPECT_EQ(columns.GetSize(300), 0);
    CWBPageSpans spans;
    LONG first = 0;
    LONG last = 0;
    EXPECT_FALSE(spans.Get(0, &first, &last));
    spans.Add(0, 40);
    spans.Add(41, 90);
    ASSERT_TRUE(spans.Get(1, &first, &last));
    EXPECT_EQ(first, 41);
    EXPECT_EQ(last, 90);
    EXPECT_FALSE(spans.Get(2, &first, &last));
    spans.RemoveAll();
    EXPECT_EQ(spans.GetCount(), 0);
}

TEST_F(ModelRunsTest, CopyFromAnotherAxisClearsChangedMarks) {
    CWBRowColInfo rows;
    NewRows(rows);
    rows.SetSize(nullptr, 3, 8, 400, true, false);
    rows.MarkChanged(0, kMaxRow);
    CWBRowColInfo copy;
    copy.CopyFrom(rows);
    EXPECT_EQ(Spans(copy), Spans(rows));
    for (const CWBRowColRun* run = copy.FirstRun(); run != nullptr; run = run->next)
        EXPECT_EQ(run->flags & CWBRowColRun::kChanged, 0);
    EXPECT_EQ(copy.Cursor(), copy.FirstRun());
}

namespace {
// The plain model: one attribute record per row.
struct Attr {
    WORD size, format, flags;
    SHORT merge;
    bool operator==(const Attr&) const = default;
};
static_assert(sizeof(Attr) == 3 * sizeof(WORD) + sizeof(SHORT), "compared as bytes");

Attr Of(const CWBRowColRun& run) {
    return {run.size, run.format, static_cast<WORD>(run.flags & 0x7F), run.merge};
}

// The model's rows a copy or move reads, as they were before it: a copy of
// these few rather than of the whole axis each step.
std::vector<Attr> Before(const std::vector<Attr>& model, LONG source, LONG count) {
    const LONG end = std::min(source + count, kMaxRow + 1);
    return std::vector<Attr>(model.begin() + source, model.begin() + std::max(source, end));
}

void CheckAgainst(const CWBRowColInfo& axis, const std::vector<Attr>& model, int step) {
    const CWBRowColRun* previous = nullptr;
    bool cursorLive = false;
    LONG expectedFirst = 0;
    for (const CWBRowColRun* run = axis.FirstRun(); run != nullptr; run = run->next) {
        ASSERT_EQ(run->first, expectedFirst) << "step " << step;
        ASSERT_LE(run->first, run->last) << "step " << step;
        ASSERT_EQ(run->prev, previous) << "step " << step;
        if (previous != nullptr) {
            ASSERT_FALSE(previous->SameAttributes(*run)) << "step " << step << " at " << run->first;
        }
        const Attr attr = Of(*run);
        const Attr* m = model.data();
        // Every row of the run holds its attributes: the first does, and each
        // row equals the next (the span compared with itself one row on).
        // Attr has no padding, so equal bytes are equal records; one memcmp
        // a run keeps the 3,000 whole-axis checks quick.
        const std::size_t rest = static_cast<std::size_t>(run->last - run->first) * sizeof(Attr);
        if (!(m[run->first] == attr) || std::memcmp(m + run->first, m + run->first + 1, rest) != 0) {
            for (LONG i = run->first; i <= run->last; ++i) {
                ASSERT_EQ(attr, m[i]) << "step " << step << " row " << i;
            }
        }
        cursorLive |= run == axis.Cursor();
        expectedFirst = run->last + 1;
        previous = run;
    }
    ASSERT_EQ(expectedFirst, axis.GetMaxIndex() + 1) << "step " << step;
    ASSERT_TRUE(cursorLive) << "step " << step;
}
} // namespace

TEST_F(ModelRunsTest, RandomEditsMatchAPlainArray) {
    std::mt19937 random(12'345);
    auto pick = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    CWBRowColInfo rows;
    NewRows(rows);
    // Rows a move leaves behind are as Init makes them.
    const Attr fresh{255, 15, CWBRowColRun::kDefaultSize | CWBRowColRun::kAuto, -1};
    std::vector<Attr> model(kMaxRow + 1,
                            Attr{255, 15, CWBRowColRun::kDefaultSize | CWBRowColRun::kAuto, -1});
    // Edits cluster in a small window so that runs meet and merge often.
    auto index = [&]() { return pick(0, 60) == 0 ? pick(0, kMaxRow) : pick(0, 200); };

    for (int step = 0; step < 3'000; ++step) {
        int kind = pick(0, 3);
        LONG a = index();
        LONG b = index();
        if (a > b)
            std::swap(a, b);
        if (kind == 0) {
            WORD size = static_cast<WORD>(pick(0, 2) * 100);
            WORD format = static_cast<WORD>(15 + pick(0, 2));
            bool automatic = pick(0, 1) == 1;
            bool hidden = pick(0, 3) == 0;
            int level = pick(0, 1);
            rows.SetAttributes(a, b, false, size, automatic, format, -1, hidden, level, false);
            Attr set{size, format,
                     static_cast<WORD>((automatic ? CWBRowColRun::kAuto : 0) |
                                       (hidden ? CWBRowColRun::kHidden : 0) |
                                       (level << CWBRowColRun::kLevelShift)),
                     -1};
            for (LONG i = a; i <= b; ++i)
                model[static_cast<std::size_t>(i)] = set;
        } else if (kind == 1) {
            bool hidden = pick(0, 1) == 1;
            ASSERT_EQ(rows.SetHidden(a, b, hidden), WBERR_NONE);
            for (LONG i = a; i <= b; ++i) {
                Attr& m = model[static_cast<std::size_t>(i)];
                m.flags = static_cast<WORD>(hidden ? m.flags | CWBRowColRun::kHidden
                                                   : m.flags & ~CWBRowColRun::kHidden);
                if (!hidden && m.size == 0) {
                    m.size = rows.GetDefaultSize();
                    m.flags |=
                        CWBRowColRun::kDefaultSize | (rows.IsAxisAuto() ? CWBRowColRun::kAuto : 0);
                }
            }
        } else if (kind == 2) {
            LONG count = pick(1, 40);
            LONG sourceCount = pick(1, 12);
            LONG target = index();
            LONG source = index();
            rows.CopyRuns(target, count, source, sourceCount, rows);
            const std::vector<Attr> before = Before(model, source, count);
            count = std::min(count, kMaxRow - target + 1);
            bool repeat = sourceCount < count;
            for (LONG i = 0; i < count; ++i) {
                LONG from = source + (repeat ? i % sourceCount : i);
                model[static_cast<std::size_t>(target + i)] =
                    from > kMaxRow ? fresh : before[static_cast<std::size_t>(from - source)];
            }
        } else {
            LONG count = pick(1, 40);
            LONG target = index();
            LONG source = index();
            rows.MoveRuns(target, source, count);
            const std::vector<Attr> before = Before(model, source, count);
            LONG targetEnd = std::min(target + count - 1, kMaxRow);
            for (LONG i = target; i <= targetEnd; ++i) {
                LONG from = source + (i - target);
                model[static_cast<std::size_t>(i)] =
                    from > kMaxRow ? fresh : before[static_cast<std::size_t>(from - source)];
            }
            LONG sourceEnd = std::min(source + count - 1, kMaxRow);
            for (LONG i = source; i <= sourceEnd; ++i)
                if (i < target || i > targetEnd)
                    model[static_cast<std::size_t>(i)] = fresh;
        }
        CheckAgainst(rows, model, step);
        if (HasFatalFailure())
            return;
    }
}

// Random format requests and merges over random ranges, whole rows, whole
// columns and the whole sheet, checked against a plain grid of format
// records that takes each request position by position, and against a
// plain list of merged areas.
#include "sheet_test_support.h"

#include "engine/core/formats/format_request.h"
#include "engine/core/formats/format_tables.h"

#include <algorithm>
#include <random>
#include <vector>

namespace {
// The model covers 10 rows by 6 columns, stored row by row: row 2, column 3 is at 2 * 6 + 3 = 15.
constexpr LONG kPropertyRows = 10; // the window the model covers
constexpr LONG kCols = 6;
// Formats below this index may repeat one another; CheckInvariants looks for duplicates only from
// here on.
constexpr int kDefaultFormats = 21;

// One drawn request as plain values, so that the same draw can fill the request for the sheet and
// the two that the model uses.
struct RandomRequest {
    DWORD mask = 0;
    // Style of the first line item; the following items count on from it modulo 4, so 3 gives 3,
    // 0, 1, 2 and so on.
    BYTE style = 0;
    // Serves as the value of bold, italic, locked and hidden alike, and picks font height 240 or
    // 200.
    bool flag = false;
    WORD pattern = 0;
    COLORREF colour = 0;
    // Stays null unless the mask asks for a number format.
    const char* numFmt = nullptr;
    bool merge = false;

    // With bordersOnly, the part that reaches the neighbours of the range.
    void Fill(CWBFormatRequest& request, bool bordersOnly) const {
        // Neighbours share only border lines with the range, so their request loses every other
        // item and the merge. Without border bits the mask becomes 0 and ApplyToModel skips the
        // neighbours.
        request.m_mask = bordersOnly ? (mask & CWBFormatRequest::kBorderMask) : mask;
        request.m_merge = merge && !bordersOnly;
        // Each line its own style, so that edges and inner lines differ.
        for (int item = 0; item < CWBFormatRequest::kLineItems; ++item)
            request.m_lines[item] = {static_cast<BYTE>((style + item) % 4), colour};
        // Values are filled in even for items that were not drawn; the mask decides which of them
        // count.
        request.m_bold = request.m_italic = request.m_locked = request.m_hidden = flag;
        request.m_height = flag ? 240 : 200;
        request.m_pattern = pattern;
        request.m_foreground = request.m_background = colour;
        if (numFmt != nullptr) {
            EXPECT_TRUE(request.m_numFmt.Compile(numFmt));
        }
    }
};

class SheetFormatPropertyTest : public SheetTest {
protected:
    using Grid = std::vector<CWBCellFormat>;
    using Areas = std::vector<CWBRange>;

    const CWBCellFormat& Record(WORD index) {
        return *static_cast<const CWBCellFormat*>(Book().GetCellFormatTable().Get(index));
    }
    // Copies each record instead of keeping pointers, since the model must hold the old state
    // while the sheet's formats change.
    Grid Snapshot() {
        Grid grid(kPropertyRows * kCols);
        for (LONG row = 0; row < kPropertyRows; ++row)
            for (LONG col = 0; col < kCols; ++col)
                grid[row * kCols + col].Assign(*sheet->GetCellFormatAt(row, col));
        return grid;
    }

    // Random cells, row runs and column runs inside and around the window.
    void Populate(std::mt19937& rng) {
        const WORD formats[] = {kWBDefaultCellFormat, NumberFormat(2), LockedFormat(false),
                                NumberFormat(10)};
        // Each call draws again, so cells and runs get formats independently, format 15 among
        // them.
        auto pick = [&] { return formats[rng() % 4]; };
        for (int i = 0; i < 3; ++i) {
            const LONG first = static_cast<LONG>(rng() % kPropertyRows);
            // A run may reach past the window: one starting at row 9 can end at row 11.
            sheet->GetRowInfo().SetFormatIndex(first, first + static_cast<LONG>(rng() % 3), pick());
            const LONG col = static_cast<LONG>(rng() % kCols);
            sheet->GetColInfo().SetFormatIndex(col, col + static_cast<LONG>(rng() % 2), pick());
        }
        // Two draws may hit the same position, so there can be fewer than 14 cells.
        for (int i = 0; i < 14; ++i)
            Number(static_cast<LONG>(rng() % kPropertyRows), static_cast<LONG>(rng() % kCols), i,
                   pick());
        // Merges come last, when cells and runs are in place, and the second may replace the
        // first. The model takes over whatever areas are left.
        for (int i = 0; i < 2; ++i) {
            CWBFormatRequest merge(&Book());
            merge.m_merge = true;
            bool wholeAxis = false;
            CWBRange range{};
            // DrawRange returns whole rows or columns in three kinds out of four, so it is
            // repeated until a plain cell range turns up.
            do
                range = DrawRange(rng, wholeAxis);
            while (wholeAxis);
            ASSERT_EQ(sheet->ApplyFormatToRange(range, merge), WBERR_NONE);
        }
    }

    // Keeps the sheet's order, because the position in this list is the index that cells are
    // marked with.
    Areas SheetAreas() const {
        Areas areas;
        for (int i = 0; i < sheet->GetMergedAreaCount(); ++i)
            areas.push_back(sheet->GetMergedArea(i));
        return areas;
    }

    // The sequence of rng calls decides every later draw of a seed, so an added or removed call
    // changes all the steps after it.
    static RandomRequest Draw(std::mt19937& rng) {
        // Several masks pair edges with a font or protection item, so that one request changes the
        // inside fully and the neighbours only in part.
        static const DWORD masks[] = {
            CWBFormatRequest::kBorderMask,
            CWBFormatRequest::kTopEdge | CWBFormatRequest::kRightEdge |
                CWBFormatRequest::kInnerHorizontal,
            CWBFormatRequest::kBold | CWBFormatRequest::kItalic,
            CWBFormatRequest::kFontSize | CWBFormatRequest::kLeftEdge,
            CWBFormatRequest::kNumFmt,
            CWBFormatRequest::kPatternMask,
            CWBFormatRequest::kLocked | CWBFormatRequest::kHidden | CWBFormatRequest::kBottomEdge,
        };
        static const char* const numFmts[] = {"0.0", "#,##0.000", "0%"};
        static const COLORREF colours[] = {0x000000, 0x0000FF, 0xFFFFFF, 0x00FF00};
        RandomRequest r;
        r.mask = masks[rng() % std::size(masks)];
        r.style = static_cast<BYTE>(rng() % 4);
        r.flag = rng() % 2 == 0;
        r.pattern = static_cast<WORD>(rng() % 3);
        r.colour = colours[rng() % 4];
        if (r.mask & CWBFormatRequest::kNumFmt)
            r.numFmt = numFmts[rng() % 3];
        // About one draw in four asks for a merge; the test drops it again for whole rows and
        // columns.
        r.merge = rng() % 4 == 0;
        return r;
    }

    // Cells, whole rows, whole columns or the whole sheet.
    static CWBRange DrawRange(std::mt19937& rng, bool& wholeAxis) {
        // Since a is below limit, the divisor is at least 1 and b stays inside the window: with
        // limit 10, a = 7 gives b from 7 to 9, and a = 9 gives 9.
        auto span = [&](LONG limit, LONG& a, LONG& b) {
            a = static_cast<LONG>(rng() % limit);
            b = a + static_cast<LONG>(rng() % (limit - a));
        };
        CWBRange range{};
        const int kind = static_cast<int>(rng() % 4);
        wholeAxis = kind != 0;
        // Both spans are drawn for every kind, then kind 1 widens the columns, kind 2 the rows and
        // kind 3 both.
        span(kPropertyRows, range.row1, range.row2);
        span(kCols, range.col1, range.col2);
        if (kind == 1 || kind == 3)
            range.col1 = 0, range.col2 = kWBMaxCol;
        if (kind == 2 || kind == 3)
            range.row1 = 0, range.row2 = kWBMaxRow;
        return range;
    }

    // Merging removes the areas the range meets, then the range shows its
    // top-left format everywhere and becomes an area of its own.
    static void MergeInModel(Grid& grid, Areas& areas, const CWBRange& range) {
        // The merged bit is cleared over the whole old area, also where it lies outside the new
        // range. Erasing returns the next area, so the loop steps forward only when it keeps one.
        for (auto area = areas.begin(); area != areas.end();) {
            if (!area->Intersects(range)) {
                ++area;
                continue;
            }
            for (LONG row = area->row1; row <= std::min(area->row2, kPropertyRows - 1); ++row)
                for (LONG col = area->col1; col <= std::min(area->col2, kCols - 1); ++col)
                    grid[row * kCols + col].SetMerged(false);
            area = areas.erase(area);
        }
        // A single position forms no area, but the areas it met have already been dissolved by
        // now.
        if (range.row1 == range.row2 && range.col1 == range.col2)
            return;
        // The range needs no clamping, as merges are drawn inside the window. The merged bit is
        // not set here: the caller applies the request, with its merge flag, to the grid
        // afterwards.
        CWBCellFormat topLeft;
        topLeft.Assign(grid[range.row1 * kCols + range.col1]);
        for (LONG row = range.row1; row <= range.row2; ++row)
            for (LONG col = range.col1; col <= range.col2; ++col)
                grid[row * kCols + col].Assign(topLeft);
        areas.push_back(range);
    }

    // Uses the engine's own applier on one position after another. What is really compared is
    // therefore the sheet's handling of runs, cells and shared records, not the meaning of each
    // request item.
    void ApplyToModel(Grid& grid, const RandomRequest& r, const CWBRange& range) {
        CWBFormatRequest inside(&Book());
        r.Fill(inside, false);
        CWBFormatRequest edges(&Book());
        r.Fill(edges, true);
        // Both appliers get the full range, as a position's place in it decides whether a line is
        // an edge or an inner line.
        CWBRequestApplier insideApplier(Book(), inside, range);
        CWBRequestApplier edgeApplier(Book(), edges, range);
        for (LONG row = 0; row < kPropertyRows; ++row)
            for (LONG col = 0; col < kCols; ++col) {
                const bool in = range.Contains(row, col);
                // One position further on each side, corners included: for rows 2 to 3 and columns
                // 2 to 3 this spans 1 to 4 both ways.
                const bool near = row >= range.row1 - 1 && row <= range.row2 + 1 &&
                                  col >= range.col1 - 1 && col <= range.col2 + 1;
                if (in)
                    insideApplier.Apply(grid[row * kCols + col], row, col);
                else if (near && edges.m_mask != 0)
                    edgeApplier.Apply(grid[row * kCols + col], row, col);
            }
    }

    // Cells and runs record the index of the area that holds them; the list
    // holds the model's areas.
    void CheckMergeFields(const Areas& model, const std::string& where) {
        const Areas areas = SheetAreas();
        // The order of the lists is not compared. Equal sizes and finding each model area are
        // enough, since areas never overlap.
        EXPECT_EQ(areas.size(), model.size()) << where;
        for (const CWBRange& area : model)
            EXPECT_NE(std::find(areas.begin(), areas.end(), area), areas.end()) << where;
        // At most one area can hold a position, so the first match is its index; -1 means none.
        auto holder = [&](LONG row, LONG col) {
            for (size_t i = 0; i < areas.size(); ++i)
                if (areas[i].Contains(row, col))
                    return static_cast<int>(i);
            return -1;
        };
        for (LONG row = 0; row < kPropertyRows; ++row) {
            // The test merges cell ranges only, so no run may carry a mark.
            EXPECT_EQ(sheet->GetRowInfo().FindRun(row)->merge, -1) << where;
            for (LONG col = 0; col < kCols; ++col)
                if (const CWBCell* cell = sheet->GetCell(row, col)) {
                    const int index = holder(row, col);
                    EXPECT_EQ(cell->GetMergeIndex(),
                              index < 0 ? kWBNoMerge : static_cast<WORD>(index))
                        << where << " at " << row << "," << col;
                }
        }
        for (LONG col = 0; col < kCols; ++col)
            EXPECT_EQ(sheet->GetColInfo().FindRun(col)->merge, -1) << where;
    }

    // Checks what a correct look would not reveal: every index points into its table, no format
    // was added twice, and the change left no pointless cells behind.
    void CheckInvariants(const CWBRange& range, const std::string& where) {
        CWBTable& formats = Book().GetCellFormatTable();
        const int count = formats.GetSize();
        // Each format is compared with the later ones from index 21 on: i = 3 starts at j = 21, i
        // = 30 at j = 31.
        for (int i = 0; i < count; ++i) {
            const CWBCellFormat& format = Record(static_cast<WORD>(i));
            EXPECT_LT(format.GetFont(), Book().GetFontTable().GetSize()) << where;
            EXPECT_LT(format.GetNumFmt(), Book().GetNumFmtTable().GetSize()) << where;
            // The default formats may repeat each other; what the changes add may not.
            for (int j = std::max(i + 1, kDefaultFormats); j < count; ++j)
                EXPECT_NE(format.Compare(*formats.Get(j)), 0)
                    << where << ": formats " << i << " and " << j;
        }
        for (LONG row = 0; row < kPropertyRows; ++row) {
            EXPECT_LT(sheet->GetRowInfo().FindRun(row)->format, count) << where;
            for (LONG col = 0; col < kCols; ++col) {
                const CWBCell* cell = sheet->GetCell(row, col);
                if (cell == nullptr)
                    continue;
                EXPECT_LT(cell->GetFormat(), count) << where;
                // Only the range just changed is held to this rule; cells elsewhere are skipped.
                if (range.Contains(row, col)) {
                    EXPECT_FALSE(!cell->HasValue() && cell->GetFormat() == kWBDefaultCellFormat)
                        << where << " leaves an empty cell of format 15 at " << row << "," << col;
                }
            }
        }
        for (LONG col = 0; col < kCols; ++col)
            EXPECT_LT(sheet->GetColInfo().FindRun(col)->format, count) << where;
    }
};

// For each fixed seed the sheet is filled at random, copied into the model, and then both take the
// same 16 requests. After every step the whole window is compared, so a fault shows at the step
// that caused it, and the message names seed and step to repeat it.
TEST_F(SheetFormatPropertyTest, EveryPositionShowsWhatThePlainModelShows) {
    for (const unsigned seed : {1u, 7u, 42u, 2024u, 31337u, 5u, 99u}) {
        sheet->Clear();
        sheet->InitDefaults(true);
        std::mt19937 rng(seed);
        Populate(rng);
        // Taken after Populate, so the first merges are part of the starting state.
        Grid model = Snapshot();
        Areas areas = SheetAreas();
        for (int step = 0; step < 16; ++step) {
            RandomRequest r = Draw(rng);
            bool wholeAxis = false;
            const CWBRange range = DrawRange(rng, wholeAxis);
            // The model keeps no runs, so merges stay on cell ranges.
            if (wholeAxis)
                r.merge = false;
            const std::string where =
                "seed " + std::to_string(seed) + " step " + std::to_string(step);
            // The merge must reach the model before the request does. In the other order, copying
            // the top-left format over the range would wipe out the differing edge and inner
            // lines.
            if (r.merge)
                MergeInModel(model, areas, range);
            CWBFormatRequest request(&Book());
            r.Fill(request, false);
            // keepDefault is false because the model changes every position in the range, those at
            // format 15 included.
            const WBError error = wholeAxis ? sheet->ApplyFormatToRowCol(range, request, false)
                                            : sheet->ApplyFormatToRange(range, request);
            ASSERT_EQ(error, WBERR_NONE) << where;
            ApplyToModel(model, r, range);
            CheckInvariants(range, where);
            CheckMergeFields(areas, where);
            for (LONG row = 0; row < kPropertyRows; ++row)
                for (LONG col = 0; col < kCols; ++col)
                    ASSERT_EQ(sheet->GetCellFormatAt(row, col)->Compare(model[row * kCols + col]),
                              0)
                        << where << " at " << row << "," << col << " mask " << r.mask;
        }
    }
}
} // namespace

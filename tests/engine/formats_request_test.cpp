// Format requests applied to copies of cell formats, and the mapping of
// format indexes for one operation.
#include "formats_test_support.h"

#include "engine/core/formats/format_mapper.h"
#include "engine/core/formats/format_request.h"
#include "engine/core/framework/error_boundary.h"

#include <memory>

namespace {
using F = CWBCellFormat;
using R = CWBFormatRequest;
using B = CWBBorders;

// Checks what a format request does to a cell format, first through the applier alone and then
// through the mapper that turns one format index into another. A test fills a request, applies it
// to a copy of a format at a given row and column, and compares the copy and the book's tables
// with fixed indexes. Rows and columns count from zero, so the range below covers rows 1 to 2 and
// columns 1 to 2. Results live in the book's shared tables, so later steps of a test depend on the
// entries added by earlier ones.
const CWBRange kB2C3{1, 1, 2, 2};

// The format at (row, col) after the request, starting from `start`.
std::unique_ptr<F> AppliedAt(StandInBook& book, const R& request, const CWBRange& range,
                             const F& start, LONG row, LONG col) {
    // Each call builds its own applier and so counts as a separate operation, but fonts and rules
    // it adds stay in the book. The work is done on a copy, so `start` can be a format that sits
    // in the book's table.
    CWBRequestApplier applier(book, request, range);
    auto copy = std::make_unique<F>();
    copy->Assign(start);
    applier.Apply(*copy, row, col);
    return copy;
}

void SetLine(R& request, int item, BYTE style, COLORREF colour = RGB(0, 0, 0)) {
    // Line items are bit positions, unlike kBold or kWrap, which are masks already. The bit is
    // needed even for style 0: with it the side is cleared, without it the side keeps what it had.
    request.m_mask |= 1u << item;
    request.m_lines[item] = {style, colour};
}

// A format with all four sides drawn thin in colour 8.
std::unique_ptr<F> Boxed(StandInBook& book) {
    auto f = std::make_unique<F>();
    f->Assign(book.Format(15));
    // Style 1 and colour 8 are both nonzero, so a cleared side, an untouched side and a newly
    // drawn side can all be told apart afterwards.
    f->Borders().Set(1, 1, 1, 1, 8, 8, 8, 8);
    return f;
}

TEST_F(FormatsTest, RequestFromTheDefaultFormatCopiesFormatZero) {
    StandInBook book;
    // Format 0 gets values of its own, so finding them in the request proves where they came from.
    // The palette indexes 10 and 12 come back as the colours red and blue.
    book.Format(0).SetPattern(2, 10, 12);
    book.Format(0).SetHidden(true);
    R request(&book, true);
    // The copied values are only a starting point. With no mask bit set, none of these masked
    // items would be applied to a format.
    EXPECT_EQ(request.m_mask, 0u);
    EXPECT_STREQ(request.m_faceName.GetText(), "Arial");
    EXPECT_EQ(request.m_height, 200);
    EXPECT_FALSE(request.m_bold);
    EXPECT_EQ(request.m_fontColour, RGB(0, 0, 0)); // no colour: window text
    EXPECT_EQ(request.m_numFmt.ToText(2), "General");
    EXPECT_EQ(request.m_pattern, 2);
    EXPECT_EQ(request.m_foreground, RGB(255, 0, 0));
    EXPECT_EQ(request.m_background, RGB(0, 0, 255));
    EXPECT_TRUE(request.m_locked);
    EXPECT_TRUE(request.m_hidden);
    EXPECT_TRUE(request.m_ruleTokens.empty());

    R empty(&book);
    EXPECT_STREQ(empty.m_faceName.GetText(), "");
    EXPECT_EQ(empty.m_height, 0);
}

// Which sides of which positions a border request changes, on B2:C3.
TEST_F(FormatsTest, BorderEdgesAndTheirNeighbours) {
    struct Case {
        const char* what;
        int item;
        LONG row, col;
        int side;
        // A want of 5 means the side was drawn, 0 that it was cleared, and 1 that the request left
        // it alone.
        BYTE want; // style of that side after; each position starts boxed in style 1
    };
    const Case cases[] = {
        {"top edge on the first row", R::kLineTop, 1, 1, B::kTop, 5},
        {"top edge clears the bottom of the row above", R::kLineTop, 0, 1, B::kBottom, 0},
        {"... within the range's columns", R::kLineTop, 0, 2, B::kBottom, 0},
        {"... and not beside them", R::kLineTop, 0, 3, B::kBottom, 1},
        {"top edge leaves the last row", R::kLineTop, 2, 1, B::kTop, 1},
        {"bottom edge on the last row", R::kLineBottom, 2, 2, B::kBottom, 5},
        {"bottom edge clears the top of the row below", R::kLineBottom, 3, 2, B::kTop, 0},
        {"... not two rows below", R::kLineBottom, 4, 2, B::kTop, 1},
        {"left edge on the first column", R::kLineLeft, 2, 1, B::kLeft, 5},
        {"left edge clears the right of the column before", R::kLineLeft, 1, 0, B::kRight, 0},
        {"... within the range's rows", R::kLineLeft, 3, 0, B::kRight, 1},
        {"right edge on the last column", R::kLineRight, 1, 2, B::kRight, 5},
        {"right edge clears the left of the column after", R::kLineRight, 2, 3, B::kLeft, 0},
        {"right edge leaves the first column", R::kLineRight, 1, 1, B::kRight, 1},
        {"inner horizontal: bottom of the first row", R::kLineInnerH, 1, 2, B::kBottom, 5},
        {"inner horizontal: top of the last row", R::kLineInnerH, 2, 1, B::kTop, 5},
        {"inner horizontal: not the outer top", R::kLineInnerH, 1, 1, B::kTop, 1},
        {"inner horizontal: not the outer bottom", R::kLineInnerH, 2, 1, B::kBottom, 1},
        {"inner horizontal: not the row above", R::kLineInnerH, 0, 1, B::kBottom, 1},
        {"inner horizontal: not the sides", R::kLineInnerH, 1, 1, B::kRight, 1},
        {"inner vertical: right of the first column", R::kLineInnerV, 2, 1, B::kRight, 5},
        {"inner vertical: left of the last column", R::kLineInnerV, 1, 2, B::kLeft, 5},
        {"inner vertical: not the outer left", R::kLineInnerV, 1, 1, B::kLeft, 1},
        {"inner vertical: not the column after", R::kLineInnerV, 1, 3, B::kLeft, 1},
    };
    StandInBook book;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new request for each case keeps the mask bits of earlier cases out. For the top edge,
        // position (0, 1) lies just above the range, so its bottom side goes to 0 and the shared
        // edge is drawn only by the range's own cell. Position (0, 3) is past the last column, 2,
        // and stays at 1.
        R request(&book);
        SetLine(request, c.item, 5, RGB(255, 0, 0));
        auto f = AppliedAt(book, request, kB2C3, *Boxed(book), c.row, c.col);
        EXPECT_EQ(f->Borders().GetSide(c.side).style, c.want);
        if (c.want == 5) {
            // Red is stored as palette index 10, and style 5 counts as a wide line.
            EXPECT_EQ(f->Borders().GetSide(c.side).colour, 10);
            EXPECT_TRUE(f->Borders().IsWide(c.side));
        }
        if (c.want == 0) {
            // Clearing takes the colour away with the style: the 8 from the boxed start must not
            // remain behind a line that is gone.
            EXPECT_EQ(f->Borders().GetSide(c.side).colour, 0);
        }
    }
}

// With one row and one column, the first and last positions coincide, so all four edge items land
// on the same format.
TEST_F(FormatsTest, ASingleCellTakesItsFourEdgesAsGiven) {
    StandInBook book;
    R request(&book);
    SetLine(request, R::kLineTop, 2);
    SetLine(request, R::kLineLeft, 6, RGB(0, 0, 255));
    SetLine(request, R::kLineBottom, 0);
    SetLine(request, R::kLineRight, 7);
    // An inner horizontal line needs two rows to lie between. Here style 3 must show up nowhere:
    // the checks for top 2 and bottom 0 would fail if it overwrote either side.
    SetLine(request, R::kLineInnerH, 3);
    const CWBRange cell{4, 4, 4, 4};
    auto f = AppliedAt(book, request, cell, *Boxed(book), 4, 4);
    EXPECT_EQ(f->Borders().GetSide(B::kTop).style, 2);
    EXPECT_EQ(f->Borders().GetSide(B::kLeft), (B::Line{6, 12}));
    EXPECT_TRUE(f->Borders().IsWide(B::kLeft));
    EXPECT_EQ(f->Borders().GetSide(B::kBottom).style, 0);
    EXPECT_EQ(f->Borders().GetSide(B::kRight).style, 7);
    EXPECT_TRUE(f->GetGroups() & F::kBorderGroup);
    // The neighbours keep their sides.
    auto above = AppliedAt(book, request, cell, *Boxed(book), 3, 4);
    // In a larger range the top edge clears the bottom of the row above. For a single cell it
    // doesn't, so the boxed style 1 is still there.
    EXPECT_EQ(above->Borders().GetSide(B::kBottom).style, 1);
}

TEST_F(FormatsTest, ClearingEveryBorderDoesNotMarkTheBorderGroup) {
    StandInBook book;
    R request(&book);
    SetLine(request, R::kLineTop, 0);
    auto f = AppliedAt(book, request, {4, 4, 4, 4}, book.Format(15), 4, 4);
    // Having a border item in the mask isn't enough to mark the group. Style 0 on format 15 leaves
    // the bit unset, while the drawn lines of the single cell test set it.
    EXPECT_FALSE(f->GetGroups() & F::kBorderGroup);
}

TEST_F(FormatsTest, AlignmentIsOneBasedAndMergingMarksTheFormat) {
    StandInBook book;
    R request(&book);
    request.m_mask = R::kHAlign | R::kVAlign | R::kWrap;
    // The request counts alignments from one and the format from zero, so 3 is stored as 2 and the
    // vertical 1 as 0.
    request.m_hAlign = 3;
    request.m_vAlign = 1;
    request.m_wrap = true;
    auto f = AppliedAt(book, request, kB2C3, book.Format(15), 1, 1);
    EXPECT_EQ(f->GetHAlign(), 2);
    EXPECT_EQ(f->GetVAlign(), 0);
    EXPECT_TRUE(f->IsWrap());
    EXPECT_FALSE(f->IsMerged());
    EXPECT_EQ(f->GetGroups(), F::kAlignGroup);

    R merge(&book);
    // Merging has no mask bit set here: the flag alone merges the format and marks the alignment
    // group, and the horizontal alignment stays 0.
    merge.m_merge = true;
    auto merged = AppliedAt(book, merge, kB2C3, book.Format(15), 1, 1);
    EXPECT_TRUE(merged->IsMerged());
    EXPECT_EQ(merged->GetGroups(), F::kAlignGroup);
    EXPECT_EQ(merged->GetHAlign(), 0);
}

TEST_F(FormatsTest, FontItemsGoToACopyOfTheFormatsFont) {
    StandInBook book;
    R request(&book);
    // Bold is left out of the mask on purpose. The starting font is bold, so the result must be
    // bold and italic together, which shows that items outside the mask come from the format's own
    // font.
    request.m_mask = R::kFontFace | R::kFontSize | R::kItalic | R::kFontColour;
    request.m_faceName.Assign("Courier New");
    request.m_height = 240;
    request.m_italic = true;
    request.m_fontColour = RGB(0, 255, 0);
    F start;
    start.Assign(book.Format(15));
    start.SetFont(1); // bold Arial
    auto f = AppliedAt(book, request, kB2C3, start, 1, 1);
    const CWBFont& font = book.Font(f->GetFont());
    EXPECT_STREQ(font.GetName(), "Courier New");
    EXPECT_EQ(font.GetHeight(), 240);
    EXPECT_EQ(font.GetStyle(), CWBFont::kBold | CWBFont::kItalic);
    EXPECT_EQ(font.GetColour(), 11);
    EXPECT_TRUE(f->GetGroups() & F::kFontGroup);
    EXPECT_STREQ(book.Font(1).GetName(), "Arial"); // the original stays

    // Bold on the placeholder font 4 makes a real font, not font 4.
    R bold(&book);
    bold.m_mask = R::kBold;
    bold.m_bold = true;
    start.SetFont(4);
    auto g = AppliedAt(book, bold, kB2C3, start, 1, 1);
    // The bold copy equals entry 1 of the font table, so that index is used again.
    EXPECT_EQ(g->GetFont(), 1);
}

TEST_F(FormatsTest, PatternColoursBecomePaletteIndexes) {
    struct Case {
        WORD pattern;
        COLORREF fg, bg;
        // The index depends on the role as well as the colour: black gives 0 as foreground but 8
        // as background, and white gives 1 as background but 9 as foreground.
        WORD wantFg, wantBg;
    };
    const Case cases[] = {
        {0, RGB(255, 0, 0), RGB(255, 0, 0), 0, 1},   // pattern 0: background 1
        {1, RGB(255, 0, 0), RGB(0, 0, 255), 10, 1},  // solid: background 1
        {2, RGB(0, 0, 0), RGB(255, 255, 255), 0, 1}, // exact defaults keep 0 and 1
        {2, RGB(255, 255, 255), RGB(0, 0, 0), 9, 8}, // otherwise the user colours
        {3, RGB(0x80, 0, 1), RGB(0, 0x80, 0), 16, 17},
    };
    StandInBook book;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        R request(&book);
        request.m_mask = R::kPattern | R::kPatternForeground | R::kPatternBackground;
        request.m_pattern = c.pattern;
        request.m_foreground = c.fg;
        request.m_background = c.bg;
        auto f = AppliedAt(book, request, kB2C3, book.Format(15), 2, 2);
        EXPECT_EQ(f->GetPattern(), c.pattern);
        EXPECT_EQ(f->GetForeground(), c.wantFg);
        EXPECT_EQ(f->GetBackground(), c.wantBg);
        // An exact comparison, so a pattern change that marked a further group would fail.
        EXPECT_EQ(f->GetGroups(), F::kPatternGroup);
    }
}

TEST_F(FormatsTest, ProtectionAndRulesGoThroughCopies) {
    StandInBook book;
    R request(&book);
    request.m_mask = R::kLocked | R::kHidden | R::kRuleFormula | R::kRuleMessage;
    request.m_locked = false;
    request.m_hidden = true;
    // These tokens hold the whole number 7, low byte first.
    request.m_ruleTokens = {0x1E, 0x07, 0x00};
    request.m_ruleMessage.Assign("Seven only");
    auto f = AppliedAt(book, request, kB2C3, book.Format(15), 1, 1);
    EXPECT_FALSE(f->IsLocked());
    EXPECT_TRUE(f->IsHidden());
    // A changed rule is marked under the number group; the protection group covers only locked and
    // hidden.
    EXPECT_EQ(f->GetGroups(), F::kProtectionGroup | F::kNumberGroup);
    // The new rule goes in after entry 0, which other formats may still use and which must keep
    // its empty text.
    ASSERT_EQ(f->GetRule(), 1);
    EXPECT_STREQ(book.Rule(1).GetText(), "Seven only");
    EXPECT_EQ(book.Rule(1).GetFormulaTokens(), request.m_ruleTokens);
    EXPECT_STREQ(book.Rule(0).GetText(), "");
    EXPECT_TRUE(book.Format(15).IsLocked());

    // The message alone changes a copy of the format's rule: its formula
    // stays.
    R message(&book);
    message.m_mask = R::kRuleMessage;
    message.m_ruleMessage.Assign("Only seven");
    // Starts from `f`, which already uses rule 1. Its formula is carried into a new entry 2 with
    // the other message, and rule 1 isn't edited in place.
    auto g = AppliedAt(book, message, kB2C3, *f, 1, 1);
    ASSERT_EQ(g->GetRule(), 2);
    EXPECT_EQ(book.Rule(2).GetFormulaTokens(), request.m_ruleTokens);
    EXPECT_EQ(book.rules.GetSize(), 3);
    // The first request again, from format 15, builds a rule equal to entry 1, so the table stays
    // at three entries.
    AppliedAt(book, request, kB2C3, book.Format(15), 1, 1);
    EXPECT_EQ(book.rules.GetSize(), 3);
}

TEST_F(FormatsTest, ANumberFormatIsAddedOncePerOperation) {
    StandInBook book;
    R request(&book);
    request.m_mask = R::kNumFmt;
    ASSERT_TRUE(request.m_numFmt.Compile("#,##0.000"));
    // One applier serves both formats, as it would over a whole range.
    CWBRequestApplier applier(book, request, kB2C3);
    int before = book.numFmts.GetSize();
    F a;
    a.Assign(book.Format(15));
    F b;
    b.Assign(book.Format(16));
    applier.Apply(a, 1, 1);
    applier.Apply(b, 2, 2);
    EXPECT_EQ(book.numFmts.GetSize(), before + 1);
    // Entries are appended, so the size before the change is the index of the added number format.
    EXPECT_EQ(a.GetNumFmt(), before);
    EXPECT_EQ(b.GetNumFmt(), before);
    EXPECT_TRUE(a.GetGroups() & F::kNumberGroup);
    // A later operation finds it.
    CWBRequestApplier again(book, request, kB2C3);
    again.Apply(a, 1, 1);
    EXPECT_EQ(book.numFmts.GetSize(), before + 1);
}

TEST_F(FormatsTest, BoldTwiceAddsOneFontAndOneFormat) {
    StandInBook book;
    R request(&book);
    request.m_mask = R::kBold;
    request.m_bold = true;
    int fonts = book.fonts.GetSize();
    int formats = book.formats.GetSize();
    WORD results[2];
    // The second pass has a new applier and a new mapper, so nothing is remembered from the first.
    // Equal results must come from finding the equal font and format in the book's tables.
    for (WORD& result : results) {
        CWBRequestApplier applier(book, request, kB2C3);
        CWBFormatMapper mapper(book, applier);
        for (LONG row = 1; row <= 2; ++row) {
            for (LONG col = 1; col <= 2; ++col) {
                mapper.SetPosition(row, col);
                result = mapper.MapFormat(15);
            }
        }
    }
    EXPECT_EQ(results[0], results[1]);
    EXPECT_EQ(book.fonts.GetSize(), fonts); // bold Arial is font 1 already
    EXPECT_EQ(book.formats.GetSize(), formats + 1);
    EXPECT_EQ(book.Format(results[0]).GetFont(), 1);

    // This replaces the bold bit. The format mapped below already has the bold font 1, so italic
    // on top of it gives the bold italic font.
    request.m_mask = R::kItalic;
    request.m_italic = true;
    for (int pass = 0; pass < 2; ++pass) {
        CWBRequestApplier applier(book, request, kB2C3);
        CWBFormatMapper mapper(book, applier);
        mapper.MapFormat(results[0]);
    }
    EXPECT_EQ(book.fonts.GetSize(), fonts); // bold italic is font 3
    // One format came from the bold passes and one from the italic passes; the repeats added none.
    EXPECT_EQ(book.formats.GetSize(), formats + 2);
}

TEST_F(FormatsTest, MapperRemembersPositionFreeResultsAndKeepsTheDefaultWhenAsked) {
    StandInBook book;
    R request(&book);
    request.m_mask = R::kLocked;
    request.m_locked = false;
    CWBRequestApplier applier(book, request, kB2C3);
    CWBFormatMapper mapper(book, applier);
    WORD mapped = mapper.MapFormat(15);
    // The mapper keeps its memory in the formats themselves: the mark on format 15 holds the index
    // it was mapped to, so the next lookup needs no new copy.
    EXPECT_EQ(book.Format(15).GetChangeMark(), mapped);
    EXPECT_EQ(book.Format(mapped).GetChangeMark(), F::kNoMark);
    EXPECT_EQ(mapper.MapFormat(mapped), mapped); // the change again gives itself
    mapper.SetKeepDefault(true);
    // Format 15 already carries a mark to another index, so keeping the default has to win over
    // the remembered result.
    EXPECT_EQ(mapper.MapFormat(15), 15);
    EXPECT_EQ(mapper.MapFormat(16), mapper.MapFormat(16));

    // A new operation starts with every mark unset.
    CWBFormatMapper next(book, applier);
    // The marks belong to the book and not to a mapper, so building a second mapper also wipes
    // what the first one remembered. Two mappers can't be used in turn on one book and keep their
    // marks.
    for (int i = 0; i < book.formats.GetSize(); ++i)
        EXPECT_EQ(book.Format(i).GetChangeMark(), F::kNoMark);
}

TEST_F(FormatsTest, MapperMapsBordersPerPosition) {
    StandInBook book;
    R request(&book);
    SetLine(request, R::kLineTop, 2);
    CWBRequestApplier applier(book, request, kB2C3);
    CWBFormatMapper mapper(book, applier);
    // The position must be set before mapping, because a border request gives different results
    // for the same format index from one row to the next.
    mapper.SetPosition(1, 1);
    WORD top = mapper.MapFormat(15);
    mapper.SetPosition(2, 1);
    WORD inside = mapper.MapFormat(15);
    EXPECT_NE(top, 15);
    EXPECT_EQ(inside, 15); // nothing changes below the top row
    // A result that depends on position must not be remembered. A mark left by row 1 would have
    // given row 2 the top line as well.
    EXPECT_EQ(book.Format(15).GetChangeMark(), F::kNoMark);
}

TEST_F(FormatsTest, AFullFontTableStopsTheChangeWithTheMemoryError) {
    StandInBook book;
    book.FillFontTable();
    R request(&book);
    request.m_mask = R::kFontSize | R::kLocked;
    // The filler fonts have heights of 1000 and more, so no entry matches height 20 and the change
    // needs a slot that the full table doesn't have.
    request.m_height = 20;
    request.m_locked = false;
    int formats = book.formats.GetSize();
    CWBRequestApplier applier(book, request, kB2C3);
    CWBFormatMapper mapper(book, applier);
    WBError error = CatchEngineErrors(WBCatchSite::Edit, [&] {
        mapper.MapFormat(15);
        // Reached only if mapping succeeds; otherwise the error raised inside becomes the returned
        // code.
        return WBERR_NONE;
    });
    EXPECT_EQ(error, WBERR_MEMORY);
    // The request also unlocks the cell, but the failed font stops the whole change, so no partly
    // changed format is added.
    EXPECT_EQ(book.formats.GetSize(), formats);
    EXPECT_EQ(book.fonts.GetSize(), kWBMaxFontIndex + 1);
}
} // namespace

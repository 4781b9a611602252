// Cell formats, fonts, borders, rules and the default tables.
#include "formats_test_support.h"

#include "engine/core/framework/error_boundary.h"

#include <cstring>

namespace {
using F = CWBCellFormat;

TEST_F(FormatsTest, DefaultTablesHoldSixFontsTwentyOneFormatsAndEmptyRule) {
    // Constructing the book already fills its tables, so the sizes are checked without any further
    // call.
    StandInBook book;
    ASSERT_EQ(book.fonts.GetSize(), 6);
    ASSERT_EQ(book.formats.GetSize(), 21);
    ASSERT_EQ(book.rules.GetSize(), 1);
    ASSERT_EQ(book.ruleTexts.GetSize(), 1);
    // Fonts 0 and 5 are both plain and otherwise alike, so the table holds two equal records on
    // purpose of its layout. Font 4 alone carries the placeholder mark.
    const WORD styles[6] = {0,
                            CWBFont::kBold,
                            CWBFont::kItalic,
                            CWBFont::kBold | CWBFont::kItalic,
                            CWBFont::kBold | CWBFont::kPlaceholder,
                            0};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_STREQ(book.Font(i).GetName(), "Arial");
        // Heights are in twentieths of a point: 200 is 10 points.
        EXPECT_EQ(book.Font(i).GetHeight(), 200);
        EXPECT_EQ(book.Font(i).GetStyle(), styles[i]);
        EXPECT_EQ(book.Font(i).GetColour(), CWBFont::kNoColour);
    }
    // New cell formats name rule 0, so this entry must be there and hold neither text nor formula.
    EXPECT_STREQ(book.Rule(0).GetText(), "");
    EXPECT_FALSE(book.Rule(0).HasFormula());
    EXPECT_STREQ(static_cast<CWBRuleText*>(book.ruleTexts.Get(0))->GetText(), "");
}

TEST_F(FormatsTest, DefaultCellFormatsFollowTheXfTable) {
    // One row describes a run of formats, first and last included. Together the rows cover 0 to 20
    // without a gap.
    struct Row {
        int first, last;
        WORD font, numFmt;
        bool style;
        WORD groups;
    };
    // Group bits are built by taking one bit out of the full set. Formats 1 to 14 lack the font
    // bit, 16 to 20 the number bit.
    const WORD allButFont = F::kAllGroups & ~F::kFontGroup;
    const WORD allButNumber = F::kAllGroups & ~F::kNumberGroup;
    const Row rows[] = {
        {0, 0, 0, 0, true, 0},
        {1, 2, 1, 0, true, allButFont},
        {3, 4, 2, 0, true, allButFont},
        {5, 14, 0, 0, true, allButFont},
        {15, 15, 0, 0, false, 0},
        {16, 16, 1, 43, true, allButNumber},
        {17, 17, 1, 41, true, allButNumber},
        {18, 18, 1, 44, true, allButNumber},
        {19, 19, 1, 42, true, allButNumber},
        {20, 20, 1, 9, true, allButNumber},
    };
    StandInBook book;
    for (const Row& row : rows) {
        for (int i = row.first; i <= row.last; ++i) {
            SCOPED_TRACE(i);
            const F& f = book.Format(i);
            EXPECT_EQ(f.GetFont(), row.font);
            EXPECT_EQ(f.GetNumFmt(), row.numFmt);
            EXPECT_EQ(f.IsStyle(), row.style);
            // Format 15 is the one entry that is no style. It names format 0 as its parent, while
            // styles have none.
            EXPECT_EQ(f.GetParent(), row.style ? F::kNoParent : 0);
            EXPECT_EQ(f.GetGroups(), row.groups);
            EXPECT_EQ(f.GetPattern(), 0);
            EXPECT_EQ(f.GetForeground(), 0);
            EXPECT_EQ(f.GetBackground(), 1);
            EXPECT_EQ(f.GetVAlign(), 2);
            EXPECT_TRUE(f.IsLocked());
            EXPECT_FALSE(f.Borders().HasAny());
        }
    }
}

TEST_F(FormatsTest, DefaultTablesFillOnlyMissingEntries) {
    StandInBook book;
    // One entry is changed and another emptied, to tell filling a gap from resetting the whole
    // table. Entry 3 must keep its alignment and entry 7 must come back.
    book.Format(3).SetHAlign(2);
    book.formats.Put(7, nullptr);
    EnsureDefaultFormatTables(book);
    EXPECT_EQ(book.formats.GetSize(), 21);
    EXPECT_EQ(book.Format(3).GetHAlign(), 2);
    ASSERT_NE(book.formats.Get(7), nullptr);
    EXPECT_EQ(book.rules.GetSize(), 1);
}

TEST_F(FormatsTest, NewCellFormatHoldsTheDefaults) {
    F f;
    EXPECT_EQ(f.GetFont(), 0);
    EXPECT_EQ(f.GetNumFmt(), 0);
    EXPECT_EQ(f.GetRule(), 0);
    EXPECT_EQ(f.GetBackground(), 1);
    EXPECT_EQ(f.GetHAlign(), 0);
    EXPECT_EQ(f.GetVAlign(), 2);
    EXPECT_TRUE(f.IsLocked());
    EXPECT_TRUE(f.IsStyle());
    EXPECT_EQ(f.GetParent(), F::kNoParent);
    // With no group marked, merging this format into another takes nothing over.
    EXPECT_EQ(f.GetGroups(), 0);
    EXPECT_EQ(f.GetChangeMark(), F::kNoMark);
}

TEST_F(FormatsTest, SetNormalisesPatternsAndParent) {
    struct Case {
        WORD pattern, fg, bg;
        WORD wantFg, wantBg;
    };
    // Pattern 0 drops both colours to the defaults 0 and 1. Pattern 1 keeps the foreground and
    // resets the background to 1. The two others, 2 and 17, keep both.
    const Case cases[] = {
        {0, 12, 13, 0, 1}, {1, 12, 13, 12, 1}, {2, 12, 13, 12, 13}, {17, 40, 41, 40, 41}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        F f;
        // A border and a change mark are set beforehand because Set is expected to wipe both,
        // although neither is among its arguments.
        f.Borders().SetSide(CWBBorders::kTop, 1, 8);
        f.SetChangeMark(4);
        f.Set(3, 5, false, true, false, true, 0xFF, 3, true, 1, 0, true, F::kFontGroup, c.pattern,
              c.fg, c.bg);
        EXPECT_EQ(f.GetForeground(), c.wantFg);
        EXPECT_EQ(f.GetBackground(), c.wantBg);
        // The parent went in as 0xFF and has to come back as kNoParent.
        EXPECT_EQ(f.GetParent(), F::kNoParent);
        EXPECT_FALSE(f.Borders().HasAny());
        EXPECT_EQ(f.GetChangeMark(), F::kNoMark);
        EXPECT_TRUE(f.IsMerged() && f.IsHidden() && f.IsWrap() && !f.IsLocked());
        EXPECT_EQ(f.GetGroups(), F::kFontGroup);
    }
}

TEST_F(FormatsTest, MergeTakesOnlyTheMarkedGroups) {
    F change;
    // The values differ from those of a new format, such as font 4 against 0, vertical alignment 0
    // against 2 and unlocked against locked. Otherwise a group that was taken could not be told
    // from one that was not.
    change.Set(4, 7, false, true, true, false, 0, 3, true, 0, 0, false, 0, 2, 10, 12);
    change.SetRule(5);
    change.SetRuleText(6);
    change.Borders().Set(1, 2, 5, 6, 8, 9, 10, 11);
    struct Case {
        WORD groups;
        bool numFmt, font, align, border, pattern, protection;
    };
    const Case cases[] = {
        {0, false, false, false, false, false, false},
        {F::kNumberGroup, true, false, false, false, false, false},
        {F::kFontGroup, false, true, false, false, false, false},
        {F::kAlignGroup, false, false, true, false, false, false},
        {F::kBorderGroup, false, false, false, true, false, false},
        {F::kPatternGroup, false, false, false, false, true, false},
        {F::kProtectionGroup, false, false, false, false, false, true},
        {F::kAllGroups, true, true, true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.groups);
        change.SetGroups(c.groups);
        // A fresh target for each case, since Merge adds to what the target already holds.
        F f;
        f.Merge(change);
        // The number group brings the rule and the rule text along with the number format.
        EXPECT_EQ(f.GetNumFmt() == 7 && f.GetRule() == 5 && f.GetRuleText() == 6, c.numFmt);
        EXPECT_EQ(f.GetFont() == 4, c.font);
        EXPECT_EQ(f.GetHAlign() == 3 && f.GetVAlign() == 0 && f.IsWrap(), c.align);
        EXPECT_EQ(f.Borders() == change.Borders(), c.border);
        EXPECT_EQ(f.GetPattern() == 2 && f.GetForeground() == 10 && f.GetBackground() == 12,
                  c.pattern);
        EXPECT_EQ(!f.IsLocked() && f.IsHidden(), c.protection);
        // The target had no groups before, so it ends up with just those of the change.
        EXPECT_EQ(f.GetGroups(), c.groups);
    }
}

TEST_F(FormatsTest, MergeOnlyEverAddsTheMergedBit) {
    F merged;
    merged.SetMerged(true);
    F plain;
    plain.SetGroups(F::kAlignGroup);
    // The change has the alignment group and a cleared merged bit. Copying the bit would unmerge
    // the cell; it must be combined instead.
    merged.Merge(plain);
    EXPECT_TRUE(merged.IsMerged());

    F target;
    F change;
    change.SetMerged(true);
    target.Merge(change); // no alignment group: nothing taken
    EXPECT_FALSE(target.IsMerged());
    // The merged bit travels with the alignment group, so the same change now takes effect.
    change.SetGroups(F::kAlignGroup);
    target.Merge(change);
    EXPECT_TRUE(target.IsMerged());
}

TEST_F(FormatsTest, CanOverflowFollowsAlignmentAndWrap) {
    // Indexed by the alignment value. Values 0 and 1 spill to the right, 3 to the left, 2 and 6 to
    // both sides, 4 and 5 to neither.
    const bool right[] = {true, true, true, false, false, false, true};
    const bool left[] = {false, false, true, true, false, false, true};
    for (int align = 0; align <= 6; ++align) {
        F f;
        f.SetHAlign(align);
        EXPECT_EQ(f.CanOverflowRight(), right[align]) << align;
        EXPECT_EQ(f.CanOverflowLeft(), left[align]) << align;
        // Wrapping rules out overflow on both sides, whatever the alignment.
        f.SetWrap(true);
        EXPECT_FALSE(f.CanOverflowRight() || f.CanOverflowLeft());
    }
}

TEST_F(FormatsTest, EqualityWithinABookComparesIndexesAndEveryField) {
    StandInBook book;
    F base;
    // Within one book Assign keeps the font, number format and rule indexes as they are, so the
    // copy compares equal.
    base.Assign(book.Format(15));
    ASSERT_EQ(base.Compare(book.Format(15)), 0);
    base.SetChangeMark(9); // a working word: not compared
    EXPECT_EQ(base.Compare(book.Format(15)), 0);

    // Font 5 is a record equal to font 0, but within a book indexes count.
    const auto changes = {
        +[](F& f) { f.SetFont(5); },
        +[](F& f) { f.SetRule(1); },
        +[](F& f) { f.SetWrap(true); },
        +[](F& f) { f.SetMerged(true); },
        +[](F& f) { f.AddGroups(F::kFontGroup); },
        +[](F& f) { f.SetPattern(3, 0, 1); },
        +[](F& f) { f.Borders().SetSide(CWBBorders::kSide5, 1, 0); },
    };
    // The unary plus turns each lambda into a plain function pointer, which gives the list a
    // single element type. Each one changes a single field of a fresh copy, so one missed field in
    // Compare is enough to fail.
    for (auto change : changes) {
        F f;
        f.Assign(book.Format(15));
        change(f);
        EXPECT_NE(f.Compare(book.Format(15)), 0);
    }
}

TEST_F(FormatsTest, MergedBitOverrideStandsInForTheComparedFormat) {
    F merged;
    merged.SetMerged(true);
    F plain;
    EXPECT_NE(plain.Compare(merged), 0);
    // The override is set outside of both formats and replaces the merged bit of the one being
    // compared or copied. With 0 the merged format counts as unmerged, so Compare finds no
    // difference and Assign copies a cleared bit.
    SetMergedBitOverride(0);
    EXPECT_EQ(plain.Compare(merged), 0);
    F copy;
    copy.Assign(merged);
    EXPECT_FALSE(copy.IsMerged());
}

// Two books whose fonts, number formats and rules sit at other indexes.
struct TwoBooks {
    StandInBook source;
    StandInBook target;
    int sourceFormat = 0;
    // Fills the source with a font, a number format and a rule that the target lacks, and one cell
    // format that names all three. A test can then follow sourceFormat into the target.
    TwoBooks() {
        CWBFont courier;
        courier.Set(240, true, false, false, false, false, false, 10, "Courier New", 0);
        CWBFont other;
        other.Set(180, false, false, false, false, false, false, 0, "Other", 0);
        // Put into the target first, so that Courier New gets another index there than in the
        // source. With equal indexes a copy without mapping would go unnoticed.
        target.fonts.AddUnique(other);
        int sourceFont = source.fonts.AddUnique(courier);
        int sourceNumFmt = source.AddNumFmt("0.00");
        CWBCellRule rule;
        rule.SetText("Too big");
        const BYTE tokens[] = {0x1E, 0x05, 0x00};
        rule.SetFormula(tokens, 3);
        int sourceRule = source.rules.AddUnique(rule);
        F f;
        f.Assign(source.Format(15));
        f.SetFont(static_cast<WORD>(sourceFont));
        f.SetNumFmt(static_cast<WORD>(sourceNumFmt));
        f.SetRule(static_cast<WORD>(sourceRule));
        sourceFormat = source.formats.AddUnique(f);
        // Tells Assign and Compare which book is the source and which the target. While this
        // context is open, references between the two are matched by content instead of by index.
        CopyContext().Begin(source.AsCopySide(), target.AsCopySide());
    }
};

TEST_F(FormatsTest, AssignmentAcrossBooksFindsOrAddsTheReferencedRecords) {
    TwoBooks books;
    const F& original = books.source.Format(books.sourceFormat);
    // Copies the format into the target and returns its index there. The records it refers to are
    // looked up in the target's tables and added if they are not found.
    int mapped = books.target.formats.MapIndexFrom(books.source.formats, books.sourceFormat);
    const F& copy = books.target.Format(mapped);
    EXPECT_EQ(books.target.Font(copy.GetFont()).Compare(books.source.Font(original.GetFont())), 0);
    // Same font, other index: the reference was translated and not just carried over.
    EXPECT_NE(copy.GetFont(), original.GetFont());
    auto* numFmt = static_cast<CWBNumFmtElement*>(books.target.numFmts.Get(copy.GetNumFmt()));
    EXPECT_EQ(numFmt->m_entry.format.ToText(2), "0.00");
    EXPECT_STREQ(books.target.Rule(copy.GetRule()).GetText(), "Too big");
    EXPECT_EQ(copy.Compare(original), 0); // across books: by content

    // A second copy of the same format in a later copy adds nothing.
    int fonts = books.target.fonts.GetSize();
    int formats = books.target.formats.GetSize();
    // Begins a new copy, yet the mapping must give the same index. The records from the first copy
    // have to be found again by what they hold, so no table grows.
    CopyContext().Begin(books.source.AsCopySide(), books.target.AsCopySide());
    EXPECT_EQ(books.target.formats.MapIndexFrom(books.source.formats, books.sourceFormat), mapped);
    EXPECT_EQ(books.target.fonts.GetSize(), fonts);
    EXPECT_EQ(books.target.formats.GetSize(), formats);

    // Within one book the same content under other indexes is not equal.
    CopyContext().End();
    // Without the context Compare goes back to indexes, and the two fonts sit at different ones.
    EXPECT_NE(copy.Compare(original), 0);
}

TEST_F(FormatsTest, AcrossBooksDifferentRecordsStayUnequal) {
    TwoBooks books;
    F f;
    f.Assign(books.target.Format(15));
    // Takes the source's indexes over as plain numbers, without the mapping that MapIndexFrom
    // would do.
    f.SetFont(books.source.Format(books.sourceFormat).GetFont());
    f.SetNumFmt(books.source.Format(books.sourceFormat).GetNumFmt());
    f.SetRule(books.source.Format(books.sourceFormat).GetRule());
    // The same indexes name other records in the target.
    EXPECT_NE(f.Compare(books.source.Format(books.sourceFormat)), 0);
}

TEST_F(FormatsTest, FontCompareIgnoresFaceCaseAndNeverMatchesAPlaceholder) {
    CWBFont a;
    a.Set(200, true, false, true, false, false, false, 8, "Arial", 0);
    CWBFont b;
    // Differs from the first font in letter case alone.
    b.Set(200, true, false, true, false, false, false, 8, "ARIAL", 0);
    EXPECT_EQ(a.Compare(b), 0);
    b.SetScale(96); // the view's fields do not count
    EXPECT_EQ(a.Compare(b), 0);
    // Each entry changes one field that has to count. The name Arial Narrow begins like the
    // original, so a comparison that stops at the shorter name would miss it.
    const auto changes = {
        +[](CWBFont& f) { f.SetHeight(220); },
        +[](CWBFont& f) { f.SetStyleBit(CWBFont::kItalic, true); },
        +[](CWBFont& f) { f.SetColour(9); },
        +[](CWBFont& f) { f.SetCharset(2); },
        +[](CWBFont& f) { f.SetName("Arial Narrow"); },
        +[](CWBFont& f) { f.SetStyleBit(CWBFont::kAttribute20, true); },
    };
    for (auto change : changes) {
        CWBFont c;
        c.Assign(a);
        change(c);
        EXPECT_NE(c.Compare(a), 0);
    }
    CWBFont placeholder;
    placeholder.Assign(a);
    placeholder.SetPlaceholder();
    // Unequal even to itself, although every field matches, so the mark has to be decided before
    // the fields are.
    EXPECT_NE(placeholder.Compare(placeholder), 0);
    EXPECT_NE(a.Compare(placeholder), 0);
    CWBFont fromPlaceholder;
    fromPlaceholder.Assign(placeholder); // the mark is not copied
    EXPECT_EQ(fromPlaceholder.Compare(a), 0);
}

TEST_F(FormatsTest, FontCacheValueCountsOnlyWhenBothCarryOne) {
    CWBFont a;
    a.Set(200, false, false, false, false, false, false, 8, "Arial", 0);
    CWBFont b;
    b.Assign(a);
    // A value on one side only is passed over. Once both fonts have one it counts: 3 against 4
    // differ, 3 against 3 are equal.
    a.SetExtra(3);
    EXPECT_EQ(a.Compare(b), 0);
    b.SetExtra(4);
    EXPECT_NE(a.Compare(b), 0);
    b.SetExtra(3);
    EXPECT_EQ(a.Compare(b), 0);
}

TEST_F(FormatsTest, ToLogFontScalesTheHeightAndMapsTheStyle) {
    struct Case {
        WORD height, scale;
        bool bold, italic, underline, strike;
        LONG wantHeight;
    };
    // The height is (height * scale + 720) / 1440 in whole numbers. For 200 at 600 that is 120720
    // / 1440 = 83.8, cut to 83; for 200 at 72 it is 15120 / 1440 = 10.5, cut to 10. A height and
    // scale of 0 give 720 / 1440 = 0.
    const Case cases[] = {
        {200, 96, false, false, false, false, -13}, // (19200 + 720) / 1440 = 13.8
        {200, 72, true, false, false, false, -10},
        {220, 96, false, true, true, false, -15},
        {200, 600, false, false, false, true, -83},
        {1, 720, true, true, true, true, -1}, // 1440 / 1440
        {0, 0, false, false, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        CWBFont font;
        font.Set(c.height, c.bold, c.italic, c.underline, c.strike, false, false, 0,
                 "Times New Roman", 2);
        font.SetScale(c.scale);
        LOGFONT lf{};
        lf.lfOutPrecision = 4; // the template's fields stay
        font.ToLogFont(lf);
        // A negative lfHeight asks Windows for the character height; a positive one would mean the
        // cell height, including the internal leading.
        EXPECT_EQ(lf.lfHeight, c.wantHeight);
        EXPECT_EQ(lf.lfWeight, c.bold ? 700 : 400);
        EXPECT_EQ(lf.lfItalic, c.italic ? 1 : 0);
        EXPECT_EQ(lf.lfUnderline, c.underline ? 1 : 0);
        EXPECT_EQ(lf.lfStrikeOut, c.strike ? 1 : 0);
        EXPECT_EQ(lf.lfCharSet, 2);
        EXPECT_EQ(lf.lfOutPrecision, 4);
        EXPECT_STREQ(lf.lfFaceName, "Times New Roman");
    }
}

TEST_F(FormatsTest, ToLogFontCutsALongFace) {
    CWBFont font;
    font.SetName("A face name far longer than thirty-one characters");
    LOGFONT lf{};
    font.ToLogFont(lf);
    // LF_FACESIZE counts the closing zero, so 31 characters remain. The zero has to be in place
    // for strlen to stop inside the array.
    EXPECT_EQ(std::strlen(lf.lfFaceName), static_cast<std::size_t>(LF_FACESIZE - 1));
}

TEST_F(FormatsTest, BordersSetRecomputesTheWideFlags) {
    for (BYTE style = 0; style <= 13; ++style) {
        CWBBorders borders;
        // The tested style goes to the left and bottom sides, while top and right get 0. That
        // shows the flag is kept for each side and not for the whole cell.
        borders.Set(style, 0, 0, style, 1, 2, 3, 4);
        // Of the styles 0 to 13 just 5 and 6 are wide.
        bool wide = style == 5 || style == 6;
        EXPECT_EQ(borders.IsWide(CWBBorders::kLeft), wide) << int{style};
        EXPECT_EQ(borders.IsWide(CWBBorders::kBottom), wide) << int{style};
        EXPECT_FALSE(borders.IsWide(CWBBorders::kTop));
    }
    CWBBorders borders;
    // Styles come first and colours after them, both in the order left, top, right, bottom. Eight
    // different values make a swapped pair visible.
    borders.Set(1, 2, 3, 4, 10, 20, 30, 40);
    EXPECT_EQ(borders.GetSide(CWBBorders::kLeft), (CWBBorders::Line{1, 10}));
    EXPECT_EQ(borders.GetSide(CWBBorders::kTop), (CWBBorders::Line{2, 20}));
    EXPECT_EQ(borders.GetSide(CWBBorders::kRight), (CWBBorders::Line{3, 30}));
    EXPECT_EQ(borders.GetSide(CWBBorders::kBottom), (CWBBorders::Line{4, 40}));
}

TEST_F(FormatsTest, BordersCompareAllSixSides) {
    for (int side = 0; side < CWBBorders::kSides; ++side) {
        CWBBorders a;
        CWBBorders b;
        // The style is 0 on both, so the colour of a side counts even where no line style is set.
        b.SetSide(side, 0, 3); // the colour alone differs
        EXPECT_FALSE(a == b) << side;
        a.SetSide(side, 0, 3);
        EXPECT_TRUE(a == b) << side;
    }
}

TEST_F(FormatsTest, CellRulesCompareFormulaAndMessageWithCase) {
    const BYTE tokens[] = {0x1E, 0x01, 0x00};
    const BYTE other[] = {0x1E, 0x02, 0x00};
    CWBCellRule a;
    a.SetText("Must be positive");
    a.SetFormula(tokens, 3);
    CWBCellRule b;
    b.Assign(a);
    EXPECT_EQ(a.Compare(b), 0);
    // Only the first letter's case changes. Messages compare with case, unlike font names.
    b.SetText("must be positive");
    EXPECT_NE(a.Compare(b), 0);
    // Puts the message back, so that the next difference lies in the formula alone, in its second
    // byte.
    b.SetText("Must be positive");
    b.SetFormula(other, 3);
    EXPECT_NE(a.Compare(b), 0);
    // A null pointer with length 0 takes the formula away. A rule without one differs from a rule
    // that has one, and two without are equal again.
    b.SetFormula(nullptr, 0);
    EXPECT_FALSE(b.HasFormula());
    EXPECT_NE(a.Compare(b), 0);
    a.SetFormula(nullptr, 0);
    EXPECT_EQ(a.Compare(b), 0);

    // Rule texts follow the same rule as messages: case counts, and Assign makes an equal copy.
    CWBRuleText x;
    x.SetText("Abc");
    CWBRuleText y;
    y.SetText("abc");
    EXPECT_NE(x.Compare(y), 0);
    y.Assign(x);
    EXPECT_EQ(x.Compare(y), 0);
}

TEST_F(FormatsTest, AFullFontTableAnswersTheMemoryError) {
    StandInBook book;
    book.FillFontTable();
    CWBFont extra;
    // AddUnique answers with the existing index when an equal record is there. The table is
    // therefore tried with a font of height 20, which has to need a new entry.
    extra.Set(20, false, false, false, false, false, false, 0, "Arial", 0);
    // The return value WBERR_NONE would be the answer if AddUnique came back. The error raised
    // inside it skips that line, and CatchEngineErrors turns it into a WBError.
    WBError error = CatchEngineErrors(WBCatchSite::Edit, [&] {
        book.fonts.AddUnique(extra);
        return WBERR_NONE;
    });
    EXPECT_EQ(error, WBERR_MEMORY);
    // The last valid index is kWBMaxFontIndex, so a full table has one entry more than that. The
    // refused font must not have changed the size.
    EXPECT_EQ(book.fonts.GetSize(), kWBMaxFontIndex + 1);
}
} // namespace

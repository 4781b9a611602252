#include "engine/core/book/book_window.h"
#include "engine/core/book/print_info.h"
#include "engine/core/book/sheet_window.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
std::vector<LONG> Breaks(const PageBreaks& breaks) {
    std::vector<LONG> list;
    for (int i = 0; i < breaks.GetCount(); ++i)
        list.push_back(breaks[i]);
    return list;
}
} // namespace

TEST(BookPrintInfoTest, SetDefaultsKeepsOnlyTheHighFlagsAndResetsTheRest) {
    struct Case {
        WORD old;
        WORD expected;
    };
    const Case cases[] = {
        {0x0000, 0x0480},
        {0xFFFF, 0xFC80 | 0x0480},
        {0x037F, 0x0080 | 0x0480}, // landscape, fit and the rest of the low bits go
        {0x0800, 0x0C80},
    };
    for (const Case& c : cases) {
        PrintInfo info;
        info.flags = c.old;
        info.paperSize = 9;
        info.scale = 55;
        info.firstPage = 4;
        info.pagesWide = info.pagesTall = 3;
        info.quality = 600;
        info.yResolution = 300;
        info.copies = 2;
        for (double& margin : info.margins)
            margin = 2.25;
        info.SetHeader("&LLeft");
        info.SetFooter("&CPage");
        info.rowBreaks.Insert(10);
        info.SetDefaults();
        EXPECT_EQ(info.flags, c.expected) << std::hex << c.old;
        EXPECT_EQ(info.paperSize, 1);
        EXPECT_EQ(info.scale, 100);
        EXPECT_EQ(info.firstPage, 1);
        EXPECT_EQ(info.pagesWide, 1);
        EXPECT_EQ(info.pagesTall, 1);
        EXPECT_EQ(info.quality, 0);
        EXPECT_EQ(info.yResolution, 0);
        EXPECT_EQ(info.copies, 1);
        for (double margin : info.margins)
            EXPECT_EQ(margin, 0.5);
        EXPECT_TRUE(info.header.IsEmpty());
        EXPECT_TRUE(info.footer.IsEmpty());
        EXPECT_EQ(info.GetDevMode(), nullptr);
    }
    PrintInfo fresh;
    EXPECT_EQ(fresh.flags, 0x0480);
    for (double margin : fresh.margins)
        EXPECT_EQ(margin, 0.5);
}

TEST(BookPrintInfoTest, CopyKeepsTheTargetsHeaderFooterMarginsAndEmptiesItsBreaks) {
    PrintInfo source;
    source.flags = 0xF7FF;
    source.paperSize = 5;
    source.scale = 80;
    source.firstPage = 3;
    source.pagesWide = 2;
    source.pagesTall = 4;
    source.quality = 300;
    source.yResolution = 150;
    source.copies = 6;
    source.SetHeader("&CTitle");
    source.SetFooter("&RPage &P");
    for (int m = 0; m < PrintInfo::kMarginCount; ++m)
        source.margins[m] = 1 + m;
    source.rowBreaks.Insert(20);
    source.colBreaks.Insert(3);

    PrintInfo target;
    target.flags = 0x8800;
    target.margins[PrintInfo::kHeader] = 0.25;
    target.margins[PrintInfo::kFooter] = 0.75;
    target.rowBreaks.Insert(7);
    target.CopyFrom(source);

    EXPECT_EQ(target.flags, 0x8800 | 0x07FF) << "bits 0x0001..0x0400 come over, the rest stay";
    EXPECT_EQ(target.paperSize, 5);
    EXPECT_EQ(target.scale, 80);
    EXPECT_EQ(target.firstPage, 3);
    EXPECT_EQ(target.pagesWide, 2);
    EXPECT_EQ(target.pagesTall, 4);
    EXPECT_EQ(target.quality, 300);
    EXPECT_EQ(target.yResolution, 150);
    EXPECT_EQ(target.copies, 6);
    EXPECT_EQ(target.header, CString("&CTitle"));
    EXPECT_EQ(target.footer, CString("&RPage &P"));
    EXPECT_EQ(target.margins[PrintInfo::kLeft], 1);
    EXPECT_EQ(target.margins[PrintInfo::kRight], 2);
    EXPECT_EQ(target.margins[PrintInfo::kTop], 3);
    EXPECT_EQ(target.margins[PrintInfo::kBottom], 4);
    EXPECT_EQ(target.margins[PrintInfo::kHeader], 0.25);
    EXPECT_EQ(target.margins[PrintInfo::kFooter], 0.75);
    EXPECT_EQ(target.rowBreaks.GetCount(), 0);
    EXPECT_EQ(target.colBreaks.GetCount(), 0);
}

TEST(BookPrintInfoTest, PageBreaksStaySortedAndDistinct) {
    PageBreaks breaks;
    for (LONG at : {30, 10, 20, 10, 65535, 0})
        breaks.Insert(at);
    EXPECT_EQ(Breaks(breaks), (std::vector<LONG>{0, 10, 20, 30, 65535}));
    breaks.Remove(15); // absent
    breaks.Remove(0);
    EXPECT_EQ(Breaks(breaks), (std::vector<LONG>{10, 20, 30, 65535}));

    struct Case {
        LONG from;
        bool found;
        LONG at;
    };
    const Case cases[] = {
        {0, true, 10}, {10, true, 10}, {11, true, 20}, {31, true, 65535}, {65536, false, -1}};
    for (const Case& c : cases) {
        LONG at = 99;
        EXPECT_EQ(breaks.NextAtOrAfter(c.from, &at), c.found) << c.from;
        EXPECT_EQ(at, c.at) << c.from;
    }
    for (LONG at : {10, 20, 30, 65535})
        breaks.Remove(at);
    EXPECT_EQ(breaks.GetCount(), 0);
    LONG at = 0;
    EXPECT_FALSE(breaks.NextAtOrAfter(0, &at));
}

TEST(BookPrintInfoTest, FreeHeaderFooterEmptiesTextsAndBreaks) {
    PrintInfo info;
    info.SetHeader("h");
    info.SetFooter("f");
    info.SetHeader(nullptr);
    EXPECT_TRUE(info.header.IsEmpty());
    info.SetHeader("h");
    info.rowBreaks.Insert(1);
    info.colBreaks.Insert(2);
    info.FreeHeaderFooter();
    EXPECT_TRUE(info.header.IsEmpty());
    EXPECT_TRUE(info.footer.IsEmpty());
    EXPECT_EQ(info.rowBreaks.GetCount() + info.colBreaks.GetCount(), 0);
}

TEST(BookWindowTest, DefaultsSelectSheet0Alone) {
    CWBBookWindow window;
    window.flags = 0xAB00;
    window.activeSheet = 4;
    window.tabRatio = 10;
    window.SetSheetSelected(3, true);
    window.SetDefaults();
    EXPECT_EQ(window.flags, 0xAB64) << "the high byte stays";
    EXPECT_EQ(window.activeSheet, 0);
    EXPECT_EQ(window.firstVisibleTab, 0);
    EXPECT_EQ(window.selectedCount, 1);
    EXPECT_EQ(window.tabRatio, 600);
    EXPECT_EQ(window.tabMode, 0);
    EXPECT_EQ(window.area, (CWBArea3D{0, 0, 0, kWBMaxRow, kWBMaxCol, 0}));
    EXPECT_TRUE(window.IsSheetSelected(0));
    EXPECT_FALSE(window.IsSheetSelected(3));
    EXPECT_EQ(window.CountSelected(), 1);
}

TEST(BookWindowTest, SelectedMarksGrowOnlyWhenSet) {
    CWBBookWindow window;
    window.SetSheetSelected(1, true);
    ASSERT_EQ(window.GetSelectedStored(), 2);
    window.SetSheetSelected(5, false);
    EXPECT_EQ(window.GetSelectedStored(), 2) << "clearing past the end changes nothing";
    window.SetSheetSelected(5, true);
    EXPECT_EQ(window.GetSelectedStored(), 6);
    for (int sheet : {2, 3, 4})
        EXPECT_FALSE(window.IsSheetSelected(sheet));
    EXPECT_TRUE(window.IsSheetSelected(5));
    EXPECT_FALSE(window.IsSheetSelected(6));
    EXPECT_FALSE(window.IsSheetSelected(-1));
    window.SetSheetSelected(1024, true);
    EXPECT_EQ(window.GetSelectedStored(), 6) << "there are at most 1,024 sheets";
    window.SetSheetSelected(1023, true);
    EXPECT_TRUE(window.IsSheetSelected(1023));
    window.TruncateSelected(2);
    EXPECT_EQ(window.GetSelectedStored(), 2);
    EXPECT_FALSE(window.IsSheetSelected(5));
    EXPECT_EQ(window.CountSelected(), 2);

    CWBBookWindow copy = window;
    EXPECT_TRUE(copy.IsSheetSelected(1));
    EXPECT_EQ(copy.GetSelectedStored(), 2);
}

TEST(BookSheetWindowTest, DefaultsAndCopyKeepTheTopBitOfOptionsB) {
    CWBSheetWindow window;
    EXPECT_EQ(window.optionsA, 0xB362);
    EXPECT_EQ(window.optionsB, 0x1D01);
    EXPECT_EQ(window.hScrollMode, 1);
    EXPECT_EQ(window.vScrollMode, 1);
    EXPECT_EQ(window.lastCol, 255);
    EXPECT_EQ(window.lastRow, 65535);
    EXPECT_EQ(window.zoom, 100);
    EXPECT_EQ(window.frozenCols + window.frozenRows, 0);

    CWBSheetWindow source;
    source.optionsB = 0x8123;
    source.zoom = 150;
    source.topRow = 40;
    source.frozenRows = 2;
    source.value = -7;
    source.Selection().SetRange({3, 3, 5, 5}, {4, 4});
    CWBSheetWindow target;
    target = source;
    EXPECT_EQ(target.optionsB, 0x0123) << "the target keeps its own top bit";
    EXPECT_EQ(target.zoom, 150);
    EXPECT_EQ(target.topRow, 40);
    EXPECT_EQ(target.frozenRows, 2);
    EXPECT_EQ(target.value, -7);
    ASSERT_EQ(target.Selection().Ranges().GetCount(), 1);
    EXPECT_EQ(target.Selection().Ranges()[0], (CWBRange{3, 3, 5, 5}));
    EXPECT_EQ(target.Selection().GetActiveCell(), (CWBCellPos{4, 4}));
    target.optionsB = 0x8000;
    target = source;
    EXPECT_EQ(target.optionsB, 0x8123);

    target.ClearSelection();
    EXPECT_EQ(target.Selection().Ranges().GetCount(), 0);
    target.SetDefaults();
    EXPECT_EQ(target.zoom, 100);
    EXPECT_EQ(target.topRow, 0);
}

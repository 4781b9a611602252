// How cells look, through the exports: the program formats its form cells
// on the active cell and reads the formats back.
#include "host_support.h"

namespace {
constexpr DWORD kRed = 0x0000FF; // RGB(255, 0, 0), an entry of the default palette
constexpr DWORD kYellow = 0x00FFFF;
constexpr DWORD kBlue = 0xFF0000;
constexpr DWORD kBlack = 0x000000;
} // namespace

TEST_F(HostTest, ANewCellReportsTheDefaultAlignmentAndProtection) {
    HWND worksheet = MakeWorksheet();
    int horizontal = -1, vertical = -1, orientation = -1, wrap = -1;
    GetAlign(worksheet, &horizontal, &vertical, &orientation, &wrap);
    EXPECT_EQ(horizontal, 1); // general
    EXPECT_EQ(vertical, 3);   // bottom
    EXPECT_EQ(orientation, 0);
    EXPECT_EQ(wrap, 0);
    int locked = -1, hidden = -1;
    GetProt(worksheet, &locked, &hidden);
    EXPECT_EQ(locked, 1);
    EXPECT_EQ(hidden, 0);
}

TEST_F(HostTest, BoldKeepsTheFontColourAndColourKeepsTheWeight) {
    HWND worksheet = MakeWorksheet();
    SetFtColor(worksheet, kRed);
    EXPECT_EQ(GetFtColor(worksheet), kRed);
    SetFtBold(worksheet, 1);
    EXPECT_EQ(GetFtColor(worksheet), kRed);
    SetFtColor(worksheet, kBlue);
    SetFtBold(worksheet, 0);
    EXPECT_EQ(GetFtColor(worksheet), kBlue);
}

TEST_F(HostTest, APatternReadsBackAndAnUnknownOneChangesNothing) {
    HWND worksheet = MakeWorksheet();
    SetPatStyle(worksheet, 3, kYellow, kBlue);
    int pattern = -1;
    DWORD fg = 1, bg = 1;
    GetPatStyle(worksheet, &pattern, &fg, &bg);
    EXPECT_EQ(pattern, 3);
    EXPECT_EQ(fg, kYellow);
    EXPECT_EQ(bg, kBlue);
    SetPatStyle(worksheet, 19, kRed, kRed);
    GetPatStyle(worksheet, &pattern, &fg, &bg);
    EXPECT_EQ(pattern, 3);
    EXPECT_EQ(fg, kYellow);
}

TEST_F(HostTest, AnOutlineOnOneCellSetsItsFourSides) {
    HWND worksheet = MakeWorksheet();
    SetBrdStyle(worksheet, 2, -1, -1, -1, -1, 0, kRed, 0, 0, 0, 0);
    int sides[4] = {-1, -1, -1, -1};
    DWORD colours[4] = {1, 1, 1, 1};
    int shade = -1;
    GetBrdStyle(worksheet, &sides[0], &sides[1], &sides[2], &sides[3], &colours[0], &colours[1],
                &colours[2], &colours[3], &shade);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(sides[i], 2) << i;
        EXPECT_EQ(colours[i], kRed) << i;
    }
    EXPECT_EQ(shade, 0);
    // The bottom side alone goes back to none.
    SetBrdStyle(worksheet, -1, -1, -1, -1, 0, 0, 0, 0, 0, 0, kBlack);
    GetBrdStyle(worksheet, &sides[0], &sides[1], &sides[2], &sides[3], &colours[0], &colours[1],
                &colours[2], &colours[3], &shade);
    EXPECT_EQ(sides[3], 0);
    EXPECT_EQ(sides[0], 2);
}

TEST_F(HostTest, TheNumberFormatTextTheProgramReadsItCanSetAgain) {
    HWND worksheet = MakeWorksheet();
    SetCellValue(worksheet, 0, 1, 1, -1234.5, nullptr);
    // Built-in 7 shows the regional minus sign: it reads back that code,
    // which set again is built-in 7 still.
    char currency[] = "$#,##0.00_);($#,##0.00)";
    SetCellSetting(worksheet, currency);
    HostBuffer setting;
    GetCellSetting(worksheet, setting.data());
    EXPECT_EQ(setting.text(), "\"$\"#,##0.00;\\-\"$\"#,##0.00");
    HostBuffer shown;
    GetText(worksheet, shown.data());
    EXPECT_EQ(shown.text(), "-$1,234.50");
    std::string again = setting.text();
    SetCellSetting(worksheet, again.data());
    GetText(worksheet, shown.data());
    EXPECT_EQ(shown.text(), "-$1,234.50");

    char custom[] = "0.000;(0.0)";
    SetCellSetting(worksheet, custom);
    GetCellSetting(worksheet, setting.data());
    EXPECT_EQ(setting.text(), custom);
    GetText(worksheet, shown.data());
    EXPECT_EQ(shown.text(), "(1234.5)");
    // A code the engine cannot compile changes nothing.
    char broken[] = "0.0[";
    SetCellSetting(worksheet, broken);
    GetCellSetting(worksheet, setting.data());
    EXPECT_EQ(setting.text(), custom);
}

// GRX's exports and the platform's Windows-named functions in one program:
// the platform's have C++ linkage, so a name the engine also exports (the
// GDI's SetBkColor, the print dialog's PrintDlgA) is another function, and
// each call reaches the one its arguments name.
#include "engine/GRX.h"
#include "platform/gdi.h"
#include "platform/printing.h"

#include <gtest/gtest.h>

TEST(HostNamesTest, ThePlatformsWindowsNamedFunctionsStandBesideTheExports) {
    COLORREF (*gdiBackground)(HDC, COLORREF) = &SetBkColor;
    BOOL (*printDialog)(PRINTDLGA*) = &PrintDlgA;
    EXPECT_NE(gdiBackground, nullptr);
    EXPECT_NE(printDialog, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    SetBkColor(dc, RGB(1, 2, 3));
    EXPECT_EQ(GetBkColor(dc), RGB(1, 2, 3));
    DeleteDC(dc);
    EXPECT_EQ(GetCount(nullptr), -1);
}

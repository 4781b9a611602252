// Ranges through the exports, as the program clears its forms, copies a
// template's page into a return and deletes the pictures it placed.
#include "host_support.h"

#include "platform/gdi/targets.h"

#include <cstdint>

namespace {
double At(HWND worksheet, long sheet, long row, long col) {
    return GetCellValue(worksheet, sheet, row, col, nullptr);
}
} // namespace

TEST_F(HostTest, ClrRgeClearsWholeColumnsOnEverySelectedSheetAndSingleValues) {
    HWND worksheet = MakeWorksheet();
    InsertWS(worksheet, 2, 2);
    SetSelectedWS(worksheet, 2, 1);
    for (long sheet = 1; sheet <= 3; ++sheet)
        for (long row : {1L, 40'000L})
            for (long col = 1; col <= 3; ++col)
                SetCellValue(worksheet, sheet, row, col, 10.0 * row + col, nullptr);

    ClrRge(worksheet, -1, 2, 0, 3, 1); // columns B:C; row2 is ignored
    for (long sheet = 1; sheet <= 3; ++sheet) {
        const double cleared = sheet == 3 ? 1.0 : 0.0; // sheet 3 is not selected
        EXPECT_EQ(At(worksheet, sheet, 1, 1), 11.0) << sheet;
        EXPECT_EQ(At(worksheet, sheet, 1, 2), cleared * 12) << sheet;
        EXPECT_EQ(At(worksheet, sheet, 40'000, 3), cleared * 400'003) << sheet;
    }
    // The program's removed entry: the values of one cell.
    ClrRge(worksheet, 1, 1, 1, 1, 3);
    EXPECT_EQ(At(worksheet, 1, 1, 1), 0.0);
    EXPECT_EQ(At(worksheet, 2, 1, 1), 0.0);
    EXPECT_EQ(At(worksheet, 3, 1, 1), 11.0);
}

TEST_F(HostTest, CopyCellsTakesATemplatePageFromAnotherWindowByItsNumber) {
    HWND page = MakeWorksheet();
    SetCellValue(page, 1, 1, 1, 7, nullptr);
    SetCellValue(page, 1, 1, 2, 0, "label");
    SetCellFormula(page, 1, 2, 1, "A1*3");
    HWND target = MakeWorksheet();
    InsertWS(target, 2, 1);

    CopyCells(target, 2, 3, 2, 4, 3, GetWS(page), 1, 1, 1, 2, 2);
    EXPECT_EQ(At(target, 2, 3, 2), 7.0);
    HostBuffer text, formula;
    GetCellValue(target, 2, 3, 3, text.data());
    EXPECT_EQ(text.text(), "label");
    GetCellFormula(target, 2, 4, 2, formula.data());
    EXPECT_EQ(formula.text(), "B3*3");
    Recal(target);
    EXPECT_EQ(At(target, 2, 4, 2), 21.0);
    EXPECT_EQ(At(target, 1, 3, 2), 0.0);

    // A window's number names nothing once the window is released.
    const long released = GetWS(page);
    ReleaseWS(page);
    CopyCells(target, 1, 1, 1, 1, 1, released, 1, 1, 1, 2, 2);
    EXPECT_EQ(At(target, 1, 1, 1), 0.0);
}

TEST_F(HostTest, DelItemDeletesTheSelectedPictureAndThenTheSelectedCells) {
    HWND worksheet = MakeWorksheet();
    SetCellValue(worksheet, 0, 1, 1, 5, nullptr);
    const RECT frame{0, 0, 1'000, 500};
    HDC recorder = CreateEnhMetaFile(nullptr, nullptr, &frame, nullptr);
    HENHMETAFILE picture = CloseEnhMetaFile(recorder);
    const long id = InsertImg(worksheet, 2, 2, 4, 4,
                              static_cast<long>(reinterpret_cast<std::intptr_t>(picture)),
                              MM_ANISOTROPIC, 1, 1);
    ASSERT_GE(id, 0);
    SelItem(worksheet, id);
    DelItem(worksheet, 1); // the picture, not the cell under the selection
    EXPECT_EQ(At(worksheet, 0, 1, 1), 5.0);
    DelItem(worksheet, 1); // nothing selected but the active cell A1
    EXPECT_EQ(At(worksheet, 0, 1, 1), 0.0);
    DeleteEnhMetaFile(picture);
}

TEST_F(HostTest, GetJointRangeGivesAnUnmergedCellItselfAndLeavesOffSheetPositionsAlone) {
    HWND worksheet = MakeWorksheet();
    long r1 = 0, c1 = 0, r2 = 0, c2 = 0;
    GetJointRange(worksheet, 7, 3, r1, c1, r2, c2);
    EXPECT_EQ((std::vector<long>{r1, c1, r2, c2}), (std::vector<long>{7, 3, 7, 3}));
    GetJointRange(worksheet, 65'537, 3, r1, c1, r2, c2);
    EXPECT_EQ((std::vector<long>{r1, c1, r2, c2}), (std::vector<long>{7, 3, 7, 3}));
}

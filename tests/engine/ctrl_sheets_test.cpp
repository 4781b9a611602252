// The workbook and its sheets through the control interface layer.
#include "ctrl_support.h"

#include "engine/core/book/name.h"
#include "engine/core/formats/palette.h"
#include "engine/view/iface_sheets.h"
#include "engine/view/window_view.h"

#include <array>

namespace {
// Drives a book through the control interface functions and checks the outcome with the matching
// getters and on the CWBBook behind the view. The interface numbers sheets and palette entries
// from 1 while the book's own accessors count from 0, so sheet 1 of SetSheetName is element 0 of
// SheetNames. Each test gets a new worksheet window from the fixture, which releases it in
// TearDown. Steps inside a test build on one another, so their order matters: a later expectation
// often rests on the selection, count or flag that an earlier call left behind.
std::vector<std::string> SheetNames(CWBWindowView* view) {
    std::vector<std::string> names;
    for (int i = 0; i < view->GetBook()->GetSheetCount(); ++i)
        names.push_back(view->GetBook()->GetSheet(i)->GetName());
    return names;
}
} // namespace

TEST_F(CtrlTest, SetNumSheetsDeletesFromTheEndOrAppends) {
    CWBWindowView* view = ViewWithSheets(3);
    ASSERT_EQ(SetSheetName(view, 1, "First"), WBERR_NONE);
    ASSERT_EQ(SetSheetName(view, 3, "Third"), WBERR_NONE);
    // From three sheets to two: "Third" goes because it is last, and the sheets before it keep
    // their names and places.
    ASSERT_EQ(SetNumSheets(view, 2), WBERR_NONE);
    EXPECT_EQ(SheetNames(view), (std::vector<std::string>{"First", "Sheet2"}));
    ASSERT_EQ(SetNumSheets(view, 4), WBERR_NONE);
    std::vector<std::string> names = SheetNames(view);
    ASSERT_EQ(names.size(), 4u);
    EXPECT_EQ(names[0], "First");
    // A book keeps at least one sheet; the refused count leaves the four sheets as they are.
    EXPECT_EQ(SetNumSheets(view, 0), WBERR_INVALID_PARAMETER);
    EXPECT_EQ(view->GetBook()->GetSheetCount(), 4);
}

TEST_F(CtrlTest, ADuplicateSheetNameIsRefusedWithTheBox) {
    CWBWindowView* view = ViewWithSheets(2);
    ASSERT_EQ(SetSheetName(view, 1, "Taken"), WBERR_NONE);
    // The answer has to be waiting before the call, since the box comes up inside SetSheetName.
    m_responder.Answer(IDOK);
    EXPECT_EQ(SetSheetName(view, 2, "Taken"), WBERR_WRONG_NAME);
    EXPECT_EQ(m_responder.MessageBoxes().size(), 1u);
    EXPECT_EQ(SheetNames(view)[1], "Sheet2");
    // The sheet number is out of range here, which gives a parameter error and not the name error,
    // although "Other" is free.
    EXPECT_EQ(SetSheetName(view, 3, "Other"), WBERR_INVALID_PARAMETER);
}

TEST_F(CtrlTest, APrintAreaIsDefinedAndFoundInTheCurrentSheetsScope) {
    CWBWindowView* view = ViewWithSheets(2);
    // The current sheet decides the scope that Print_Area gets below. Scopes are sheet numbers
    // from 1, hence the 2 in FindName.
    ASSERT_EQ(SetSheet(view, 2), WBERR_NONE);
    ASSERT_EQ(DefineName(view, "Print_Area", "$A$1:$C$5"), WBERR_NONE);
    ASSERT_EQ(DefineName(view, "Rate", "0.15"), WBERR_NONE);
    int index = 0;
    const CWBName* area = view->GetBook()->FindName(u"Print_Area", 2, &index);
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->GetScope(), 2);

    TextBuffer buffer;
    // Names are found whatever their case: the lower-case spelling reaches the area defined as
    // Print_Area.
    ASSERT_EQ(GetNameFormula(view, "print_area", buffer.data(), buffer.size()), WBERR_NONE);
    EXPECT_NE(buffer.text().find("$A$1:$C$5"), std::string::npos) << buffer.text();
    ASSERT_EQ(GetNameFormula(view, "Rate", buffer.data(), buffer.size()), WBERR_NONE);
    EXPECT_EQ(buffer.text(), "0.15");
    // The first sheet has no print area of its own.
    ASSERT_EQ(SetSheet(view, 1), WBERR_NONE);
    // The failed lookup also empties the buffer, which still held "0.15" from the call before.
    EXPECT_EQ(GetNameFormula(view, "Print_Area", buffer.data(), buffer.size()), WBERR_NOT_EXIST);
    EXPECT_EQ(buffer.text(), "");
    EXPECT_EQ(DefineName(view, "1bad name", "1"), WBERR_WRONG_NAME);

    // Print_Area and Rate make two; the refused "1bad name" must not have added a third.
    int count = 0;
    ASSERT_EQ(GetNameCount(view, &count), WBERR_NONE);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(GetNameAt(view, count + 1, buffer.data(), buffer.size()), WBERR_INVALID_PARAMETER);
}

TEST_F(CtrlTest, SetDirtyAllSheetsStoresTheInverseFlagAndActsOnlyOnAChange) {
    CWBWindowView* view = ViewOf(MakeWorksheet());
    CWBBook& book = *view->GetBook();
    int on = -1;
    ASSERT_EQ(GetDirtyAllSheets(view, &on), WBERR_NONE);
    // The interface value is the opposite of the stored bit: 1 while kNoDirtyAll is clear, 0 while
    // it is set.
    EXPECT_EQ(on, (book.GetFlags() & CWBBook::kNoDirtyAll) == 0 ? 1 : 0);
    ASSERT_EQ(SetDirtyAllSheets(view, 0), WBERR_NONE);
    EXPECT_NE(book.GetFlags() & CWBBook::kNoDirtyAll, 0);
    ASSERT_EQ(SetDirtyAllSheets(view, 1), WBERR_NONE);
    EXPECT_EQ(book.GetFlags() & CWBBook::kNoDirtyAll, 0);

    // Switched on again, every cell is marked for recalculation; the same
    // value once more marks nothing.
    CWBDirtyRanges& dirty = book.GetSheet(0)->GetDirtyRanges();
    // Clears the marks that the earlier switching may have left, so that a mark seen below comes
    // from the calls after this line.
    dirty.Reset();
    ASSERT_EQ(SetDirtyAllSheets(view, 1), WBERR_NONE);
    EXPECT_FALSE(dirty.IsCellDirty(5, 5));
    ASSERT_EQ(SetDirtyAllSheets(view, 0), WBERR_NONE);
    EXPECT_FALSE(dirty.IsCellDirty(5, 5));
    // Only the step from 0 to 1 marks the cells; the 1 over 1 and the step down to 0 above left
    // cell (5, 5) unmarked.
    ASSERT_EQ(SetDirtyAllSheets(view, 1), WBERR_NONE);
    EXPECT_TRUE(dirty.IsCellDirty(5, 5));
}

TEST_F(CtrlTest, PaletteRangesOutsideTheSixtyFourEntriesAreRefused) {
    CWBWindowView* view = ViewOf(MakeWorksheet());
    // Room for 70 entries covers the count of 65 as well as the accepted ones.
    std::array<COLORREF, 70> colours{};
    colours.fill(0xABCDEF);
    // clang-format off
    const struct { int first, count; WBError error; } cases[] = {
        {1, 64, WBERR_NONE}, {64, 1, WBERR_NONE}, {10, 0, WBERR_NONE},
        {0, 1, WBERR_INVALID_PARAMETER}, {64, 2, WBERR_INVALID_PARAMETER},
        {1, 65, WBERR_INVALID_PARAMETER}, {5, -1, WBERR_INVALID_PARAMETER},
        {INT32_MAX, INT32_MAX, WBERR_INVALID_PARAMETER},
    };
    // clang-format on
    for (const auto& c : cases) {
        // A range fits if first is at least 1, count is not negative and first + count - 1 is at
        // most 64: {64, 1} ends at 64, {64, 2} at 65. The INT32_MAX pair would overflow a plain
        // 32-bit sum. The getter runs first, so an accepted setter call writes back the colours
        // just read.
        EXPECT_EQ(GetPaletteEntries(view, c.first, c.count, colours.data()), c.error)
            << c.first << "+" << c.count;
        EXPECT_EQ(SetPaletteEntries(view, c.first, c.count, colours.data()), c.error)
            << c.first << "+" << c.count;
    }
    const COLORREF red = RGB(255, 0, 0);
    ASSERT_EQ(SetPaletteEntries(view, 20, 1, &red), WBERR_NONE);
    // Entry 20 of the interface is index 19 of the palette.
    EXPECT_EQ(view->GetBook()->GetPalette().GetColor(19), red);
    COLORREF back = 0;
    ASSERT_EQ(GetPaletteEntries(view, 20, 1, &back), WBERR_NONE);
    EXPECT_EQ(back, red);
}

TEST_F(CtrlTest, SelectedSheetsInOneRunAreDeletedOrGetNewSheetsBeforeThem) {
    CWBWindowView* view = ViewWithSheets(4);
    for (LONG sheet = 1; sheet <= 4; ++sheet)
        ASSERT_EQ(SetSheetName(view, sheet, ("S" + std::to_string(sheet)).c_str()), WBERR_NONE);
    ASSERT_EQ(SetSheet(view, 2), WBERR_NONE);
    // SetSheetSelected counts from 0, unlike SetSheet: 3 is the fourth sheet and 0 the first.
    view->SetSheetSelected(3, true);
    view->SetSheetSelected(0, true);
    // Sheets 1, 2 and 4 with 3 left out: no run.
    EXPECT_EQ(DeleteSelectedSheets(view), 35);
    EXPECT_EQ(view->GetBook()->GetSheetCount(), 4);

    // Leaves sheets 1 and 2, a run of two, so two new sheets go in before them: S1 moves from
    // index 0 to 2 and the count from 4 to 6.
    view->SetSheetSelected(3, false);
    ASSERT_EQ(InsertSheetsAtSelection(view), WBERR_NONE);
    std::vector<std::string> names = SheetNames(view);
    ASSERT_EQ(names.size(), 6u);
    EXPECT_EQ(names[2], "S1");
    EXPECT_EQ(names[3], "S2");

    ASSERT_EQ(SetSheet(view, 4), WBERR_NONE); // S2, alone
    view->SetSheetSelected(2, true);          // and S1
    // Takes out S1 and S2 from indexes 2 and 3, so S3 moves up to index 2.
    ASSERT_EQ(DeleteSelectedSheets(view), WBERR_NONE);
    names = SheetNames(view);
    ASSERT_EQ(names.size(), 4u);
    EXPECT_EQ(names[2], "S3");
    // The deleted sheets were the whole selection; afterwards the current sheet alone is selected.
    EXPECT_EQ(view->BookWindow().CountSelected(), 1);
    EXPECT_TRUE(view->BookWindow().IsSheetSelected(view->GetSheetIndex()));
}

TEST_F(CtrlTest, CalculationSettingsAndTheModifiedState) {
    CWBWindowView* view = ViewOf(MakeWorksheet());
    ASSERT_EQ(SetAutoCalc(view, 0), WBERR_NONE);
    int on = -1;
    ASSERT_EQ(GetAutoCalc(view, &on), WBERR_NONE);
    EXPECT_EQ(on, 0);
    ASSERT_EQ(SetIteration(view, 1, 70'000, 0.5), WBERR_NONE);
    int maximum = 0;
    double change = 0;
    ASSERT_EQ(GetIteration(view, &on, &maximum, &change), WBERR_NONE);
    EXPECT_EQ(on, 1);
    // The maximum is held to 16 bits by clamping: 70,000 reads back as 65,535, not as the wrapped
    // 4,464.
    EXPECT_EQ(maximum, 0xFFFF);
    EXPECT_EQ(change, 0.5);
    EXPECT_EQ(SetCharUnits(view, 2), WBERR_INVALID_PARAMETER);

    // Clears the state first, so that a 1 read later can only come from the flag calls below.
    ASSERT_EQ(SetModifiedFlag(view, 0), WBERR_NONE);
    ASSERT_EQ(GetModifiedFlag(view, &on), WBERR_NONE);
    EXPECT_EQ(on, 0);
    // Flag 0x2000 set to its value changes nothing; the other value marks
    // the book changed.
    int flag = 0;
    ASSERT_EQ(GetBookFlag2000(view, &flag), WBERR_NONE);
    ASSERT_EQ(SetBookFlag2000(view, flag), WBERR_NONE);
    ASSERT_EQ(GetModifiedFlag(view, &on), WBERR_NONE);
    EXPECT_EQ(on, 0);
    ASSERT_EQ(SetBookFlag2000(view, !flag), WBERR_NONE);
    ASSERT_EQ(GetModifiedFlag(view, &on), WBERR_NONE);
    EXPECT_EQ(on, 1);
}

TEST_F(CtrlTest, SheetTextsLongerThan255CharactersAreRefused) {
    CWBWindowView* view = ViewWithSheets(2);
    // Selects the second sheet as well, because SetSheetText writes to the selected sheets; its
    // text is checked on index 1 below.
    view->SetSheetSelected(1, true);
    EXPECT_EQ(SetSheetText(view, std::string(256, 't').c_str()), WBERR_LONG_STRING);
    ASSERT_EQ(SetSheetText(view, std::string(255, 't').c_str()), WBERR_NONE);
    EXPECT_EQ(view->GetBook()->GetSheet(1)->GetSheetText().size(), 255u);
    TextBuffer buffer;
    ASSERT_EQ(GetSheetText(view, buffer.data(), buffer.size()), WBERR_NONE);
    EXPECT_EQ(buffer.text(), std::string(255, 't'));
}

// The finding arrow's rules without a window: the line number read from a
// finding's message, and the popup's rectangle left of a cell with the
// frame's room below.
#include "forms_test_support.h"

#include "Ledgerly/shell/ArrowPlacement.h"
#include "T2Data/FormCodeTable.h"

namespace {

class ArrowPlaceTest : public FormsTest {};

TEST_F(ArrowPlaceTest, LineNumberFromTheMessage) {
    struct Case {
        const char* message;
        FORM_TYPE form;
        const char* line;
    };
    const Case cases[] = {
        {"Line 300 must be entered.", forms::T2, "300"},
        {"Enter an amount on line 300, then recalculate", forms::T2, "300"},
        // The hyphen is a blank and "lines " reads as "line ".
        {"Amounts on lines 100-200 do not agree", forms::T2, "100"},
        {"see lines 100, 200", forms::S24, "100"},
        // Six characters: the e-file code of the form, then the line; a
        // full stop after it changes nothing.
        {"Complete line 200300.", forms::T2, "300"},
        {"Complete line 200300", forms::T2, "300"},
        // On another form the word is passed over and the search goes on.
        {"Complete line 200300.", forms::S24, ""},
        {"line 200300 and line 150", forms::S24, "150"},
        {"line 200300 and line 150", forms::T2, "300"},
        // A schedule's code is "S" and its number.
        {"line 024100", forms::S24, "100"},
        // A last character that is no digit is dropped; an empty word is
        // passed over.
        {"line 301a is wrong", forms::T2, "301"},
        {"line . and line 040", forms::T2, "040"},
        {"line x then line 12", forms::T2, "12"},
        // A word of any other length ends the search, digits or not.
        {"line is missing, line 300", forms::T2, "i"},
        {"No amount was entered", forms::T2, ""},
        {"", forms::T2, ""},
        // "Lines " with a capital is lowered only after "lines " was
        // replaced, so its number is not read.
        {"Lines 100 to 200", forms::T2, ""},
        {"Line 45", forms::T2, "45"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(arrow_place::FindArrowLine(c.message, c.form), c.line)
            << c.message << " on " << c.form;
}

TEST_F(ArrowPlaceTest, PopupLeftOfTheCell) {
    struct Case {
        RECT cell;
        POINT origin;
        int width;
        BOOL placed;
        RECT popup;
    };
    const Case cases[] = {
        // One pixel left of the cell, the arrow's width, the cell's height
        // and 3 more.
        {{200, 40, 260, 58}, {0, 0}, 50, TRUE, {149, 40, 199, 61}},
        {{200, 40, 260, 58}, {300, 100}, 50, TRUE, {449, 140, 499, 161}},
        // A cell whose left edge is at 10 starts the popup at 0.
        {{10, 40, 60, 58}, {0, 0}, 50, TRUE, {0, 40, 9, 61}},
        // A cell scrolled out: any coordinate below 1.
        {{200, -10, 260, 8}, {0, 0}, 50, FALSE, {}},
        {{0, 40, 60, 58}, {0, 0}, 50, FALSE, {}},
        {{-60, 40, 0, 58}, {0, 0}, 50, FALSE, {}},
        {{200, 0, 260, 18}, {300, 100}, 50, FALSE, {}},
    };
    for (const Case& c : cases) {
        RECT popup{-1, -1, -1, -1};
        EXPECT_EQ(arrow_place::ArrowPopupRect(c.cell, c.origin, c.width, &popup), c.placed)
            << c.cell.left << "," << c.cell.top;
        if (!c.placed)
            continue;
        EXPECT_EQ(popup.left, c.popup.left);
        EXPECT_EQ(popup.top, c.popup.top);
        EXPECT_EQ(popup.right, c.popup.right);
        EXPECT_EQ(popup.bottom, c.popup.bottom);
    }
}

TEST_F(ArrowPlaceTest, PopupShowsOnlyWithRoomBelowItInTheFrame) {
    const RECT frame{100, 100, 900, 700};
    struct Case {
        RECT popup;
        BOOL fits;
    };
    const Case cases[] = {
        {{150, 200, 200, 221}, TRUE},
        {{100, 100, 150, 121}, TRUE},  // the frame's corner itself
        {{99, 200, 149, 221}, FALSE},  // left of the frame
        {{150, 99, 200, 120}, FALSE},  // above it
        {{899, 200, 949, 221}, TRUE},  // at the right edge, still inside
        {{900, 200, 950, 221}, FALSE}, // past it
        // The bottom is raised by the popup's height (21) and 20.
        {{150, 658, 200, 679}, TRUE},
        {{150, 659, 200, 680}, FALSE},
        {{150, 690, 200, 711}, FALSE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(arrow_place::ArrowFitsFrame(c.popup, frame), c.fits)
            << c.popup.left << "," << c.popup.top;
}

} // namespace

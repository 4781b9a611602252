// The view's reference texts (the selection, the book window's reference
// range, the print area made from the selection) against the A1 forms xlrd
// builds (tests/oracle/a1_names.py).
#include "../ctrl_support.h"
#include "peer_support.h"

#include "engine/view/iface_print.h"
#include "engine/view/iface_sheets.h"
#include "engine/view/iface_view.h"

#include <sstream>

TEST_F(CtrlTest, SelectionReferenceAndPrintAreaTextsMatchXlrd) {
    CWBWindowView* view = ViewOf(MakeWorksheet());
    const std::vector<std::string> lines = RunPythonOracle("a1_names.py", "ranges 39 300");
    ASSERT_EQ(lines.size(), 300u);
    for (const std::string& line : lines) {
        std::istringstream fields(line);
        LONG row1 = 0, col1 = 0, row2 = 0, col2 = 0;
        std::string relative, absolute, pair;
        fields >> row1 >> col1 >> row2 >> col2 >> relative >> absolute >> pair;
        ASSERT_EQ(SelectRangeOnly(view, row1 + 1, col1 + 1, row2 + 1, col2 + 1), WBERR_NONE);
        TextBuffer text;
        ASSERT_EQ(GetSelectionText(view, text.data(), text.size()), WBERR_NONE);
        EXPECT_EQ(text.text(), "Sheet1!" + relative);

        ASSERT_EQ(SetRefRange(view, ("Sheet1!" + absolute).c_str()), WBERR_NONE) << absolute;
        ASSERT_EQ(GetRefRange(view, text.data(), text.size()), WBERR_NONE);
        EXPECT_EQ(text.text(), "Sheet1!" + absolute);

        ASSERT_EQ(SetPrintAreaFromSelection(view), WBERR_NONE);
        ASSERT_EQ(GetNameFormula(view, "Print_Area", text.data(), text.size()), WBERR_NONE);
        EXPECT_EQ(text.text(), pair); // a name of the sheet's own

        // The texts lead back to the range.
        ASSERT_EQ(SetSelectionText(view, relative.c_str()), WBERR_NONE) << relative;
        LONG r1 = 0, c1 = 0, r2 = 0, c2 = 0;
        ASSERT_EQ(GetSelection(view, 0, &r1, &c1, &r2, &c2), WBERR_NONE);
        EXPECT_EQ((std::vector<LONG>{r1, c1, r2, c2}),
                  (std::vector<LONG>{row1 + 1, col1 + 1, row2 + 1, col2 + 1}))
            << relative;
    }
}

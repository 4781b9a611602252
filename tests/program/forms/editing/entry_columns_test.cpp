// Entry columns headless on the fixture's S50 rows: where a row's value is
// typed (the IF( shortcut, the scan right up to "R"), that nothing of the
// search is left behind, the Override command's state and action, the
// comment and override fills put back and taken off, the free-entry
// sheets, and the commit and the boxes through their entry columns.
#include "editing_fixture.h"

#include "Ledgerly/forms/DetailsBlock.h"
#include "Ledgerly/forms/RangeKeys.h"
#include "platform/window.h"
#include "platform/window/input.h"

namespace {

using namespace editing_test;

class EntryColumnsTest : public EditingControllerTest {
protected:
    void Hold(FORM_TYPE form) {
        if (!host.held.count(form)) {
            ASSERT_TRUE(AddFormPages(*view, form));
            host.held.insert(form);
        }
    }
    // The middle of a cell in the worksheet's client area.
    POINT PointOf(const char* col, long row) {
        const RECT cell = Sheet().CellsToRct(row, Col(col), row, Col(col));
        return POINT{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2};
    }
    DWORD Fill(const char* col, long row) {
        const auto saved = Where();
        Sheet().SetSel(row, Col(col), row, Col(col));
        int pattern = 0;
        DWORD fg = 0, bg = 0;
        Sheet().GetPatStyle(&pattern, &fg, &bg);
        Sheet().SetSel(saved.first, saved.second, saved.first, saved.second);
        return fg;
    }
};

TEST_F(EntryColumnsTest, EntryColumnsOfTheFixtureRows) {
    const struct {
        const char* why;
        FORM_TYPE form;
        int page;
        const char* col;
        long row;
        long entry; // 0: none
    } cases[] = {
        {"IF( names E", forms::S50, 1, "D", 25, 5},
        {"two IF(: the scan finds F", forms::S50, 1, "D", 26, 6},
        {"the entry cell lies right of R", forms::S50, 1, "D", 27, 0},
        {"locked", forms::S50, 1, "D", 28, 0},
        {"a plain input cell", forms::S50, 1, "B", 5, 0},
        {"a box with its entry cell", forms::S50, 1, "B", 29, 3},
        {"S8 skips IF( but the scan finds E", forms::S8, 3, "D", 40, 5},
        {"AS13 skips IF( but the scan finds E", forms::AS13, 1, "D", 40, 5},
    };
    for (const auto& c : cases) {
        Show(c.form, c.page);
        Sheet().SetSel(5, 2, 6, 3);
        view->m_bHandleEvents = 1;
        int entry = -7;
        const BOOL found = view->FindEntryColumn(Index(), c.row, Col(c.col), &entry);
        EXPECT_EQ(found, c.entry ? TRUE : FALSE) << c.why;
        EXPECT_EQ(entry, c.entry ? c.entry : -7) << c.why;
        // Nothing of the search is left: selection and event flag.
        long r1 = 0, c1 = 0, r2 = 0, c2 = 0;
        Sheet().GetSel(0, &r1, &c1, &r2, &c2);
        EXPECT_EQ(r1, 5) << c.why;
        EXPECT_EQ(c1, 2) << c.why;
        EXPECT_EQ(r2, 6) << c.why;
        EXPECT_EQ(c2, 3) << c.why;
        EXPECT_EQ(view->m_bHandleEvents, 1) << c.why;
    }
    // A null pointer only answers.
    Show(forms::S50, 1);
    EXPECT_TRUE(view->FindEntryColumn(Index(), 25, Col("D"), nullptr));
}

TEST_F(EntryColumnsTest, ACommitOnADisplayCellGoesToItsEntryColumnAndIsMarked) {
    Show(forms::S50, 1);
    Commit("B", 24, "10");
    EXPECT_EQ(Value("D", 25), 20);
    Commit("D", 25, "35");
    EXPECT_FALSE(view->visible);
    EXPECT_EQ(Value("E", 25), 35);
    EXPECT_EQ(Value("D", 25), 35);
    EXPECT_EQ(Entry("E", 25), "35");
    EXPECT_EQ(Fill("D", 25), DetailsViewCore::kOverrideFill);
    EXPECT_EQ(view->Overrides().count(MakeRangeKey(view->GetCurrentSheetName(), 25, 25, 4, 4)), 1u);
    // A calculated cell without an entry column is still not written.
    Commit("D", 27, "9");
    EXPECT_EQ(Value("D", 27), 0);
    EXPECT_EQ(Value("J", 27), 0);
}

TEST_F(EntryColumnsTest, TheOverrideCommandFollowsThePointer) {
    Show(forms::S50, 1);
    Commit("B", 24, "10");
    Commit("D", 25, "35");
    // Over the overridden row: enabled and checked, the cell recorded and
    // selected.
    DetailsViewCore::CommandState state = view->OnUpdateOverride(PointOf("D", 25));
    EXPECT_TRUE(state.enabled);
    EXPECT_TRUE(state.checked);
    EXPECT_EQ(view->OverrideCell().row, 25);
    EXPECT_EQ(view->OverrideCell().col, Col("D"));
    EXPECT_EQ(Where(), std::make_pair(25L, Col("D")));
    // Override takes the typed value back: the calculation shows again.
    view->OnOverride();
    EXPECT_EQ(Value("D", 25), 20);
    EXPECT_EQ(Entry("E", 25), "");
    EXPECT_EQ(Fill("D", 25), DetailsViewCore::kPlainFill);
    state = view->OnUpdateOverride(PointOf("D", 25));
    EXPECT_TRUE(state.enabled);
    EXPECT_FALSE(state.checked);
    // And once more gives it back, marked.
    view->OnOverride();
    EXPECT_EQ(Value("D", 25), 35);
    EXPECT_EQ(Fill("D", 25), DetailsViewCore::kOverrideFill);
    // Cells without an entry column: disabled.
    for (const auto& [col, row] : {std::pair{"B", 5L}, std::pair{"D", 27L}}) {
        state = view->OnUpdateOverride(PointOf(col, row));
        EXPECT_FALSE(state.enabled) << col << row;
    }
    // With the editor up the pointer's cell is not selected.
    ASSERT_TRUE(Select("B", 5));
    ASSERT_TRUE(view->visible);
    view->OnUpdateOverride(PointOf("D", 25));
    EXPECT_EQ(Where(), std::make_pair(5L, Col("B")));
}

TEST_F(EntryColumnsTest, TheCommandsStateFollowsTheRealPointer) {
    Show(forms::S50, 1);
    Commit("B", 24, "10");
    Commit("D", 25, "35");
    const struct {
        const char* col;
        long row;
        bool enabled, checked;
    } cases[] = {{"D", 25, true, true}, {"D", 27, false, false}, {"B", 5, false, false}};
    for (const auto& c : cases) {
        POINT at = PointOf(c.col, c.row);
        ClientToScreen(Sheet().GetSafeHwnd(), &at);
        SetCursorPos(at.x, at.y);
        const DetailsViewCore::CommandState state = view->OnUpdateOverrideAtPointer();
        EXPECT_EQ(state.enabled, c.enabled) << c.col << c.row;
        EXPECT_EQ(state.checked, c.checked) << c.col << c.row;
        EXPECT_EQ(view->OverrideCell().row, c.row);
        EXPECT_EQ(view->OverrideCell().col, Col(c.col));
    }
}

TEST_F(EntryColumnsTest, OverrideIsNeverOfferedOverTheTaxYearDates) {
    Show(forms::T2, 1);
    for (const char* col : {"O", "R", "U", "W"}) {
        const DetailsViewCore::CommandState state = view->OnUpdateOverride(PointOf(col, 22));
        EXPECT_FALSE(state.enabled) << col;
        EXPECT_EQ(view->OverrideCell().row, 22);
    }
}

TEST_F(EntryColumnsTest, MarksArePutBackAndTakenOffForTheirOwnSheet) {
    Show(forms::S50, 1);
    const CString sheet = view->GetCurrentSheetName();
    // A comment on S9's B5, a comment on B7, an override on D25 (an entry
    // column) and one on B10 (none).
    host.commentAnswer = IDOK;
    host.commentText = "why";
    Show(forms::S9, 1);
    Sheet().SetSel(5, 2, 5, 2);
    view->OnComments();
    Show(forms::S50, 1);
    Sheet().SetSel(7, 2, 7, 2);
    view->OnComments();
    Commit("B", 24, "10");
    Commit("D", 25, "35");
    Sheet().SetSel(10, 2, 10, 2);
    view->MarkOverride(TRUE);
    ASSERT_EQ(view->Overrides().size(), 2u);
    const struct {
        const char* col;
        long row;
        DWORD shown;
    } cells[] = {{"B", 7, DetailsViewCore::kCommentFill},
                 {"D", 25, DetailsViewCore::kOverrideFill}};

    Sheet().SetSel(12, 3, 12, 3);
    view->RestoreCellMarks(CString(), FALSE);
    for (const auto& c : cells)
        EXPECT_EQ(Fill(c.col, c.row), DetailsViewCore::kPlainFill) << c.col << c.row;
    // The override on B10 has no entry column: left alone.
    EXPECT_EQ(Fill("B", 10), DetailsViewCore::kOverrideFill);
    EXPECT_EQ(Where(), std::make_pair(12L, Col("C")));
    // S9's comment is not painted onto this sheet's B5.
    view->RestoreCellMarks(sheet, TRUE);
    for (const auto& c : cells)
        EXPECT_EQ(Fill(c.col, c.row), c.shown) << c.col << c.row;
    EXPECT_NE(Fill("B", 5), DetailsViewCore::kCommentFill);
    EXPECT_EQ(Where(), std::make_pair(12L, Col("C")));
}

// Marks come back from the return file as they were stored: a key that
// does not split into all four numbers paints nothing, whichever of its
// parts is missing or empty, for comments and for overrides on a row with
// an entry column alike.
TEST_F(EntryColumnsTest, StoredKeysLackingAPartAreLeftAlone) {
    Show(forms::S50, 1);
    const CString sheet = view->GetCurrentSheetName();
    const auto fills = [&] {
        std::vector<DWORD> all;
        for (long row = 1; row <= 30; ++row)
            for (long col = 1; col <= 12; ++col) {
                Sheet().SetSel(row, col, row, col);
                int pattern = 0;
                DWORD fg = 0, bg = 0;
                Sheet().GetPatStyle(&pattern, &fg, &bg);
                all.push_back(fg);
            }
        Sheet().SetSel(12, 3, 12, 3);
        return all;
    };
    const auto load = [&](const CString& key, bool isOverride) {
        std::map<CString, CString> comments, overrides;
        (isOverride ? overrides : comments)[key] = isOverride ? "1" : "why";
        CArchive out;
        WriteDetailsBlock(out, {}, comments, overrides);
        CArchive in(out.GetBuffer());
        view->SerializeData(in, TRUE);
    };
    const struct {
        const char* rest; // after the sheet's name
        bool isOverride;
    } cases[] = {
        {"", false},        {",7", false},       {",7-7", false},    {",7-7,2", false},
        {",7-7,2-", false}, {",7-,2-2", false},  {",-7,2-2", false}, {",7-7,-2", false},
        {",25-25,4", true}, {",25-25,4-", true}, {",-25,4-4", true}, {",25", true},
    };
    const std::vector<DWORD> before = fills();
    for (const auto& c : cases) {
        load(sheet + c.rest, c.isOverride);
        ASSERT_EQ((c.isOverride ? view->Overrides() : view->Comments()).count(sheet + c.rest), 1u)
            << c.rest;
        view->RestoreCellMarks(CString(), TRUE);
        EXPECT_EQ(fills(), before) << sheet.GetString() << c.rest;
        view->RestoreCellMarks(sheet, FALSE);
        EXPECT_EQ(fills(), before) << sheet.GetString() << c.rest;
        EXPECT_EQ(Where(), std::make_pair(12L, Col("C"))) << c.rest;
    }
    // The same way in, whole keys are painted.
    load(sheet + ",7-7,2-2", false);
    load(sheet + ",25-25,4-4", true);
    view->RestoreCellMarks(CString(), TRUE);
    EXPECT_EQ(Fill("B", 7), DetailsViewCore::kCommentFill);
    EXPECT_EQ(Fill("D", 25), DetailsViewCore::kOverrideFill);
}

} // namespace

// Where a display cell's value is typed, judged by Gnumeric's own reading
// of the row's formula: values committed on the fixture's S50 display
// cells D25 (=IF(E25="",B24*2,E25)) and D26 (two IF(, its entry cell F26
// found by the scan to the right) land in their entry columns; the book is
// saved as Excel 97 and entry_column_peer.py has ssconvert recalculate it
// (the display cells' cached results made wrong first) and show each
// display cell equal to the typed value, then, once Override has taken the
// entries back, to what the formula computes without them.
#include "editing_fixture.h"

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

using namespace editing_test;

// The output and exit status of a command, its error output included.
std::pair<int, std::string> RunPeer(const std::string& command) {
    std::string out;
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (!pipe)
        return {-1, "popen failed"};
    char buffer[512];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        out.append(buffer, n);
    return {::pclose(pipe), out};
}

class EntryColumnPeerTest : public EditingControllerTest {
protected:
    // Takes a display cell's typed value back through the Override
    // command, as a user would over the cell.
    void OverrideBack(const char* col, long row) {
        const RECT cell = Sheet().CellsToRct(row, Col(col), row, Col(col));
        const DetailsViewCore::CommandState state = view->OnUpdateOverride(
            POINT{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2});
        ASSERT_TRUE(state.enabled) << col << row;
        ASSERT_TRUE(state.checked) << col << row;
        view->OnOverride();
    }
};

TEST_F(EntryColumnPeerTest, GnumericShowsTheTypedValueThroughTheEntryColumn) {
    Show(forms::S50, 1);
    Commit("B", 24, "10");
    Commit("D", 25, "35");
    Commit("D", 26, "44");
    // The typed values went to the entry cells, the formulas stay.
    ASSERT_EQ(Entry("E", 25), "35");
    ASSERT_EQ(Entry("F", 26), "44");
    ASSERT_FALSE(Sheet().GetCellFormula(Index(), 25, Col("D")).IsEmpty());
    ASSERT_FALSE(Sheet().GetCellFormula(Index(), 26, Col("D")).IsEmpty());

    const std::filesystem::path work = box->Path("entry_column_peer");
    std::filesystem::create_directories(work);
    const std::string typed = (work / "typed.xls").string();
    ASSERT_EQ(Sheet().SaveDataFile(typed.c_str(), 0), 0);
    OverrideBack("D", 25);
    OverrideBack("D", 26);
    ASSERT_EQ(Entry("E", 25), "");
    ASSERT_EQ(Entry("F", 26), "");
    const std::string removed = (work / "removed.xls").string();
    ASSERT_EQ(Sheet().SaveDataFile(removed.c_str(), 0), 0);

    const std::string sheet = view->GetCurrentSheetName().GetString();
    const auto [status, output] =
        RunPeer("/usr/bin/python3 " ENTRY_COLUMN_PEER " '" + typed + "' '" + removed + "' " +
                sheet + " 35 44 '" + work.string() + "'");
    EXPECT_EQ(status, 0) << output;
}

} // namespace

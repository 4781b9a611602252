// The tooltip list and tree as real wx controls: the pointer moved by
// xdotool over a cell or an item makes its tip show, and the cell found
// from the column widths is the one wx draws.
#include "VexaExt/VexaExt.h"
#include "VexaExt/lists/window/ListGeometry.h"
#include "controls_gui_support.h"
#include "platform/wx/controls/wx_text.h"

#include <wx/frame.h>
#include <wx/panel.h>

#include <fstream>

using namespace vexaext_gui;

namespace {

// Builds the small list the hover tests share, with a tip such as "tip 2,1" for row 2, column 1,
// so that the text found tells which cell was hit. The tests move the real pointer, pump events
// until the control has taken up the tip text, and then look for a tooltip window. The geometry
// test compares the cell computed from a point with the rectangle wx reports. The tree test takes
// one tip from a file and one from a map.
CToolTipListCtrl* MakeList(wxWindow* parent) {
    auto* list = new CToolTipListCtrl;
    EXPECT_TRUE(list->Create(parent, wxID_ANY, wxPoint(10, 10), wxSize(400, 200)));
    list->InsertColumn(0, "Name", wxLIST_FORMAT_LEFT, 120);
    list->InsertColumn(1, "Tax Return File", wxLIST_FORMAT_LEFT, 160);
    list->InsertColumn(2, "Saved", wxLIST_FORMAT_LEFT, 90);
    for (int row = 0; row < 4; ++row) {
        list->InsertItem(row, wxString::Format("Client %d", row));
        list->SetItem(row, 1, wxString::Format("client%d.t2", row));
        list->SetItem(row, 2, "2025");
        for (int column = 0; column < 3; ++column)
            list->SetItemToolTipText(
                row, column,
                CString(("tip " + std::to_string(row) + "," + std::to_string(column)).c_str()));
    }
    return list;
}

// The tip is set on the child window that draws the rows, not on the list itself, so it has to be
// read there.
std::string RowAreaTip(CToolTipListCtrl& list) {
    return CStringFromWx(vexaext::RowArea(list)->GetToolTipText()).str();
}

TEST_F(ControlsGuiTest, HoveringAListCellShowsItsTip) {
    CToolTipListCtrl* list = MakeList(panel);
    list->EnableToolTips(TRUE);
    PumpWxFor(150);
    wxRect cell;
    ASSERT_TRUE(list->GetSubItemRect(2, 1, cell));
    MoveMouseTo(
        list->ClientToScreen(cell.GetPosition() + wxPoint(cell.width / 2, cell.height / 2)));
    EXPECT_TRUE(PumpWxUntil([&] { return RowAreaTip(*list) == "tip 2,1"; })) << RowAreaTip(*list);
    // The text is set as soon as the pointer is over the cell, but the window appears only after
    // the toolkit's delay, hence a second wait with its own limit.
    EXPECT_TRUE(PumpWxUntil([] { return VisibleTooltips() > 0; }, 4000));

    // Past the last row there is no cell and no tip.
    MoveMouseTo(list->ClientToScreen(wxPoint(50, 190)));
    EXPECT_TRUE(PumpWxUntil([&] { return RowAreaTip(*list).empty(); }));
}

TEST_F(ControlsGuiTest, WithoutTheOwnersSwitchNoTipShows) {
    CToolTipListCtrl* list = MakeList(panel);
    PumpWxFor(150);
    wxRect cell;
    ASSERT_TRUE(list->GetSubItemRect(1, 0, cell));
    MoveMouseTo(list->ClientToScreen(cell.GetPosition() + wxPoint(10, cell.height / 2)));
    // That something does not happen cannot be waited for as a condition, so the test pumps for a
    // fixed time. MakeList did set the tip texts; only EnableToolTips is left out.
    PumpWxFor(300);
    EXPECT_EQ(RowAreaTip(*list), "");
}

TEST_F(ControlsGuiTest, TheCellFromTheColumnWidthsIsTheOneWxDraws) {
    auto* list = new CParentListCtrl;
    ASSERT_TRUE(list->Create(panel, wxID_ANY, wxPoint(10, 10), wxSize(300, 150), wxLC_REPORT));
    list->InsertColumn(0, "A", wxLIST_FORMAT_LEFT, 150);
    // The columns need 150 + 200 = 350 pixels in a list 300 wide, so the second one runs past the
    // right edge.
    list->InsertColumn(1, "B", wxLIST_FORMAT_LEFT, 200);
    for (int row = 0; row < 3; ++row) {
        list->InsertItem(row, "a");
        list->SetItem(row, 1, "b");
    }
    PumpWxFor(100);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 2; ++column) {
            wxRect drawn;
            ASSERT_TRUE(list->GetSubItemRect(row, column, drawn));
            POINT inside{drawn.x + 5, drawn.y + drawn.height / 2};
            RECT cell{};
            int found = -1;
            EXPECT_EQ(list->CellRectFromPoint(inside, &cell, &found), row);
            EXPECT_EQ(found, column);
            // Left, top and bottom must match exactly. The right edge is left out because it is
            // clipped in the second column and is checked separately below.
            EXPECT_EQ(cell.left, drawn.x);
            EXPECT_EQ(cell.top, drawn.y);
            EXPECT_EQ(cell.bottom, drawn.y + drawn.height);
        }
    }
    // The second column is clipped at the client's right edge.
    RECT cell{};
    int column = -1;
    wxRect drawn;
    list->GetSubItemRect(0, 1, drawn);
    list->CellRectFromPoint(POINT{drawn.x + 5, drawn.y + 2}, &cell, &column);
    EXPECT_LE(cell.right, list->GetClientSize().x);
    EXPECT_LT(cell.right, drawn.x + drawn.width);

    list->SetSelectedItem(1);
    EXPECT_EQ(list->GetFirstSelectedIndex(), 1);
    list->SelectAll();
    // All three rows are selected at this point; choosing one must drop the others, which the
    // count of 1 confirms.
    list->SetSelectedItem(2);
    EXPECT_EQ(list->GetFirstSelectedIndex(), 2);
    EXPECT_EQ(list->GetSelectedItemCount(), 1);
    list->UnSelectAll();
    // With nothing selected the item data is 0.
    EXPECT_EQ(list->GetCurSelItemData(), 0u);
    EXPECT_EQ(list->GetColumnCount(), 2);
}

TEST_F(ControlsGuiTest, HoveringATreeItemShowsItsTip) {
    const std::string tipFile = OutputFolder() + "/Vexa.dat";
    // The stream is a temporary and closes at the end of this statement, so the file is complete
    // before the tree is given its name.
    std::ofstream(tipFile, std::ios::binary) << "[Tips]\r\n=abc,Net income of the year\r\n";
    auto* tree = new CToolTipTreeCtrl;
    ASSERT_TRUE(tree->Create(panel, wxID_ANY, wxPoint(10, 10), wxSize(300, 200)));
    tree->SetToolTipFile(tipFile.c_str());
    // The tree is handed the address of this map, so the map must stay alive until it is taken
    // away again at the end of the test.
    const CToolTipTreeCtrl::ItemTextMap texts{{7, "Mapped\r\ntext"}};
    tree->SetItemTextMap(&texts);
    const wxTreeItemId root = tree->AddRoot("Return");
    // The part before the dash, "ABC", is looked up in the file and matches "=abc" whatever the
    // case; the tip is what follows the comma on that line.
    const wxTreeItemId fromFile = tree->AppendItem(root, "ABC-Net income");
    // The file has no line for S100. The key 7 leads to the map's text instead, whose line break
    // becomes a space in the tip. The tree owns the key data and deletes it with the item.
    const wxTreeItemId fromMap =
        tree->AppendItem(root, "S100-Balance sheet", -1, -1, new CTreeItemKeyData(7));
    // An item under a collapsed parent is not visible and has no rectangle to point at.
    tree->ExpandAll();
    tree->EnableToolTips(TRUE);
    PumpWxFor(150);

    wxRect label;
    // The last argument asks for the label alone, so the pointer lands on the text and not in the
    // empty space beside it.
    ASSERT_TRUE(tree->GetBoundingRect(fromFile, label, true));
    MoveMouseTo(
        tree->ClientToScreen(label.GetPosition() + wxPoint(label.width / 2, label.height / 2)));
    EXPECT_TRUE(PumpWxUntil([&] { return tree->GetToolTipText() == "Net income of the year"; }))
        << tree->GetToolTipText();
    EXPECT_TRUE(PumpWxUntil([] { return VisibleTooltips() > 0; }, 4000));

    ASSERT_TRUE(tree->GetBoundingRect(fromMap, label, true));
    MoveMouseTo(
        tree->ClientToScreen(label.GetPosition() + wxPoint(label.width / 2, label.height / 2)));
    EXPECT_TRUE(PumpWxUntil([&] { return tree->GetToolTipText() == "Mapped text"; }))
        << tree->GetToolTipText();
    tree->SetItemTextMap(nullptr); // the map goes before the tree
}

} // namespace

// The forms pane's tree window as the forms tree's rules see it: the same
// script of inserts, deletes, texts and selections gives the wx tree the
// shape the memory tree has, and a selection made by the rules reaches the
// window's selection event.
#include "Ledgerly/shell/FormsTreeCtrl.h"
#include "tests/platform_wx/wx_test_app.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

#include <string>
#include <vector>

namespace {

// The tree as text: each item's text, its form and page, "*" when bold is
// not checked here; children indented.
std::string Shape(TreeControl& tree, TreeItem first, int depth = 0) {
    std::string out;
    for (TreeItem item = first; item != kNoTreeItem; item = tree.GetNextSibling(item)) {
        const FormsTreeItemData* data = tree.GetItemData(item);
        out += std::string(depth * 2, ' ') + tree.GetItemText(item).GetString() + " " +
               std::to_string(data ? static_cast<int>(data->form) : -1) + "/" +
               std::to_string(data ? data->page : -1) + "\n";
        out += Shape(tree, tree.GetChild(item), depth + 1);
    }
    return out;
}

// Runs one script on a tree; answers the items in the order made.
std::vector<TreeItem> Script(TreeControl& tree) {
    std::vector<TreeItem> items;
    const auto add = [&](TreeItem parent, TreeItem after, const char* text, int form) {
        items.push_back(tree.InsertItem(parent, after, text, 0, 1, {sundry::FORM_TYPE(form), 1}));
        return items.back();
    };
    const TreeItem gifi = add(kNoTreeItem, kInsertLast, "GIFI", 0);
    const TreeItem federal = add(kNoTreeItem, kInsertLast, "Federal Forms", 2);
    add(kNoTreeItem, kInsertLast, "Other Worksheets", 1);
    const TreeItem provincial = add(kNoTreeItem, federal, "Provincial Forms", 3);
    add(kNoTreeItem, provincial, "Alberta AT1", 239);
    const TreeItem s8 = add(federal, kInsertLast, "S8", 37);
    add(federal, kInsertFirst, "T2", 26);
    const TreeItem s53 = add(federal, s8, "S53", 72);
    add(gifi, kInsertLast, "S100", 78);
    tree.SetItemText(s53, "S53 GRIP");
    tree.GetItemData(s8)->page = 2;
    tree.SetItemBold(federal, true);
    tree.Expand(federal);
    tree.DeleteItem(s8);
    return items;
}

TEST(FormsTreeCtrlGuiTest, TheWindowTakesTheRulesScriptAsTheMemoryTreeDoes) {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "tree", wxDefaultPosition, wxSize(300, 400));
    auto* window = new CToolTipTreeCtrl;
    ASSERT_TRUE(window->Create(frame, 1000, wxDefaultPosition, wxDefaultSize,
                               wxTR_DEFAULT_STYLE | wxTR_HIDE_ROOT));
    frame->Show();
    CFormsTreeCtrl wx(window);
    MemoryTreeControl memory;
    Script(memory);
    const std::vector<TreeItem> items = Script(wx);
    EXPECT_EQ(Shape(wx, wx.GetRootItem()), Shape(memory, memory.GetRootItem()));
    EXPECT_EQ(wx.GetParent(wx.GetRootItem()), kNoTreeItem);
    EXPECT_TRUE(window->IsBold(CFormsTreeCtrl::IdOf(items[1])));

    // A selection made through the rules is the window's selection event.
    std::vector<TreeItem> selected;
    window->Bind(wxEVT_TREE_SEL_CHANGED, [&](wxTreeEvent& event) {
        selected.push_back(CFormsTreeCtrl::ItemOf(event.GetItem()));
    });
    wx.SelectItem(items[7]);
    PumpWxFor(50);
    EXPECT_EQ(wx.GetSelection(), items[7]);
    ASSERT_FALSE(selected.empty());
    EXPECT_EQ(selected.back(), items[7]);
    frame->Destroy();
    PumpWxFor(50);
}

} // namespace

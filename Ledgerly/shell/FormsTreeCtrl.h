// CFormsTreeCtrl: the forms pane's tree window, VexaExt's tooltip tree,
// seen as the TreeControl the forms tree's rules work on. Each item owns its
// {form, page} record as its item data (freed with the item); its key for
// the tips is the form, so the pane's comment map gives a commented form
// its tip. Folder items are bold. A selection made by the rules reaches
// the pane's handler as a click's does.
#pragma once

#include "Ledgerly/shell/TreeControl.h"
#include "VexaExt/lists/window/ToolTipTreeCtrl.h"

class CFormsTreeCtrl : public TreeControl {
public:
    explicit CFormsTreeCtrl(CToolTipTreeCtrl* tree) : m_tree(tree) {}
    CToolTipTreeCtrl* Window() const { return m_tree; }

    TreeItem InsertItem(TreeItem parent, TreeItem after, const CString& text, int image,
                        int selectedImage, FormsTreeItemData data) override;
    void DeleteItem(TreeItem item) override;
    TreeItem GetRootItem() const override;
    TreeItem GetParent(TreeItem item) const override;
    TreeItem GetChild(TreeItem item) const override;
    TreeItem GetNextSibling(TreeItem item) const override;
    TreeItem GetPrevSibling(TreeItem item) const override;
    FormsTreeItemData* GetItemData(TreeItem item) override;
    CString GetItemText(TreeItem item) const override;
    void SetItemText(TreeItem item, const CString& text) override;
    void SetItemBold(TreeItem item, bool bold) override;
    void Expand(TreeItem item) override;
    TreeItem GetSelection() const override;
    void SelectItem(TreeItem item) override;

    static wxTreeItemId IdOf(TreeItem item);
    static TreeItem ItemOf(const wxTreeItemId& id);

private:
    // The hidden root that holds the folders.
    wxTreeItemId Root();

    CToolTipTreeCtrl* m_tree;
};

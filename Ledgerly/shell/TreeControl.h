// The tree control the forms pane's rules work on: items with a text, two
// images, a bold state and an owned {form, page} record, in the shape of
// the toolkit's tree. The pane hosts a window that implements it; the
// rules and their tests use MemoryTreeControl.
#pragma once

#include "Sundry/FormKinds.h"
#include "platform/cstring.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

// The record every item owns: its form (a folder's number for a folder)
// and the page last shown.
struct FormsTreeItemData {
    sundry::FORM_TYPE form;
    int page;
};

using TreeItem = std::uintptr_t; // 0: no item
inline constexpr TreeItem kNoTreeItem = 0;
// Where an item goes among its siblings.
inline constexpr TreeItem kInsertFirst = ~std::uintptr_t{0};
inline constexpr TreeItem kInsertLast = ~std::uintptr_t{0} - 1;

class TreeControl {
public:
    virtual ~TreeControl() = default;
    // parent kNoTreeItem: the root level; after: a sibling, kInsertFirst
    // or kInsertLast.
    virtual TreeItem InsertItem(TreeItem parent, TreeItem after, const CString& text, int image,
                                int selectedImage, FormsTreeItemData data) = 0;
    // Deletes the item and its children with their records.
    virtual void DeleteItem(TreeItem item) = 0;
    virtual TreeItem GetRootItem() const = 0; // the first item of the root level
    virtual TreeItem GetParent(TreeItem item) const = 0;
    virtual TreeItem GetChild(TreeItem item) const = 0; // the first child
    virtual TreeItem GetNextSibling(TreeItem item) const = 0;
    virtual TreeItem GetPrevSibling(TreeItem item) const = 0;
    virtual FormsTreeItemData* GetItemData(TreeItem item) = 0;
    virtual CString GetItemText(TreeItem item) const = 0;
    virtual void SetItemText(TreeItem item, const CString& text) = 0;
    virtual void SetItemBold(TreeItem item, bool bold) = 0;
    virtual void Expand(TreeItem item) = 0;
    virtual TreeItem GetSelection() const = 0;
    // Selects the item; the window reports the change to the pane's
    // selection handler as a click would.
    virtual void SelectItem(TreeItem item) = 0;
};

// A tree in memory: the rules' tests, and the state a window mirrors.
class MemoryTreeControl : public TreeControl {
public:
    struct Node {
        TreeItem parent = kNoTreeItem;
        std::vector<TreeItem> children;
        CString text;
        int image = 0, selectedImage = 0;
        bool bold = false, expanded = false;
        FormsTreeItemData data{};
    };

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
    TreeItem GetSelection() const override { return m_selection; }
    void SelectItem(TreeItem item) override;

    const Node* Find(TreeItem item) const;
    // Called with the new selection when it changes.
    std::function<void(TreeItem)> onSelect;

private:
    const std::vector<TreeItem>& Siblings(TreeItem item) const;
    std::vector<TreeItem>& SiblingsOf(TreeItem parent);

    std::map<TreeItem, Node> m_nodes;
    std::vector<TreeItem> m_roots;
    TreeItem m_next = 1;
    TreeItem m_selection = kNoTreeItem;
};

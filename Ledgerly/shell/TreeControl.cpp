#include "Ledgerly/shell/TreeControl.h"

#include <algorithm>

std::vector<TreeItem>& MemoryTreeControl::SiblingsOf(TreeItem parent) {
    return parent == kNoTreeItem ? m_roots : m_nodes.at(parent).children;
}

const std::vector<TreeItem>& MemoryTreeControl::Siblings(TreeItem item) const {
    const Node* node = Find(item);
    return !node || node->parent == kNoTreeItem ? m_roots : m_nodes.at(node->parent).children;
}

TreeItem MemoryTreeControl::InsertItem(TreeItem parent, TreeItem after, const CString& text,
                                       int image, int selectedImage, FormsTreeItemData data) {
    if (parent != kNoTreeItem && !Find(parent))
        return kNoTreeItem;
    const TreeItem item = m_next++;
    Node node;
    node.parent = parent;
    node.text = text;
    node.image = image;
    node.selectedImage = selectedImage;
    node.data = data;
    m_nodes.emplace(item, node);
    std::vector<TreeItem>& siblings = SiblingsOf(parent);
    if (after == kInsertFirst) {
        siblings.insert(siblings.begin(), item);
    } else {
        auto at = std::find(siblings.begin(), siblings.end(), after);
        siblings.insert(at == siblings.end() ? siblings.end() : at + 1, item);
    }
    return item;
}

void MemoryTreeControl::DeleteItem(TreeItem item) {
    const Node* node = Find(item);
    if (!node)
        return;
    for (TreeItem child : std::vector<TreeItem>(node->children))
        DeleteItem(child);
    std::vector<TreeItem>& siblings = SiblingsOf(node->parent);
    siblings.erase(std::find(siblings.begin(), siblings.end(), item));
    m_nodes.erase(item);
    if (m_selection == item)
        m_selection = kNoTreeItem;
}

TreeItem MemoryTreeControl::GetRootItem() const {
    return m_roots.empty() ? kNoTreeItem : m_roots.front();
}

TreeItem MemoryTreeControl::GetParent(TreeItem item) const {
    const Node* node = Find(item);
    return node ? node->parent : kNoTreeItem;
}

TreeItem MemoryTreeControl::GetChild(TreeItem item) const {
    const Node* node = Find(item);
    return node && !node->children.empty() ? node->children.front() : kNoTreeItem;
}

TreeItem MemoryTreeControl::GetNextSibling(TreeItem item) const {
    if (!Find(item))
        return kNoTreeItem;
    const std::vector<TreeItem>& siblings = Siblings(item);
    auto at = std::find(siblings.begin(), siblings.end(), item);
    return at + 1 == siblings.end() ? kNoTreeItem : *(at + 1);
}

TreeItem MemoryTreeControl::GetPrevSibling(TreeItem item) const {
    if (!Find(item))
        return kNoTreeItem;
    const std::vector<TreeItem>& siblings = Siblings(item);
    auto at = std::find(siblings.begin(), siblings.end(), item);
    return at == siblings.begin() ? kNoTreeItem : *(at - 1);
}

FormsTreeItemData* MemoryTreeControl::GetItemData(TreeItem item) {
    auto found = m_nodes.find(item);
    return found == m_nodes.end() ? nullptr : &found->second.data;
}

CString MemoryTreeControl::GetItemText(TreeItem item) const {
    const Node* node = Find(item);
    return node ? node->text : CString();
}

void MemoryTreeControl::SetItemText(TreeItem item, const CString& text) {
    auto found = m_nodes.find(item);
    if (found != m_nodes.end())
        found->second.text = text;
}

void MemoryTreeControl::SetItemBold(TreeItem item, bool bold) {
    auto found = m_nodes.find(item);
    if (found != m_nodes.end())
        found->second.bold = bold;
}

void MemoryTreeControl::Expand(TreeItem item) {
    auto found = m_nodes.find(item);
    if (found != m_nodes.end())
        found->second.expanded = true;
}

void MemoryTreeControl::SelectItem(TreeItem item) {
    if (item == m_selection || (item != kNoTreeItem && !Find(item)))
        return;
    m_selection = item;
    if (onSelect)
        onSelect(item);
}

const MemoryTreeControl::Node* MemoryTreeControl::Find(TreeItem item) const {
    auto found = m_nodes.find(item);
    return found == m_nodes.end() ? nullptr : &found->second;
}

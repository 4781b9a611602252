#include "Ledgerly/shell/FormsTreeCtrl.h"

#include "platform/wx/controls/wx_text.h"

namespace {

// The record an item owns; its key is the form.
class FormsTreeItemRecord : public CTreeItemKeyData {
public:
    explicit FormsTreeItemRecord(FormsTreeItemData data)
        : CTreeItemKeyData(static_cast<DWORD>(data.form)), record(data) {}
    FormsTreeItemData record;
};

} // namespace

wxTreeItemId CFormsTreeCtrl::IdOf(TreeItem item) {
    return wxTreeItemId(reinterpret_cast<void*>(item));
}

TreeItem CFormsTreeCtrl::ItemOf(const wxTreeItemId& id) {
    return id.IsOk() ? reinterpret_cast<TreeItem>(id.GetID()) : kNoTreeItem;
}

wxTreeItemId CFormsTreeCtrl::Root() {
    wxTreeItemId root = m_tree->GetRootItem();
    return root.IsOk() ? root : m_tree->AddRoot("");
}

TreeItem CFormsTreeCtrl::InsertItem(TreeItem parent, TreeItem after, const CString& text,
                                    int image, int selectedImage, FormsTreeItemData data) {
    const wxTreeItemId parentId = parent == kNoTreeItem ? Root() : IdOf(parent);
    auto* record = new FormsTreeItemRecord(data);
    wxTreeItemId id;
    if (after == kInsertFirst)
        id = m_tree->InsertItem(parentId, 0, WxFromCString(text), image, selectedImage,
                                    record);
    else if (after == kInsertLast)
        id = m_tree->AppendItem(parentId, WxFromCString(text), image, selectedImage, record);
    else
        id = m_tree->InsertItem(parentId, IdOf(after), WxFromCString(text), image,
                                    selectedImage, record);
    return ItemOf(id);
}

void CFormsTreeCtrl::DeleteItem(TreeItem item) {
    if (item != kNoTreeItem)
        m_tree->Delete(IdOf(item));
}

TreeItem CFormsTreeCtrl::GetRootItem() const {
    const wxTreeItemId root = m_tree->GetRootItem();
    if (!root.IsOk())
        return kNoTreeItem;
    wxTreeItemIdValue cookie;
    return ItemOf(m_tree->GetFirstChild(root, cookie));
}

TreeItem CFormsTreeCtrl::GetParent(TreeItem item) const {
    const wxTreeItemId parent = m_tree->GetItemParent(IdOf(item));
    return parent == m_tree->GetRootItem() ? kNoTreeItem : ItemOf(parent);
}

TreeItem CFormsTreeCtrl::GetChild(TreeItem item) const {
    wxTreeItemIdValue cookie;
    return item == kNoTreeItem ? kNoTreeItem : ItemOf(m_tree->GetFirstChild(IdOf(item), cookie));
}

TreeItem CFormsTreeCtrl::GetNextSibling(TreeItem item) const {
    return item == kNoTreeItem ? kNoTreeItem : ItemOf(m_tree->GetNextSibling(IdOf(item)));
}

TreeItem CFormsTreeCtrl::GetPrevSibling(TreeItem item) const {
    return item == kNoTreeItem ? kNoTreeItem : ItemOf(m_tree->GetPrevSibling(IdOf(item)));
}

FormsTreeItemData* CFormsTreeCtrl::GetItemData(TreeItem item) {
    if (item == kNoTreeItem)
        return nullptr;
    auto* record = dynamic_cast<FormsTreeItemRecord*>(m_tree->GetItemData(IdOf(item)));
    return record ? &record->record : nullptr;
}

CString CFormsTreeCtrl::GetItemText(TreeItem item) const {
    return item == kNoTreeItem ? CString() : CStringFromWx(m_tree->GetItemText(IdOf(item)));
}

void CFormsTreeCtrl::SetItemText(TreeItem item, const CString& text) {
    if (item != kNoTreeItem)
        m_tree->SetItemText(IdOf(item), WxFromCString(text));
}

void CFormsTreeCtrl::SetItemBold(TreeItem item, bool bold) {
    if (item != kNoTreeItem)
        m_tree->SetItemBold(IdOf(item), bold);
}

void CFormsTreeCtrl::Expand(TreeItem item) {
    if (item != kNoTreeItem)
        m_tree->Expand(IdOf(item));
}

TreeItem CFormsTreeCtrl::GetSelection() const {
    return ItemOf(m_tree->GetSelection());
}

void CFormsTreeCtrl::SelectItem(TreeItem item) {
    if (item != kNoTreeItem)
        m_tree->SelectItem(IdOf(item));
}

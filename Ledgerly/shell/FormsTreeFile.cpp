// The forms tree's block of the return file, both ways.
#include "Ledgerly/shell/FormsTree.h"

#include "Ledgerly/forms/DetailsViewCore.h"
#include "Ledgerly/shell/ReturnFile.h"

namespace {

// An item with children gives its children, one without gives its form: so
// every form is listed, and an empty folder by its own number.
void CollectLeaves(TreeControl& tree, TreeItem first, std::vector<uint32_t>& leaves) {
    for (TreeItem item = first; item != kNoTreeItem; item = tree.GetNextSibling(item)) {
        const TreeItem child = tree.GetChild(item);
        if (child != kNoTreeItem)
            CollectLeaves(tree, child, leaves);
        else
            leaves.push_back(static_cast<uint32_t>(tree.GetItemData(item)->form));
    }
}

} // namespace

std::vector<uint32_t> FormsTree::LeafEntries() const {
    std::vector<uint32_t> leaves;
    auto& tree = const_cast<TreeControl&>(*m_tree);
    CollectLeaves(tree, tree.GetRootItem(), leaves);
    return leaves;
}

void FormsTree::SerializeTree(CArchive& ar, BOOL createSheets, int version) {
    if (ar.IsStoring()) {
        WriteTreeBlock(ar, LeafEntries(), m_mapComments);
        return;
    }
    // Read whole first: a damaged block throws before the tree changes.
    const TreeBlock block = ReadTreeBlock(ar, version);
    m_loading = TRUE;
    // The flagged forms' sheets come before the listed forms, as a new
    // return has them whether or not its tree lists those forms.
    m_host->Details()->AddFlaggedFormSheets();
    for (uint32_t value : block.entries)
        if (value != kSkippedTreeEntry)
            AddForm(static_cast<FORM_TYPE>(value), createSheets, FALSE, FALSE);
    for (const auto& [form, text] : block.comments)
        m_mapComments[form] = text;
    m_host->SetMaxCopyNumber(HighestCopyNumber(block.entries));
    ExpandFolders();
    m_loading = FALSE;
}

// The forms tree on the sheets fixtures' return, for the peers:
//   order OUT.xls   forms added in a scrambled order; each folder's forms in
//       the tree's order ("tree", folder, code, copy, page-1 sheet), the book
//       saved
//   copies OUT.xls TYPED.xls   S8 with a second and third copy, S71 with a
//       second (S73 follows); the book saved as made, then amounts typed into
//       every copy ("input", sheet, row, column, amount) and saved again
#include "lines_test_support.h"

#include "Ledgerly/shell/AppOptions.h"
#include "Ledgerly/shell/FormsTree.h"
#include "platform/window.h"

#include <cstdio>
#include <string>

namespace {

// The details view's return, whose forms are the tree's.
class TreeProbeReturn : public QuietReturnHost {
public:
    CSheet_main* templates = nullptr;
    FormsTree* tree = nullptr;
    int maxCopy = 0;

    BOOL HasForm(FORM_TYPE form) const override { return tree->HasForm(form); }
    int GetMaxCopyNumber() const override { return maxCopy; }
    CSheet_main* GetTemplateWorksheet() override { return templates; }
    void SetModifiedFlag(BOOL) override {}
    INT_PTR EditComment(CString&) override { return IDCANCEL; }
};

// What the tree asks of the return's window (the return's own history
// answers differently, so it is a host apart).
class TreeProbeTreeHost : public FormsTreeHost {
public:
    TreeProbeReturn* ret = nullptr;
    DetailsViewCore* view = nullptr;

    DetailsViewCore* Details() override { return view; }
    void SetModifiedFlag(BOOL) override {}
    int GetMaxCopyNumber() const override { return ret->maxCopy; }
    void SetMaxCopyNumber(int n) override { ret->maxCopy = n; }
    void SetT1134HeaderValue(int) override {}
    void AddHistoryEntry(FORM_TYPE, int) override {}
    void PostFormShown() override {}
    void NumberFormCopies() override {}
    INT_PTR EditComment(CString&) override { return IDCANCEL; }
};

struct TreeProbe {
    AppOptions options;
    TreeProbeReturn host;
    TreeProbeTreeHost treeHost;
    HWND window = nullptr;
    CSheet_main templates;
    DetailsViewCore core{&host, options};
    MemoryTreeControl memory;
    FormsTree tree{&memory, &treeHost};

    bool Load() {
        WNDCLASS wc{};
        wc.lpfnWndProc = DefWindowProc;
        wc.lpszClassName = "FormsTreeProbe";
        RegisterClass(&wc);
        window = CreateWindowEx(0, "FormsTreeProbe", "", WS_OVERLAPPEDWINDOW, 0, 0, 640, 480,
                                nullptr, nullptr, nullptr, nullptr);
        treeHost.ret = &host;
        treeHost.view = &core;
        host.tree = &tree;
        host.templates = &templates;
        if (!core.CreateWorksheet(window) || !core.LoadMainWorkbook())
            return false;
        if (!templates.Create(CSheet_main::kClassName, "GRX", 0, RECT{}, window, 1071))
            return false;
        tree.MakeFolders();
        return true;
    }
    bool Add(FORM_TYPE form) { return tree.AddForm(form, TRUE, FALSE, FALSE) != kNoTreeItem; }
    bool Save(const char* out) { return core.GetSheet()->SaveDataFile(out, 0) == 0; }
    // Typed as a user would, and told to the peer.
    bool Type(FORM_TYPE form, int page, int row, int col, const char* amount) {
        const int sheet = core.SheetIndexOf(form, page);
        std::printf("input\t%s\t%d\t%d\t%s\n", core.SheetNameOf(form, page).GetString(), row, col,
                    amount);
        return core.EnterCellValue(sheet, row, col, amount, DetailsViewCore::kEntryNumber) == 0;
    }
};

int Order(const char* out) {
    TreeProbe p;
    if (!p.Load())
        return 1;
    // A scrambled order across the folders, copies between first copies.
    const FORM_TYPE order[] = {forms::S100, forms::t217, MakeFormCopy(forms::S8, 2), forms::S125,
                               forms::CARRYFORWARD, forms::S72, forms::S7WS, forms::S8,
                               forms::S101, forms::S71};
    // A form the catalogue does not offer is refused, and told.
    for (FORM_TYPE form : order)
        std::printf("%s\t%s\t%d\n", p.Add(form) ? "added" : "refused",
                    GetFormCodeName(form).GetString(), CopyNumberOf(form));
    for (TreeItem folder = p.memory.GetRootItem(); folder != kNoTreeItem;
         folder = p.memory.GetNextSibling(folder)) {
        const FORM_TYPE folderForm = p.memory.GetItemData(folder)->form;
        for (TreeItem item = p.memory.GetChild(folder); item != kNoTreeItem;
             item = p.memory.GetNextSibling(item)) {
            const FORM_TYPE form = p.memory.GetItemData(item)->form;
            std::printf("tree\t%d\t%s\t%d\t%s\n", static_cast<int>(folderForm),
                        GetFormCodeName(form).GetString(), CopyNumberOf(form),
                        p.core.SheetNameOf(form, 1).GetString());
        }
    }
    return p.Save(out) ? 0 : 1;
}

int Copies(const char* made, const char* typed) {
    TreeProbe p;
    if (!p.Load())
        return 1;
    const FORM_TYPE s8[] = {forms::S8, MakeFormCopy(forms::S8, 2), MakeFormCopy(forms::S8, 3)};
    const FORM_TYPE s71[] = {forms::S71, MakeFormCopy(forms::S71, 2)};
    for (FORM_TYPE form : s8)
        if (!p.Add(form))
            return 1;
    for (FORM_TYPE form : s71)
        if (!p.Add(form))
            return 1;
    if (!p.Save(made))
        return 1;
    constexpr int kB = 2, kC = 3;
    // Line 100 on each S8's page 1 (B5), line 200 on its page 2 (C7); S71's
    // two amounts (B5, C5) in each copy.
    const char* line100[] = {"12.5", "30", "100.25"};
    const char* line200[] = {"1", "2.75", "40"};
    bool typedAll = true;
    for (int i = 0; i < 3; ++i) {
        typedAll &= p.Type(s8[i], 1, 5, kB, line100[i]);
        typedAll &= p.Type(s8[i], 2, 7, kC, line200[i]);
    }
    const char* s71Amounts[][2] = {{"3", "4"}, {"10", "0.5"}};
    for (int i = 0; i < 2; ++i) {
        typedAll &= p.Type(s71[i], 1, 5, kB, s71Amounts[i][0]);
        typedAll &= p.Type(s71[i], 1, 5, kC, s71Amounts[i][1]);
    }
    if (!typedAll)
        return 1;
    p.core.GetSheet()->Recal();
    return p.Save(typed) ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "order" && argc > 2)
        return Order(argv[2]);
    if (command == "copies" && argc > 3)
        return Copies(argv[2], argv[3]);
    std::fputs("usage: forms_tree_probe order OUT.xls | copies MADE.xls TYPED.xls\n", stderr);
    return 2;
}

// The forms tree's rules on the sheets fixture's return: the folders,
// adding forms (folders, places, questions, copies, follow-ups), removing
// them, going to a page, the printing list, copy positions and titles,
// comments, the context menu's text and the numbering of copies.
#include "sheets_test_fixture.h"

#include "Ledgerly/shell/FormsTree.h"
#include "T2Data/ContractCells.h"

namespace {

class TreeHost : public FormsTreeHost {
public:
    DetailsViewCore* details = nullptr;
    int modified = 0, maxCopy = 0, t1134 = 0, posted = 0, numbered = 0;
    std::vector<std::pair<FORM_TYPE, int>> history;
    INT_PTR commentResult = IDCANCEL;
    CString commentText;

    DetailsViewCore* Details() override { return details; }
    void SetModifiedFlag(BOOL) override { ++modified; }
    int GetMaxCopyNumber() const override { return maxCopy; }
    void SetMaxCopyNumber(int n) override { maxCopy = n; }
    void SetT1134HeaderValue(int value) override { t1134 = value; }
    void AddHistoryEntry(FORM_TYPE form, int page) override { history.push_back({form, page}); }
    void PostFormShown() override { ++posted; }
    void NumberFormCopies() override { ++numbered; }
    INT_PTR EditComment(CString& text) override {
        if (commentResult == IDOK)
            text = commentText;
        return commentResult;
    }
};

class FormsTreeTest : public SheetsTest {
protected:
    void SetUp() override {
        SheetsTest::SetUp();
        WriteVexaDat("[TITLES]\r\nT2=T2,Jacket\r\nS8=S8,Capital cost allowance\r\n"
                     "S71=S71,Income inclusion\r\nS73=S73,Summary\r\nS100=S100,Balance sheet\r\n"
                     "S101=S101,Opening balance\r\nS125=S125,Income statement\r\n"
                     "S53=S53,GRIP\r\nAT1=AT1,Alberta\r\nAS4=AS4,Alberta schedule 4\r\n"
                     "T1134=T1134,Foreign affiliates\r\nCLIENTLETTER=Client Letter,Letter\r\n");
        treeHost.details = view.get();
        memory.onSelect = [this](TreeItem item) { tree.OnSelectionChanged(item); };
        tree.MakeFolders();
    }
    std::vector<FORM_TYPE> RootForms() {
        std::vector<FORM_TYPE> forms;
        for (TreeItem item = memory.GetRootItem(); item; item = memory.GetNextSibling(item))
            forms.push_back(memory.GetItemData(item)->form);
        return forms;
    }
    std::vector<FORM_TYPE> Children(int folder) {
        std::vector<FORM_TYPE> forms;
        for (TreeItem item = memory.GetChild(tree.FindFormItem(FORM_TYPE(folder))); item;
             item = memory.GetNextSibling(item))
            forms.push_back(memory.GetItemData(item)->form);
        return forms;
    }
    CString Text(FORM_TYPE form) { return memory.GetItemText(tree.FindFormItem(form)); }

    TreeHost treeHost;
    MemoryTreeControl memory;
    FormsTree tree{&memory, &treeHost};
};

TEST_F(FormsTreeTest, ANewReturnHasItsFourFoldersInOrder) {
    EXPECT_EQ(RootForms(), (std::vector<FORM_TYPE>{FORM_TYPE(0), FORM_TYPE(2), FORM_TYPE(3),
                                                   FORM_TYPE(1)}));
    for (TreeItem item = memory.GetRootItem(); item; item = memory.GetNextSibling(item)) {
        EXPECT_TRUE(memory.Find(item)->bold);
        EXPECT_EQ(memory.GetItemText(item), GetFormCodeName(memory.GetItemData(item)->form));
    }
}

TEST_F(FormsTreeTest, FormsGoToTheirFolderInTheWorkbooksOrder) {
    const struct {
        FORM_TYPE form;
        int folder;
    } folders[] = {{forms::S8, FormsTree::kFederalFolder},   {forms::S100, FormsTree::kGifiFolder},
                   {forms::AT1, FormsTree::kAlbertaFolder}, {forms::T2, FormsTree::kFederalFolder}};
    for (const auto& f : folders)
        EXPECT_EQ(FormsTree::FolderOf(f.form, true), f.folder) << f.form;
    EXPECT_EQ(FormsTree::FolderOf(forms::AT1, false), FormsTree::FolderOf(forms::AS4, false));

    // A form goes after the last item whose page-1 sheet comes before its
    // own, or last when none does (so a scrambled order is not sorted).
    const struct {
        std::vector<FORM_TYPE> added;
        int folder;
        std::vector<FORM_TYPE> order;
    } cases[] = {
        {{forms::S100, forms::S125, forms::S101}, FormsTree::kGifiFolder,
         {forms::S100, forms::S101, forms::S125}},
        {{forms::S53, forms::S8, forms::T2}, FormsTree::kFederalFolder,
         {forms::S53, forms::S8, forms::T2}},
    };
    for (const auto& c : cases) {
        for (FORM_TYPE form : c.added)
            ASSERT_NE(tree.AddForm(form, TRUE, FALSE, FALSE), kNoTreeItem) << form;
        EXPECT_EQ(Children(c.folder), c.order) << c.folder;
    }
    // CARRYFORWARD goes first.
    tree.AddForm(forms::CARRYFORWARD, FALSE, FALSE, FALSE);
    EXPECT_EQ(Children(FormsTree::FolderOf(forms::CARRYFORWARD, true)).front(),
              forms::CARRYFORWARD);
    // A form already there: its item, no mark.
    const int marks = treeHost.modified;
    EXPECT_EQ(tree.AddForm(forms::S8, TRUE, TRUE, TRUE), tree.FindFormItem(forms::S8));
    EXPECT_EQ(treeHost.modified, marks);
    EXPECT_TRUE(responder.MessageBoxes().empty());
}

TEST_F(FormsTreeTest, FormsTheCatalogueRefusesAreRefusedButNotTheirCopies) {
    const long sheets = Sheet().GetCount();
    EXPECT_EQ(tree.AddForm(forms::t217, TRUE, TRUE, TRUE), kNoTreeItem);
    EXPECT_FALSE(tree.HasForm(forms::t217));
    EXPECT_EQ(treeHost.modified, 0);
    EXPECT_NE(tree.AddForm(MakeFormCopy(forms::t217, 2), TRUE, FALSE, FALSE), kNoTreeItem);
    EXPECT_EQ(Sheet().GetCount(), sheets + 1);
    EXPECT_EQ(treeHost.modified, 1);
}

TEST_F(FormsTreeTest, TheFirstAlbertaFormMakesItsFolderAfterTheQuestion) {
    const cells::Address& k25 = cells::T2AlbertaJurisdiction;
    const struct {
        int answer;
        const char* entered;
    } answers[] = {{IDNO, ""}, {IDYES, "AB"}};
    for (const auto& a : answers) {
        if (tree.HasForm(forms::AT1))
            tree.RemoveForm(forms::AT1);
        responder.Answer(a.answer);
        ASSERT_NE(tree.AddForm(forms::AT1, FALSE, TRUE, FALSE), kNoTreeItem);
        EXPECT_EQ(view->GetFormText(k25.form, k25.page, k25.a1), a.entered);
    }
    EXPECT_EQ(RootForms(), (std::vector<FORM_TYPE>{FORM_TYPE(0), FORM_TYPE(2), FORM_TYPE(3),
                                                   FORM_TYPE(239), FORM_TYPE(1)}));
    ASSERT_EQ(responder.MessageBoxes().size(), 2u);
    EXPECT_EQ(responder.MessageBoxes()[0].text.Find("Is Provincial or territorial jurisdiction"),
              0);
    // With K25 filled the question is not asked again.
    tree.RemoveForm(forms::AT1);
    tree.AddForm(forms::AT1, FALSE, TRUE, FALSE);
    EXPECT_EQ(responder.MessageBoxes().size(), 2u);
}

TEST_F(FormsTreeTest, CopiesAreAskedForNumberedAndSummed) {
    ASSERT_NE(tree.AddForm(forms::S71, TRUE, TRUE, FALSE), kNoTreeItem);
    EXPECT_TRUE(tree.HasForm(forms::S73)); // the follow-up
    responder.Answer(IDCANCEL);
    EXPECT_EQ(tree.AddForm(MakeFormCopy(forms::S71, 2), TRUE, TRUE, FALSE), kNoTreeItem);
    responder.Answer(IDOK);
    ASSERT_NE(tree.AddForm(MakeFormCopy(forms::S71, 2), TRUE, TRUE, FALSE), kNoTreeItem);
    ASSERT_EQ(responder.MessageBoxes().size(), 2u);
    EXPECT_EQ(responder.MessageBoxes()[1].text,
              "You have already claimed form S71, do you want to claim another one?");
    EXPECT_EQ(Text(forms::S71), "S71-#1");
    EXPECT_EQ(Text(MakeFormCopy(forms::S71, 2)), "S71-#2");
    // S73 page 1 adds each copy in the next free row of its columns.
    const int summary = view->SheetIndexOf(forms::S73, 1);
    const cells::Address& area = cells::S73Page1Copies;
    EXPECT_NE(Sheet().GetCellFormula(summary, area.firstRow + 2, area.firstCol).Find("S71!B5"), -1);
    EXPECT_NE(Sheet().GetCellFormula(summary, area.firstRow + 3, area.firstCol).Find("S71__2!B5"),
              -1);
}

// Forms that bring another: a second income statement brings their summary
// (unless notices are off), foreign tax credits their provincial worksheet.
TEST_F(FormsTreeTest, FollowUpFormsComeWithTheFormsThatNeedThem) {
    ASSERT_NE(tree.AddForm(forms::S125, TRUE, TRUE, FALSE), kNoTreeItem);
    EXPECT_FALSE(tree.HasForm(forms::S140));
    // Without notices the copy is not asked for either.
    ASSERT_NE(tree.AddForm(MakeFormCopy(forms::S125, 2), TRUE, FALSE, FALSE), kNoTreeItem);
    EXPECT_FALSE(tree.HasForm(forms::S140)); // notices off: nothing follows
    responder.Answer(IDOK);
    ASSERT_NE(tree.AddForm(MakeFormCopy(forms::S125, 3), TRUE, TRUE, FALSE), kNoTreeItem);
    EXPECT_TRUE(tree.HasForm(forms::S140));
    EXPECT_NE(view->SheetIndexOf(forms::S140, 1), -1);

    EXPECT_FALSE(tree.HasForm(forms::S21P));
    ASSERT_NE(tree.AddForm(forms::S21, TRUE, TRUE, FALSE), kNoTreeItem);
    EXPECT_TRUE(tree.HasForm(forms::S21P));
    EXPECT_NE(view->SheetIndexOf(forms::S21P, 1), -1);
}

TEST_F(FormsTreeTest, RemovingAFormClearsItMarksItAndSelectsTheNextItem) {
    for (FORM_TYPE form : {forms::T2, forms::S8, forms::S53})
        ASSERT_NE(tree.AddForm(form, TRUE, FALSE, FALSE), kNoTreeItem);
    const int page1 = view->SheetIndexOf(forms::S8, 1);
    ASSERT_NE(Sheet().GetCellFormula(page1, 6, kColB), "");
    tree.GoToForm(forms::S8, 1);
    tree.RemoveForm(forms::S8);
    EXPECT_FALSE(tree.HasForm(forms::S8));
    EXPECT_EQ(Sheet().GetCellFormula(page1, 6, kColB), "");
    EXPECT_EQ(Sheet().GetCellValue(1, 32, cells::RefFormsList.lastCol), 1.0);
    EXPECT_EQ(Sheet().GetCellValue(1, 34, cells::RefFormsList.lastCol), 1.0);
    // S8 came after T2 and before S53 in the federal folder: S53 is next.
    EXPECT_EQ(tree.GetSelectedFormId(nullptr), forms::S53);
    tree.RemoveForm(forms::S53);
    EXPECT_EQ(tree.GetSelectedFormId(nullptr), forms::T2);
    // T2 stays.
    tree.RemoveForm(forms::T2);
    EXPECT_TRUE(tree.HasForm(forms::T2));
    // T1134's removal clears the file header's number.
    tree.AddForm(forms::T1134, FALSE, FALSE, FALSE);
    tree.RemoveForm(forms::T1134);
    EXPECT_EQ(treeHost.t1134, -1);
}

// What the user typed into a removed form leaves the return file with it:
// the records of its pages go and their cells are emptied; another form's
// record stays.
TEST_F(FormsTreeTest, RemovingAFormDropsTheEntriesOfEveryPage) {
    for (FORM_TYPE form : {forms::T2, forms::S8, forms::S71})
        ASSERT_NE(tree.AddForm(form, TRUE, FALSE, FALSE), kNoTreeItem);
    const int page1 = view->SheetIndexOf(forms::S8, 1);
    const int page2 = view->SheetIndexOf(forms::S8, 2);
    const int other = view->SheetIndexOf(forms::S71, 1);
    ASSERT_EQ(view->EnterCellValue(page1, 5, kColB, "12", DetailsViewCore::kEntryNumber), 0);
    ASSERT_EQ(view->EnterCellValue(page2, 7, kColC, "34", DetailsViewCore::kEntryNumber), 0);
    ASSERT_EQ(view->EnterCellValue(other, 5, kColB, "56", DetailsViewCore::kEntryNumber), 0);
    ASSERT_EQ(view->Entries().size(), 3u);
    tree.RemoveForm(forms::S8);
    EXPECT_EQ(view->Entries().count(view->MakeCellKey(page1, 5, kColB)), 0u);
    EXPECT_EQ(view->Entries().count(view->MakeCellKey(page2, 7, kColC)), 0u);
    EXPECT_EQ(Sheet().GetCellValue(page1, 5, kColB), 0.0);
    EXPECT_EQ(Sheet().GetCellValue(page2, 7, kColC), 0.0);
    EXPECT_EQ(view->Entries().count(view->MakeCellKey(other, 5, kColB)), 1u);
    EXPECT_EQ(Sheet().GetCellValue(other, 5, kColB), 56.0);
}

TEST_F(FormsTreeTest, RemovingTheSecondCopyRenumbersTheLaterTitles) {
    for (int copy : {0, 2, 3})
        ASSERT_NE(tree.AddForm(MakeFormCopy(forms::S71, copy), TRUE, FALSE, FALSE), kNoTreeItem);
    const struct {
        int copy, position;
        const char* title;
    } before[] = {{0, 0, "S71-#1"}, {2, 1, "S71-#2"}, {3, 2, "S71-#3"}};
    for (const auto& b : before) {
        EXPECT_EQ(tree.GetCopyPosition(MakeFormCopy(forms::S71, b.copy)), b.position);
        EXPECT_EQ(Text(MakeFormCopy(forms::S71, b.copy)), b.title);
    }
    EXPECT_EQ(tree.GetCopyPosition(forms::S8), 0);
    tree.RemoveForm(MakeFormCopy(forms::S71, 2));
    EXPECT_EQ(Text(MakeFormCopy(forms::S71, 3)), "S71-#2");
    EXPECT_EQ(tree.CountFormCopies(233), 2);
}

TEST_F(FormsTreeTest, GoingToAFormAddsItKeepsItsPageAndRecordsIt) {
    EXPECT_EQ(tree.GoToForm(forms::S8, 2), 0);
    EXPECT_TRUE(tree.HasForm(forms::S8));
    EXPECT_EQ(Sheet().GetIndex(), view->SheetIndexOf(forms::S8, 2));
    tree.GoToForm(forms::S100, 1);
    EXPECT_EQ(tree.GoToForm(forms::S8, -1), 0);
    EXPECT_EQ(Sheet().GetIndex(), view->SheetIndexOf(forms::S8, 2));
    EXPECT_EQ(treeHost.history.back(), (std::pair<FORM_TYPE, int>{forms::S8, 2}));
    EXPECT_GE(treeHost.posted, 3);
    EXPECT_EQ(tree.GoToForm(forms::t217, 1), 1);
    EXPECT_EQ(tree.GoToSheet("S100_3"), 0);
    EXPECT_EQ(Sheet().GetIndex(), view->SheetIndexOf(forms::S100, 3));
    EXPECT_FALSE(tree.IsUpdating());
}

TEST_F(FormsTreeTest, ThePrintingListIsSortedAndHoldsAS4OnlyWithItsAmount) {
    for (FORM_TYPE form : {forms::S8, MakeFormCopy(forms::S71, 2), forms::S71, forms::AS4,
                           forms::CLIENTLETTER, forms::T2})
        tree.AddForm(form, FALSE, FALSE, FALSE);
    std::vector<DWORD> list = tree.GetSortedFormList();
    EXPECT_EQ(list, (std::vector<DWORD>{26, 27, 37, 233, 235, MakeFormCopy(forms::S71, 2)}));
    const cells::Address& amount = cells::AS4PrintAmount;
    view->SetFormValue(forms::AS4, 1, amount.a1, 5);
    list = tree.GetSortedFormList();
    EXPECT_NE(std::find(list.begin(), list.end(), DWORD(243)), list.end());
}

TEST_F(FormsTreeTest, CommentsAreKeptPerFormByTheDialogsAnswer) {
    tree.AddForm(forms::S8, FALSE, FALSE, FALSE);
    tree.GoToForm(forms::S8, 1);
    const int marks = treeHost.modified;
    const struct {
        INT_PTR result;
        const char* typed;
        bool kept;
        const char* comment;
        int marked;
    } steps[] = {{IDOK, "first", true, "first", 1},
                 {IDCANCEL, "ignored", true, "first", 0},
                 {-1, "", false, "", 1}};
    int marked = marks;
    for (const auto& s : steps) {
        treeHost.commentResult = s.result;
        treeHost.commentText = s.typed;
        tree.EditComments();
        marked += s.marked;
        EXPECT_EQ(tree.Comments().count(DWORD(forms::S8)) != 0, s.kept) << s.typed;
        if (s.kept) {
            EXPECT_EQ(tree.Comments().at(DWORD(forms::S8)), s.comment);
        }
        EXPECT_EQ(treeHost.modified, marked) << s.typed;
    }
}

TEST_F(FormsTreeTest, TheMenusAddItemNamesTheSelectedFolder) {
    const struct {
        int selected;
        const char* text;
    } cases[] = {{2, "Add Federal Forms"}, {3, "Add Province Forms"}, {0, "Add GIFI Forms"},
                 {1, "Add Worksheets"},    {239, "Add Alberta AT1 forms"}, {37, "&Add Forms"}};
    for (const auto& c : cases)
        EXPECT_EQ(FormsTree::AddFormsMenuText(FORM_TYPE(c.selected)), c.text) << c.selected;
}

TEST_F(FormsTreeTest, CopiesAreNumberedInTheirFirstPage) {
    const cells::Address& sequence = cells::S125CopySequence;
    const cells::Address& several = cells::S125SeveralCopies;
    tree.AddForm(forms::S125, TRUE, FALSE, FALSE);
    NumberFormCopies(tree.Forms(), *view);
    EXPECT_EQ(view->GetFormValue(forms::S125, 1, several.a1), 0.0);
    for (int copy : {2, 3}) {
        tree.AddForm(MakeFormCopy(forms::S71, copy), TRUE, FALSE, FALSE);
        tree.AddForm(MakeFormCopy(forms::S125, copy), TRUE, FALSE, FALSE);
    }
    tree.AddForm(forms::S71, TRUE, FALSE, FALSE);
    NumberFormCopies(tree.Forms(), *view);
    const struct {
        FORM_TYPE form;
        double number;
    } numbers[] = {{forms::S71, 1},
                   {MakeFormCopy(forms::S71, 2), 2},
                   {MakeFormCopy(forms::S71, 3), 3},
                   {forms::S125, 1},
                   {MakeFormCopy(forms::S125, 3), 3}};
    for (const auto& n : numbers)
        EXPECT_EQ(view->GetFormValue(n.form, 1, sequence.a1), n.number) << n.form;
    for (int copy : {0, 2, 3})
        EXPECT_EQ(view->GetFormValue(MakeFormCopy(forms::S125, copy), 1, several.a1), 1.0);
}

} // namespace

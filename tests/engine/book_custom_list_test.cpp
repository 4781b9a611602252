#include "engine/core/book/custom_list.h"
#include "engine/core/framework/locale.h"
#include "private_folders.h"

#include <gtest/gtest.h>

#include <string>

namespace {
class BookCustomListTest : public ::testing::Test {
protected:
    void SetUp() override { TheLocale().Init(); }
    PrivateFolders m_folders;
};
} // namespace

TEST_F(BookCustomListTest, ItemsSplitOnSemicolonsWithoutBlanksOrEmpties) {
    CWBCustomList list(CWBCustomListTable::kListNumber);
    ASSERT_EQ(list.SetText(" red ;;green;\tblue  ; ;"), 0);
    ASSERT_EQ(list.GetCount(), 3);
    EXPECT_EQ(list.GetEntry(0), "red");
    EXPECT_EQ(list.GetEntry(1), "green");
    EXPECT_EQ(list.GetEntry(2), "blue");
    EXPECT_EQ(list.GetEntry(3), "");
    EXPECT_EQ(list.GetText(), " red ;;green;\tblue  ; ;");
    char small[4];
    EXPECT_TRUE(list.GetEntry(1, small, sizeof small));
    EXPECT_STREQ(small, "gre");
    EXPECT_FALSE(list.GetEntry(-1, small, sizeof small));
    EXPECT_STREQ(small, "");
    ASSERT_EQ(list.SetText(""), 0);
    EXPECT_EQ(list.GetCount(), 0);
}

TEST_F(BookCustomListTest, FourDefaultListsFromTheRegionalNames) {
    CWBCustomListTable lists;
    ASSERT_EQ(lists.GetCount(), 4);
    EXPECT_EQ(lists.GetText(0).substr(0, 8), "Sun;Mon;");
    EXPECT_EQ(lists.GetAt(1)->GetEntry(6), "Saturday");
    EXPECT_EQ(lists.GetAt(2)->GetCount(), 12);
    EXPECT_EQ(lists.GetAt(2)->GetEntry(1), "Feb");
    EXPECT_EQ(lists.GetAt(3)->GetEntry(11), "December");
    EXPECT_EQ(lists.GetAt(0)->GetNumber(), 44);
}

TEST_F(BookCustomListTest, InsertChecksTheIndex) {
    CWBCustomListTable lists;
    EXPECT_EQ(lists.Insert(lists.GetCount() + 1, "a;b"), 2);
    EXPECT_EQ(lists.Insert(-1, "a;b"), 2);
    EXPECT_EQ(lists.Insert(1, "x;y"), 0);
    EXPECT_EQ(lists.GetText(1), "x;y");
    EXPECT_EQ(lists.Append("z"), 0);
    EXPECT_EQ(lists.GetText(5), "z");
    EXPECT_EQ(lists.Remove(5), 0);
    EXPECT_EQ(lists.Remove(5), 2);
    EXPECT_EQ(lists.GetCount(), 5);
}

TEST_F(BookCustomListTest, SeriesContinuesTheLongestRun) {
    CWBCustomListTable lists;
    CWBCustomListMatch match;
    // Mar below Feb: the abbreviated months, run of 2, next is Apr.
    ASSERT_TRUE(FindCustomListSeries(lists, "Mar", {"Feb"}, &match));
    EXPECT_EQ(match.list, lists.GetAt(2));
    EXPECT_EQ(match.count, 2);
    EXPECT_EQ(match.list->GetEntry(match.position), "Apr");
    EXPECT_EQ(match.list->GetEntry((match.position + 1) % 12), "May");
    // From the last item the series wraps to the first; the run wraps too.
    ASSERT_TRUE(FindCustomListSeries(lists, "Jan", {"Dec", "Nov", nullptr, "Oct"}, &match));
    EXPECT_EQ(match.count, 3);
    EXPECT_EQ(match.list->GetEntry(match.position), "Feb");
    ASSERT_TRUE(FindCustomListSeries(lists, "Dec", {}, &match));
    EXPECT_EQ(match.list->GetEntry(match.position), "Jan");
    // Byte comparison: case matters.
    EXPECT_FALSE(FindCustomListSeries(lists, "mar", {}, &match));
}

TEST_F(BookCustomListTest, TiesKeepTheEarlierListAndLongerRunsWin) {
    CWBCustomListTable lists;
    ASSERT_EQ(lists.Append("Apr;May;Mar;Feb"), 0);
    CWBCustomListMatch match;
    ASSERT_TRUE(FindCustomListSeries(lists, "Mar", {}, &match));
    EXPECT_EQ(match.list, lists.GetAt(2));
    ASSERT_TRUE(FindCustomListSeries(lists, "Feb", {"Mar", "May"}, &match));
    EXPECT_EQ(match.list, lists.GetAt(4));
    EXPECT_EQ(match.count, 3);
    EXPECT_EQ(match.list->GetEntry(match.position), "Apr");
}

// The tips of the tooltip list and tree, without windows: the list's keys,
// the 79-character cut, the tree's key and its search in the tip file.
#include "VexaExt/lists/ListTipMap.h"
#include "VexaExt/lists/TipText.h"
#include "VexaExt/lists/TreeTips.h"
#include "tests/sundry/frame_sandbox.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace vexaext;

namespace {

TEST(ListTipMapTest, CellsAreKeyedByRowTimesHundredPlusColumn) {
    ListTipMap tips;
    tips.Set(3, 2, "Saved yesterday");
    EXPECT_EQ(ListTipMap::Key(3, 2), 302);
    EXPECT_EQ(tips.Get(3, 2), "Saved yesterday");
    EXPECT_EQ(tips.Get(2, 3), "");
    EXPECT_FALSE(tips.Has(2, 3));
    // A column past 99 lands on the next row's key, as the stored keys do.
    tips.Set(1, 102, "wide");
    EXPECT_EQ(tips.Get(2, 2), "wide");
}

TEST(ListTipMapTest, DeletingARowRemovesItsTipsOnly) {
    ListTipMap tips;
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            tips.Set(row, column, CString(std::to_string(row * 100 + column)));
    tips.RemoveRow(1, 3);
    for (int column = 0; column < 3; ++column) {
        EXPECT_FALSE(tips.Has(1, column));
        EXPECT_EQ(tips.Get(0, column), CString(std::to_string(column)));
        // Later rows keep their keys: row 2's tips are still row 2's.
        EXPECT_EQ(tips.Get(2, column), CString(std::to_string(200 + column)));
    }
    EXPECT_EQ(tips.Size(), 6u);
}

TEST(TipTextTest, AnsiTipsKeepTheirFirst79Characters) {
    const CString hundred(std::string(60, 'a') + std::string(40, 'b'));
    const CString tip = AnsiTipText(hundred);
    EXPECT_EQ(tip.GetLength(), 79);
    EXPECT_EQ(tip, hundred.Left(79));
    EXPECT_EQ(AnsiTipText("short"), "short");
}

TEST(TreeTipsTest, TheKeyIsTheTextBeforeTheFirstHyphenUntrimmed) {
    EXPECT_EQ(TreeTipKey("ABC-Net income"), "ABC");
    EXPECT_EQ(TreeTipKey("S100 - Balance sheet"), "S100 ");
    EXPECT_EQ(TreeTipKey("No hyphen here"), "No hyphen here");
    EXPECT_EQ(TreeTipKey("-lead"), "");
}

TEST(TreeTipsTest, TheEntryFollowsTheFirstEqualsKeyCommaInAnyCase) {
    const TreeTipFile file("[Tips]\r\nX=abc,First entry for abc\r\n"
                           "=ABC,Second entry\r\n=XYZ,Other\r\n");
    EXPECT_EQ(file.Find("ABC"), "First entry for abc");
    EXPECT_EQ(file.Find("abc"), "First entry for abc");
    EXPECT_EQ(file.Find("XYZ"), "Other");
    EXPECT_EQ(file.Find("AB"), "");   // "=AB," is nowhere
    EXPECT_EQ(file.Find("Tips"), ""); // no "=" before it
}

TEST(TreeTipsTest, AnEntryWithoutACarriageReturnAfterItIsEmpty) {
    EXPECT_EQ(TreeTipFile("=ABC,last line without an end").Find("ABC"), "");
    // A line feed alone does not end an entry.
    EXPECT_EQ(TreeTipFile("=ABC,one\ntwo\r\n").Find("ABC"), "one\ntwo");
    // Case folding covers the code page's letters.
    EXPECT_EQ(TreeTipFile("=\xc9t\xe9,accented\r").Find("\xe9T\xc9"), "accented");
}

TEST(TreeTipsTest, MapTextsTurnEachCrLfIntoOneBlank) {
    EXPECT_EQ(MapTipText("Line one\r\nLine two\r\n\r\nend"), "Line one Line two  end");
    EXPECT_EQ(MapTipText("lone\nfeed\rreturn"), "lone\nfeed\rreturn");
}

TEST(TreeTipsTest, TheTipFileIsReadOnceWhateverPathComesLater) {
    FrameSandbox sandbox;
    const std::string first = sandbox.Path("first.dat"), second = sandbox.Path("second.dat");
    std::ofstream(first, std::ios::binary) << "=ABC,from the first file\r\n";
    std::ofstream(second, std::ios::binary) << "=ABC,from the second file\r\n";
    TreeTipFile file;
    file.ReadOnce(first.c_str());
    EXPECT_EQ(file.Find("ABC"), "from the first file");
    file.ReadOnce(second.c_str());
    std::ofstream(first, std::ios::binary) << "=ABC,changed\r\n";
    file.ReadOnce(first.c_str());
    EXPECT_EQ(file.Find("ABC"), "from the first file");
}

TEST(TreeTipsTest, AMissingTipFileGivesNoTipsAndIsNotReadAgain) {
    FrameSandbox sandbox;
    TreeTipFile file;
    file.ReadOnce(sandbox.Path("missing.dat").c_str());
    EXPECT_TRUE(file.WasRead());
    EXPECT_EQ(file.Find("ABC"), "");
    std::ofstream(sandbox.Path("missing.dat"), std::ios::binary) << "=ABC,late\r\n";
    file.ReadOnce(sandbox.Path("missing.dat").c_str());
    EXPECT_EQ(file.Find("ABC"), "");
}

} // namespace

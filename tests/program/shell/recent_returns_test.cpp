// The recent-returns list: its text form, what loading drops, and where
// AddRecentReturn puts a path.
#include "Ledgerly/shell/RecentReturns.h"

#include "tests/platform/settings_sandbox.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using recent_returns::Add;
using recent_returns::ParseText;

class RecentReturnsTest : public ::testing::Test {
protected:
    // A return file that exists; its canonical path.
    std::string File(const std::string& name) {
        return std::filesystem::canonical(box.Write("returns/" + name, "x")).string();
    }
    SettingsSandbox box;
};

TEST_F(RecentReturnsTest, TheTextFormIsReadEntryByEntry) {
    const struct {
        const char* name;
        std::string text;
        std::vector<std::tuple<std::string, std::string, int>> entries;
    } cases[] = {
        {"two entries",
         "A|/a|1\x01"
         "B|/b|-1\x01",
         {{"A", "/a", 1}, {"B", "/b", -1}}},
        {"a last entry without 0x01 keeps mark -1",
         "A|/a|0\x01"
         "B|/b|1",
         {{"A", "/a", 0}, {"B", "/b", -1}}},
        {"an entry without a second bar is dropped",
         "A|/a|0\x01"
         "B|/b",
         {{"A", "/a", 0}}},
        {"a name runs to the next bar, 0x01 and all",
         "A|/a|0\x01"
         "B /b 1\x01"
         "C|/c|1\x01",
         {{"A", "/a", 0},
          {"B /b 1\x01"
           "C",
           "/c", 1}}},
        {"a missing bar drops a malformed entry and keeps what came before",
         "A|/a|1\x01"
         "broken|",
         {{"A", "/a", 1}}},
        {"a mark that is no number reads 0", "A|/a|x\x01", {{"A", "/a", 0}}},
        {"empty", "", {}},
        {"no bar at all", "just text\x01", {}},
    };
    for (const auto& c : cases) {
        const RecentReturnList list = ParseText(CString(c.text));
        ASSERT_EQ(list.size(), c.entries.size()) << c.name;
        for (size_t i = 0; i < list.size(); ++i) {
            EXPECT_EQ(list[i].name, std::get<0>(c.entries[i]).c_str()) << c.name;
            EXPECT_EQ(list[i].path, std::get<1>(c.entries[i]).c_str()) << c.name;
            EXPECT_EQ(list[i].mark, std::get<2>(c.entries[i])) << c.name;
        }
    }
}

TEST_F(RecentReturnsTest, EntriesOfMissingFilesDropAtLoad) {
    const std::string kept = File("kept.t252");
    const std::string text = "Gone|" + box.Path("returns/gone.t252") + "|1\x01" + "Kept|" + kept +
                             "|0\x01" + "Last|" + kept + "|1";
    const RecentReturnList list = recent_returns::Load(CString(text));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].name, "Kept");
    EXPECT_EQ(list[0].mark, 0);
    // The last entry has no 0x01: its mark stays -1, and it is kept.
    EXPECT_EQ(list[1].name, "Last");
    EXPECT_EQ(list[1].mark, -1);
}

TEST_F(RecentReturnsTest, TheTextFormRoundTripsByteForByte) {
    const std::string text = "ABC Ltd|/r/abc.t252|-1\x01"
                             "Caf\xe9 Nord|/r/caf\xe9.t252|0\x01"
                             "|/r/no name.t252|1\x01";
    EXPECT_EQ(recent_returns::ToText(ParseText(CString(text))).str(), text);
}

TEST_F(RecentReturnsTest, NamesLoseTheSeparatorsWhenWritten) {
    RecentReturnList list = {{"A|B\x01"
                              "C",
                              "/r/a.t252", 1}};
    const CString text = recent_returns::ToText(list);
    EXPECT_EQ(text.str(), std::string("A B C|/r/a.t252|1\x01"));
    const RecentReturnList back = ParseText(text);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].path, "/r/a.t252");
}

TEST_F(RecentReturnsTest, AddPutsThePathAtTheHead) {
    std::vector<std::string> paths;
    for (int i = 0; i < 7; ++i)
        paths.push_back(File("r" + std::to_string(i) + ".t252"));
    RecentReturnList list;
    for (int i = 6; i >= 0; --i)
        list.push_back({CString(("Name " + std::to_string(i)).c_str()), paths[i].c_str(), -1});
    list[5].mark = 1;

    // A new path: a new entry at the head, mark -1.
    const std::string fresh = File("fresh.t252");
    Add(list, fresh.c_str(), "Fresh Inc");
    ASSERT_EQ(list.size(), 8u);
    EXPECT_EQ(list[0].path, fresh.c_str());
    EXPECT_EQ(list[0].name, "Fresh Inc");
    EXPECT_EQ(list[0].mark, -1);

    // The path at position 0: its name is renewed, nothing moves.
    Add(list, fresh.c_str(), "Fresh Renamed");
    ASSERT_EQ(list.size(), 8u);
    EXPECT_EQ(list[0].name, "Fresh Renamed");

    // The path at position 5: moved to 0 with its mark, the new name taken.
    const CString fifth = list[5].path;
    const CString sixth = list[6].path;
    list[5].mark = 0;
    Add(list, fifth, "Moved Ltd");
    ASSERT_EQ(list.size(), 8u);
    EXPECT_EQ(list[0].path, fifth);
    EXPECT_EQ(list[0].name, "Moved Ltd");
    EXPECT_EQ(list[0].mark, 0);
    EXPECT_EQ(list[1].path, fresh.c_str());
    EXPECT_EQ(list[6].path, sixth);
}

TEST_F(RecentReturnsTest, ThePathIsTheExactCanonicalKey) {
    const std::string lower = File("abc.t252");
    const std::string upper = File("ABC.t252");
    RecentReturnList list;
    Add(list, lower.c_str(), "Lower");
    Add(list, upper.c_str(), "Upper");
    ASSERT_EQ(list.size(), 2u) << "files differing in case stay two entries";

    // Another spelling of the same file finds its entry.
    const std::string dotted = box.Path("returns/./sub/../abc.t252");
    std::filesystem::create_directories(box.Path("returns/sub"));
    Add(list, dotted.c_str(), "Lower again");
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].path, lower.c_str());
    EXPECT_EQ(list[0].name, "Lower again");
}

TEST_F(RecentReturnsTest, TheHundredAndFirstReturnPushesTheOldestOut) {
    RecentReturnList list;
    for (int i = 0; i < 101; ++i) {
        const std::string path = "/nowhere/r" + std::to_string(i) + ".t252";
        Add(list, path.c_str(), "");
    }
    ASSERT_EQ(list.size(), 100u);
    EXPECT_EQ(list.front().path, "/nowhere/r100.t252");
    EXPECT_EQ(list.back().path, "/nowhere/r1.t252");
}

TEST_F(RecentReturnsTest, MarksCycleThroughThree) {
    EXPECT_EQ(recent_returns::NextMark(-1), 0);
    EXPECT_EQ(recent_returns::NextMark(0), 1);
    EXPECT_EQ(recent_returns::NextMark(1), -1);
}

} // namespace

// The autocomplete edit's rules and its process-wide history, on an edit
// field in memory.
#include "VexaExt/edits/AutoCompleteHistory.h"
#include "VexaExt/edits/AutoCompleteRules.h"
#include "memory_edit_field.h"
#include "platform/window/keys.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

using vexaext::AutoCompleteHistory;
using vexaext::AutoCompleteRules;
using vexaext_test::MemoryEditField;

namespace {

std::vector<std::string> History() {
    std::vector<std::string> entries;
    for (int i = 0; i < AutoCompleteHistory::GetCount(); ++i)
        entries.push_back(AutoCompleteHistory::GetAt(i).str());
    return entries;
}

void SetHistory(const std::vector<std::string>& entries) {
    AutoCompleteHistory::ClearAll();
    for (const std::string& entry : entries)
        AutoCompleteHistory::Add(entry.c_str());
}

class AutoCompleteTest : public ::testing::Test {
protected:
    AutoCompleteTest() {
        field.onKeyDown = [this](UINT key) {
            rules.OnKeyDown(key);
            return false; // the key gets its default handling too
        };
        field.onUpdate = [this] { return rules.OnUpdate(field); };
    }
    void SetUp() override { AutoCompleteHistory::ClearAll(); }
    void TearDown() override { AutoCompleteHistory::ClearAll(); }

    AutoCompleteRules rules;
    MemoryEditField field;
};

TEST_F(AutoCompleteTest, TypingCompletesFromTheOldestMatchingEntry) {
    const struct {
        std::vector<std::string> history;
        const char* typed;
        const char* text;
        const char* selected;
    } cases[] = {
        {{"abc", "abd"}, "ab", "abc", "c"},
        {{"abd", "abc"}, "ab", "abd", "d"},
        {{"abcdef"}, "ABC", "ABC", ""}, // bytes, case and all
        {{"abc"}, "abc", "abc", ""},    // an equal entry matches
        {{"abc"}, "abcd", "abcd", ""},  // beyond every entry
        {{"ab"}, "abc", "abc", ""},     // a shorter entry never matches
        {{"zzz", "Qu\xE9"
                 "bec"},
         "Qu\xE9",
         "Qu\xE9"
         "bec",
         "bec"},
    };
    for (const auto& c : cases) {
        SetHistory(c.history);
        field.Reset("");
        field.Type(c.typed);
        EXPECT_EQ(field.GetWindowText(), c.text) << c.typed;
        EXPECT_EQ(field.Selected(), c.selected) << c.typed;
        EXPECT_EQ(field.Caret(), field.GetWindowText().GetLength()) << c.typed;
    }
}

TEST_F(AutoCompleteTest, OnlyTheCompletionsOwnChangeReachesTheParent) {
    SetHistory({"abc", "abd"});
    field.Type("ab");
    // "a" and "ab" each completed to "abc"; the user's own changes stayed.
    EXPECT_EQ(field.parentUpdates, 2);
    EXPECT_TRUE(field.GetModify());
    EXPECT_EQ(field.repaints, 2);
}

TEST_F(AutoCompleteTest, EraseKeysNeverCompleteTheNextKeyDoes) {
    SetHistory({"abc"});
    field.Type("ab");
    ASSERT_EQ(field.Selected(), "c");
    field.Key(VK_DELETE); // removes the selected tail
    EXPECT_EQ(field.GetWindowText(), "ab");
    field.Key(VK_BACK, VK_BACK);
    EXPECT_EQ(field.GetWindowText(), "a");
    EXPECT_EQ(field.Selected(), "");
    field.Type("b");
    EXPECT_EQ(field.GetWindowText(), "abc");
    EXPECT_EQ(field.Selected(), "c");
    // Any other key clears the erase state, even one that types nothing.
    field.Key(VK_BACK, VK_BACK);
    field.Key(VK_LEFT);
    field.Key(VK_END);
    field.Key(VK_BACK, VK_BACK);
    EXPECT_EQ(field.GetWindowText(), "a");
    field.Key(VK_SHIFT);
    field.Char('b'); // a character without a key of its own
    EXPECT_EQ(field.GetWindowText(), "abc");
}

TEST_F(AutoCompleteTest, TheUsersChangesNeverReachTheParent) {
    field.Type("ab"); // empty history
    EXPECT_EQ(field.GetWindowText(), "ab");
    EXPECT_EQ(field.parentUpdates, 0);

    SetHistory({"abc"});
    rules.DisableAC(true);
    field.Reset("");
    field.Type("ab");
    field.Key(VK_BACK, VK_BACK);
    EXPECT_EQ(field.GetWindowText(), "a");
    EXPECT_EQ(field.parentUpdates, 0);

    rules.DisableAC(false);
    field.Type("b");
    EXPECT_EQ(field.GetWindowText(), "abc");
    EXPECT_EQ(field.parentUpdates, 1); // the completion's own change
}

TEST_F(AutoCompleteTest, TextThatTheProgramSetsIsNotCompleted) {
    SetHistory({"abc"});
    field.SetWindowText("ab"); // clears the modify flag
    EXPECT_EQ(field.GetWindowText(), "ab");
    EXPECT_EQ(field.parentUpdates, 0);
}

TEST_F(AutoCompleteTest, AddingEntries) {
    const struct {
        std::vector<const char*> added;
        std::vector<std::string> history;
    } cases[] = {
        {{nullptr, "", "a"}, {}},
        {{"abc", "ab"}, {"abc"}},  // an entry begins with it
        {{"abc", "abc"}, {"abc"}}, // the same
        {{"abc", "abcd"}, {"abc", "abcd"}},
        {{"ab", "abc"}, {"ab", "abc"}}, // the shorter entry stays
        {{"abc", "ABC"}, {"abc", "ABC"}},
        {{"a\x01"
          "b",
          "ab\x01"},
         {}}, // the separator would split it when stored
        {{"\xE9t\xE9", "\xC9t\xE9"}, {"\xE9t\xE9", "\xC9t\xE9"}},
    };
    for (const auto& c : cases) {
        AutoCompleteHistory::ClearAll();
        for (const char* text : c.added)
            AutoCompleteHistory::Add(text);
        EXPECT_EQ(History(), c.history);
    }
}

TEST_F(AutoCompleteTest, TheHundredAndFirstEntryEvictsTheOldest) {
    char text[8];
    for (int i = 0; i <= 100; ++i) {
        std::snprintf(text, sizeof text, "e%03d", i);
        AutoCompleteHistory::Add(text);
        if (i == 99) {
            EXPECT_EQ(AutoCompleteHistory::GetCount(), 100);
        }
    }
    const std::vector<std::string> history = History();
    ASSERT_EQ(history.size(), 100u);
    EXPECT_EQ(history.front(), "e001");
    EXPECT_EQ(history.back(), "e100");
}

TEST_F(AutoCompleteTest, LoadingAStoredHistory) {
    const struct {
        std::vector<std::string> before;
        const char* stored;
        std::vector<std::string> history;
    } cases[] = {
        {{}, "x\x01", {}},                          // one byte
        {{}, "one\x01\x01two\x01", {"one", "two"}}, // an empty piece
        {{}, "one\x01two", {"one", "two"}},         // no last separator
        {{}, "", {}},
        {{"abc"},
         "abcd\x01"
         "ab\x01xyz\x01",
         {"abc", "abcd", "xyz"}}, // after what is there
        {{},
         "dup\x01"
         "dup\x01",
         {"dup"}},
    };
    for (const auto& c : cases) {
        SetHistory(c.before);
        EXPECT_EQ(AutoCompleteHistory::LoadFromString(c.stored), 0);
        EXPECT_EQ(History(), c.history) << c.stored;
    }

    CString many;
    for (int i = 0; i < 120; ++i)
        many.AppendFormat("item%03d\x01", i);
    AutoCompleteHistory::ClearAll();
    AutoCompleteHistory::LoadFromString(many);
    ASSERT_EQ(AutoCompleteHistory::GetCount(), 100);
    EXPECT_EQ(AutoCompleteHistory::GetAt(0), "item020");
}

TEST_F(AutoCompleteTest, SavingAppendsTheStoredForm) {
    CString out = "kept";
    EXPECT_EQ(AutoCompleteHistory::SaveInString(out), 0);
    EXPECT_EQ(out, "kept"); // an empty history adds nothing

    SetHistory({"one", "two"});
    out.Empty();
    AutoCompleteHistory::SaveInString(out);
    EXPECT_EQ(out, "one\x01two\x01");
    out = "x";
    AutoCompleteHistory::SaveInString(out);
    EXPECT_EQ(out, "xone\x01two\x01");

    // What is saved loads back as it was.
    out.Empty();
    AutoCompleteHistory::SaveInString(out);
    AutoCompleteHistory::ClearAll();
    EXPECT_EQ(AutoCompleteHistory::GetCount(), 0);
    AutoCompleteHistory::LoadFromString(out);
    EXPECT_EQ(History(), (std::vector<std::string>{"one", "two"}));
}

} // namespace

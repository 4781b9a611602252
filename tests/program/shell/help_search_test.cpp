// The help search's rules: reading the question file, narrowing the list
// as the user types, the details' hint and size, and where "Find" goes.
#include "tests/program/shell/shell_test_support.h"

#include "Ledgerly/shell/HelpEntries.h"
#include "Ledgerly/shell/HelpFind.h"

namespace {

class HelpSearchTest : public ShellTest {};

const char kFile[] =
    "Question,Answer,Keywords,Type,Target,Cell\r\n"
    "How do I start?,Open the start screen,\"start, begin\",Menu,32945\r\n"
    "Where is the balance sheet?,\"First line\r\nsecond line\r\nthird line\",\"GIFI, balance\","
    "Form,S100,B5\r\n"
    "lonely\r\n"
    "What is \"\"this\"\"?,\"a, b\",x,Link,https://example.org/,ignored,extra\r\n"
    "GIFI notes?,Read the guide,gifi,Help,pages/gifi.htm\r\n";

TEST_F(HelpSearchTest, TheFileIsReadRecordByRecord) {
    const auto entries = ParseHelpEntries(kFile);
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].keywords, "start, begin");
    EXPECT_EQ(entries[0].target, "32945");
    EXPECT_EQ(entries[0].cell, "");
    // A quoted answer over three lines is one entry, joined by line feeds.
    EXPECT_EQ(entries[1].answer, "First line\nsecond line\nthird line");
    EXPECT_EQ(entries[1].kind, "Form");
    EXPECT_EQ(entries[1].cell, "B5");
    // A doubled quote disappears; "a, b" keeps its comma; a seventh field
    // is ignored.
    EXPECT_EQ(entries[2].question, "What is this?");
    EXPECT_EQ(entries[2].answer, "a, b");
    EXPECT_EQ(entries[2].cell, "ignored");
    EXPECT_EQ(entries[3].target, "pages/gifi.htm");
    EXPECT_EQ(HelpAnswerForEdit(entries[1].answer), "First line\r\nsecond line\r\nthird line");
}

TEST_F(HelpSearchTest, AnUnclosedQuoteTakesTheRestOfTheFile) {
    const auto entries = ParseHelpEntries("h\nq,\"open\nmore\nend");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].answer, "open\nmore\nend");
}

TEST_F(HelpSearchTest, TypingNarrowsTheListByQuestionAnswerAndKeywords) {
    const auto entries = ParseHelpEntries(kFile);
    const struct {
        const char* typed;
        std::vector<size_t> shown;
    } cases[] = {
        {"", {0, 1, 2, 3}},
        {"gifi", {1, 3}},
        {"GIFI", {1, 3}},
        // The keywords' commas are removed before the search.
        {"start begin", {0}},
        {"start,", {}},
        // The answer and the keywords are joined without a blank.
        {"line\ngifi", {}},
        {"third linegifi", {1}},
        {"nothing like it", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FilterHelpEntries(entries, c.typed), c.shown) << c.typed;
}

TEST_F(HelpSearchTest, EachKindHasItsHintAndSize) {
    const struct {
        const char* kind;
        const char* hint;
        long height;
    } cases[] = {
        {"Menu", "Click to open the related menu item.", 345},
        {"Form", "Click to open the associated form.", 345},
        {"Link", "Click to follow the associated link.", 345},
        {"Help", "Click to open the related Help page.", 345},
        {"menu", "", 345},
        {"Other", "", 345},
        {"", "", 259},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HelpDetailsHint(c.kind), c.hint) << c.kind;
        EXPECT_EQ(HelpDetailsSize(c.kind).cx, 459) << c.kind;
        EXPECT_EQ(HelpDetailsSize(c.kind).cy, c.height) << c.kind;
    }
}

TEST_F(HelpSearchTest, AMissingFileGivesNoEntries) {
    std::vector<HelpEntry> entries = ParseHelpEntries(kFile);
    EXPECT_FALSE(LoadHelpEntries(box->Path("install/T2Data/none.csv").c_str(), entries));
    EXPECT_TRUE(entries.empty());
    const std::string path = box->Write("install/T2Data/SearchForHelp.csv", kFile);
    EXPECT_TRUE(LoadHelpEntries(path.c_str(), entries));
    EXPECT_EQ(entries.size(), 4u);
}

class RecordingFindHost : public HelpFindHost {
public:
    ActiveChild child = ActiveChild::None;
    bool handled = true;
    std::vector<std::string> calls;

    ActiveChild GetActiveChild() const override { return child; }
    void GoToSheet(const CString& sheet) override {
        calls.push_back(std::string("sheet ") + sheet.GetString());
    }
    void SelectCell(int row, int col) override {
        calls.push_back("cell " + std::to_string(row) + "," + std::to_string(col));
    }
    bool SendCommand(UINT command) override {
        calls.push_back("command " + std::to_string(command));
        return handled;
    }
    void OpenLink(const CString& address) override {
        calls.push_back(std::string("link ") + address.GetString());
    }
    void ShowHelpTopic(const CString& page) override {
        calls.push_back(std::string("help ") + page.GetString());
    }
};

TEST_F(HelpSearchTest, FindGoesWhereTheEntrySays) {
    using Child = HelpFindHost::ActiveChild;
    const struct {
        const char* name;
        HelpEntry entry;
        Child child;
        bool handled;
        std::vector<std::string> calls;
        const char* message; // null: none
    } cases[] = {
        {"form and cell", {"q", "a", "", "Form", "S100", "B5"}, Child::Return, true,
         {"sheet S100", "cell 5,2"}, nullptr},
        {"form without cell", {"q", "a", "", "FORM", "S100", ""}, Child::Return, true,
         {"sheet S100"}, nullptr},
        {"form, cell without row", {"q", "a", "", "Form", "S100", "B"}, Child::Return, true,
         {"sheet S100"}, nullptr},
        {"form without a return", {"q", "a", "", "Form", "S100", "B5"}, Child::None, true, {},
         "Please create or open a tax return."},
        {"form over another window", {"q", "a", "", "Form", "S100", "B5"}, Child::Other, true, {},
         nullptr},
        {"menu handled", {"q", "a", "", "menu", "32944", ""}, Child::None, true,
         {"command 32944"}, nullptr},
        {"menu of a return, none open", {"q", "a", "", "Menu", "2044", ""}, Child::None, false,
         {"command 2044"}, "Please create or open a tax return."},
        {"link", {"q", "a", "", "Link", "https://www.canada.ca/", ""}, Child::None, true,
         {"link https://www.canada.ca/"}, nullptr},
        {"help page", {"q", "a", "", "Help", "pages/options.htm", ""}, Child::None, true,
         {"help pages/options.htm"}, nullptr},
        {"unknown kind", {"q", "a", "", "Video", "x", ""}, Child::Return, true, {},
         "No location was found!"},
    };
    for (const auto& c : cases) {
        if (c.message)
            responder.Answer(IDOK);
        const size_t asked = responder.MessageBoxes().size();
        RecordingFindHost host;
        host.child = c.child;
        host.handled = c.handled;
        FindHelpLocation(c.entry, host);
        EXPECT_EQ(host.calls, c.calls) << c.name;
        const auto boxes = responder.MessageBoxes();
        ASSERT_EQ(boxes.size(), asked + (c.message ? 1 : 0)) << c.name;
        if (c.message) {
            EXPECT_EQ(boxes.back().text, c.message) << c.name;
        }
    }
}

} // namespace

// The Tip of the Day's rules: which tip shows next, where a showing
// continues, a changed or missing file, and the start-up setting.
#include "tests/program/shell/shell_test_support.h"

#include "Ledgerly/shell/TipOfTheDay.h"

#include <sys/stat.h>
#include <utime.h>

namespace {

class TipOfTheDayTest : public ShellTest {
protected:
    CString WriteTips(const std::string& text, time_t mtime = 1700000000) {
        const std::string path = box->Write("install/T2Data/Tips.txt", text);
        struct utimbuf times {mtime, mtime};
        ::utime(path.c_str(), &times);
        return path.c_str();
    }
    std::vector<std::string> Show(const CString& path, int count) {
        std::vector<std::string> tips;
        TipOfTheDay tips_(Profile(), path);
        for (int i = 0; i < count; ++i) {
            if (i > 0)
                tips_.ReadNextTip();
            tips.push_back(tips_.Current().tip.GetString());
        }
        return tips;
    }
};

const char kTips[] = "; comments first\n"
                     "\n"
                     "Press F1 for help.\n"
                     " an indented line is no tip\n"
                     "Second tip\tKeys\tfooter text\t7\n"
                     "\tno tip either\n"
                     "Third tip\t\tonly a footer\r\n";

TEST_F(TipOfTheDayTest, ATipLineSplitsIntoItsFields) {
    const struct {
        const char* line;
        const char* header;
        const char* tip;
        const char* footer;
    } cases[] = {
        {"Plain tip\n", "Did you know...", "Plain tip", ""},
        {"Tip\tHeader\n", "Header", "Tip", ""},
        {"Tip\t\tFooter\r\n", "Did you know...", "Tip", "Footer"},
        {"Tip\tH\tF\t12\textra", "H", "Tip", "F"},
    };
    for (const auto& c : cases) {
        const TipText t = SplitTipLine(c.line);
        EXPECT_EQ(t.header, c.header) << c.line;
        EXPECT_EQ(t.tip, c.tip) << c.line;
        EXPECT_EQ(t.footer, c.footer) << c.line;
    }
    for (const char* line : {"", " x", "\tx", "\n", ";x"})
        EXPECT_FALSE(IsTipLine(line)) << line;
    EXPECT_TRUE(IsTipLine("x"));
}

TEST_F(TipOfTheDayTest, TipsFollowEachOtherAndComeRoundAgain) {
    const CString path = WriteTips(kTips);
    EXPECT_EQ(Show(path, 4),
              (std::vector<std::string>{"Press F1 for help.", "Second tip", "Third tip",
                                        "Press F1 for help."}));
}

TEST_F(TipOfTheDayTest, TheNextShowingContinuesWhereTheLastStopped) {
    const CString path = WriteTips(kTips);
    EXPECT_EQ(Show(path, 2), (std::vector<std::string>{"Press F1 for help.", "Second tip"}));
    EXPECT_EQ(Show(path, 1), (std::vector<std::string>{"Third tip"}));
    EXPECT_EQ(Show(path, 1), (std::vector<std::string>{"Press F1 for help."}));
    EXPECT_EQ(Profile().GetProfileString("Tip", "TimeStamp", ""), TipsFileTimeStamp(path));
}

TEST_F(TipOfTheDayTest, ANewerFileStartsAtItsFirstTip) {
    CString path = WriteTips(kTips);
    Show(path, 3);
    EXPECT_GT(Profile().GetProfileInt("Tip", "FilePos", 0), 0u);
    path = WriteTips("New first\nNew second\n" + std::string(200, ';') + "\n", 1700000100);
    EXPECT_EQ(Show(path, 1), (std::vector<std::string>{"New first"}));
}

TEST_F(TipOfTheDayTest, AMissingFileShowsOopsAndKeepsNoPlace) {
    {
        TipOfTheDay tips(Profile(), box->Path("install/T2Data/Tips.txt").c_str());
        EXPECT_FALSE(tips.HasFile());
        EXPECT_EQ(tips.Current().header, "Oops!");
        EXPECT_EQ(tips.Current().tip, "Tips file does not exist in the prescribed directory");
        tips.ReadNextTip();
        EXPECT_EQ(tips.Current().header, "Oops!");
    }
    EXPECT_EQ(Profile().GetProfileInt("Tip", "FilePos", -5), UINT(-5));
}

TEST_F(TipOfTheDayTest, AFileOfCommentsOnlyEndsInsteadOfLoopingForEver) {
    for (const char* text : {"; only\n; comments\n\n", ""}) {
        TipOfTheDay tips(Profile(), WriteTips(text));
        EXPECT_TRUE(tips.HasFile());
        EXPECT_EQ(tips.Current().header, "Oops!") << text;
        tips.ReadNextTip();
        EXPECT_EQ(tips.Current().tip, "Tips file does not exist in the prescribed directory");
    }
}

TEST_F(TipOfTheDayTest, CloseStoresTheStartUpChoice) {
    const CString path = WriteTips(kTips);
    EXPECT_TRUE(ShouldShowTips(Profile(), false));
    {
        TipOfTheDay tips(Profile(), path);
        EXPECT_TRUE(tips.StartUpBox());
        tips.Close(false);
    }
    EXPECT_EQ(Profile().GetProfileInt("Tip", "StartUp", 0), 1u);
    EXPECT_FALSE(ShouldShowTips(Profile(), false));
    EXPECT_TRUE(ShouldShowTips(Profile(), true));
    {
        // Leaving without Close (Esc) keeps the setting.
        TipOfTheDay tips(Profile(), path);
        EXPECT_FALSE(tips.StartUpBox());
    }
    EXPECT_EQ(Profile().GetProfileInt("Tip", "StartUp", 0), 1u);
    {
        TipOfTheDay tips(Profile(), path);
        tips.Close(true);
    }
    EXPECT_EQ(Profile().GetProfileInt("Tip", "StartUp", 1), 0u);
}

} // namespace

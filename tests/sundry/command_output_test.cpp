#include "Sundry/Sundry.h"
#include "frame_sandbox.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

using namespace sundry;

TEST(SundryCommandOutputTest, NoShellSeesTheLine) {
    FrameSandbox box;
    const std::string here = box.Make("here");
    char* old = get_current_dir_name();
    ASSERT_EQ(::chdir(here.c_str()), 0);
    const CString output = GetCmdOutput("echo a;touch x");
    const CString piped = GetCmdOutput("echo $HOME | touch y");
    EXPECT_EQ(::chdir(old), 0);
    std::free(old);
    EXPECT_EQ(output, "a;touch x\n\n"); // a line, then the line feed added after each piece
    EXPECT_EQ(piped, "$HOME | touch y\n\n");
    EXPECT_TRUE(std::filesystem::is_empty(here));
}

TEST(SundryCommandOutputTest, WordsAndPieces) {
    const std::string longLine(300, 'w');
    const struct {
        CString line;
        std::string output;
    } cases[] = {
        {"printf \"%s|\" \"a b\" c", "a b|c|\n"}, // quotes group words; no line end, one piece
        {"printf \"one\\ntwo\\n\"", "one\n\ntwo\n\n"},
        {CString("printf ") + longLine.c_str(),
         std::string(255, 'w') + "\n" + std::string(45, 'w') + "\n"},
        {"no-such-program-here", ""},
        {"", ""},
        {"   ", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetCmdOutput(c.line).str(), c.output) << c.line;
}

// The string-table generator refuses what it cannot turn into a table,
// naming the line, and writes nothing then.
#include "settings_sandbox.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>

namespace {

// exitCode is -1 when the tool did not exit normally, for instance when a signal ended it, so it
// cannot pass for a refusal, which is 1.
struct ToolRun {
    int exitCode;
    std::string errors;
    bool wroteOutput;
    std::string output;
};

class StringTableTool : public ::testing::Test {
protected:
    SettingsSandbox m_home;
    // Initialised from m_home, so it has to stay declared after it.
    std::filesystem::path m_dir = m_home.Root();

    ToolRun Generate(const std::string& input) {
        // The temporary stream is closed at the end of this statement, so the input is fully on
        // disk before the tool starts.
        std::ofstream(m_dir / "in.txt", std::ios::binary) << input;
        std::filesystem::path out = m_dir / "out.cpp", err = m_dir / "err.txt";
        // A test may call Generate twice in the same directory; without this an output left from
        // the earlier run would count as written by this one.
        std::filesystem::remove(out);
        std::string command = std::string("'") + HARBINLOW_BINARY_DIR + "/strtable' Mod '" +
                              (m_dir / "in.txt").string() + "' '" + out.string() + "' 2>'" +
                              err.string() + "'";
        int status = std::system(command.c_str());
        ToolRun run{WIFEXITED(status) ? WEXITSTATUS(status) : -1, Slurp(err),
                    std::filesystem::exists(out), Slurp(out)};
        return run;
    }
    // A file that cannot be opened reads as an empty string, so a run without output needs no
    // special case.
    static std::string Slurp(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

TEST_F(StringTableTool, RefusesMalformedLinesNamingThem) {
    struct Case {
        const char* input;
        const char* message; // part of the report after "in.txt:<line>: "
        int line;
    };
    const Case cases[] = {
        {"# ok\n1 \"a\"\nx \"b\"\n", "expected a string number", 3},
        {"1\"a\"\n", "expected a blank and a quoted text", 1},
        {"1 a\n", "expected a blank and a quoted text", 1},
        {"1 \"open\n", "no closing quote", 1},
        {"1 \"ends in backslash\\", "no closing quote", 1},
        {"1 \"a\" trailing\n", "unexpected text after the closing quote", 1},
        {"1 \"\\q\"\n", "unknown escape \\q", 1},
        {"1 \"\\x4\"\n", "two hexadecimal digits", 1},
        {"1 \"\\x00\"\n", "\\x00 is not allowed", 1},
        {"65536 \"big\"\n", "above 65535", 1},
        {"5 \"a\"\n\n5 \"b\"\n", "string number 5 appears twice", 3},
        {"1 \"\xE2\x82\xAC ok\"\n2 \"\xE2\x98\x83 snowman\"\n", "outside Windows-1252", 2},
        {"1 \"\xE9 is not UTF-8\"\n", "not valid UTF-8", 1},
    };
    for (const Case& c : cases) {
        ToolRun run = Generate(c.input);
        EXPECT_EQ(run.exitCode, 1) << c.input;
        EXPECT_FALSE(run.wroteOutput) << c.input;
        std::string where = "in.txt:" + std::to_string(c.line) + ": ";
        EXPECT_NE(run.errors.find(where), std::string::npos) << c.input << " -> " << run.errors;
        EXPECT_NE(run.errors.find(c.message), std::string::npos) << c.input << " -> " << run.errors;
    }
}

TEST_F(StringTableTool, AcceptsCommentsBlankLinesAndAnEmptyTable) {
    ToolRun run = Generate("  # indented comment\n\n\t\n   12\t \"x\"  # after\n");
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    // The entry carries number, text and length, so the trailing comment and the mixed blanks have
    // left no trace in it.
    EXPECT_NE(run.output.find("{12u, \"x\", 1u}"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("harbinlow_string_table_Mod"), std::string::npos);

    // An input without strings is no error: the tool still writes a table, with a count of zero.
    run = Generate("# nothing\n");
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_NE(run.output.find("kCount = 0"), std::string::npos) << run.output;
}

} // namespace

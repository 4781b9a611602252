// Faulty sources: each gives its message with file, line and column, and
// neither the library nor the tool writes anything.
#include "template_test_support.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sys/wait.h>
#include <vector>

namespace {

using template_test::CompileText;
using template_test::SourceFolder;

struct FaultCase {
    const char* what;
    const char* path;
    const char* source;
    const char* message; // the whole first line the compiler gives
};

const FaultCase kFaults[] = {
    {"wrong form code", "forms/S50.tpl", "tpl 1\nform S51\npage 1\n",
     "forms/S50.tpl:2:6: the file forms/S50.tpl holds the form S50, not S51"},
    {"a page short", "forms/S8.tpl", "tpl 1\nform S8\npage 1\n",
     "forms/S8.tpl: S8 has 2 pages in the forms list; the source has 1"},
    {"a page too many", "forms/S8.tpl", "tpl 1\nform S8\npage 1\npage 2\npage 3\n",
     "forms/S8.tpl:5:1: S8 has 2 pages in the forms list; the source has 3"},
    {"two-digit line", "forms/S50.tpl", "tpl 1\nform S50\npage 1\nlinecolumns Q R\nB5 - line 10\n",
     "forms/S50.tpl:5:11: the line code 10 has 2 digits; this form's codes have 3"},
    {"formula naming another form", "forms/S50.tpl", "tpl 1\nform S50\npage 1\nB5 =S8_1!A1*2\n",
     "forms/S50.tpl:4:4: the formula names S8_1, no page of this form; other forms are reached "
     "through applied "
     "formulas"},
    {"unknown style", "forms/S50.tpl", "tpl 1\nform S50\ninclude styles\npage 1\nB5 input @amout\n",
     "forms/S50.tpl:5:10: unknown style \"amout\""},
    {"colour written as #RRGGBB", "forms/S50.tpl",
     "tpl 1\nform S50\nstyle x color=#0000FF\npage 1\n",
     "forms/S50.tpl:3:9: write colours as bgr:0xBBGGRR or by name: #RRGGBB would swap red and "
     "blue"},
    {"colour off the palette", "forms/S50.tpl",
     "tpl 1\nform S50\nstyle x fill=bgr:0x123456\npage 1\n",
     "forms/S50.tpl:3:9: the colour bgr:0x123456 is no entry of the palette"},
    // U+20AC is in the code page, U+0100 is not.
    {"character outside Windows-1252", "forms/S50.tpl",
     "tpl 1\nform S50\npage 1\nA1 \"\xE2\x82\xAC \xC4\x80\"\n",
     "forms/S50.tpl:4:7: character U+0100 is not in Windows-1252"},
    {"the comment mark as a fill", "forms/S50.tpl",
     "tpl 1\nform S50\nstyle x fill=bgr:0xE0FFE0\npage 1\n",
     "forms/S50.tpl:3:9: the fill bgr:0xE0FFE0 is the program's mark of a comment"},
    {"the override mark as a fill", "forms/S50.tpl", "tpl 1\nform S50\nstyle x fill=cyan\npage 1\n",
     "forms/S50.tpl:3:9: the fill bgr:0xFFFF00 is the program's mark of an override"},
    {"form without a template", "forms/S53.tpl", "tpl 1\nform S53\npage 1\n",
     "forms/S53.tpl:2:6: the forms list says S53 has no template; set its template column"},
    {"formula that does not parse", "forms/S50.tpl", "tpl 1\nform S50\npage 1\nB5 =SUM(A1\n",
     "forms/S50.tpl:4:4: the formula does not parse"},
    {"unknown function", "forms/S50.tpl", "tpl 1\nform S50\npage 1\nB5 =SUMM(A1)\n",
     "forms/S50.tpl:4:4: the formula names a function or name nobody defined: SUMM"},
    {"applied formula naming no form", "forms/S50.tpl",
     "tpl 1\nform S50\npage 1\nlinecolumns Q R\nB5 applied =S99!A1\n",
     "forms/S50.tpl:5:12: the formula names S99, no page of any form"},
    {"line outside the mapped rows", "forms/S50.tpl",
     "tpl 1\nform S50\npage 1\nlinecolumns Q R\nB260 - line 100\n",
     "forms/S50.tpl:5:1: line items are read on rows 2 to 259 only"},
    {"cell in the line columns", "forms/S50.tpl",
     "tpl 1\nform S50\npage 1\nlinecolumns Q R\nQ5 \"x\"\n",
     "forms/S50.tpl:5:1: Q5 meets the line columns or the page-end mark, which the compiler writes "
     "itself"},
    {"two contents for one cell", "forms/S50.tpl",
     "tpl 1\nform S50\ninclude styles\npage 1\nB5:B9 input\nB7 1\n",
     "forms/S50.tpl:6:1: B7 has its content from line 5 already"},
    {"directive after an item", "forms/S50.tpl",
     "tpl 1\nform S50\npage 1\nlinecolumns Q R\nrow 5 r \"$CAN,1-1-2-2|/B\"\n",
     "forms/S50.tpl:5:9: a directive (/B) after an item; directives come first"},
    {"line number in R beside an applied formula", "forms/S50.tpl",
     "tpl 1\nform S50\npage 1\nlinecolumns Q R\nrow 5 r \"100|/B\"\nB5 applied =S8_1!A1\n",
     "forms/S50.tpl:5:9: the R text of row 5 begins with a line number, which the program would "
     "take "
     "for a formula; this row cannot hold an applied formula"},
    {"line number in R with other digits", "forms/S50.tpl",
     "tpl 1\nform S50\npage 1\nlinecolumns Q R\nrow 5 r \"1000|/B\"\n",
     "forms/S50.tpl:5:9: the line code 1000 has 4 digits; this form's codes have 3"},
    {"flag of a flagged form", "forms/S7.tpl", "tpl 1\nform S7\npage 1\nA1 1\n",
     "forms/S7.tpl:4:1: A1 of page 1 of S7 holds the number 0: the form's presence flag"},
    {"file-as-date without the pattern", "forms/S50.tpl",
     "tpl 1\nform S50\npage 1\nB5 =TODAY() file-as-date\n",
     "forms/S50.tpl:4:13: a cell filed as a date has a formula holding \"yyyymmdd\""},
    {"missing version line", "forms/S50.tpl", "form S50\npage 1\n",
     "forms/S50.tpl:1:1: the source begins with \"tpl 1\""},
};

std::string FirstLine(const std::string& text) {
    return text.substr(0, text.find('\n'));
}

class TemplateFaultTest : public ::testing::TestWithParam<FaultCase> {};

TEST_P(TemplateFaultTest, GivesItsMessageAndNoBook) {
    const FaultCase& c = GetParam();
    SourceFolder folder;
    template_test::Compiled compiled = CompileText(folder, c.path, c.source);
    EXPECT_FALSE(compiled.book);
    EXPECT_EQ(FirstLine(compiled.diag.Text()), c.message) << compiled.diag.Text();
}

// What the tool did with a case's source: its exit status and what it wrote
// to its standard streams, and whether the output file exists afterwards.
struct ToolAnswer {
    bool answered = false; // false: the process ended before this case
    int status = 0;
    std::string output;
    bool wroteFile = false;
};

// Every case through one process of the tool (tplc --each): starting the
// sanitizer build of the engine costs more than a case. Each case has a
// folder of its own; the answers are read once, by the first case that
// asks. A process that ends early leaves the cases after it unanswered,
// and its exit status and errors stand in the report of the first of them.
class ToolRuns {
public:
    static const ToolRuns& Get() {
        static const ToolRuns runs;
        return runs;
    }
    // The answer of the case of that name (GoogleTest hands each case a copy).
    const ToolAnswer& For(const FaultCase& c) const {
        std::size_t i = 0;
        while (i + 1 < std::size(kFaults) && std::string(kFaults[i].what) != c.what)
            ++i;
        return m_answers[i];
    }
    const std::string& ProcessReport() const { return m_processReport; }

private:
    ToolRuns() {
        std::string requests;
        for (const FaultCase& c : kFaults) {
            auto& folder = m_folders.emplace_back(std::make_unique<SourceFolder>());
            folder->Write(c.path, c.source);
            requests += "--src\t" + folder->Root() + "\t--out\t" + folder->Path("out.t") + "\t" +
                        c.path + "\n";
        }
        const std::string in = m_folders[0]->Path("requests.txt");
        const std::string out = m_folders[0]->Path("answers.bin");
        const std::string errors = m_folders[0]->Path("errors.txt");
        std::ofstream(in, std::ios::binary) << requests;
        const std::string command = std::string(TPLC_PATH) + " --each <" + in + " >" + out +
                                    " 2>" + errors;
        const int exit = std::system(command.c_str());
        std::string bytes, report;
        tpl::ReadWholeFile(out, bytes);
        tpl::ReadWholeFile(errors, report);
        m_answers.resize(std::size(kFaults));
        std::size_t at = 0;
        for (std::size_t i = 0; i < m_answers.size(); ++i) {
            // "--- STATUS SIZE", then SIZE bytes.
            const std::size_t end = bytes.find('\n', at);
            int status = 0;
            std::size_t size = 0;
            if (end == std::string::npos ||
                std::sscanf(bytes.c_str() + at, "--- %d %zu", &status, &size) != 2 ||
                end + 1 + size > bytes.size())
                break;
            ToolAnswer& answer = m_answers[i];
            answer.answered = true;
            answer.status = status;
            answer.output = bytes.substr(end + 1, size);
            answer.wroteFile = std::filesystem::exists(m_folders[i]->Path("out.t"));
            at = end + 1 + size;
        }
        m_processReport = "tplc --each ended before this case: " +
                          (WIFEXITED(exit) ? "exit status " + std::to_string(WEXITSTATUS(exit))
                                           : "status " + std::to_string(exit)) +
                          "\n" + report;
    }

    std::vector<std::unique_ptr<SourceFolder>> m_folders;
    std::vector<ToolAnswer> m_answers;
    std::string m_processReport;
};

// The tool itself: the same message among what it writes, a failing status
// and no file.
TEST_P(TemplateFaultTest, TheToolWritesNothing) {
    const FaultCase& c = GetParam();
    const ToolAnswer& answer = ToolRuns::Get().For(c);
    ASSERT_TRUE(answer.answered) << ToolRuns::Get().ProcessReport();
    EXPECT_NE(answer.status, 0);
    EXPECT_FALSE(answer.wroteFile);
    EXPECT_EQ(FirstLine(answer.output), c.message);
}

INSTANTIATE_TEST_SUITE_P(Cases, TemplateFaultTest, ::testing::ValuesIn(kFaults),
                         [](const ::testing::TestParamInfo<FaultCase>& info) {
                             std::string name;
                             for (const char* p = info.param.what; *p != '\0'; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

// Tried as a new author would: a one-page form with a misspelt style and a
// character outside the code page gives both errors at once; mended, it
// builds.
TEST(TemplateFaults, ANewAuthorSeesEveryMistake) {
    SourceFolder folder;
    template_test::Compiled compiled =
        CompileText(folder, "forms/S50.tpl",
                    "tpl 1\nform S50\ninclude styles\npage 1\nA1 \"Sch\xC4\x80"
                    "dule 50\" @titel\nB5 input @amount\n");
    EXPECT_FALSE(compiled.book);
    EXPECT_EQ(compiled.diag.Text(), "forms/S50.tpl:5:8: character U+0100 is not in Windows-1252\n"
                                    "forms/S50.tpl:5:18: unknown style \"titel\"\n");
    compiled = CompileText(
        folder, "forms/S50.tpl",
        "tpl 1\nform S50\ninclude styles\npage 1\nA1 \"Schedule 50\" @calc\nB5 input @amount\n");
    EXPECT_TRUE(compiled.book) << compiled.diag.Text();
}

} // namespace

// Faulty sources: each gives its message with file, line and column, and
// neither the library nor the tool writes anything.
#include "template_test_support.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>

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

// The tool itself: the same message on the standard error, a failing exit
// and no file, not even one left from before.
TEST_P(TemplateFaultTest, TheToolWritesNothing) {
    const FaultCase& c = GetParam();
    SourceFolder folder;
    folder.Write(c.path, c.source);
    const std::string out = folder.Path("out.t");
    const std::string errors = folder.Path("errors.txt");
    const std::string command = std::string(TPLC_PATH) + " --src " + folder.Root() + " --out " +
                                out + " " + c.path + " 2>" + errors;
    EXPECT_NE(std::system(command.c_str()), 0);
    EXPECT_FALSE(std::filesystem::exists(out));
    std::string text;
    ASSERT_TRUE(tpl::ReadWholeFile(errors, text));
    EXPECT_EQ(FirstLine(text), c.message);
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

// The worked examples (tests/data/examples/): each is entered into a return
// assembled from main.t and the shipped T2, recalculated, and its T2 lines
// read through the N column's items must show the figures computed by hand.
// An amount a later form will compute is entered where the T2's link reads
// it; once that form is complete the row must become an expected line.
// The T2's pages are also held against its list of printed lines.
#include "check_test_support.h"
#include "line_places.h"
#include "template_cells.h"

#include "tools/mkdata/line_list.h"
#include "tools/tplc/tpl_facts.h"
#include "tools/tplc/tpl_file.h"
#include "tools/tplc/tpl_manifest.h"
#include "tools/tplc/tpl_refs.h"

#include "engine/core/book/book.h"
#include "engine/core/book/sheet.h"

#include <cmath>
#include <cstdio>
#include <sstream>

namespace {

using check_test::kShippedSrc;
using check_test::kShippedTpl;

const std::string kExamples = HARBINLOW_SOURCE_DIR "/tests/data/examples/worked-examples.tsv";

struct ExampleRow {
    int line = 0;
    std::string example, role, waits, target, value;
};

std::vector<ExampleRow> ReadExamples() {
    std::string text;
    EXPECT_TRUE(tpl::ReadWholeFile(kExamples, text)) << kExamples;
    std::vector<ExampleRow> rows;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (number == 1 || line.empty())
            continue;
        std::vector<std::string> fields;
        std::istringstream split(line);
        std::string field;
        while (std::getline(split, field, '\t'))
            fields.push_back(field);
        EXPECT_EQ(fields.size(), 5u) << "worked-examples.tsv:" << number;
        if (fields.size() != 5)
            continue;
        rows.push_back({number, fields[0], fields[1], fields[2], fields[3], fields[4]});
    }
    return rows;
}

// The cell a target names: "line NNN" through the T2's N items, else
// "SHEET!CELL". False with the reason.
bool FindTarget(CWBBook& book, const template_check::FormLines& lines, const std::string& target,
                CWBSheet** sheet, int* row, int* col, std::string* why) {
    if (target.rfind("line ", 0) == 0) {
        const auto found = lines.mapped.find(target.substr(5));
        if (found == lines.mapped.end() || found->second.size() != 1) {
            *why = "the T2 maps " + target + " to " +
                   std::to_string(found == lines.mapped.end() ? 0 : found->second.size()) +
                   " cells";
            return false;
        }
        const template_check::LineCell& cell = found->second.front();
        *sheet = book.FindSheetByName(cell.sheet.c_str());
        *row = cell.row;
        *col = cell.col;
        return *sheet != nullptr;
    }
    const std::size_t bang = target.find('!');
    *sheet = bang == std::string::npos ? nullptr
                                       : book.FindSheetByName(target.substr(0, bang).c_str());
    if (*sheet == nullptr || !tpl::ParseCell(target.substr(bang + 1), row, col)) {
        *why = "no sheet or cell " + target;
        return false;
    }
    return true;
}

bool IsNumber(const std::string& text, double* value) { return tpl::ParseNumber(text, value); }

TEST(WorkedExamples, EachReturnShowsTheFiguresComputedByHand) {
    const std::vector<ExampleRow> rows = ReadExamples();
    ASSERT_FALSE(rows.empty());
    std::string formsText;
    ASSERT_TRUE(tpl::ReadWholeFile(kShippedSrc + "/forms.tsv", formsText));
    tpl::Manifest forms;
    tpl::Diagnostics diag;
    ASSERT_TRUE(forms.Load("forms.tsv", formsText, diag)) << diag.Text();

    std::vector<std::string> examples;
    for (const ExampleRow& row : rows)
        if (examples.empty() || examples.back() != row.example)
            examples.push_back(row.example);
    for (const std::string& example : examples) {
        SCOPED_TRACE("example " + example);
        template_check::ReturnModel ret(check_test::Load(kShippedTpl, "main.t"));
        tpl::BookRef t2 = check_test::Load(kShippedTpl, "T2.t");
        ASSERT_TRUE(t2);
        std::vector<std::string> problems;
        std::string error;
        ASSERT_TRUE(ret.AddForm("T2", "T2", *t2, &problems, &error)) << error;
        EXPECT_TRUE(problems.empty()) << problems.front();
        CWBBook& book = ret.Book();
        const template_check::FormLines lines = template_check::ReadFormLines(book, "T2", 9);
        int expected = 0;
        for (int pass = 0; pass < 2; ++pass) {
            if (pass == 1)
                ret.Recalculate();
            for (const ExampleRow& row : rows) {
                if (row.example != example || (row.role == "input") != (pass == 0))
                    continue;
                SCOPED_TRACE("worked-examples.tsv:" + std::to_string(row.line) + " " + row.target);
                ASSERT_TRUE(row.role == "input" || row.role == "expected") << row.role;
                if (row.role == "input" && row.waits != "-") {
                    const tpl::FormEntry* feeding = forms.Find(row.waits);
                    ASSERT_NE(feeding, nullptr) << row.waits;
                    EXPECT_NE(feeding->status, "complete")
                        << row.waits << " is complete: this input is now an expected line";
                }
                CWBSheet* sheet = nullptr;
                int r = 0, c = 0;
                std::string why;
                ASSERT_TRUE(FindTarget(book, lines, row.target, &sheet, &r, &c, &why)) << why;
                double number = 0;
                if (row.role == "input") {
                    const bool isDate = row.value.size() == 10 && row.value[4] == '-';
                    if (isDate)
                        sheet->SetCellNumber(r - 1, c - 1, tpl::DayNumber(row.value));
                    else if (IsNumber(row.value, &number))
                        sheet->SetCellNumber(r - 1, c - 1, number);
                    else
                        sheet->SetCellText(r - 1, c - 1, row.value.c_str());
                    continue;
                }
                ASSERT_TRUE(IsNumber(row.value, &number)) << row.value;
                EXPECT_NEAR(sheet->GetCellNumber(r - 1, c - 1), number, 0.005);
                ++expected;
            }
        }
        EXPECT_GT(expected, 0);
    }
}

// The T2's pages against lines/T2.tsv: while the T2 is a draft what its
// pages lack is printed; once it is complete every fault fails.
TEST(WorkedExamples, TheT2PrintsAndMapsItsListedLines) {
    mkdata::LineList list;
    tpl::Diagnostics diag;
    ASSERT_TRUE(mkdata::LoadLineList(kShippedSrc, "T2", &list, diag)) << diag.Text();
    template_check::ReturnModel ret(check_test::Load(kShippedTpl, "main.t"));
    tpl::BookRef t2 = check_test::Load(kShippedTpl, "T2.t");
    ASSERT_TRUE(t2);
    std::vector<std::string> problems;
    std::string error;
    ASSERT_TRUE(ret.AddForm("T2", "T2", *t2, &problems, &error)) << error;
    const template_check::FormLines lines = template_check::ReadFormLines(ret.Book(), "T2", 9);
    const std::vector<std::string> faults = template_check::CheckPrintedLines(lines, list);
    std::string formsText;
    ASSERT_TRUE(tpl::ReadWholeFile(kShippedSrc + "/forms.tsv", formsText));
    tpl::Manifest forms;
    ASSERT_TRUE(forms.Load("forms.tsv", formsText, diag)) << diag.Text();
    const tpl::FormEntry* form = forms.Find("T2");
    ASSERT_NE(form, nullptr);
    std::printf("T2 lines not yet printed or mapped where lines/T2.tsv lists them: %zu\n",
                faults.size());
    // An N item of a line the list lacks fails whatever the form's state.
    for (const std::string& fault : faults)
        EXPECT_EQ(fault.find("does not list"), std::string::npos) << fault;
    if (form->status == "complete") {
        for (const std::string& fault : faults)
            ADD_FAILURE() << fault;
    }
    // The lines the examples read stand where the list says.
    for (const char* line : {"300", "360", "430", "550", "700", "770"}) {
        for (const std::string& fault : faults)
            EXPECT_EQ(fault.find("line " + std::string(line) + " ("), std::string::npos) << fault;
    }
}

// The check itself on a made-up form: a line missing from its page's R
// column, a filed one the N column lacks, and an N item of an unlisted line.
TEST(WorkedExamples, ThePrintedLineCheckNamesEachFault) {
    const char* forms = "number\tcode\tpages\tdigits\ttemplate\ttitle\tsubtitle\n"
                        "26\tT2\t9\t3\tdraft\t\t\n";
    const char* sources = "id\tpublication\taddress\tretrieved\tlicence\n"
                          "unread\tA form to read\thttps://example.invalid/unread\t\t\n";
    tpl::Manifest manifest;
    mkdata::SourceList listSources;
    tpl::Diagnostics diag;
    ASSERT_TRUE(manifest.Load("forms.tsv", forms, diag));
    ASSERT_TRUE(listSources.Load(sources, diag));
    mkdata::LineList list;
    ASSERT_TRUE(list.Load("lines/T2.tsv",
                          "line\tpage\tlabel\ttyped\tfiled\tsrc\tstatus\n"
                          "300\t3\t\tT2\tyes\tunread\tunconfirmed\n"
                          "360\t3\t\tT2\tyes\tunread\tunconfirmed\n"
                          "055\t1\t\tT2\tno\tunread\tunconfirmed\n",
                          manifest, listSources, diag))
        << diag.Text();
    template_check::FormLines lines;
    lines.printed["300"] = {{"T2_3", 3, 10, 26}};
    lines.mapped["300"] = {{"T2_3", 3, 10, 15}};
    lines.printed["360"] = {{"T2_4", 4, 30, 26}}; // on the wrong page
    lines.printed["055"] = {{"T2_1", 1, 58, 26}};
    lines.mapped["999"] = {{"T2_9", 9, 40, 11}};
    const std::vector<std::string> faults = template_check::CheckPrintedLines(lines, list);
    const std::vector<std::string> expected = {
        "T2 line 360 (lines/T2.tsv:3) is not in the R column of page 3",
        "T2 line 360 (lines/T2.tsv:3) is filed, yet no N item of page 3 maps it",
        "T2 maps line 999 on T2_9 row 40, which lines/T2.tsv does not list",
    };
    EXPECT_EQ(faults, expected);
}

} // namespace

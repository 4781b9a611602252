// The worked examples (tests/data/examples/): each is entered into a return
// assembled from main.t and the shipped T2, recalculated, and its T2 lines
// read through the N column's items must show the figures computed by hand.
// An amount a later form will compute is entered where the T2's link reads
// it; once that form is complete the row must become an expected line.
// The T2's pages are also held against its list of printed lines.
#include "check_test_support.h"
#include "line_places.h"
#include "template_cells.h"
#include "worked_examples.h"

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

TEST(WorkedExamples, EachReturnShowsTheFiguresComputedByHand) {
    std::vector<std::string> errors;
    const std::vector<template_check::ExampleRow> rows =
        template_check::ReadWorkedExamples(kExamples, &errors);
    EXPECT_TRUE(errors.empty()) << errors.front();
    ASSERT_FALSE(rows.empty());
    std::string formsText;
    ASSERT_TRUE(tpl::ReadWholeFile(kShippedSrc + "/forms.tsv", formsText));
    tpl::Manifest forms;
    tpl::Diagnostics diag;
    ASSERT_TRUE(forms.Load("forms.tsv", formsText, diag)) << diag.Text();

    for (const std::string& example : template_check::ExampleNames(rows)) {
        SCOPED_TRACE("example " + example);
        template_check::ReturnModel ret(check_test::Load(kShippedTpl, "main.t"));
        tpl::BookRef t2 = check_test::Load(kShippedTpl, "T2.t");
        ASSERT_TRUE(t2);
        std::vector<std::string> problems;
        std::string error;
        ASSERT_TRUE(ret.AddForm("T2", "T2", *t2, &problems, &error)) << error;
        EXPECT_TRUE(problems.empty()) << problems.front();
        std::vector<std::string> faults;
        template_check::EnterExample(ret, rows, example, forms, &faults);
        for (const std::string& fault : faults)
            ADD_FAILURE() << fault;
        CWBBook& book = ret.Book();
        const template_check::FormLines lines = template_check::ReadFormLines(book, "T2", 9);
        int expected = 0;
        for (const template_check::ExampleRow& row : rows) {
            if (row.example != example || row.role != "expected")
                continue;
            SCOPED_TRACE("worked-examples.tsv:" + std::to_string(row.line) + " " + row.target);
            template_check::ExampleCell cell;
            std::string why;
            ASSERT_TRUE(template_check::FindExampleTarget(book, lines, row.target, &cell, &why))
                << why;
            double number = 0;
            ASSERT_TRUE(tpl::ParseNumber(row.value, &number)) << row.value;
            EXPECT_NEAR(cell.sheet->GetCellNumber(cell.row - 1, cell.col - 1), number, 0.005);
            ++expected;
        }
        EXPECT_GT(expected, 0);
    }
}

// An input that waits for a form already complete is named: the row must
// become an expected line.
TEST(WorkedExamples, AnInputOfACompleteFormIsNamed) {
    const char* formsText = "number\tcode\tpages\tdigits\ttemplate\ttitle\tsubtitle\n"
                            "26\tT2\t9\t3\tdraft\t\t\n"
                            "30\tS1\t4\t3\tcomplete\t\t\n"
                            "36\tS7\t6\t3\tno\t\t\n";
    tpl::Manifest forms;
    tpl::Diagnostics diag;
    ASSERT_TRUE(forms.Load("forms.tsv", formsText, diag)) << diag.Text();
    template_check::ReturnModel ret(check_test::Load(kShippedTpl, "main.t"));
    const std::vector<template_check::ExampleRow> rows = {
        {2, "A", "input", "S1", "S1_4!K50", "120500"},
        {3, "A", "input", "S7", "S7_4!K50", "120500"},
        {4, "A", "input", "-", "line 999", "1"},
    };
    std::vector<std::string> faults;
    template_check::EnterExample(ret, rows, "A", forms, &faults);
    const std::vector<std::string> expected = {
        "worked-examples.tsv:2: S1 is complete: this input is now an expected line",
        "worked-examples.tsv:4: the T2 maps line 999 to 0 cells",
    };
    EXPECT_EQ(faults, expected);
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
// column, a filed one the N column lacks, and an N item of an unlisted line;
// a line that shares its row with the line the R text prints stands there.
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
                          "055\t1\t\tT2\tno\tunread\tunconfirmed\n"
                          "950\t9\t\tT2\tyes\tunread\tunconfirmed\n"
                          "951\t9\t\tT2\tyes\tunread\tunconfirmed\n"
                          "954\t9\t\tT2\tyes\tunread\tunconfirmed\n",
                          manifest, listSources, diag))
        << diag.Text();
    template_check::FormLines lines;
    lines.printed["300"] = {{"T2_3", 3, 10, 26}};
    lines.mapped["300"] = {{"T2_3", 3, 10, 15}};
    lines.printed["360"] = {{"T2_4", 4, 30, 26}}; // on the wrong page
    lines.printed["055"] = {{"T2_1", 1, 58, 26}};
    lines.mapped["999"] = {{"T2_9", 9, 40, 11}};
    // 950 and 951 share row 77, whose R text prints 950; 954 stands on a
    // row of its own without a number.
    lines.printed["950"] = {{"T2_9", 9, 77, 26}};
    lines.mapped["950"] = {{"T2_9", 9, 77, 4}};
    lines.mapped["951"] = {{"T2_9", 9, 77, 9}};
    lines.mapped["954"] = {{"T2_9", 9, 78, 13}};
    const std::vector<std::string> faults = template_check::CheckPrintedLines(lines, list);
    const std::vector<std::string> expected = {
        "T2 line 360 (lines/T2.tsv:3) is not in the R column of page 3",
        "T2 line 360 (lines/T2.tsv:3) is filed, yet no N item of page 3 maps it",
        "T2 line 954 (lines/T2.tsv:7) is not in the R column of page 9",
        "T2 maps line 999 on T2_9 row 40, which lines/T2.tsv does not list",
    };
    EXPECT_EQ(faults, expected);
}

} // namespace

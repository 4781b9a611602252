// The printed-line lists (T2Data/src/lines/CODE.tsv): a malformed row, or
// one without its source, fails at its file, line and column; the shipped
// T2 list loads, its counts are printed, and the README states how many of
// its lines remain unconfirmed.
#include "reference_test_support.h"

#include "tools/mkdata/line_list.h"
#include "tools/tplc/tpl_manifest.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

using namespace reference_test;

const char* const kFormsList = "number\tcode\tpages\tdigits\ttemplate\ttitle\tsubtitle\n"
                               "26\tT2\t9\t3\tdraft\t\t\n"
                               "223\tINFO\t2\t3\tno\t\t\n";
const char* const kLineSources = "id\tpublication\taddress\tretrieved\tlicence\n"
                                 "read\tA form read\thttps://example.invalid/read\t2026-12-17\t\n"
                                 "unread\tA form to read\thttps://example.invalid/unread\t\t\n"
                                 "own\tOur words\t\t\t\n";
const char* const kLineHeader = "line\tpage\tlabel\ttyped\tfiled\tsrc\tstatus\n";

struct LoadedLines {
    bool ok = false;
    std::string errors;
    mkdata::LineList list;
};

LoadedLines LoadLines(const std::string& rows, const std::string& file = "lines/T2.tsv") {
    LoadedLines loaded;
    tpl::Diagnostics diag;
    tpl::Manifest forms;
    mkdata::SourceList sources;
    EXPECT_TRUE(forms.Load("forms.tsv", kFormsList, diag)) << diag.Text();
    EXPECT_TRUE(sources.Load(kLineSources, diag)) << diag.Text();
    loaded.ok = loaded.list.Load(file, std::string(kLineHeader) + rows, forms, sources, diag);
    loaded.errors = diag.Text();
    return loaded;
}

TEST(LineLists, AGoodListLoadsWithItsCounts) {
    const LoadedLines loaded =
        LoadLines("300\t3\tNet income\tT2\tyes\tread\tconfirmed\n"
                  "010\t1\t\tINFO\tyes\tunread\tunconfirmed\n"
                  "055\t1\tDo not use this area\tT2\tno\tunread\tunconfirmed\n");
    ASSERT_TRUE(loaded.ok) << loaded.errors;
    ASSERT_EQ(loaded.list.Lines().size(), 3u);
    EXPECT_EQ(loaded.list.Form(), "T2");
    const mkdata::PrintedLine& first = loaded.list.Lines()[0];
    EXPECT_EQ(first.line, "300");
    EXPECT_EQ(first.page, 3);
    EXPECT_TRUE(first.filed);
    EXPECT_TRUE(first.confirmed);
    EXPECT_EQ(loaded.list.Lines()[1].typed, "INFO");
    EXPECT_FALSE(loaded.list.Lines()[2].filed);
    const mkdata::LineCounts counts = loaded.list.Counts();
    EXPECT_EQ(counts.lines, 3);
    EXPECT_EQ(counts.confirmed, 1);
    EXPECT_EQ(counts.unconfirmed, 2);
}

TEST(LineLists, AMalformedRowFailsAtItsFileLineAndColumn) {
    struct Case {
        const char* what;
        const char* row;
        const char* error;
    };
    const Case cases[] = {
        {"no source", "300\t3\tNet income\tT2\tyes\t\tunconfirmed\n",
         "lines/T2.tsv:2:25: the row names no source"},
        {"an unknown source", "300\t3\tNet income\tT2\tyes\tnowhere\tunconfirmed\n",
         "lines/T2.tsv:2:25:"},
        {"ours", "300\t3\tNet income\tT2\tyes\town\tours\n", "lines/T2.tsv:2:29: \"ours\" is refused"},
        {"a bad status", "300\t3\tNet income\tT2\tyes\tread\tread\n",
         "lines/T2.tsv:2:30: status must be"},
        {"a line of two digits", "30\t3\tNet income\tT2\tyes\tread\tconfirmed\n",
         "lines/T2.tsv:2:1: a line of T2 is 3 digits"},
        {"a line with a letter", "30A\t3\tNet income\tT2\tyes\tread\tconfirmed\n",
         "lines/T2.tsv:2:1: a line of T2 is 3 digits"},
        {"page 0", "300\t0\tNet income\tT2\tyes\tread\tconfirmed\n",
         "lines/T2.tsv:2:5: the page is a number from 1 to 9"},
        {"page 10", "300\t10\tNet income\tT2\tyes\tread\tconfirmed\n",
         "lines/T2.tsv:2:5: the page is a number from 1 to 9"},
        {"typed elsewhere", "300\t3\tNet income\tS1\tyes\tread\tconfirmed\n",
         "lines/T2.tsv:2:18: typed is T2 or INFO"},
        {"filed as 1", "300\t3\tNet income\tT2\t1\tread\tconfirmed\n",
         "lines/T2.tsv:2:21: filed is yes or no"},
        {"confirmed without a label", "300\t3\t\tT2\tyes\tread\tconfirmed\n",
         "lines/T2.tsv:2:7: a confirmed line gives the label"},
        {"confirmed on a source never read", "300\t3\tNet income\tT2\tyes\tunread\tconfirmed\n",
         "lines/T2.tsv:2:"},
        {"a missing column", "300\t3\tNet income\tT2\tyes\tread\n", "lines/T2.tsv:2:"},
        {"twice", "300\t3\tNet income\tT2\tyes\tread\tconfirmed\n"
                  "300\t3\tNet income\tT2\tyes\tread\tconfirmed\n",
         "lines/T2.tsv:3:1: line 300 is listed twice"},
    };
    for (const Case& c : cases) {
        const LoadedLines loaded = LoadLines(c.row);
        EXPECT_FALSE(loaded.ok) << c.what;
        EXPECT_NE(loaded.errors.find(c.error), std::string::npos)
            << c.what << ": " << loaded.errors;
    }
    // A list of a form the forms list does not hold.
    const LoadedLines unknown = LoadLines("", "lines/S9.tsv");
    EXPECT_FALSE(unknown.ok);
    EXPECT_NE(unknown.errors.find("lines/S9.tsv: no form S9"), std::string::npos)
        << unknown.errors;
}

TEST(LineLists, TheShippedT2ListNamesItsSourcesAndTheCountIsStated) {
    mkdata::LineList list;
    tpl::Diagnostics diag;
    ASSERT_TRUE(mkdata::LoadLineList(kShippedSrc, "T2", &list, diag)) << diag.Text();
    const mkdata::LineCounts counts = list.Counts();
    std::printf("T2 lines: %d listed; %d confirmed, %d unconfirmed\n", counts.lines,
                counts.confirmed, counts.unconfirmed);
    // The lines the worked examples read are listed on the pages that
    // print them in the template.
    for (const char* line : {"300", "360", "400", "405", "410", "427", "430", "550", "608", "638",
                             "700", "750", "760", "770", "890"}) {
        bool found = false;
        for (const mkdata::PrintedLine& printed : list.Lines())
            found = found || printed.line == line;
        EXPECT_TRUE(found) << line;
    }
    const std::string stated = std::to_string(counts.unconfirmed) + " of the " +
                               std::to_string(counts.lines) + " T2 lines are unconfirmed";
    EXPECT_NE(ReadText(kShippedSrc + "/README.md").find(stated), std::string::npos)
        << "T2Data/src/README.md states \"" << stated << "\"";
}

} // namespace

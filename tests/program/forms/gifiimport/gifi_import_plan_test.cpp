// The import's reader and planner without a worksheet: the reader's rows
// and errors as a table, then file rows turned into cell writes for each
// target against a recording sink, with the coordinates the forms print.
#include "recording_sink.h"

#include "Ledgerly/forms/CsvParser.h"
#include "Ledgerly/forms/GifiImportPlan.h"
#include "T2Data/FormCodeTable.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Rows = std::vector<std::vector<std::string>>;

// Turns worksheet column letters into a one-based number by reading them as base 26 digits from A
// = 1 to Z = 26: "D" gives 4 and "AL" gives 1 * 26 + 12 = 38. The letters must be capitals; an
// empty string gives 0.
int Col(const char* letters) {
    int n = 0;
    for (const char* p = letters; *p; ++p)
        n = n * 26 + (*p - 'A' + 1);
    return n;
}

// Reads a whole text through the parser and copies the fields into plain strings, so that a test
// compares one nested vector. With title left at false the first line comes back as data. A failed
// Open is recorded but doesn't stop the helper, so the rows are compared as well.
Rows ReadAll(const std::string& text, char delimiter, bool title = false) {
    CsvParser reader;
    EXPECT_TRUE(reader.Open(CString(text), delimiter, title));
    Rows rows;
    CsvParser::Row row;
    while (reader.ReadRow(row)) {
        std::vector<std::string> fields;
        for (const CString& field : row)
            fields.emplace_back(field);
        rows.push_back(fields);
    }
    return rows;
}

// One input text and the rows it must split into. An empty inner vector stands for a row without
// fields, which is not the same as a row holding one empty field.
struct ReaderCase {
    const char* name;
    std::string text;
    char delimiter;
    Rows rows;
};

// The cases fix the quoting rules: a quote opens a quoted field only at the field's start, a
// doubled quote inside stands for one, and CR LF inside quotes comes back as a bare LF. A quote
// left open swallows delimiters and line ends up to the end of the text. In the last case the 9 is
// spelled \x39 because a hexadecimal escape takes in each hex digit that follows it.
TEST(GifiCsvReader, SplitsRowsAsSpreadsheetFilesAreWritten) {
    const ReaderCase cases[] = {
        {"quoted comma", "a,\"b,c\",d\n", ',', {{"a", "b,c", "d"}}},
        {"quoted tab", "a\t\"b\tc\"\n", '\t', {{"a", "b\tc"}}},
        {"doubled quote", "\"say \"\"hi\"\"\",x\n", ',', {{"say \"hi\"", "x"}}},
        {"line break in quotes", "\"one\r\ntwo\",3\r\nnext,4\r\n", ',',
         {{"one\ntwo", "3"}, {"next", "4"}}},
        {"CR LF and LF", "a,b\r\nc,d\ne,f", ',', {{"a", "b"}, {"c", "d"}, {"e", "f"}}},
        {"empty fields", ",,x,\n", ',', {{"", "", "x", ""}}},
        {"empty line", "a\n\nb\n", ',', {{"a"}, {}, {"b"}}},
        {"open quote takes the rest", "a,\"b\nc,d\n", ',', {{"a", "b\nc,d\n"}}},
        {"text after the closing quote", "\"ab\"cd,e\n", ',', {{"abcd", "e"}}},
        {"quote inside a plain field", "x\"y\",z\n", ',', {{"x\"y\"", "z"}}},
        {"Windows-1252 letters", "caf\xe9,\x80\x39\n", ',', {{"caf\xe9", "\x80\x39"}}},
    };
    for (const ReaderCase& c : cases)
        EXPECT_EQ(ReadAll(c.text, c.delimiter), c.rows) << c.name;
}

// With the title flag on, the first line goes to Title() and ReadRow starts at the second, so one
// data row is read before ReadRow returns false.
TEST(GifiCsvReader, TitleLineAndDelimiter) {
    CsvParser reader;
    // A failure here or in the size check has to end the test, since the lines below index into
    // the title and the row.
    ASSERT_TRUE(reader.Open("Code,Amount\n1000,5\n", ',', true));
    ASSERT_EQ(reader.Title().size(), 2u);
    EXPECT_STREQ(reader.Title()[1], "Amount");
    CsvParser::Row row;
    ASSERT_TRUE(reader.ReadRow(row));
    EXPECT_STREQ(row[0], "1000");
    EXPECT_FALSE(reader.ReadRow(row));
    // A tab anywhere, even quoted, makes the file tab-separated.
    EXPECT_EQ(CsvParser::DelimiterOf("a,\"b\tc\",d"), '\t');
    EXPECT_EQ(CsvParser::DelimiterOf("a,b"), ',');
}

// Three ways for opening to fail: no file, a file of zero bytes, and a text of nothing but
// carriage returns, which counts as having no line. The checks are the kind that carry on after a
// failure, so the folder is removed at the end either way.
TEST(GifiCsvReader, FileThatCannotBeOpenedAndEmptyFile) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "gifi_reader";
    // The folder has to exist before the empty file is written. Without it the stream would fail
    // silently and the second case would meet a missing file instead of an empty one.
    std::filesystem::create_directories(folder);
    const std::string missing = (folder / "missing.csv").string();
    const std::string empty = (folder / "empty.csv").string();
    std::ofstream(empty).close();
    CsvParser reader;
    EXPECT_FALSE(reader.OpenFile(missing.c_str(), ',', true));
    EXPECT_STREQ(reader.ErrorText(), ("The file " + missing + " could not be opened.").c_str());
    EXPECT_FALSE(reader.OpenFile(empty.c_str(), ',', true));
    EXPECT_STREQ(reader.ErrorText(), "The file holds no line.");
    EXPECT_FALSE(reader.Open("\r\r", ',', true));
    std::filesystem::remove_all(folder);
}

// Runs data rows (no title line) into a sink; the planner is returned for
// its counts.
GifiImportPlanner Plan(FORM_TYPE target, int part, int dateFormat, const Rows& rows,
                      RecordingSink& sink) {
    // Rows go in one at a time until AddRow returns false, and what follows that row never reaches
    // the planner. The sink belongs to the caller, so a test can fill cells beforehand to imitate
    // a form that already holds data.
    GifiImportPlanner planner(target, part, dateFormat);
    for (const std::vector<std::string>& fields : rows) {
        CsvParser::Row row;
        for (const std::string& field : fields)
            row.emplace_back(field.c_str());
        if (!planner.AddRow(row, sink))
            break;
    }
    return planner;
}

// File rows for one form and a single cell to look at afterwards. Several cases look at a code
// column and expect it empty, which shows that a row was skipped or that only its amount was
// written.
struct GifiCase {
    const char* name;
    FORM_TYPE form;
    Rows rows;
    int page, row;
    const char* col;
    std::string entry; // "" for nothing written
};

// A code with a fixed cell gets its amount there and no code beside it. Other codes take a row in
// their group, with the code in C or K and the amount in D or L. On S100, 1060 writes C14 and D14
// of page 1, while 2650 writes K14. Totals and codes out of range leave no trace, and a row whose
// code reads as 0 ends the import.
TEST(GifiImportPlanner, GifiRowsLandByCode) {
    // Puts 2 above the low 16 bits and 80 into them, 2 * 65536 + 80 = 131152. The case that uses
    // it expects the S125 layout to apply to such a value too.
    const FORM_TYPE s125copy = FORM_TYPE((2 << 16) | 80);
    const GifiCase cases[] = {
        {"fixed 1000 rounded", forms::S100, {{"1000", "1234.56"}}, 1, 14, "D", "1235"},
        {"fixed 1000 no code", forms::S100, {{"1000", "1234.56"}}, 1, 14, "C", ""},
        {"fixed 3500 on page 2", forms::S100, {{"3500", "7"}}, 2, 14, "D", "7"},
        {"fixed 2600", forms::S100, {{"2600", "8"}}, 1, 14, "L", "8"},
        {"fixed 3660 on page 2", forms::S101, {{"3660", "9"}}, 2, 14, "L", "9"},
        {"letters before the code", forms::S100, {{"A1060", "5"}}, 1, 14, "C", "1060"},
        {"its amount", forms::S100, {{"A1060", "5"}}, 1, 14, "D", "5"},
        {"dollar, blank and comma", forms::S100, {{"1060", "$ 1,234"}}, 1, 14, "D", "1234"},
        {"parentheses read 0", forms::S100, {{"1060", "(500)"}}, 1, 14, "D", "0"},
        {"second row overwrites", forms::S100, {{"1060", "5"}, {"1060", "7"}}, 1, 14, "D", "7"},
        {"same row for the same code", forms::S100, {{"1060", "5"}, {"1061", "1"}, {"1060", "7"}},
         1, 15, "C", "1061"},
        {"right group of page 1", forms::S100, {{"2650", "3"}}, 1, 14, "K", "2650"},
        {"total line skipped", forms::S100, {{"3620", "3"}}, 2, 14, "K", ""},
        {"right group of page 2", forms::S100, {{"3700", "4"}}, 2, 14, "K", "3700"},
        {"equity left group", forms::S100, {{"3600", "4"}}, 2, 14, "C", ""},
        {"3,000,000,000 whole", forms::S100, {{"1060", "3,000,000,000"}}, 1, 14, "D", "3000000000"},
        {"below the range", forms::S100, {{"999", "4"}}, 1, 14, "C", ""},
        {"long digits skipped", forms::S100, {{"10600000000000000000000", "4"}}, 1, 14, "C", ""},
        {"amount beyond 64 bits", forms::S100, {{"1060", std::string(30, '9')}}, 1, 14, "C", ""},
        {"S125 fixed 8000", forms::S125, {{"8000", "1"}}, 1, 24, "D", "1"},
        {"S125 fixed 9660 page 3", s125copy, {{"9660", "1"}}, 3, 24, "D", "1"},
        {"S125 fixed 8300", forms::S125, {{"8300", "2"}}, 1, 24, "L", "2"},
        {"S125 fixed 9370 page 2", forms::S125, {{"9370", "2"}}, 2, 24, "L", "2"},
        {"S125 9976", forms::S125, {{"9976", "3"}}, 3, 39, "L", "3"},
        {"S125 9980", forms::S125, {{"9980", "3"}}, 3, 40, "L", "3"},
        {"S125 9985", forms::S125, {{"9985", "3"}}, 3, 41, "L", "3"},
        {"S125 9990", forms::S125, {{"9990", "3"}}, 3, 42, "L", "3"},
        {"S125 9995", forms::S125, {{"9995", "3"}}, 3, 43, "L", "3"},
        {"S125 other from 9975", forms::S125, {{"9977", "6"}}, 3, 24, "L", "6"},
        {"S125 left group page 2", forms::S125, {{"8520", "6"}}, 2, 24, "C", "8520"},
        {"S125 right group K", forms::S125, {{"8500", "6"}}, 1, 24, "K", "8500"},
        {"S125 9971 right group page 1", forms::S125, {{"9971", "6"}}, 1, 24, "K", "9971"},
        {"S125 left group page 3", forms::S125, {{"9700", "6"}}, 3, 24, "C", "9700"},
        {"S125 total 8089 skipped", forms::S125, {{"8089", "6"}}, 1, 24, "C", ""},
        {"S125 out of range", forms::S125, {{"1000", "6"}}, 1, 14, "D", ""},
        {"code 0 ends the reading", forms::S100, {{"", "6"}, {"1060", "1"}}, 1, 14, "C", ""},
        {"letters only end it", forms::S100, {{"abc", "6"}, {"1060", "1"}}, 1, 14, "C", ""},
        {"missing amount reads 0", forms::S100, {{"1060"}}, 1, 14, "C", "1060"},
    };
    for (const GifiCase& c : cases) {
        // A fresh sink for each case, because rows are placed by what the sink already holds and a
        // leftover code would push the next case further down.
        RecordingSink sink;
        Plan(c.form, 0, 0, c.rows, sink);
        EXPECT_EQ(sink.At(c.page, c.row, Col(c.col)), c.entry) << c.name;
    }
}

// The order of writes matters here, not just the final cells: both cells of a row are written
// ('W') before the check of its code ('C') is asked for.
TEST(GifiImportPlanner, GifiCodeIsCheckedAfterItsAmount) {
    RecordingSink sink;
    const GifiImportPlanner planner = Plan(forms::S100, 0, 0, {{"1060", "5"}, {"1000", "2"}}, sink);
    // Three records come from 1060 (two writes and a check) and one from 1000. The count must hold
    // before the records are indexed.
    ASSERT_EQ(sink.writes.size(), 4u);
    EXPECT_EQ(sink.writes[0].kind, 'W');
    EXPECT_EQ(sink.writes[1].kind, 'W');
    EXPECT_EQ(sink.writes[2].kind, 'C');
    EXPECT_EQ(sink.writes[2].text, "1060");
    EXPECT_EQ(sink.writes[2].col, Col("C"));
    // The fixed cell gets no code and no check.
    EXPECT_EQ(sink.writes[3].kind, 'W');
    EXPECT_EQ(planner.ImportedRows(), 2);
}

// Shows where a code goes when its group has no free row: 1060 moves from page 1 to the first row
// of page 3. 3610 finds no place, so the count of imported rows stays at 1.
TEST(GifiImportPlanner, FullGroupsOverflowToPage3OrDrop) {
    RecordingSink sink;
    // Fills column C on both pages with codes that differ from the imported ones, 1114 to 1189 on
    // page 1 and 3514 to 3589 on page 2. A match would make the planner reuse that row instead of
    // looking for a free one.
    for (int row = 14; row <= 89; ++row) {
        sink.Put(1, row, Col("C"), std::to_string(1100 + row), 1100 + row);
        sink.Put(2, row, Col("C"), std::to_string(3500 + row), 3500 + row);
    }
    const GifiImportPlanner planner = Plan(forms::S100, 0, 0, {{"1060", "5"}, {"3610", "9"}}, sink);
    EXPECT_EQ(sink.At(3, 14, Col("C")), "1060");
    EXPECT_EQ(sink.At(3, 14, Col("D")), "5");
    EXPECT_EQ(planner.ImportedRows(), 1);
    // A row with only a description is taken too.
    RecordingSink described;
    described.Put(1, 14, Col("B"), "Cash");
    Plan(forms::S100, 0, 0, {{"1060", "5"}}, described);
    EXPECT_EQ(described.At(1, 15, Col("C")), "1060");
}

// The list given to the sink names the pages it has. A row meant for an absent page is dropped
// without ending the import: 3700 belongs on page 2, yet 1060 after it still lands and accounts
// for the three records.
TEST(GifiImportPlanner, PagesTheTemplateLacksDropRows) {
    RecordingSink sink({1});
    Plan(forms::S100, 0, 0, {{"3700", "4"}, {"1060", "5"}}, sink);
    EXPECT_EQ(sink.At(1, 14, Col("C")), "1060");
    EXPECT_EQ(sink.writes.size(), 3u);
    RecordingSink s6({1});
    // Page 1 of S6 takes 18 rows, 26 to 43, so the last two of the 20 have nowhere to go and
    // aren't counted.
    const GifiImportPlanner planner =
        Plan(forms::S6, 0, 0, Rows(20, {"1", "a", "b", "", "1", "2", "3"}), s6);
    EXPECT_EQ(planner.ImportedRows(), 18);
}

// Gives the expected date text without using the planner's own arithmetic. 31 December 2024 counts
// as day 739616 and 30 December 1899 as day 693959, which leaves "45657.00".
std::string Serial(int year, int month, int day) {
    // Days since 30 December 1899, counted here by the calendar rules.
    auto days = [](int y, int m, int d) {
        static const int before[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
        // The y / 4 - y / 100 + y / 400 terms already include the leap day of year y itself, which
        // is too early for a date in January or February. The correction below takes it back, so
        // 29 February 2024 gives 739310 and 1 March 739311.
        long n = 365L * y + y / 4 - y / 100 + y / 400 + before[m - 1] + d;
        const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
        if (leap && m <= 2)
            --n;
        return n;
    };
    char text[32];
    std::snprintf(text, sizeof text, "%ld.00", days(year, month, day) - days(1899, 12, 30));
    return text;
}

// Builds rows of 12 fields, the minimum for this target. The name and the seventh field change
// with n, so a row that lands in the wrong place shows up by its text.
Rows S3Part1Rows(int count) {
    Rows rows;
    for (int n = 1; n <= count; ++n)
        rows.push_back({"Payer " + std::to_string(n), "BN", "R", "31/12/2024", "X", "Y",
                        std::to_string(n * 10), "1", "2", "3", "4", "5"});
    return rows;
}

// Each file row is split in two: its first seven fields go to the table and the last five to a
// band further down the page. Page 1 holds ten rows, 29 to 38, with the band 24 rows below at 53
// to 62. The eleventh row continues on page 4, not page 2.
TEST(GifiImportPlanner, Schedule3Part1TableAndBands) {
    RecordingSink sink;
    const GifiImportPlanner planner = Plan(forms::S3, 1, 0, S3Part1Rows(11), sink);
    EXPECT_EQ(sink.At(1, 29, Col("C")), "Payer 1");
    EXPECT_EQ(sink.At(1, 29, Col("I")), "BN");
    EXPECT_EQ(sink.At(1, 29, Col("L")), "R");
    EXPECT_EQ(sink.At(1, 29, Col("O")), Serial(2024, 12, 31));
    EXPECT_EQ(sink.At(1, 29, Col("R")), "X");
    EXPECT_EQ(sink.At(1, 29, Col("S")), "Y");
    EXPECT_EQ(sink.At(1, 29, Col("T")), "10.00");
    EXPECT_EQ(sink.At(1, 53, Col("C")), "1.00");
    EXPECT_EQ(sink.At(1, 53, Col("F")), "2.00");
    EXPECT_EQ(sink.At(1, 53, Col("I")), "3.00");
    EXPECT_EQ(sink.At(1, 53, Col("L")), "4.00");
    EXPECT_EQ(sink.At(1, 53, Col("X")), "5.00");
    EXPECT_EQ(sink.At(1, 38, Col("C")), "Payer 10");
    EXPECT_EQ(sink.At(1, 62, Col("X")), "5.00");
    // Row 11 starts page 4, its band 54 rows down.
    EXPECT_EQ(sink.At(4, 29, Col("C")), "Payer 11");
    EXPECT_EQ(sink.At(4, 83, Col("X")), "5.00");
    EXPECT_EQ(sink.At(1, 39, Col("C")), "");
    EXPECT_EQ(planner.ImportedRows(), 11);
}

// Date format 2 reads year, month, day. Page 3 holds eleven rows, 42 to 52, and the twelfth goes
// on to page 5. The amount 12.5 is rounded to a whole number but still written with two decimals.
TEST(GifiImportPlanner, Schedule3Part3Pages) {
    Rows rows;
    for (int n = 1; n <= 12; ++n)
        rows.push_back({"Name " + std::to_string(n), "Taxable", "2024/06/30", "12.5", "3"});
    RecordingSink sink;
    Plan(forms::S3, 3, 2, rows, sink);
    EXPECT_EQ(sink.At(3, 42, Col("B")), "Name 1");
    EXPECT_EQ(sink.At(3, 42, Col("F")), "Taxable");
    EXPECT_EQ(sink.At(3, 42, Col("I")), Serial(2024, 6, 30));
    EXPECT_EQ(sink.At(3, 42, Col("L")), "13.00");
    EXPECT_EQ(sink.At(3, 42, Col("O")), "3.00");
    EXPECT_EQ(sink.At(3, 52, Col("B")), "Name 11");
    EXPECT_EQ(sink.At(5, 42, Col("B")), "Name 12");
}

// The pages hold 18, 82, 100 and 100 rows, on pages 1, 6, 7 and 8, which makes the maximum of 300.
// Property 101 therefore opens page 7, since 18 + 82 = 100. Row 301 is left out, and RowsDropped
// stays false for this form.
TEST(GifiImportPlanner, Schedule6PagesAndMaximum) {
    Rows rows;
    for (int n = 1; n <= 301; ++n)
        rows.push_back({"1", "Property " + std::to_string(n), "x", "12/31/2024", "10", "5", "1"});
    RecordingSink sink;
    const GifiImportPlanner planner = Plan(forms::S6, 0, 1, rows, sink);
    EXPECT_EQ(planner.ImportedRows(), 300);
    EXPECT_FALSE(planner.RowsDropped());
    EXPECT_EQ(sink.At(1, 26, Col("F")), "Property 1");
    EXPECT_EQ(sink.At(1, 26, Col("M")), Serial(2024, 12, 31));
    EXPECT_EQ(sink.At(1, 43, Col("F")), "Property 18");
    EXPECT_EQ(sink.At(6, 26, Col("F")), "Property 19");
    EXPECT_EQ(sink.At(6, 107, Col("F")), "Property 100");
    EXPECT_EQ(sink.At(7, 26, Col("F")), "Property 101");
    EXPECT_EQ(sink.At(8, 26, Col("F")), "Property 201");
    EXPECT_EQ(sink.At(8, 125, Col("F")), "Property 300");
    EXPECT_EQ(sink.At(8, 126, Col("F")), "");
    // Looks through the full record of writes, because the extra row might have landed in a cell
    // that no check above reads.
    for (const RecordingSink::Write& write : sink.writes)
        EXPECT_NE(write.text, "Property 301");
}

// One file row fills three places on a page: the table from row 24, a second block from row 61 and
// a third from row 96. A page takes 22 rows and pages 2 and 3 are used, so 44 of the 45 rows fit
// and RowsDropped reports the excess.
TEST(GifiImportPlanner, Schedule8FieldsAndMaximum) {
    const std::vector<std::string> row = {"1",  "100", "200", "300", "400", "500", "600", "700",
                                          "800", "y",  "N",   "10",  "20",  "30",  "6",   ""};
    RecordingSink sink;
    // The rows are copies except for two: the second has class 8, a capital flag and an amount of
    // blanks and a dollar sign, the third has class 14.1 and a filled last field. They land in
    // sheet rows 25 and 26, with their last fields in 97 and 98.
    Rows rows(45, row);
    rows[1][0] = "8";
    rows[1][9] = "Y";
    rows[1][15] = " $ ";
    rows[2][0] = "14.1";
    rows[2][14] = "7";
    rows[2][15] = "1,500";
    const GifiImportPlanner planner = Plan(forms::S8, 0, 0, rows, sink);
    EXPECT_EQ(planner.ImportedRows(), 44);
    EXPECT_TRUE(planner.RowsDropped());
    // The two arrays run in parallel and cover the first nine fields of the row, in file order.
    const char* cols[] = {"C", "F", "J", "N", "R", "V", "Z", "AD", "AH"};
    const char* entries[] = {"1.00", "100.00", "200.00", "300.00", "400.00",
                             "500.00", "600.00", "700.00", "800.00"};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(sink.At(2, 24, Col(cols[i])), entries[i]) << cols[i];
    EXPECT_EQ(sink.At(2, 24, Col("AL")), "X");
    EXPECT_EQ(sink.At(2, 24, Col("AM")), " ");
    EXPECT_EQ(sink.At(2, 61, Col("F")), "10.00");
    EXPECT_EQ(sink.At(2, 61, Col("J")), "20.00");
    EXPECT_EQ(sink.At(2, 61, Col("R")), "30.00");
    EXPECT_EQ(sink.At(2, 96, Col("U")), "6.00");
    EXPECT_EQ(sink.At(2, 96, Col("AG")), "");
    // Class 8 takes no line 212; an amount field of "$" and blanks is empty.
    EXPECT_EQ(sink.At(2, 25, Col("AL")), "X");
    EXPECT_EQ(sink.At(2, 97, Col("U")), "");
    EXPECT_EQ(sink.At(2, 97, Col("AG")), "");
    EXPECT_EQ(sink.At(2, 26, Col("C")), "14.10");
    EXPECT_EQ(sink.At(2, 98, Col("U")), "7.00");
    EXPECT_EQ(sink.At(2, 98, Col("AG")), "1500.00");
    // Row 23 starts page 3; row 44 is the last.
    EXPECT_EQ(sink.At(3, 24, Col("F")), "100.00");
    EXPECT_EQ(sink.At(3, 45, Col("F")), "100.00");
    EXPECT_EQ(sink.At(3, 46, Col("F")), "");
}

// Only a field that is exactly Y or y becomes X. Other texts, " Y" and "Yes" among them, write a
// single blank rather than leave the cell unwritten.
TEST(GifiImportPlanner, FlagsAndDates) {
    struct Case {
        const char* flag;
        const char* entry;
    } flags[] = {{"Y", "X"}, {"y", "X"}, {"N", " "}, {"", " "}, {" Y", " "}, {"Yes", " "}};
    for (const Case& c : flags) {
        std::vector<std::string> row(16, "1");
        row[9] = c.flag;
        RecordingSink sink;
        Plan(forms::S8, 0, 0, {row}, sink);
        EXPECT_EQ(sink.At(2, 24, Col("AL")), c.entry) << c.flag;
    }
    // Format 0 is day first, 1 month first and 2 year first. A text with the year in front is
    // accepted under format 0, but one with the day in front is refused under format 2. Wrong
    // separators and impossible days, such as 29 February 2023, leave the cell empty.
    struct DateCase {
        const char* text;
        int format;
        std::string entry;
    } dates[] = {
        {"31/12/2024", 0, Serial(2024, 12, 31)}, {"12/31/2024", 1, Serial(2024, 12, 31)},
        {"2024/12/31", 2, Serial(2024, 12, 31)}, {"2024/12/31", 0, Serial(2024, 12, 31)},
        {"31-12-2024", 0, ""},                   {"13/13/2024", 0, ""},
        {"32/01/2024", 0, ""},                   {"29/02/2023", 0, ""},
        {"29/02/2024", 0, Serial(2024, 2, 29)},  {"31/12/2024", 2, ""},
        {"", 0, ""},                             {"ab/cd/efgh", 0, ""},
    };
    for (const DateCase& c : dates) {
        RecordingSink sink;
        Plan(forms::S3, 3, c.format, {{"n", "t", c.text, "1", "2"}}, sink);
        EXPECT_EQ(sink.At(3, 42, Col("I")), c.entry) << c.text << " " << c.format;
    }
}

// A row shorter than the form's columns is still imported. The missing text in column J stays
// empty, while the missing amount in V is written as 0.00.
TEST(GifiImportPlanner, ShortRowsReadMissingFieldsAsEmpty) {
    RecordingSink sink;
    Plan(forms::S6, 0, 0, {{"5", "Land"}}, sink);
    EXPECT_EQ(sink.At(1, 26, Col("B")), "5.00");
    EXPECT_EQ(sink.At(1, 26, Col("F")), "Land");
    EXPECT_EQ(sink.At(1, 26, Col("J")), "");
    EXPECT_EQ(sink.At(1, 26, Col("V")), "0.00");
}

// The least number of title fields a file needs for each target, equal to the field count of the
// full rows used in the tests above. S3 has targets for parts 1 and 3 only, so part 2 is unknown.
TEST(GifiImportPlanner, MinimumColumnsByTarget) {
    EXPECT_EQ(GifiImportPlanner(forms::S100, 0, 0).MinColumns(), 2);
    EXPECT_EQ(GifiImportPlanner(forms::S125, 0, 0).MinColumns(), 2);
    EXPECT_EQ(GifiImportPlanner(forms::S3, 1, 0).MinColumns(), 12);
    EXPECT_EQ(GifiImportPlanner(forms::S3, 3, 0).MinColumns(), 5);
    EXPECT_EQ(GifiImportPlanner(forms::S6, 0, 0).MinColumns(), 7);
    EXPECT_EQ(GifiImportPlanner(forms::S8, 0, 0).MinColumns(), 16);
    EXPECT_FALSE(GifiImportPlanner(forms::S3, 2, 0).IsKnownTarget());
}

} // namespace

// The related-corporations import: the field tests, line splitting and the
// row search as tables through a recording sink, then started from J6 and
// K6 of the fixture's ASSOCIATED page on a real worksheet (the note, the
// file dialog, a full table, cancelling, an empty file).
#include "editing_fixture.h"

#include "Ledgerly/forms/RelatedCorporationsCsv.h"
#include "Ledgerly/res/ResourceIds.h"
#include "Sundry/Files.h"
#include "platform/responder.h"
#include "platform/string_table.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace {

using related_corps::Columns;
using related_corps::ImportLines;
using related_corps::ImportResult;

// Rows and cells as the sink received them: (row, col) -> text, dates as
// "%g" numbers prefixed "#".
class RecordingSink : public related_corps::RowSink {
public:
    std::map<std::pair<int, int>, std::string> cells;
    std::vector<std::tuple<int, int, std::string>> writes;
    int nameCol = 0;
    bool IsRowFilled(int row) override { return cells.count({row, nameCol}) != 0; }
    void WriteText(int row, int col, const CString& text) override {
        Put(row, col, text.GetString());
    }
    void WriteDate(int row, int col, double day) override {
        char text[64];
        std::snprintf(text, sizeof text, "#%.17g", day);
        Put(row, col, text);
    }
    std::string At(int row, int col) const {
        const auto found = cells.find({row, col});
        return found == cells.end() ? std::string() : found->second;
    }

private:
    void Put(int row, int col, std::string text) {
        writes.emplace_back(row, col, text);
        cells[{row, col}] = std::move(text);
    }
};

const Columns kTable = related_corps::TableColumns();

struct LineCase {
    const char* line;
    const char* name;
    const char* bn;
    const char* sin;
    const char* firstDate;
    const char* secondDate;
};

// One line each into row 11; "" means the cell is not written.
const LineCase kLineCases[] = {
    // A fifteen-character number gets its blank; an empty third field; an
    // eight-digit date enters the number it reads as.
    {"Acme Ltd,123456782RC0001,,20240131", "Acme Ltd", "123456782 RC0001", "", "#20240131", ""},
    // A shareholder: the SIN written with blanks comes back with dashes.
    {"Jane Doe,,123 456 782", "Jane Doe", "", "123-456-782", "", ""},
    // With a business number in field 2 the SIN is not written.
    {"Jane Doe,123456782RC0001,123456782", "Jane Doe", "123456782 RC0001", "", "", ""},
    // A field 2 of one blank is not empty either, and no business number.
    {"Jane Doe, ,123456782", "Jane Doe", "", "", "", ""},
    // Blanks and dashes inside the business number go.
    {"Beta Inc,12345-6782 RC 0001", "Beta Inc", "123456782 RC0001", "", "", ""},
    // "NR" (any case) is the one two-character number.
    {"Gamma,NR", "Gamma", "NR", "", "", ""},
    {"Gamma,nr", "Gamma", "nr", "", "", ""},
    {"Gamma,AB", "Gamma", "", "", "", ""},
    // Wrong check digit, short, the nine-digit number alone, a wrong
    // program code, a first or last "0": dropped, the rest kept.
    {"Delta,123456783RC0001,,45000", "Delta", "", "", "#45000", ""},
    {"Delta,12345678RC0001", "Delta", "", "", "", ""},
    {"Delta,123456782", "Delta", "", "", "", ""},
    {"Delta,123456782RX0001", "Delta", "", "", "", ""},
    {"Delta,123456782RC0000", "Delta", "", "", "", ""},
    // The SIN: wrong check digit, eight digits, a letter, dashes.
    {"Eve,,123456783", "Eve", "", "", "", ""},
    {"Eve,,12345678", "Eve", "", "", "", ""},
    {"Eve,,12345678A", "Eve", "", "", "", ""},
    {"Eve,,046-454-286", "Eve", "", "046-454-286", "", ""},
    // Dates: empty ones are left out, others enter what atof reads.
    {"Fox,,,0000/00/00,00000000", "Fox", "", "", "", ""},
    {"Fox,,,45291,45657.5", "Fox", "", "", "#45291", "#45657.5"},
    {"Fox,,,2024/12/31,abc", "Fox", "", "", "#2024", "#0"},
    // A line without a name still takes its row.
    {",123456782RC0001", "", "123456782 RC0001", "", "", ""},
    // A quoted name with a comma.
    {"\"Smith, Jones & Co\",NR", "Smith, Jones & Co", "NR", "", "", ""},
};

TEST(RelatedCorporationsCsvTest, FieldsOfOneLine) {
    for (const LineCase& c : kLineCases) {
        RecordingSink sink;
        sink.nameCol = kTable.name;
        const ImportResult result = ImportLines(c.line, kTable, sink);
        EXPECT_EQ(result.rowsWritten, 1) << c.line;
        EXPECT_EQ(sink.At(11, kTable.name), c.name) << c.line;
        EXPECT_EQ(sink.At(11, kTable.businessNumber), c.bn) << c.line;
        EXPECT_EQ(sink.At(11, kTable.sin), c.sin) << c.line;
        EXPECT_EQ(sink.At(11, kTable.firstDate), c.firstDate) << c.line;
        EXPECT_EQ(sink.At(11, kTable.secondDate), c.secondDate) << c.line;
        for (const auto& [row, col, text] : sink.writes)
            EXPECT_EQ(row, 11) << c.line;
    }
}

TEST(RelatedCorporationsCsvTest, TheTableIsTheContractsRowsAndColumns) {
    EXPECT_EQ(kTable.firstRow, 11);
    EXPECT_EQ(kTable.lastRow, 171);
    const std::vector<int> columns{kTable.name, kTable.businessNumber, kTable.sin, kTable.firstDate,
                                   kTable.secondDate};
    EXPECT_EQ(columns, (std::vector<int>{3, 6, 9, 10, 11}));
}

TEST(RelatedCorporationsCsvTest, TabSeparatedWhenTheFirstLineHoldsATab) {
    RecordingSink sink;
    sink.nameCol = kTable.name;
    // Commas stay inside the fields of a tab-separated file.
    ImportLines("Smith, John\t\t123456782\r\nAcme, Ltd\t123456782RC0001\r\n", kTable, sink);
    EXPECT_EQ(sink.At(11, kTable.name), "Smith, John");
    EXPECT_EQ(sink.At(11, kTable.sin), "123-456-782");
    EXPECT_EQ(sink.At(12, kTable.name), "Acme, Ltd");
    EXPECT_EQ(sink.At(12, kTable.businessNumber), "123456782 RC0001");

    // A comma file whose later line has a tab stays a comma file.
    RecordingSink commas;
    commas.nameCol = kTable.name;
    ImportLines("One,NR\nTwo\tTabbed,NR\n", kTable, commas);
    EXPECT_EQ(commas.At(12, kTable.name), "Two\tTabbed");
    EXPECT_EQ(commas.At(12, kTable.businessNumber), "NR");
}

TEST(RelatedCorporationsCsvTest, LineEndsAndBlankLines) {
    struct Case {
        std::string text;
        int rows;    // lines written
        int lastRow; // the row of the last name, 0 for none
        bool blankStart;
    };
    auto blanks = [](int n, const char* end) {
        std::string text;
        for (int i = 0; i < n; ++i)
            text += end;
        return text;
    };
    const Case cases[] = {
        // Windows, Unix and old Mac line ends, and a last line without one.
        {"A\r\nB\r\nC", 3, 13, false},
        {"A\nB\nC\n", 3, 13, false},
        {"A\rB\rC\r", 3, 13, false},
        // Blank lines after the first data line take no row.
        {"A\r\n\r\n\r\nB\r\n", 2, 12, false},
        // A line of empty fields takes its row, and nothing is written.
        {"A\r\n,,\r\nB\r\n", 3, 13, false},
        // Twenty blank lines before the data are passed; the 21st ends it.
        {blanks(20, "\r\n") + "A\r\n", 1, 11, false},
        {blanks(21, "\r\n") + "A\r\n", 0, 0, true},
        {blanks(25, "\r\n") + "A\r\nB\r\n", 0, 0, true},
        // Unix blank lines pair up into one break each ("\r\r" to "\r").
        {blanks(40, "\n") + "A\n", 1, 11, false},
        {blanks(44, "\n") + "A\n", 0, 0, true},
    };
    for (const Case& c : cases) {
        RecordingSink sink;
        sink.nameCol = kTable.name;
        const ImportResult result = ImportLines(c.text.c_str(), kTable, sink);
        EXPECT_EQ(result.rowsWritten, c.rows) << c.text;
        EXPECT_EQ(result.blankStart, c.blankStart) << c.text;
        EXPECT_EQ(result.linesLeft, 0) << c.text;
        int last = 0;
        for (const auto& [row, col, text] : sink.writes)
            if (col == kTable.name)
                last = row;
        EXPECT_EQ(last, c.lastRow) << c.text;
    }
}

TEST(RelatedCorporationsCsvTest, FilledRowsArePassedAndASecondImportAppends) {
    RecordingSink sink;
    sink.nameCol = kTable.name;
    sink.cells[{12, kTable.name}] = "kept";
    sink.cells[{14, kTable.name}] = "kept too";
    ImportLines("A,NR\nB,NR\nC,NR\n", kTable, sink);
    EXPECT_EQ(sink.At(11, kTable.name), "A");
    EXPECT_EQ(sink.At(13, kTable.name), "B");
    EXPECT_EQ(sink.At(15, kTable.name), "C");
    EXPECT_EQ(sink.At(12, kTable.name), "kept");
    EXPECT_EQ(sink.At(12, kTable.businessNumber), "");

    // The same file again lands below: the names are there now.
    ImportLines("A,NR\nB,NR\nC,NR\n", kTable, sink);
    EXPECT_EQ(sink.At(16, kTable.name), "A");
    EXPECT_EQ(sink.At(17, kTable.name), "B");
    EXPECT_EQ(sink.At(18, kTable.name), "C");
}

TEST(RelatedCorporationsCsvTest, AFullTableStopsAndCountsTheLinesLeft) {
    RecordingSink sink;
    sink.nameCol = kTable.name;
    for (int row = kTable.firstRow; row < kTable.lastRow; ++row)
        sink.cells[{row, kTable.name}] = "filled";
    // Row 171 takes the first line; three lines with fields are left (the
    // blank one is no line of data).
    const ImportResult result = ImportLines("A,NR\nB,NR\n\n\nC\n,,\n", kTable, sink);
    EXPECT_EQ(result.rowsWritten, 1);
    EXPECT_EQ(result.linesLeft, 3);
    EXPECT_EQ(sink.At(171, kTable.name), "A");
    for (const auto& [row, col, text] : sink.writes) {
        EXPECT_EQ(row, 171);
        EXPECT_NE(text, "filled");
    }

    // A table full from the start writes nothing.
    sink.writes.clear();
    const ImportResult none = ImportLines("D\nE\n", kTable, sink);
    EXPECT_EQ(none.rowsWritten, 0);
    EXPECT_EQ(none.linesLeft, 2);
    EXPECT_TRUE(sink.writes.empty());
}

} // namespace

namespace editing_test {
namespace {

class RelatedCorpsImportTest : public EditingControllerTest {
protected:
    void SetUp() override {
        EditingControllerTest::SetUp();
        options.savedFolder = box->Path("returns").c_str();
        Show(forms::ASSOCIATED, 1);
        view->m_bHandleEvents = 1;
    }
    CString WriteCsv(const std::string& name, const std::string& bytes) {
        const std::string path = box->Path(name);
        std::ofstream(path, std::ios::binary) << bytes;
        return path.c_str();
    }
    CString Note() {
        CString note;
        LoadString(IDS_RELATED_CORPS_CSV_NOTE, note);
        return note;
    }
};

TEST_F(RelatedCorpsImportTest, J6AndK6StartTheImportOfTheChosenFile) {
    // The second click imports the same file again, below the first copy.
    const struct {
        const char* col;
        int row;
    } buttons[] = {{"J", 11}, {"K", 13}};
    const CString path = WriteCsv("related.csv", "Acme Ltd,123456782RC0001,,45291,45657\r\n"
                                                 "Jane Doe,,046 454 286\r\n");
    for (const auto& button : buttons) {
        SCOPED_TRACE(button.col);
        const int r = button.row;
        responder.Answer(IDOK).ChooseFileAnswer(path);
        const size_t before = responder.Requests().size();
        EXPECT_TRUE(Select(button.col, 6));
        EXPECT_FALSE(view->visible);
        ASSERT_EQ(responder.Requests().size(), before + 2);
        const MessageBoxRequest& note = responder.Requests()[before].messageBox;
        EXPECT_EQ(note.text, Note());
        EXPECT_EQ(note.type & MB_TYPEMASK, UINT(MB_OKCANCEL));
        const FileChoiceRequest& file = responder.Requests()[before + 1].file;
        EXPECT_TRUE(file.open);
        EXPECT_EQ(file.filter, "CSV (*.csv)|*.csv||");
        EXPECT_EQ(file.defaultExtension, "csv");

        EXPECT_EQ(Text("C", r), "Acme Ltd");
        EXPECT_EQ(Text("F", r), "123456782 RC0001");
        EXPECT_EQ(Text("I", r), "");
        EXPECT_DOUBLE_EQ(Value("J", r), 45291);
        EXPECT_DOUBLE_EQ(Value("K", r), 45657);
        EXPECT_EQ(Text("C", r + 1), "Jane Doe");
        EXPECT_EQ(Text("I", r + 1), "046-454-286");
        // The rows are the user's entries, kept with the return.
        EXPECT_EQ(Entry("C", r), "Acme Ltd");
        EXPECT_EQ(Entry("I", r + 1), "046-454-286");
        EXPECT_DOUBLE_EQ(atof(Entry("J", r)), 45291);
        EXPECT_EQ(view->m_bHandleEvents, 1);
    }
    EXPECT_EQ(Text("C", 15), "");
    EXPECT_TRUE(responder.Failures().empty());
}

TEST_F(RelatedCorpsImportTest, TheFolderOfTheChosenFileIsRemembered) {
    const CString path = WriteCsv("remembered.csv", "Acme,NR\n");
    responder.Answer(IDOK).ChooseFileAnswer(path);
    EXPECT_TRUE(view->ImportRelatedCorporationsCsv());
    EXPECT_EQ(view->RelatedCorporationsCsvFolder(), sundry::GetFileDirectory(path));
    responder.Answer(IDOK).CancelFile();
    EXPECT_FALSE(view->ImportRelatedCorporationsCsv());
    ASSERT_EQ(responder.FileRequests().size(), 2u);
    EXPECT_EQ(responder.FileRequests()[1].initialFolder, sundry::GetFileDirectory(path));
}

TEST_F(RelatedCorpsImportTest, CancelledNoteOrDialogAndAnEmptyFileWriteNothing) {
    // Cancel on the note ends the call as done, before any file dialog.
    responder.Answer(IDCANCEL);
    EXPECT_TRUE(view->ImportRelatedCorporationsCsv());
    EXPECT_TRUE(responder.FileRequests().empty());
    // A cancelled file dialog.
    responder.Answer(IDOK).CancelFile();
    EXPECT_FALSE(view->ImportRelatedCorporationsCsv());
    // An empty file, and one that does not exist.
    responder.Answer(IDOK).ChooseFileAnswer(WriteCsv("empty.csv", ""));
    EXPECT_FALSE(view->ImportRelatedCorporationsCsv());
    responder.Answer(IDOK).ChooseFileAnswer(box->Path("missing.csv").c_str());
    EXPECT_FALSE(view->ImportRelatedCorporationsCsv());
    EXPECT_EQ(Text("C", 11), "");
    EXPECT_EQ(responder.MessageBoxes().size(), 4u);
    EXPECT_EQ(responder.PendingAnswers(), 0u);
    EXPECT_TRUE(responder.Failures().empty());
}

TEST_F(RelatedCorpsImportTest, AFullTableSaysHowManyLinesWereLeft) {
    const int index = Index();
    for (int row = 11; row <= 171; ++row) {
        if (row != 170) {
            ASSERT_EQ(view->EnterCellText(index, row, Col("C"), "filled", TRUE), 0);
        }
    }
    responder.Answer(IDOK).ChooseFileAnswer(
        WriteCsv("many.csv", "New One,NR\r\nTwo,NR\r\nThree\r\n\r\nFour,NR\r\n"));
    responder.Answer(IDOK);
    EXPECT_TRUE(view->ImportRelatedCorporationsCsv());
    EXPECT_EQ(Text("C", 170), "New One");
    EXPECT_EQ(Text("F", 170), "NR");
    EXPECT_EQ(Text("C", 171), "filled");
    EXPECT_EQ(Text("F", 171), "");
    EXPECT_EQ(Text("C", 172), "");
    const std::vector<MessageBoxRequest> boxes = responder.MessageBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    const MessageBoxRequest& full = boxes[1];
    EXPECT_EQ(full.text,
              "The related corporations table is full. 3 lines of the file were not imported.");
    EXPECT_EQ(full.type & MB_ICONMASK, UINT(MB_ICONINFORMATION));
    EXPECT_TRUE(responder.Failures().empty());
}

} // namespace
} // namespace editing_test

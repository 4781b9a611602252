// Saving a workbook and searching its cells through the exports, as a host
// does: memory blocks it frees itself, files it reads back, and the loop of
// SearchNext until it answers 0.
#include "host_support.h"

#include <fstream>
#include <iterator>
#include <utility>

namespace {
std::string FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every cell SearchNext reports, until it answers 0.
std::vector<std::pair<long, long>> AllFound(HWND worksheet) {
    std::vector<std::pair<long, long>> found;
    long row = 0, col = 0;
    while (found.size() < 100 && SearchNext(worksheet, row, col) == 1)
        found.emplace_back(row, col);
    return found;
}

using Cells = std::vector<std::pair<long, long>>;
} // namespace

TEST_F(HostTest, SaveDataGivesABlockThatLoadsTheSameBookAndTheHostFrees) {
    HWND worksheet = MakeWorksheet();
    SetCellValue(worksheet, 0, 2, 3, 42.5, nullptr);
    SetCellValue(worksheet, 0, 4, 1, 0, "words");
    SetCellFormula(worksheet, 0, 5, 1, "C2*2");
    const long block = SaveData(worksheet);
    ASSERT_NE(block, 0);
    HWND reader = MakeWorksheet();
    LoadBin(reader, block, 0);
    EXPECT_EQ(GetCellValue(reader, 1, 2, 3, nullptr), 42.5);
    HostBuffer text;
    GetCellValue(reader, 1, 4, 1, text.data());
    EXPECT_EQ(text.text(), "words");
    EXPECT_EQ(GetCellValue(reader, 1, 5, 1, nullptr), 85.0);
    // The block is the host's: freed here, the leak check sees nothing left.
    EXPECT_EQ(GlobalFree(reinterpret_cast<HGLOBAL>(static_cast<std::intptr_t>(block))), nullptr);
}

TEST_F(HostTest, SaveDataFileWritesTheCurrentSheetsValuesOrTheWholeBook) {
    HWND worksheet = MakeWorksheet();
    InsertWS(worksheet, 2, 1);
    SetCellValue(worksheet, 2, 1, 1, 7, nullptr); // another sheet: not in the text
    SetCellValue(worksheet, 1, 1, 1, 1.5, nullptr);
    SetCellValue(worksheet, 1, 1, 3, 0, "x y");
    SetCellFormula(worksheet, 1, 2, 2, "A1*4");
    EXPECT_EQ(SaveDataFile(worksheet, "values.txt", 1), 0);
    EXPECT_EQ(FileText("values.txt"), "1.5\t\tx y\r\n\t6\t\r\n");

    EXPECT_EQ(SaveDataFile(worksheet, "book.xls", 0), 0);
    HWND reader = MakeWorksheet();
    EXPECT_EQ(Load(reader, "book.xls"), 11);
    EXPECT_EQ(GetCount(reader), 2);
    EXPECT_EQ(GetCellValue(reader, 1, 2, 2, nullptr), 6.0);
    EXPECT_EQ(GetCellValue(reader, 2, 1, 1, nullptr), 7.0);

    // The name as the host's text has it, on disk in its UTF-8 form.
    EXPECT_EQ(SaveDataFile(worksheet, "caf\xe9.txt", 1), 0);
    EXPECT_EQ(FileText("caf\xc3\xa9.txt"), FileText("values.txt"));
    // A folder that does not exist: the code, and nothing written.
    EXPECT_EQ(SaveDataFile(worksheet, "no-such-folder/book.xls", 0), 11);
    EXPECT_EQ(SaveDataFile(worksheet, nullptr, 1), 2);
    EXPECT_EQ(SaveDataFile(nullptr, "book.xls", 0), -1);
}

TEST_F(HostTest, SearchNextReportsEachMatchOnceFromTheFirstCellThenAnswersZero) {
    HWND worksheet = MakeWorksheet();
    SetCellValue(worksheet, 0, 1, 1, 0, "Total");
    SetCellValue(worksheet, 0, 2, 3, 0, "subtotal");
    SetCellValue(worksheet, 0, 3, 2, 0, "other");
    SetCellFormula(worksheet, 0, 4, 1, "1+1");
    SetCellValue(worksheet, 0, 65536, 2, 0, "TOTAL");
    Recal(worksheet); // the formula's value text is "2"

    long row = -7, col = -7;
    EXPECT_EQ(SearchNext(worksheet, row, col), 0); // before any search
    EXPECT_EQ(row, -7);
    EXPECT_EQ(col, -7);

    // clang-format off
    const struct { const char* pattern; long row1, col1, row2, col2; short flags; Cells found; } cases[] = {
        {"total", 1, 1, 10, 5, 0, {{1, 1}, {2, 3}}},
        {"total", 1, 1, 10, 5, 0x08, {{1, 1}, {2, 3}}},
        {"total", 1, 1, 10, 5, 0x02, {{1, 1}}},
        {"Total", 1, 1, 10, 5, 0x01, {{1, 1}}},
        {"=", 1, 1, 10, 5, 0, {{4, 1}}},
        {"2", 1, 1, 10, 5, 0x10, {{4, 1}}},
        {"total", -1, 2, 0, 2, 0, {{65536, 2}}},
        {"total", 2, 1, 10, 5, 0, {{2, 3}}},
        {"none", 1, 1, 10, 5, 0, {}},
    };
    // clang-format on
    for (const auto& c : cases) {
        NewSearch(worksheet, c.pattern, 1, c.row1, c.col1, c.row2, c.col2, c.flags);
        EXPECT_EQ(AllFound(worksheet), c.found) << c.pattern << " " << c.flags;
    }

    // A bad sheet or range starts nothing: the running search goes on.
    NewSearch(worksheet, "total", 1, 1, 1, 10, 5, 0);
    ASSERT_EQ(SearchNext(worksheet, row, col), 1);
    NewSearch(worksheet, "other", 2, 1, 1, 10, 5, 0);
    NewSearch(worksheet, "other", 1, 0, 1, 10, 5, 0);
    NewSearch(worksheet, "other", 1, 5, 1, 4, 5, 0);
    EXPECT_EQ(AllFound(worksheet), (Cells{{2, 3}}));

    // Released, it answers 0 and leaves row and col alone.
    NewSearch(worksheet, "total", 1, 1, 1, 10, 5, 0);
    ReleaseSrch(worksheet);
    row = col = -7;
    EXPECT_EQ(SearchNext(worksheet, row, col), 0);
    EXPECT_EQ(row, -7);
    ReleaseSrch(worksheet);
}

TEST_F(HostTest, AWindowReleasedDuringASearchTakesTheSearchWithIt) {
    HWND worksheet = MakeWorksheet();
    SetCellValue(worksheet, 0, 3, 3, 0, "here");
    NewSearch(worksheet, "here", 1, 1, 1, 5, 5, 0);
    // The first search is freed by the second (the sanitizer watches).
    NewSearch(worksheet, "her", 1, 1, 1, 5, 5, 0);
    long row = 0, col = 0;
    ASSERT_EQ(SearchNext(worksheet, row, col), 1);
    ReleaseWS(worksheet);
    EXPECT_EQ(SearchNext(worksheet, row, col), 0);
    EXPECT_EQ(row, 3);
}

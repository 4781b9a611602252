// The engine's side of the saving peer checks (tests/oracle/save_*_peer.py).
//   engine_save_probe save IN OUT TYPE   loads IN, saves it as TYPE under OUT
//   engine_save_probe merged OUT         a book of 1,500 merged areas, type 11
//   engine_save_probe book OUT PREFIX    a test book saved as type 11, and each
//                                        sheet's values export as PREFIX<n>.txt,
//                                        and the first sheet as PREFIXshown.txt
//                                        (text as shown) and PREFIXgrid.htm
//   engine_save_probe import TXT XLS N   imports the tab text TXT into a new
//                                        book and prints each cell of XLS's
//                                        sheet N whose value differs (TAB
//                                        between place, loaded, imported)
// Prints the load's and the save's error codes; exits 1 when either fails.
//   engine_save_probe --each             the commands above one a line on
//                                        standard input, words separated by
//                                        tabs, in one process (the engine
//                                        starts once); each command's output
//                                        ends with a line "--- STATUS"
#include "engine/GRX.h"
#include "engine/core/book/book.h"
#include "engine/core/book/sheet.h"
#include "engine/core/formats/cell_format.h"
#include "engine/core/formats/font.h"
#include "engine/core/formats/num_fmt_element.h"
#include "engine/core/framework/codepage_set.h"
#include "engine/core/model/table.h"

#include "probe_book.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The sheet's text as it shows.
constexpr int kFileTypeShownText = 3;

int Save(CWBBook& book, const char* path, int type) {
    const WBError error = book.SaveFile(nullptr, nullptr, path, type);
    std::cout << "save " << error << "\n";
    return error == WBERR_NONE ? 0 : 1;
}

int SaveLoaded(const char* in, const char* out, int type) {
    ProbeBookRef book(false);
    int loadedType = -1;
    const WBError error = book->ReadFile(in, &loadedType);
    std::cout << "load " << error << " type " << loadedType << "\n";
    const int result = error == WBERR_NONE ? Save(*book, out, type) : 1;
    return result;
}

int SaveMerged(const char* out) {
    ProbeBookRef book(true);
    CWBSheet& sheet = *book->GetSheet(0);
    CWBTable& areas = sheet.MergedAreas();
    for (LONG i = 0; i < 1'500; ++i) {
        sheet.CreateCell(i * 2, 1)->Value().SetNumber(static_cast<double>(i));
        areas.Put(areas.AppendSlot(), new CWBMergedArea({i * 2, 1, i * 2 + 1, 3}));
    }
    const int result = Save(*book, out, CWBBook::kFileTypeExcel97);
    return result;
}
int Entered(CWBSheet& sheet, LONG row, LONG col, const char* text) {
    const WBError error = sheet.EnterCellText(nullptr, row, col, text);
    if (error != WBERR_NONE)
        std::cout << "entry " << text << ": " << error << "\n";
    return error == WBERR_NONE ? 0 : 1;
}

// Entries as a user types them: numbers, dates, texts, truth values,
// errors and formulas (none volatile), on two sheets that refer to each
// other; A5 holds 10:15:00 in the custom format h:mm:ss.
int SaveTestBook(const char* out, const char* prefix) {
    ProbeBookRef book(true);
    book->SetFlags(CWBBook::kAutoRecalc | CWBBook::kCalcEnabled);
    int result = 0;
    if (book->SetSheetCount(2) != WBERR_NONE) {
        std::cout << "sheets\n";
        result = 1;
    }
    const char* first[][4] = {
        {"3", "123456789", "1000000000", "2.25"},
        {"-0.1", "caf\xE9 \x80", "TRUE", "2003/1/2"},
        {"=A1*2+SUM(A1:D1)", "=IF(A1>2,\"big\",\"small\")", "=Sheet2!A1+1", "=ROUND(B1/7,3)"},
        {"=A1/0", "=B2&\"!\"", "=LEN(B2)", "=AND(A1>1,C2)"},
        {"", "=NA()", "=MAX(A1:D1)-MIN(A1:D1)", "=A3/3"},
    };
    for (LONG row = 0; row < 5; ++row)
        for (LONG col = 0; col < 4; ++col)
            if (*first[row][col] != '\0')
                result |= Entered(*book->GetSheet(0), row, col, first[row][col]);
    CWBSheet& second = *book->GetSheet(1);
    result |= Entered(second, 0, 0, "41") | Entered(second, 1, 0, "=A1*Sheet1!A1") |
              Entered(second, 1, 1, "text");
    // The custom time format.
    CWBSheet& sheet = *book->GetSheet(0);
    CWBTable& codes = book->GetNumFmtTable();
    if (codes.GetSize() <= 64)
        codes.SetSize(65);
    auto* code = new CWBNumFmtElement;
    if (!code->m_entry.format.Compile("h:mm:ss"))
        result = 1;
    codes.Put(64, code);
    CWBCell* time = sheet.CreateCell(4, 0);
    time->Value().SetNumber((10 * 3600 + 15 * 60) / 86400.0);
    CWBCellFormat format;
    format.Assign(*book->GetCellFormat(time));
    format.SetNumFmt(64);
    time->SetFormat(static_cast<WORD>(book->AddCellFormat(format)));
    book->Recalc(-1);
    if (result == 0)
        result = Save(*book, out, CWBBook::kFileTypeExcel97);
    for (int s = 0; s < book->GetSheetCount() && result == 0; ++s) {
        const std::string path = std::string(prefix) + std::to_string(s) + ".txt";
        if (book->SaveFile(nullptr, book->GetSheet(s), path.c_str(),
                           CWBBook::kFileTypeValuesText) != WBERR_NONE)
            result = 1;
    }
    const std::string shown = std::string(prefix) + "shown.txt";
    const std::string html = std::string(prefix) + "grid.htm";
    if (result == 0 &&
        (book->SaveFile(nullptr, &sheet, shown.c_str(), kFileTypeShownText) != WBERR_NONE ||
         book->SaveFile(nullptr, &sheet, html.c_str(), CWBBook::kFileTypeHtml) != WBERR_NONE))
        result = 1;
    return result;
}
// Text of another code page: the peer writes it as question marks.
bool InWindows1252(CWBBook& book, const CWBCell& cell) {
    const WORD font = book.GetCellFormat(&cell)->GetFont();
    return CharsetToCodePage(book.GetFont(font == 4 ? 0 : font)->GetCharset()) == 1252;
}

int ImportMatchesLoad(const char* textPath, const char* xlsPath, int sheet) {
    std::ifstream in(textPath, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    const std::string text = bytes.str();
    ProbeBookRef loaded(false);
    int type = -1;
    int result = loaded->ReadFile(xlsPath, &type) == WBERR_NONE ? 0 : 1;
    ProbeBookRef imported(true);
    LONG rows = 0;
    LONG cols = 0;
    const WBError error = imported->GetSheet(0)->ImportTextString(
        text.data(), text.size(), 0, 0, &rows, &cols, false, kWBMaxRow, kWBMaxCol);
    std::cout << "load " << result << " import " << error << " rows " << rows << " columns " << cols
              << "\n";
    if (error != WBERR_NONE || sheet < 0 || sheet >= loaded->GetSheetCount())
        result = 1;
    CWBSheet& expected = *loaded->GetSheet(result == 0 ? sheet : 0);
    CWBSheet& got = *imported->GetSheet(0);
    const LONG lastRow = std::max(expected.GetLastRow(), got.GetLastRow());
    int skipped = 0;
    for (LONG row = 0; row <= lastRow && result == 0; ++row)
        for (LONG col = 0; col <= kWBMaxCol; ++col) {
            const CWBCell* a = expected.GetCell(row, col);
            const CWBCell* b = got.GetCell(row, col);
            const bool aEmpty = a == nullptr || a->Value().IsEmpty();
            const bool bEmpty = b == nullptr || b->Value().IsEmpty();
            if (aEmpty && bEmpty)
                continue;
            if (!aEmpty && a->Value().IsText() && !InWindows1252(*loaded, *a)) {
                ++skipped;
                continue;
            }
            const std::string want = expected.GetCellValueText(row, col);
            const std::string have = got.GetCellValueText(row, col);
            if (aEmpty != bEmpty || want != have ||
                (!aEmpty && a->Value().GetType() != b->Value().GetType() &&
                 !(a->Value().IsText() && b->Value().IsText()))) {
                std::cout << "cell\t" << row << "," << col << "\t" << want << "\t" << have << "\n";
            }
        }
    std::cout << "texts beyond Windows-1252 left out: " << skipped << "\n";
    return result;
}
} // namespace

namespace {
// One command: its mode and arguments, as on the command line.
int RunCommand(const std::vector<std::string>& words) {
    const std::string mode = words.empty() ? "" : words[0];
    if (mode == "save" && words.size() == 4)
        return SaveLoaded(words[1].c_str(), words[2].c_str(), std::atoi(words[3].c_str()));
    if (mode == "merged" && words.size() == 2)
        return SaveMerged(words[1].c_str());
    if (mode == "book" && words.size() == 3)
        return SaveTestBook(words[1].c_str(), words[2].c_str());
    if (mode == "import" && words.size() == 4)
        return ImportMatchesLoad(words[1].c_str(), words[2].c_str(), std::atoi(words[3].c_str()));
    return 2;
}
} // namespace

int main(int argc, char** argv) {
    const bool each = argc == 2 && std::string(argv[1]) == "--each";
    if (argc < 3 && !each)
        return 2;
    if (!GRXLibraryAttach())
        return 3;
    int result = 0;
    if (each) {
        std::string line;
        while (std::getline(std::cin, line)) {
            std::vector<std::string> words;
            std::istringstream fields(line);
            for (std::string word; std::getline(fields, word, '\t');)
                words.push_back(word);
            const int status = RunCommand(words);
            std::cout << "--- " << status << std::endl;
        }
    } else {
        result = RunCommand(std::vector<std::string>(argv + 1, argv + argc));
    }
    GRXLibraryDetach();
    return result;
}

// The engine's side of the container and shared-string peer checks
// (tests/oracle/save_peer.py):
// builds a small book, saves it as an Excel 97 file and writes beside it
// the workbook stream the writer produced in memory.
//   usage: engine_book_save_probe container|strings|strings-short-first OUT.xls STREAM.bin
#include "engine/GRX.h"
#include "engine/core/biff/record_writer.h"
#include "engine/core/book/book.h"
#include "engine/core/book/sheet.h"
#include "engine/core/formats/cell_format.h"
#include "engine/core/formats/font.h"
#include "engine/core/model/cell.h"

#include "probe_book.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>

namespace {

constexpr BYTE kCyrillicCharset = 204;

// A cell format whose font shows Cyrillic text (code page 1251).
WORD CyrillicFormat(CWBBook& book) {
    auto font = std::make_unique<CWBFont>();
    font->Set(200, false, false, false, false, false, false, CWBFont::kNoColour, "Arial",
              kCyrillicCharset);
    CWBTable& fonts = book.GetFontTable();
    const int slot = fonts.AppendSlot();
    fonts.Put(slot, font.release());
    CWBCellFormat format;
    format.SetFont(static_cast<WORD>(slot));
    return static_cast<WORD>(book.AddCellFormat(format));
}

void FillContainerBook(CWBBook& book) {
    book.SetSheetCount(2);
    book.GetSheet(1)->SetName("Second", false, false);
    for (LONG row = 0; row < 20; ++row)
        book.GetSheet(0)->CreateCell(row, 0)->Value().SetNumber(row * 1.5);
}

// Texts that cross CONTINUE records: 5,000 Cyrillic letters (the cycle
// А..я in code page 1251), 9,000 "é", "short" and "tail"; shortFirst puts
// "short" before the long ones.
void FillStringsBook(CWBBook& book, bool shortFirst) {
    CWBSheet* sheet = book.GetSheet(0);
    std::string cyrillic;
    for (int i = 0; i < 5'000; ++i)
        cyrillic += static_cast<char>(0xC0 + i % 64);
    LONG row = 0;
    if (shortFirst)
        sheet->CreateCell(row++, 0)->SetText("short");
    CWBCell* first = sheet->CreateCell(row++, 0);
    first->SetText(cyrillic.c_str());
    first->SetFormat(CyrillicFormat(book));
    sheet->CreateCell(row++, 0)->SetText(std::string(9'000, '\xE9').c_str());
    if (!shortFirst)
        sheet->CreateCell(row++, 0)->SetText("short");
    sheet->CreateCell(row, 0)->SetText("tail");
}
} // namespace

int main(int argc, char** argv) {
    if (argc != 4)
        return 2;
    if (!GRXLibraryAttach())
        return 3;
    int status = 0;
    {
        ProbeBookRef book(true);
        if (std::strncmp(argv[1], "strings", 7) == 0)
            FillStringsBook(*book, std::strcmp(argv[1], "strings-short-first") == 0);
        else
            FillContainerBook(*book);

        WBError error = book->SaveFile(nullptr, nullptr, argv[2], CWBBook::kFileTypeExcel97);
        if (error != WBERR_NONE) {
            std::fprintf(stderr, "save failed: %d\n", error);
            status = 1;
        } else {
            CWBRecordWriter out(false);
            book->WriteRecords(nullptr, out, CWBBook::kFileTypeExcel97);
            out.Finish();
            std::ofstream(argv[3], std::ios::binary) << out.Data();
        }
    }
    GRXLibraryDetach();
    return status;
}

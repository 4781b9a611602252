// Writes the workbooks the host program loads with LoadBin, made by the
// engine's own save into memory: a form template as the program's files
// hold one (scrambled, filler bytes inserted) and the plain block with two
// reserved bytes in front of the workbook; and, as a plain block too, the
// sheet the host program's Xvfb tier paints and scrolls.
//   make_host_template TEMPLATE_PATH RESERVED_PATH SCROLL_PATH
#include "engine/core/book/book.h"
#include "engine/core/book/sheet.h"
#include "engine/core/formats/cell_format.h"
#include "engine/core/model/cell.h"
#include "tools/tplc/tpl_engine.h"
#include "tools/tplc/tpl_file.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Two sheets of numbers, a text and a formula; the host program's tests
// name these values.
bool FillBook(CWBBook& book) {
    if (book.SetSheetCount(2) != WBERR_NONE)
        return false;
    CWBSheet& schedule = *book.GetSheet(0);
    CWBSheet& notes = *book.GetSheet(1);
    return schedule.SetName("Schedule", false, false) == WBERR_NONE &&
           notes.SetName("Notes", false, false) == WBERR_NONE &&
           schedule.SetCellNumber(0, 0, 100) == WBERR_NONE &&
           schedule.SetCellNumber(1, 0, 250.5) == WBERR_NONE &&
           schedule.SetCellFormula(2, 0, "A1+A2", 0) == WBERR_NONE &&
           schedule.SetCellTextChecked(0, 1, "Label") == WBERR_NONE &&
           notes.SetCellTextChecked(0, 0, "note") == WBERR_NONE && book.Recalc(-1) == WBERR_NONE;
}

// Texts "row 1" .. "row 181" down column A: with the 19 rows a view keeps
// beyond the stored ones, the vertical bar spans rows 0..200, so its thumb
// position (of 200) is the top row. B2 is filled red (palette index 10);
// the sheet tabs sit at the bottom beside the horizontal bar.
bool FillScrollBook(CWBBook& book) {
    if (book.SetSheetCount(2) != WBERR_NONE)
        return false;
    CWBSheet& sheet = *book.GetSheet(0);
    for (LONG row = 0; row < 181; ++row)
        if (sheet.SetCellTextChecked(row, 0, ("row " + std::to_string(row + 1)).c_str()) !=
            WBERR_NONE)
            return false;
    CWBCellFormat format;
    format.Assign(*book.GetCellFormat(nullptr));
    format.SetPattern(1, 10, 1);
    CWBCell* red = sheet.CreateCell(1, 1);
    if (red == nullptr)
        return false;
    red->SetFormat(static_cast<WORD>(book.AddCellFormat(format)));
    book.GetBookWindow().tabMode = 1;
    return true;
}

// The plain block (count, stream) with `reserved` bytes after the count.
std::vector<unsigned char> WithReservedBytes(std::vector<unsigned char> block,
                                             unsigned char reserved) {
    const std::uint32_t count = static_cast<std::uint32_t>(block.size() - 4 + reserved);
    for (int i = 0; i < 4; ++i)
        block[static_cast<std::size_t>(i)] = static_cast<unsigned char>(count >> (8 * i));
    block.insert(block.begin() + 4, reserved, 0xA5);
    return block;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: make_host_template TEMPLATE_PATH RESERVED_PATH SCROLL_PATH\n");
        return 2;
    }
    tpl::EngineSession session;
    tpl::BookRef book = tpl::BookRef::New();
    std::string error;
    std::vector<unsigned char> file;
    if (!session.Ok() || !FillBook(*book) || !tpl::EncodeTemplate(*book, file, &error) ||
        !tpl::WriteWholeFile(argv[1], file, &error)) {
        std::fprintf(stderr, "make_host_template: %s\n",
                     error.empty() ? "the book could not be made" : error.c_str());
        return 1;
    }
    std::vector<unsigned char> plain = tpl::NativeBlock(*book, &error);
    if (plain.empty() || !tpl::WriteWholeFile(argv[2], WithReservedBytes(plain, 2), &error)) {
        std::fprintf(stderr, "make_host_template: %s\n", error.c_str());
        return 1;
    }
    tpl::BookRef scroll = tpl::BookRef::New();
    if (!FillScrollBook(*scroll)) {
        std::fprintf(stderr, "make_host_template: the scroll book could not be made\n");
        return 1;
    }
    std::vector<unsigned char> scrollBlock = tpl::NativeBlock(*scroll, &error);
    if (scrollBlock.empty() ||
        !tpl::WriteWholeFile(argv[3], WithReservedBytes(scrollBlock, 2), &error)) {
        std::fprintf(stderr, "make_host_template: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

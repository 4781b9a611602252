// Loads a workbook file into a worksheet window with Load and prints what
// the exports read from it, for the peers to compare: the sheet names, and
// for every cell of the first ROWS rows and COLS columns of each sheet that
// holds a value or a formula, its number (GetCellValue without a buffer),
// its text (with a buffer) and its formula, and every cell whose
// GetJointRange (the sheet made current) is more than the cell itself. Only
// GRX's public header is used once the parent window stands.
//   grx_host_probe FILE ROWS COLS
// Output lines, tab-separated:
//   type  <file type Load answered>
//   sheet <n> <name>
//   cell  <sheet> <row> <col> <number %.17g> <text> <formula>
//   joint <sheet> <row> <col> <row1> <col1> <row2> <col2>
#include "probe_worksheet.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: grx_host_probe FILE ROWS COLS\n");
        return 2;
    }
    const long rows = std::strtol(argv[2], nullptr, 10);
    const long cols = std::strtol(argv[3], nullptr, 10);
    HWND parent = nullptr;
    HWND worksheet = MakeProbeWorksheet(&parent);
    if (worksheet == nullptr)
        return 1;
    const long type = Load(worksheet, argv[1]);
    std::printf("type\t%ld\n", type);
    std::vector<char> text(GRX_TEXT_BUFFER_SIZE), formula(GRX_TEXT_BUFFER_SIZE);
    const long sheets = GetCount(worksheet);
    for (long sheet = 1; sheet <= sheets; ++sheet) {
        GetWSName(worksheet, static_cast<int>(sheet), text.data());
        std::printf("sheet\t%ld\t%s\n", sheet, text.data());
        for (long row = 1; row <= rows; ++row)
            for (long col = 1; col <= cols; ++col) {
                const double number = GetCellValue(worksheet, sheet, row, col, nullptr);
                GetCellValue(worksheet, sheet, row, col, text.data());
                GetCellFormula(worksheet, sheet, row, col, formula.data());
                if (text[0] != '\0' || formula[0] != '\0')
                    std::printf("cell\t%ld\t%ld\t%ld\t%.17g\t%s\t%s\n", sheet, row, col, number,
                                text.data(), formula.data());
            }
        SetIndex(worksheet, sheet);
        for (long row = 1; row <= rows; ++row)
            for (long col = 1; col <= cols; ++col) {
                long row1 = 0, col1 = 0, row2 = 0, col2 = 0;
                GetJointRange(worksheet, row, col, row1, col1, row2, col2);
                if (row1 != row || col1 != col || row2 != row || col2 != col)
                    std::printf("joint\t%ld\t%ld\t%ld\t%ld\t%ld\t%ld\t%ld\n", sheet, row, col, row1,
                                col1, row2, col2);
            }
    }
    ReleaseVars(worksheet);
    ReleaseMem(worksheet);
    ReleaseWS(worksheet);
    DestroyWindow(parent);
    GRXLibraryDetach();
    return type >= 0 ? 0 : 1;
}

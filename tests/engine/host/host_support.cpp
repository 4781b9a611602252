#include "host_support.h"

#include "Ledgerly/forms/template_fillers.h"

#include <fstream>
#include <iterator>

std::vector<unsigned char> HostTest::ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in.good()) << path;
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in),
                                      std::istreambuf_iterator<char>());
}

long HostTest::TemplateBlock() {
    std::vector<unsigned char> bytes = ReadBytes(HOST_TEMPLATE);
    EXPECT_EQ(template_fillers::RemoveFillers(bytes), template_fillers::RemoveResult::kRemoved);
    return BlockOf(bytes);
}

void ExpectNoneResults(HWND worksheet) {
    HostBuffer value, formula, text, name, title;
    EXPECT_EQ(GetWS(worksheet), 0);
    EXPECT_EQ(GetCellValue(worksheet, 1, 1, 1, nullptr), 0.0);
    EXPECT_EQ(GetCellValue(worksheet, 0, 1, 1, value.data()), 0.0);
    GetCellFormula(worksheet, 1, 1, 1, formula.data());
    GetText(worksheet, text.data());
    GetWSName(worksheet, 1, name.data());
    GetTName(worksheet, title.data());
    for (const HostBuffer* buffer : {&value, &formula, &text, &name, &title})
        EXPECT_TRUE(buffer->Untouched());
    EXPECT_EQ(GetCount(worksheet), -1);
    EXPECT_EQ(GetIndex(worksheet), -1);
    EXPECT_EQ(GetSelectedWS(worksheet, 1), 0);
    EXPECT_EQ(Load(worksheet, "no-such-file.xls"), -1);
    EXPECT_EQ(PrintDlgA(worksheet), -1);
    EXPECT_EQ(SaveData(worksheet), 0);
    EXPECT_EQ(SaveDataFile(worksheet, "never-written.xls", 0), -1);
    long row = -7, col = -7;
    EXPECT_EQ(SearchNext(worksheet, row, col), 0);
    EXPECT_EQ(row, -7);
    EXPECT_EQ(col, -7);
    EXPECT_EQ(GetCellSize(worksheet, 1, 0), 0);
    EXPECT_EQ(GetRowHid(worksheet, 1), 0);
    EXPECT_EQ(GetColWidthTp(worksheet, 1), 0);
    for (long (*count)(HWND) : {GetStatCols, GetStatRows, GetMxCol, GetMxRow, GetEndCol, GetEndRow})
        EXPECT_EQ(count(worksheet), -1);
    long joint[4] = {-5, -5, -5, -5};
    GetJointRange(worksheet, 1, 1, joint[0], joint[1], joint[2], joint[3]);
    EXPECT_EQ((std::vector<long>(joint, joint + 4)), (std::vector<long>{-5, -5, -5, -5}));
    long row1 = 7, col1 = 7, row2 = 7, col2 = 7;
    GetSel(worksheet, 0, &row1, &col1, &row2, &col2);
    TpToCell(worksheet, 100, 100, &row1, &col1);
    EXPECT_EQ((std::vector<long>{row1, col1, row2, col2}), (std::vector<long>{7, 7, 7, 7}));
    const RECT none = CellsToRct(worksheet, 1, 1, 1, 1);
    EXPECT_EQ((std::vector<long>{none.left, none.top, none.right, none.bottom}),
              (std::vector<long>{0, 0, 0, 0}));
    EXPECT_EQ(GetCellsVisible(worksheet, 1, 1, 1, 1), -1);
    EXPECT_EQ(GetLfCol(worksheet), -1);
    EXPECT_EQ(GetTpRow(worksheet), -1);
    EXPECT_EQ(GetFtColor(worksheet), 0xFFFFFFFFu);
    int outs[4] = {-7, -7, -7, -7};
    DWORD colours[4] = {7, 7, 7, 7};
    GetAlign(worksheet, &outs[0], &outs[1], &outs[2], &outs[3]);
    GetBrdStyle(worksheet, &outs[0], &outs[1], &outs[2], &outs[3], &colours[0], &colours[1],
                &colours[2], &colours[3], &outs[0]);
    GetPatStyle(worksheet, &outs[0], &colours[0], &colours[1]);
    GetProt(worksheet, &outs[0], &outs[1]);
    for (int out : outs)
        EXPECT_EQ(out, -7);
    for (DWORD colour : colours)
        EXPECT_EQ(colour, 7u);
    HostBuffer setting;
    GetCellSetting(worksheet, setting.data());
    EXPECT_TRUE(setting.Untouched());
    // The exports without a result must do nothing, and must not fail.
    SetEventProcess(worksheet, &HostCallback::Proc);
    SetCellValue(worksheet, 1, 1, 1, 5, nullptr);
    SetCellValue(worksheet, 0, 1, 1, 0, "text");
    SetCellFormula(worksheet, 1, 1, 1, "1+1");
    SetIndex(worksheet, 1);
    InsertWS(worksheet, 1, 1);
    SetWSName(worksheet, 1, "name");
    SetSelectedWS(worksheet, 1, 1);
    SetTName(worksheet, "title");
    Recal(worksheet);
    SetAutCalc(worksheet, 1);
    ClrRge(worksheet, 1, 1, 2, 2, 1);
    DelItem(worksheet, 1);
    CopyCells(worksheet, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1);
    LoadBin(worksheet, 0, 0);
    SetBrdStyle(worksheet, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0);
    SetPatStyle(worksheet, 1, 0, 0);
    SetFtColor(worksheet, 0xFF);
    SetFtBold(worksheet, 1);
    char code[] = "0.00";
    SetCellSetting(worksheet, code);
    ResetWS(worksheet);
    NewSearch(worksheet, "x", 1, 1, 1, 5, 5, 0);
    ReleaseSrch(worksheet);
    ReleaseMem(worksheet);
    ReleaseVars(worksheet);
    SetCellSize(worksheet, 1, 0, 600);
    SetRowColHid(worksheet, 1, 1, 1, 1);
    SetColWidthTp(worksheet, 1, 1'440);
    SetStatCols(worksheet, 1);
    SetStatRows(worksheet, 1);
    SetMxCol(worksheet, 5);
    SetMxRow(worksheet, 5);
    SetSel(worksheet, 1, 1, 2, 2);
    SetLfCol(worksheet, 2);
    SetTpRow(worksheet, 2);
    SetShowLines(worksheet, 0);
    SetShowZero(worksheet, 0);
    SetShowSwitch(worksheet, 1);
    SetShowScrlHori(worksheet, 0);
    SetShowScrlVert(worksheet, 0);
    SetScrlToEnd(worksheet, 1);
    SetZoom(worksheet, 50);
    SetBkColor(worksheet, 0);
    SetRept(worksheet, 0);
    PrintWS(worksheet, 0);
    PrintWSEx(worksheet, 0, 1);
    SetPrnHder(worksheet, "&A");
    SetPrnFter(worksheet, "&P");
    SetPrnMargin(worksheet, 1, 1, 1, 1);
    SetPrnHdrMargin(worksheet, 0.5);
    SetPrnFtMargin(worksheet, 0.5);
    SetPrnScal(worksheet, 50);
    SetPrnFit(worksheet, 1);
    SetPrnNoColor(worksheet, 1);
    SetPrnStyle(worksheet, 1);
    SetPrnCells(worksheet, "A1:B2");
    SetWatermk(worksheet, "x");
    ReleaseWS(worksheet);
}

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
    LoadBin(worksheet, 0, 0);
    SetBrdStyle(worksheet, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0);
    SetPatStyle(worksheet, 1, 0, 0);
    SetFtColor(worksheet, 0xFF);
    SetFtBold(worksheet, 1);
    char code[] = "0.00";
    SetCellSetting(worksheet, code);
    ResetWS(worksheet);
    ReleaseMem(worksheet);
    ReleaseVars(worksheet);
    ReleaseWS(worksheet);
}

// Page setup and printing through the exports alone, as the program sets up
// and prints a return: the print dialog cancelled prints nothing, the file
// printer chosen in it writes the PDF, and the page setup travels with the
// workbook that SaveData hands out.
#include "host_support.h"

#include "platform/printing.h"

#include <cstdio>
#include <filesystem>

namespace {

// The file printer, its output named in the print dialog.
PrinterChoice FilePrinterTo(const std::string& path) {
    PrinterChoice choice;
    choice.printer = kFilePrinterName;
    choice.settings = DefaultDevMode(kFilePrinterName);
    choice.output = path.c_str();
    return choice;
}

} // namespace

TEST_F(HostTest, TheDialogDecidesWhetherAndWhereTheSheetPrints) {
    HWND worksheet = MakeWorksheet();
    SetCellValue(worksheet, 1, 1, 1, 0, "Schedule 1");
    SetCellValue(worksheet, 1, 2, 1, 1234.5, nullptr);
    const std::string cancelled = (std::filesystem::current_path() / "cancelled.pdf").string();
    const std::string printed = (std::filesystem::current_path() / "printed.pdf").string();

    m_responder.CancelPrinter();
    EXPECT_EQ(PrintDlgA(worksheet), 2);
    m_responder.ChoosePrinterAnswer(FilePrinterTo(cancelled));
    EXPECT_EQ(PrintDlgA(worksheet), 1); // the setup dialog prints nothing
    m_responder.CancelPrinter();
    PrintWS(worksheet, 1);
    EXPECT_FALSE(std::filesystem::exists(cancelled));

    m_responder.ChoosePrinterAnswer(FilePrinterTo(printed));
    PrintWSEx(worksheet, 1, 1);
    ASSERT_TRUE(std::filesystem::exists(printed));
    const std::vector<unsigned char> bytes = ReadBytes(printed);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()).rfind("%PDF-", 0), 0u);
    ASSERT_EQ(m_responder.PrinterRequests().size(), 4u);
    EXPECT_TRUE(m_responder.PrinterRequests()[0].setup);
    EXPECT_FALSE(m_responder.PrinterRequests()[3].setup);
}

TEST_F(HostTest, ThePageSetupTravelsWithTheWorkbook) {
    HWND worksheet = MakeWorksheet();
    SetCellValue(worksheet, 1, 3, 2, 7, nullptr);
    SetPrnHder(worksheet, "&CSchedule 100");
    SetPrnFter(worksheet, "&RPage &P");
    SetPrnMargin(worksheet, 0.5, 0.75, -1, 1.25);
    SetPrnHdrMargin(worksheet, 0.25);
    SetPrnFtMargin(worksheet, 0.4);
    SetPrnScal(worksheet, 85);
    SetPrnFit(worksheet, 0);
    SetPrnNoColor(worksheet, 1);
    SetPrnStyle(worksheet, 1);
    SetPrnCells(worksheet, "A1:C9");
    SetWatermk(worksheet, "DRAFT");

    // Saved and loaded into a second window, the print area is there.
    const long block = SaveData(worksheet);
    ASSERT_NE(block, 0);
    HWND copy = MakeWorksheet();
    LoadBin(copy, block, 0);
    GlobalFree(reinterpret_cast<HGLOBAL>(static_cast<std::intptr_t>(block)));
    EXPECT_EQ(GetCellValue(copy, 1, 3, 2, nullptr), 7.0);
    const std::string path = (std::filesystem::current_path() / "setup.pdf").string();
    m_responder.ChoosePrinterAnswer(FilePrinterTo(path));
    PrintWS(copy, 1);
    // Landscape: the page is wider than high in the PDF's media box.
    const std::vector<unsigned char> bytes = ReadBytes(path);
    const std::string pdf(bytes.begin(), bytes.end());
    const std::size_t box = pdf.find("/MediaBox");
    ASSERT_NE(box, std::string::npos);
    double x0 = 0, y0 = 0, width = 0, height = 0;
    ASSERT_EQ(
        std::sscanf(pdf.c_str() + box, "/MediaBox [ %lf %lf %lf %lf", &x0, &y0, &width, &height),
        4);
    EXPECT_GT(width, height);
}

// Number formats set through SetCellSetting: what the view shows (GetText),
// what GetCellSetting reads back and what the Excel 97 file that
// SaveDataFile writes are one format. LibreOffice formats the code read
// back, and LibreOffice and Gnumeric show the saved file
// (tests/oracle/shown_texts_peer.py); each must show what the view shows.
#include "host_support.h"

#include "tests/engine/peer/peer_support.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// The built-in selections and codes a host sets: the currency and signed
// built-ins the regional negative style spells, and plain ones.
const char* const kCodes[] = {
    "$#,##0.00_);($#,##0.00)",
    "$#,##0_);($#,##0)",
    "$#,##0.00_);[Red]($#,##0.00)",
    "$#,##0_);[Red]($#,##0)",
    "#,##0.00_);(#,##0.00)",
    "#,##0_);[Red](#,##0)",
    "#,##0.00;[Red]-#,##0.00",
    "#,##0;-#,##0",
    "\"$\"#,##0.00;\\-\"$\"#,##0.00",
    "$#,##0.00;($#,##0.00)",
    "0.00",
};
constexpr double kAmount = -1234.5;

std::string Shown(HWND worksheet, long row, long col) {
    SetSel(worksheet, row, col, row, col);
    HostBuffer text;
    GetText(worksheet, text.data());
    return text.text();
}

} // namespace

TEST_F(HostTest, BuiltInCurrencyAndNegativeFormatsShowReportAndSaveOneFormat) {
    HWND worksheet = MakeWorksheet();
    std::vector<std::string> shown, settings;
    long row = 1;
    for (const char* code : kCodes) {
        SetCellValue(worksheet, 1, row, 1, kAmount, nullptr);
        SetSel(worksheet, row, 1, row, 1);
        std::string asked = code;
        SetCellSetting(worksheet, asked.data());
        shown.push_back(Shown(worksheet, row, 1));
        HostBuffer setting;
        GetCellSetting(worksheet, setting.data());
        settings.push_back(setting.text());
        ++row;
    }
    const std::string codes = (std::filesystem::current_path() / "codes.txt").string();
    {
        std::ofstream out(codes);
        for (const std::string& setting : settings)
            out << setting << "\n";
    }
    const std::vector<std::string> formatted =
        RunPythonOracle("shown_texts_peer.py", "codes " + std::to_string(kAmount) + " " + codes);
    ASSERT_EQ(formatted.size(), shown.size());
    const std::string book = (std::filesystem::current_path() / "formats.xls").string();
    ASSERT_EQ(SaveDataFile(worksheet, book.c_str(), 0), 0);
    const std::vector<std::string> peers = RunPythonOracle("shown_texts_peer.py", "book " + book);
    ASSERT_GE(peers.size(), shown.size());
    for (size_t i = 0; i < shown.size(); ++i) {
        SCOPED_TRACE(kCodes[i]);
        EXPECT_EQ(formatted[i], shown[i]) << "GetCellSetting gave " << settings[i];
        std::istringstream fields(peers[i]);
        std::string number, office, gnumeric;
        std::getline(fields, number, '\t');
        std::getline(fields, office, '\t');
        std::getline(fields, gnumeric, '\t');
        EXPECT_EQ(office, shown[i]) << "LibreOffice's reading of the file";
        EXPECT_EQ(gnumeric, shown[i]) << "Gnumeric's reading of the file";
    }
}

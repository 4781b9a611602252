// Font weight and colour, fill patterns, border lines and alignment set
// through the exports, saved as Excel 97 and read back by xlrd; LibreOffice
// reads the same values from the file.
#include "../ctrl_support.h"
#include "engine/view/iface_formats.h"
#include "engine/view/window_view.h"
#include "peer_support.h"

#include <filesystem>
#include <map>
#include <sstream>

namespace {
// The fields of a line of cell_formats_xlrd.py after row and column.
enum Field {
    kBold,
    kFontColour,
    kPattern,
    kPatternColour,
    kBackColour,
    kLeft,
    kRight,
    kTop,
    kBottom,
    kLeftColour,
    kRightColour,
    kTopColour,
    kBottomColour,
    kHorizontal,
    kVertical,
    kWrap,
    kFieldCount
};

struct Expected {
    LONG row;
    LONG col;
    std::map<Field, std::string> fields;
};

constexpr DWORD kRedRgb = 0x0000FF;
constexpr DWORD kGreenRgb = 0x00FF00;
constexpr DWORD kBlueRgb = 0xFF0000;
constexpr DWORD kYellowRgb = 0x00FFFF;

class CellFormatPeerTest : public CtrlTest {
protected:
    void Select(LONG row1, LONG col1, LONG row2, LONG col2) {
        ASSERT_EQ(m_view->SelectRangeAt(row1, col1, row2, col2, true), WBERR_NONE);
    }
    HWND m_worksheet = nullptr;
    CWBWindowView* m_view = nullptr;
};
} // namespace

TEST_F(CellFormatPeerTest, FormatsSetThroughTheExportsReadBackInXlrd) {
    m_worksheet = MakeWorksheet();
    m_view = ViewOf(m_worksheet);
    CWBSheet& sheet = *m_view->GetSheet();
    for (LONG row = 0; row < 8; ++row)
        for (LONG col = 0; col < 3; ++col)
            ASSERT_EQ(sheet.SetCellNumber(row, col, row * 10 + col), WBERR_NONE);

    Select(0, 0, 0, 0);
    SetFtBold(m_worksheet, 1);
    Select(0, 1, 0, 1);
    SetFtColor(m_worksheet, kRedRgb);
    Select(0, 2, 0, 2);
    SetFtColor(m_worksheet, kBlueRgb);
    SetFtBold(m_worksheet, 1);
    Select(1, 0, 1, 0);
    SetPatStyle(m_worksheet, 1, kYellowRgb, kBlueRgb);
    Select(1, 1, 1, 1);
    SetPatStyle(m_worksheet, 3, kGreenRgb, kRedRgb);
    Select(2, 0, 2, 0);
    SetBrdStyle(m_worksheet, -1, 1, 5, 6, 4, 0, 0, kRedRgb, kBlueRgb, kGreenRgb, kYellowRgb);
    Select(4, 1, 5, 2);
    SetBrdStyle(m_worksheet, 2, -1, -1, -1, -1, 0, kRedRgb, 0, 0, 0, 0);
    const std::tuple<LONG, int, int, int> alignments[] = {{0, 3, 1, 1}, {1, 4, 0, 2}, {2, 7, 0, 3}};
    for (auto [col, horizontal, wrap, vertical] : alignments) {
        Select(7, col, 7, col);
        ASSERT_EQ(SetAlignment(m_view, horizontal, wrap, vertical, 0), WBERR_NONE);
    }

    const std::string path = std::filesystem::absolute("formats.xls").string();
    ASSERT_EQ(m_view->GetBook()->SaveFile(m_view, m_view->GetSheet(), path.c_str(), 11),
              WBERR_NONE);
    std::map<std::pair<LONG, LONG>, std::vector<std::string>> read;
    for (const std::string& line : RunPythonOracle("cell_formats_xlrd.py", path)) {
        std::istringstream in(line);
        LONG row = 0, col = 0;
        in >> row >> col;
        std::vector<std::string> fields(kFieldCount);
        for (std::string& field : fields)
            in >> field;
        read[{row, col}] = fields;
    }

    const Expected expected[] = {
        {0, 0, {{kBold, "1"}}},
        {0, 1, {{kBold, "0"}, {kFontColour, "ff0000"}}},
        {0, 2, {{kBold, "1"}, {kFontColour, "0000ff"}}},
        // A solid fill has no background of its own: the system's.
        {1, 0, {{kPattern, "1"}, {kPatternColour, "ffff00"}, {kBackColour, "-"}}},
        {1, 1, {{kPattern, "3"}, {kPatternColour, "00ff00"}, {kBackColour, "ff0000"}}},
        {2,
         0,
         {{kLeft, "1"},
          {kRight, "5"},
          {kTop, "6"},
          {kBottom, "4"},
          {kLeftColour, "ff0000"},
          {kRightColour, "0000ff"},
          {kTopColour, "00ff00"},
          {kBottomColour, "ffff00"}}},
        {4, 1, {{kLeft, "2"}, {kTop, "2"}, {kRight, "0"}, {kLeftColour, "ff0000"}}},
        {5, 2, {{kRight, "2"}, {kBottom, "2"}, {kLeft, "0"}, {kBottomColour, "ff0000"}}},
        {4, 2, {{kTop, "2"}, {kRight, "2"}, {kLeft, "0"}, {kBottom, "0"}}},
        {3, 1, {{kBottom, "0"}}},
        {7, 0, {{kHorizontal, "2"}, {kVertical, "0"}, {kWrap, "1"}}},
        {7, 1, {{kHorizontal, "3"}, {kVertical, "1"}, {kWrap, "0"}}},
        {7, 2, {{kHorizontal, "6"}, {kVertical, "2"}, {kWrap, "0"}}},
    };
    for (const Expected& cell : expected) {
        auto found = read.find({cell.row, cell.col});
        ASSERT_NE(found, read.end()) << cell.row << "," << cell.col;
        for (const auto& [field, value] : cell.fields)
            EXPECT_EQ(found->second[field], value)
                << "cell " << cell.row << "," << cell.col << " field " << field;
    }
    // The values come through the formats unchanged.
    std::vector<std::string> values;
    for (LONG row = 0; row < 8; ++row)
        values.push_back(std::to_string(row * 10) + "," + std::to_string(row * 10 + 1) + "," +
                         std::to_string(row * 10 + 2));
    EXPECT_EQ(RunPythonOracle("libreoffice_csv.py", path), values);
}

// The default palette against xlrd's copy of the standard Excel 97 one.
// Entries 8 to 23 agree; from 24 on the engine keeps colours of its own,
// listed here so that a change in either table shows up.
#include "engine/core/formats/palette.h"
#include "peer_support.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

namespace {
// A COLORREF keeps red in its lowest byte, so the bytes change places: 0x8080FF becomes
// 0x00FF8080. The casts to BYTE cut off what lies above each colour.
COLORREF FromHex(DWORD rrggbb) {
    return RGB(static_cast<BYTE>(rrggbb >> 16), static_cast<BYTE>(rrggbb >> 8),
               static_cast<BYTE>(rrggbb));
}

// Keyed by palette index. An index from 24 on that is missing here, such as 29, 32 to 39 or 55,
// must equal Excel's colour.
const std::map<int, DWORD> kEngineOwnColours = {
    {24, 0x8080FF}, {25, 0x802060}, {26, 0xFFFFC0}, {27, 0xA0E0E0}, {28, 0x600080}, {30, 0x0080C0},
    {31, 0xC0C0FF}, {40, 0x00CFFF}, {41, 0x69FFFF}, {42, 0xE0FFE0}, {43, 0xFFFF80}, {44, 0xA6CAF0},
    {45, 0xDD9CB3}, {46, 0xB38FEE}, {47, 0xE3E3E3}, {48, 0x2A6FF9}, {49, 0x3FB8CD}, {50, 0x488436},
    {51, 0x958C41}, {52, 0x8E5E42}, {53, 0xA0627A}, {54, 0x624FAC}, {56, 0x1D2FBE}, {57, 0x286676},
    {58, 0x004500}, {59, 0x453E01}, {60, 0x6A2813}, {61, 0x85396A}, {62, 0x4A3285}, {63, 0x424242},
};

TEST(FormatsPalettePeerTest, UserColoursMatchExcelOrTheEnginesOwnList) {
    std::vector<std::string> lines = RunPythonOracle("excel_palette.py", "");
    ASSERT_EQ(lines.size(), 56u);
    const auto& ours = CWSPalette::BuiltinColours();
    int ownSeen = 0;
    for (const std::string& line : lines) {
        std::istringstream in(line);
        int index = 0;
        std::string hex;
        in >> index >> hex;
        // Checked before the index is used as a subscript. The 56 lines expected above are just
        // the entries 8 to 63.
        ASSERT_TRUE(index >= 8 && index < 64) << line;
        COLORREF excel = FromHex(static_cast<DWORD>(std::stoul(hex, nullptr, 16)));
        COLORREF engine = ours[static_cast<std::size_t>(index)];
        auto own = kEngineOwnColours.find(index);
        // Below 24 Excel's colour is required even if the list should name the entry.
        if (index < 24 || own == kEngineOwnColours.end()) {
            EXPECT_EQ(engine, excel) << "entry " << index;
        } else {
            ++ownSeen;
            EXPECT_NE(engine, excel)
                << "entry " << index << " now equals Excel's: drop it from the list";
            EXPECT_EQ(engine, FromHex(own->second)) << "entry " << index;
        }
    }
    // Catches a listed index that no line reached, such as one below 24 or above 63, whose colour
    // would otherwise go unchecked.
    EXPECT_EQ(ownSeen, static_cast<int>(kEngineOwnColours.size()));
}
} // namespace

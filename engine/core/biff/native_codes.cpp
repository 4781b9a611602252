#include "engine/core/biff/native_codes.h"

#include <array>

namespace {
constexpr BYTE V = kNativeVariable;

struct Run {
    int first;
    std::initializer_list<CWBNativeCode> codes;
};

std::array<CWBNativeCode, 256> BuildTable() {
    std::array<CWBNativeCode, 256> table{};
    const Run runs[] = {
        {0,
         {{0x0200, 14},
          {0x0201, 6},
          {0x0002, V},
          {0x0203, 14},
          {0x0204, V},
          {0x0205, 8},
          {0x0006, V},
          {0x0207, V},
          {0x0208, 16},
          {0x0809, 8},
          {0x000A, 0},
          {0x020B, V},
          {0x000C, 2}}},
        {13,
         {{0x000D, 2},
          {0x000E, 2},
          {0x000F, V},
          {0x0010, 8},
          {0x0011, 2},
          {0x0012, V},
          {0x0013, V},
          {0x0014, V},
          {0x0015, V},
          {0x0016, 2},
          {0x0017, V},
          {0x0018, V},
          {0x0019, V},
          {0x001A, V},
          {0x001B, V}}},
        {29, {{0x001D, V}, {0x041E, V}}},
        {33, {{0x0221, V}, {0x0022, 2}, {0x0023, V}}},
        {37,
         {{0x0225, 4},
          {0x0026, 8},
          {0x0027, 8},
          {0x0028, 8},
          {0x0029, 8},
          {0x002A, 2},
          {0x002B, 2}}},
        {49, {{0x0031, V}}},
        {60,
         {{0x003C, V},
          {0x003D, V},
          {0x023E, V},
          {0x003C, V},
          {0x0040, V},
          {0x0041, V},
          {0x0042, 2}}},
        {78, {{0x004D, V}}},
        {85, {{0x0055, V}, {0x0056, V}}},
        {92, {{0x005C, V}}},
        {95, {{0x005F, 2}}},
        {99, {{0x0063, V}}},
        {125,
         {{0x007D, 12},
          {0x027E, 10},
          {0x007F, V},
          {0x0080, V},
          {0x0081, 2},
          {0x0082, V},
          {0x0083, 2},
          {0x0084, 2},
          {0x0085, V}}},
        {140, {{0x008C, 4}, {0x008D, V}}},
        {146, {{0x0092, V}, {0x0293, V}, {0x0094, V}}},
        {153, {{0x0099, 2}}},
        {160, {{0x00A0, 4}, {0x00A1, V}}},
        {169, {{0x01A9, V}, {0x01AA, 64}, {0x01AB, 0}, {0x00AB, V}, {0x00A9, V}, {0x01AE, V}}},
        {188, {{0x04BC, V}, {0x00BD, V}, {0x00BE, V}}},
        {224, {{0x00E0, V}}},
        {229, {{0x00E5, V}}},
    };
    for (const Run& run : runs) {
        int code = run.first;
        for (const CWBNativeCode& entry : run.codes)
            table[static_cast<size_t>(code++)] = entry;
    }
    for (int code = 236; code <= 248; ++code)
        table[static_cast<size_t>(code)] = {static_cast<WORD>(0x7EEC + code - 236),
                                            code == 246 ? BYTE(10) : V};
    return table;
}
} // namespace

const CWBNativeCode& NativeCode(BYTE code) {
    static const std::array<CWBNativeCode, 256> table = BuildTable();
    return table[code];
}

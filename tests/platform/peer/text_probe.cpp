// Prints what our Windows-1252 tables and collation say, for the peer
// scripts under tests/oracle to hold against Python.
//   text_probe tables          one line per byte: byte utf16 upper lower type (hex)
//   text_probe encodable       every BMP code point the code page holds: cp byte (hex)
//   text_probe collate < words  words as hex bytes, one a line; prints, for
//                               each pair i < j, the signs of the case-sensitive,
//                               case-insensitive, wide and wide case-insensitive
//                               comparisons
#include "platform/collation.h"
#include "platform/cp1252.h"

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

namespace {

int PrintTables() {
    for (int b = 0; b < 256; ++b) {
        auto byte = static_cast<unsigned char>(b);
        std::printf("%02x %04x %02x %02x %04x\n", b, unsigned{cp1252::CharToUtf16(byte)},
                    cp1252::ToUpper(byte), cp1252::ToLower(byte), cp1252::CharType(byte));
    }
    return 0;
}

int PrintEncodable() {
    for (char32_t cp = 0; cp <= 0xFFFF; ++cp) {
        bool usedDefault = false;
        unsigned char byte = cp1252::CharFromCodePoint(cp, &usedDefault);
        if (!usedDefault)
            std::printf("%04x %02x\n", unsigned{cp}, byte);
    }
    return 0;
}

std::string FromHex(const std::string& hex) {
    std::string out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) {
        out += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    }
    return out;
}

int PrintComparisons() {
    std::vector<std::string> words;
    std::vector<std::u16string> wide;
    for (std::string line; std::getline(std::cin, line);) {
        words.push_back(FromHex(line));
        wide.push_back(cp1252::ToUtf16(words.back()));
    }
    for (size_t i = 0; i < words.size(); ++i) {
        for (size_t j = i + 1; j < words.size(); ++j) {
            std::printf("%d %d %d %d\n", CollateCompare(words[i], words[j]),
                        CollateCompareNoCase(words[i], words[j]),
                        CollateCompareWide(wide[i], wide[j]),
                        CollateCompareWideNoCase(wide[i], wide[j]));
        }
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "tables")
        return PrintTables();
    if (mode == "encodable")
        return PrintEncodable();
    if (mode == "collate")
        return PrintComparisons();
    std::fprintf(stderr, "usage: text_probe tables | encodable | collate < words\n");
    return 2;
}

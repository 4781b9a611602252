// Reads lines of hexadecimal bytes and prints, for each, the check digits
// the property-bag chunk of those bytes ends with.
#include "engine/core/automation/prop_bag_codec.h"

#include <iostream>
#include <string>
#include <vector>

int main() {
    std::string line;
    while (std::getline(std::cin, line)) {
        std::vector<BYTE> bytes;
        for (size_t i = 0; i + 1 < line.size(); i += 2)
            bytes.push_back(static_cast<BYTE>(std::stoi(line.substr(i, 2), nullptr, 16)));
        std::u16string text;
        const BYTE* end = bytes.data() + bytes.size();
        if (EncodePropBagChunk(bytes.data(), end, text) != end) {
            std::cout << "split\n";
            continue;
        }
        std::cout << std::string(text.end() - 4, text.end()) << "\n";
    }
    return 0;
}

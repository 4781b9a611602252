// What the probes share: command lines of tab-separated fields, and token
// bytes as hex.
#pragma once

#include "platform/types.h"

#include <sstream>
#include <string>
#include <vector>

inline std::vector<std::string> SplitProbeLine(const std::string& line) {
    std::vector<std::string> fields;
    std::stringstream stream(line);
    std::string field;
    while (std::getline(stream, field, '\t'))
        fields.push_back(field);
    return fields;
}

inline std::vector<BYTE> BytesFromHex(const std::string& hex) {
    std::vector<BYTE> out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<BYTE>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}

// Asks the independent peer script (Debian's Python with its standard
// library, openpyxl and stdnum) for its answers to a batch of cases.
#pragma once

#include <string>
#include <vector>

namespace sundry_test {

// One answer per case, in order; the test fails (and the list comes back
// empty) when the script cannot run or answers a different number of lines.
std::vector<std::string> AskPeer(const std::string& mode, const std::vector<std::string>& cases);

// A list as one line: its count, then its items, separated by 0x1F.
std::string PackList(const std::vector<std::string>& items);
std::vector<std::string> UnpackList(const std::string& line);

} // namespace sundry_test

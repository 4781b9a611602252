// Reading a data file of the installation, found without regard to the case
// of its folder and file names ("T2Data" and "t2data" both occur).
#pragma once

#include <string>

namespace sundry::internal {

// The whole file as bytes; "" when it is missing or cannot be read.
std::string ReadInstallDataFile(const char* relativePath);

} // namespace sundry::internal

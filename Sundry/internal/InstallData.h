// Finding a data file of the installation (the folder GetInstallDir names),
// without regard to the case of its folder and file names ("T2Data" and
// "t2data" both occur).
#pragma once

#include "platform/cstring.h"

namespace sundry::internal {

// The path of the file, "T2Data\Vexa.dat" or "T2Data/Vexa.dat" relative to
// the installation folder; "" when it is missing or no installation folder
// is recorded (the current folder is never searched).
CString FindInstallDataFile(const CString& relativePath);

} // namespace sundry::internal

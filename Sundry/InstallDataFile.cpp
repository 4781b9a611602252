// The installation's data file T2Data/Vexa.dat, read at every call.
#include "Sundry/Files.h"
#include "Sundry/internal/InstallData.h"
#include "platform/profile.h"

namespace sundry {

CString GetFileString(CString section, CString key) {
    const CString file = internal::FindInstallDataFile("T2Data/Vexa.dat");
    if (file.IsEmpty())
        return {};
    char value[512] = {};
    GetPrivateProfileStringA(section, key, "", value, sizeof value, file);
    return value;
}

} // namespace sundry

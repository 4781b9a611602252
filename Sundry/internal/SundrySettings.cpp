#include "Sundry/internal/SundrySettings.h"

#include "platform/folders.h"
#include "platform/paths.h"
#include "platform/profile.h"

#include <vector>

namespace sundry::internal {

CString ReadSundrySetting(const char* key, const char* defaultValue) {
    const CString file = JoinPath(GetInstallFolder(), "Harbinlow.ini");
    // Grow the buffer until the value fits (a cut value fills it exactly).
    for (DWORD size = 256;; size *= 4) {
        std::vector<char> buffer(size);
        DWORD copied =
            GetPrivateProfileString("Sundry", key, defaultValue, buffer.data(), size, file);
        if (copied + 1 < size || size >= (1u << 20))
            return CString(buffer.data(), int(copied));
    }
}

} // namespace sundry::internal

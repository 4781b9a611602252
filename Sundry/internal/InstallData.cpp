#include "Sundry/internal/InstallData.h"
#include "platform/folders.h"
#include "platform/paths.h"

#include <fstream>
#include <iterator>

namespace sundry::internal {

std::string ReadInstallDataFile(const char* relativePath) {
    const CString path = FindInstallFile(relativePath);
    if (path.IsEmpty())
        return {};
    std::ifstream in(ToFsPath(path), std::ios::binary);
    if (!in)
        return {};
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace sundry::internal

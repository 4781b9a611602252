#include "Sundry/internal/FileText.h"

#include "platform/paths.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

namespace sundry::internal {

CString ReadFileText(const CString& path) {
    std::ifstream in(ToFsPath(path), std::ios::binary);
    if (!in) return CString();
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return CString(bytes.c_str());
}

}  // namespace sundry::internal

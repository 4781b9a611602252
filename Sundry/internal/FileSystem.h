// Small questions to the file system, shared by the file helpers. What the
// user may do is judged by the effective ids, as opening the file would be.
#pragma once

#include <string>

namespace sundry::internal {

// Something (even a dangling link) is at the path.
bool Exists(const std::string& fsPath);
// The user may write the file or folder.
bool MayWrite(const std::string& fsPath);
// "." or "..", the entries a folder listing skips.
bool IsDotEntry(const char* name);

} // namespace sundry::internal

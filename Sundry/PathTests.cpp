// Does a file or folder exist: plain paths by their status, a last component
// with '*' or '?' by listing its folder.
#include "Sundry/Files.h"
#include "Sundry/internal/FileSystem.h"
#include "Sundry/internal/PathSplit.h"
#include "platform/cp1252.h"
#include "platform/paths.h"
#include "platform/types.h"

#include <dirent.h>
#include <string_view>
#include <sys/stat.h>

namespace sundry {
namespace {

bool SameLetter(char a, char b) {
    return cp1252::ToLower(static_cast<unsigned char>(a)) ==
           cp1252::ToLower(static_cast<unsigned char>(b));
}

// '*' is any run of characters, '?' exactly one; the rest match without
// regard to case.
bool Matches(std::string_view name, std::string_view pattern) {
    size_t n = 0, p = 0;
    size_t starAt = std::string_view::npos, resumeAt = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            starAt = p++;
            resumeAt = n;
        } else if (p < pattern.size() && (pattern[p] == '?' || SameLetter(pattern[p], name[n]))) {
            ++p;
            ++n;
        } else if (starAt != std::string_view::npos) {
            p = starAt + 1;
            n = ++resumeAt;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

// A pattern ending in ".*" also takes names without an extension, so "*.*"
// matches every name.
bool MatchesWildcards(std::string_view name, std::string_view pattern) {
    if (Matches(name, pattern))
        return true;
    return pattern.ends_with(std::string_view(".*")) && name.find('.') == std::string_view::npos &&
           Matches(name, pattern.substr(0, pattern.size() - 2));
}

bool AnyEntryMatches(const CString& folder, const CString& pattern) {
    DIR* dir = ::opendir(ToFsPath(folder.IsEmpty() ? CString(".") : folder).c_str());
    if (!dir)
        return false;
    bool found = false;
    while (!found) {
        const struct dirent* entry = ::readdir(dir);
        if (!entry)
            break;
        if (internal::IsDotEntry(entry->d_name))
            continue;
        found = MatchesWildcards(FromFsPath(entry->d_name).str(), pattern.str());
    }
    ::closedir(dir);
    return found;
}

} // namespace

int PathExists(const char* path) {
    const CString text = path;
    if (text.IsEmpty() || internal::IsPathSeparator(text[text.GetLength() - 1]))
        return FALSE;
    const int nameStart = internal::LastSeparator(text) + 1;
    const CString name = text.Mid(nameStart);
    if (name.FindOneOf("*?") < 0) {
        struct stat st;
        return ::stat(ToFsPath(text).c_str(), &st) == 0 ? TRUE : FALSE;
    }
    // A wildcard anywhere but in the last component names no folder.
    return AnyEntryMatches(text.Left(nameStart), name) ? TRUE : FALSE;
}

int FolderExists(CString path) {
    struct stat st;
    return !path.IsEmpty() && ::stat(ToFsPath(path).c_str(), &st) == 0 ? TRUE : FALSE;
}

} // namespace sundry

// Temporary file names. Only names are made here; whoever creates the file
// opens it with O_EXCL|O_NOFOLLOW, since another process may take the same
// name first.
#include "Sundry/Files.h"
#include "Sundry/Folders.h"
#include "platform/paths.h"

#include <climits>
#include <sys/stat.h>
#include <unistd.h>

namespace sundry {
namespace {

// 0 and the name, or noneFree when every number is taken.
int FirstFreeName(const CString& folder, const CString& extension, CString& name, int noneFree) {
    // The process id as the base keeps two processes apart.
    const unsigned base = static_cast<unsigned>(::getpid());
    for (unsigned n = 0; n <= static_cast<unsigned>(INT_MAX); ++n) {
        CString candidate;
        candidate.Format("%s~%X", folder.GetString(), base + n);
        if (!extension.IsEmpty())
            candidate += "." + extension;
        struct stat st;
        // lstat: a dangling link also holds the name.
        if (::lstat(ToFsPath(candidate).c_str(), &st) != 0) {
            name = candidate;
            return 0;
        }
    }
    return noneFree;
}

} // namespace

int MakeTempFilename(CString& name, CString extension) {
    const CString folder = GetTempPathA();
    if (folder.IsEmpty())
        return -1;
    return FirstFreeName(SetDirectorySlashTail(folder), extension, name, -2);
}

int MakeTempFilenameEx(CString& name, CString extension) {
    const CString folder = GetTempPathEx();
    if (folder.IsEmpty())
        return -1;
    return FirstFreeName(SetDirectorySlashTail(folder), extension, name, -3);
}

} // namespace sundry

#include "platform/desktop_open.h"

#include "platform/paths.h"
#include "platform/process.h"

#include <algorithm>
#include <cctype>
#include <sys/stat.h>

namespace {

constexpr DWORD kStartWaitMs = 1500;

bool HasScheme(const std::string& target, const char* scheme) {
    std::string prefix = std::string(scheme) + ":";
    return target.size() > prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), target.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == b;
           });
}

} // namespace

bool OpenWithDesktop(const CString& target) {
    std::string text(target.GetString(), target.GetLength());
    if (text.empty() || std::any_of(text.begin(), text.end(),
                                    [](char c) { return static_cast<unsigned char>(c) < 0x20; }))
        return false;
    CString argument = target;
    if (!HasScheme(text, "http") && !HasScheme(text, "https") && !HasScheme(text, "mailto") &&
        !HasScheme(text, "file")) {
        std::string path = ToFsPath(target);
        struct stat info;
        if (stat(path.c_str(), &info) != 0)
            return false;
        // A name opening with '-' would read as an option.
        if (path.front() == '-')
            path = "./" + path;
        argument = FromFsPath(path);
    }
    Process opener;
    if (!opener.Start({CString("xdg-open"), argument}))
        return false;
    if (opener.Wait(kStartWaitMs) == ProcessWait::Finished)
        return opener.ExitCode() == 0;
    opener.Close(); // still busy handing over: taken as opened
    return true;
}

#include "Sundry/TraceLog.h"
#include "Sundry/Files.h"
#include "Sundry/Folders.h"
#include "Sundry/Registry.h"
#include "platform/datetime.h"
#include "platform/paths.h"
#include "platform/profile.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <mutex>
#include <unistd.h>

namespace sundry {
namespace {

// Function-local, so the library's load-time lines find it made whatever
// order static objects are constructed in.
struct TraceState {
    std::mutex lock;
    int traceSwitch = -1; // not read yet
    int lineCount = 0;
};

TraceState& State() {
    static TraceState state;
    return state;
}

// "TraceLog" of section "Settings" in the installation's Harbinlow.ini. With
// no installation folder the bare name is read, which the profile functions
// look for in the Windows folder's stand-in, never in the current folder.
bool ReadTraceSwitch() {
    const CString settings = SetDirectorySlashTail(GetInstallDir()) + "Harbinlow.ini";
    char value[512] = {};
    GetPrivateProfileStringA("Settings", "TraceLog", "", value, sizeof value, settings);
    return std::atoi(value) == 1;
}

CString TimeStamp() {
    SYSTEMTIME now;
    GetLocalTime(&now);
    CString stamp;
    stamp.Format("%04d/%02d/%02d %02d:%02d:%02d", now.wYear, now.wMonth, now.wDay, now.wHour,
                 now.wMinute, now.wSecond);
    return stamp;
}

// One write, so a line is whole or absent. A link at the path is refused.
bool AppendLine(const CString& path, const CString& line) {
    const int fd = ::open(ToFsPath(path).c_str(),
                          O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    ssize_t written;
    do {
        written = ::write(fd, line.GetString(), static_cast<size_t>(line.GetLength()));
    } while (written < 0 && errno == EINTR);
    ::close(fd);
    return written == line.GetLength();
}

} // namespace

int SaveLog(CString source, CString text) {
    TraceState& state = State();
    std::lock_guard<std::mutex> guard(state.lock);
    if (state.traceSwitch < 0)
        state.traceSwitch = ReadTraceSwitch() ? 1 : 0;
    if (state.traceSwitch == 0)
        return 0;

    // Only the private temporary folder: never a shared or the current one.
    const CString folder = GetTempPathA();
    if (folder.IsEmpty())
        return 0;
    const CString path = SetDirectorySlashTail(folder) + "harbinlow.log";
    if (state.lineCount == 0)
        ::unlink(ToFsPath(path).c_str()); // a fresh log for each traced run
    ++state.lineCount;

    text.Replace("\r", "|");
    text.Replace("\n", "|");
    return AppendLine(path, "[" + TimeStamp() + "] " + source + " " + text + "\n") ? 1 : 0;
}

int SaveLog(CString source, CString text, int number) {
    text.AppendFormat(" %d", number);
    return SaveLog(source, text);
}

} // namespace sundry

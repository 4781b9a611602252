#include "engine/core/framework/trace_log.h"

#include "platform/datetime.h"
#include "platform/folders.h"
#include "platform/paths.h"
#include "platform/profile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {
// The switch file is looked up in the folder the process runs in.
std::string SwitchFile() {
    char cwd[4096];
    if (getcwd(cwd, sizeof cwd) == nullptr)
        return {};
    return std::string(cwd) + "/Harbinlow.ini";
}

// Appends one line. The log is never followed through a symbolic link and
// is readable by its owner only; without a private temporary folder the
// line is dropped.
void AppendLine(const std::string& line) {
    CString folder = GetPrivateTempFolder();
    if (folder.IsEmpty())
        return;
    std::string path = ToFsPath(JoinPath(folder, "harbinlow.log"));
    int fd = open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    ssize_t written = write(fd, line.data(), line.size());
    (void)written;
    close(fd);
}
} // namespace

bool TraceLogger::IsOn() {
    if (m_switch < 0) {
        std::string file = SwitchFile();
        char value[64] = "";
        if (!file.empty())
            GetPrivateProfileStringA("Settings", "TraceLog", "", value, sizeof value, file.c_str());
        m_switch = std::atoi(value) == 1 ? 1 : 0;
    }
    return m_switch == 1;
}

int TraceLogger::Write(const char* category, const char* message) {
    if (!IsOn())
        return 0;
    SYSTEMTIME t;
    GetLocalTime(&t);
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "[%d/%02d/%02d %02d:%02d:%02d]", t.wYear, t.wMonth, t.wDay,
                  t.wHour, t.wMinute, t.wSecond);
    AppendLine(std::string(stamp) + " >" + (category ? category : "") + " " +
               (message ? message : "") + "\n");
    return 1;
}

int TraceLogger::WriteInt(const char* category, const char* message, int number) {
    std::string text = std::string(message ? message : "") + " " + std::to_string(number);
    return Write(category, text.c_str());
}

TraceLogger& ProcessTraceLogger() {
    static TraceLogger logger;
    return logger;
}

int TraceLog(const char* category, const char* message) {
    return ProcessTraceLogger().Write(category, message);
}

int TraceLogInt(const char* category, const char* message, int number) {
    return ProcessTraceLogger().WriteInt(category, message, number);
}

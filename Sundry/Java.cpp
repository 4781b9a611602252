#include "Sundry/Java.h"
#include "Sundry/Files.h"
#include "Sundry/Registry.h"
#include "Sundry/TraceLog.h"
#include "Sundry/internal/NoCase.h"
#include "Sundry/internal/PathSplit.h"
#include "Sundry/internal/SundrySettings.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/responder.h"

#include <climits>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace sundry {
namespace {

constexpr const char* kPrivateRuntimeKey = "Software\\brimwell\\OpenJRE";
// The setting naming the page offered when no runtime is found.
constexpr const char* kDownloadPageKey = "JavaDownloadPage";
constexpr const char* kDownloadPageDefault = "https://openjdk.org/install/";

bool IsProgram(const std::string& fsPath) {
    struct stat st;
    return ::stat(fsPath.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
           ::access(fsPath.c_str(), X_OK) == 0;
}

// The real file of the `java` that PATH finds first; "" when none.
std::string JavaOnPath() {
    const std::string candidate = FindProgramOnPath("java");
    char real[PATH_MAX];
    return !candidate.empty() && ::realpath(candidate.c_str(), real) ? std::string(real)
                                                                     : std::string();
}

// The line JAVA_VERSION="17.0.13" of the runtime's release file.
CString ReleaseVersion(const CString& home) {
    const std::string release = "\n" + ReadTextFile(JoinPath(home, "release")).str();
    const std::string key = "\nJAVA_VERSION=";
    const size_t at = release.find(key);
    if (at == std::string::npos)
        return {};
    const size_t start = at + key.size();
    std::string version = release.substr(start, release.find_first_of("\r\n", start) - start);
    if (version.size() >= 2 && version.front() == '"' && version.back() == '"')
        version = version.substr(1, version.size() - 2);
    return CString(version);
}

// The program inside a runtime's home, unless the path already names it.
CString WithProgram(const CString& home) {
    if (home.IsEmpty())
        return {};
    if (internal::EqualNoCase(GetFullFileName(home), "java"))
        return home;
    return SetDirectorySlashTail(home) + "bin/java";
}

bool Runs(const CString& program) {
    return !program.IsEmpty() && IsProgram(ToFsPath(program));
}

} // namespace

CString GetJREHomePath(int /*view64*/, CString* version, CString* runtimeLibrary) {
    const std::string java = JavaOnPath();
    const std::string tail = "/bin/java";
    if (java.size() <= tail.size() ||
        java.compare(java.size() - tail.size(), tail.size(), tail) != 0)
        return {};
    const CString home = FromFsPath(java.substr(0, java.size() - tail.size()));
    if (version)
        *version = ReleaseVersion(home);
    if (runtimeLibrary) {
        const CString library = JoinPath(home, "lib/server/libjvm.so");
        *runtimeLibrary = FolderExists(library) ? library : CString();
    }
    return home;
}

CString GetJavaHomePath(CString* version, CString* runtimeLibrary) {
    CString registered = WithProgram(GetJREHomePath(0, version, runtimeLibrary));
    SaveLog("::GetJavaHomePath JavaHomePath1", registered);
    if (!Runs(registered)) {
        // One registry view: the same answer, logged under its own source.
        registered = WithProgram(GetJREHomePath(1, version, runtimeLibrary));
        SaveLog("CMainFrame::RunSubmitProgram 64 bit path", registered);
    }

    CString privateHome;
    GetRegString(kPrivateRuntimeKey, "INSTALLDIR", privateHome, TRUE);
    CString privateRuntime = WithProgram(privateHome);
    SaveLog("::GetJavaHomePath OpenJRE path", privateRuntime);
    if (!Runs(privateRuntime)) {
        // Beside the installation folder; never at the root when there is none.
        const CString install = GetInstallDir();
        const int cut = internal::LastSeparator(install);
        privateRuntime =
            install.IsEmpty() || cut < 0 ? CString() : install.Left(cut) + "/OpenJRE/bin/java";
        SaveLog("::GetJavaHomePath Current OpenJRE path", privateRuntime);
    }

    if (Runs(registered))
        return registered;
    if (Runs(privateRuntime))
        return privateRuntime;
    if (AfxMessageBox("Java Runtime Environment(JRE) 32 bit is not found.\n\n"
                      "Click OK button to download Java, then double click the downloaded file to "
                      "Install.\n\n"
                      "Try again after the Java installation.",
                      MB_OKCANCEL) == IDOK)
        OpenDocument(internal::ReadSundrySetting(kDownloadPageKey, kDownloadPageDefault));
    return {};
}

} // namespace sundry

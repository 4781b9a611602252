#include "platform/folders.h"

#include "platform/paths.h"

#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <fstream>
#include <link.h>
#include <pwd.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#ifndef HARBINLOW_INSTALL_PREFIX
#define HARBINLOW_INSTALL_PREFIX "/usr/local"
#endif

namespace {

// A set, non-empty environment value; XDG values count only when absolute.
std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

std::string AbsoluteEnv(const char* name) {
    std::string v = Env(name);
    return !v.empty() && v[0] == '/' ? v : std::string();
}

std::string WithoutTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

std::string HomeFs() {
    std::string home = Env("HOME");
    if (!home.empty())
        return WithoutTrailingSlash(home);
    std::vector<char> buffer(16384);
    struct passwd entry;
    struct passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir)
        return WithoutTrailingSlash(found->pw_dir);
    return "/";
}

std::string XdgFs(const char* variable, const char* underHome) {
    std::string v = AbsoluteEnv(variable);
    if (!v.empty())
        return WithoutTrailingSlash(v);
    return HomeFs() + "/" + underHome;
}

// The value of XDG_DOCUMENTS_DIR in user-dirs.dirs: a double-quoted path
// that is absolute or starts with $HOME, with backslash escapes.
std::string DocumentsFromUserDirs(const std::string& configHome) {
    std::ifstream in(configHome + "/user-dirs.dirs");
    const std::string key = "XDG_DOCUMENTS_DIR=\"";
    std::string line;
    while (std::getline(in, line)) {
        size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line.compare(start, key.size(), key) != 0)
            continue;
        std::string value;
        bool closed = false;
        for (size_t i = start + key.size(); i < line.size(); ++i) {
            if (line[i] == '\\' && i + 1 < line.size()) {
                value += line[++i];
            } else if (line[i] == '"') {
                closed = true;
                break;
            } else {
                value += line[i];
            }
        }
        if (!closed)
            continue;
        if (value.compare(0, 5, "$HOME") == 0 && (value.size() == 5 || value[5] == '/'))
            return WithoutTrailingSlash(HomeFs() + value.substr(5));
        if (!value.empty() && value[0] == '/')
            return WithoutTrailingSlash(value);
    }
    return {};
}

bool FolderHoldsData(const CString& folder) {
    return IsFolder(FindPathNoCase(folder, "T2Data"));
}

// The name in folder that equals name without regard to case; the smallest
// when several do, so the answer never depends on the listing order.
CString MatchNoCase(const CString& folder, const CString& name) {
    DIR* dir = ::opendir(ToFsPath(folder.IsEmpty() ? CString(".") : folder).c_str());
    if (!dir)
        return {};
    CString best;
    while (struct dirent* entry = ::readdir(dir)) {
        CString candidate = FromFsPath(entry->d_name);
        if (candidate.CompareNoCase(name) == 0 && (best.IsEmpty() || candidate < best))
            best = candidate;
    }
    ::closedir(dir);
    return best;
}

} // namespace

CString GetHomeFolder() {
    return FromFsPath(HomeFs());
}

CString GetInstallFolder() {
    std::string fromEnv = Env("HARBINLOW_INSTALL_DIR");
    if (!fromEnv.empty())
        return FromFsPath(WithoutTrailingSlash(fromEnv));

    std::vector<char> exe(4096);
    ssize_t n = ::readlink("/proc/self/exe", exe.data(), exe.size() - 1);
    if (n > 0) {
        std::string program(exe.data(), static_cast<size_t>(n));
        size_t slash = program.rfind('/');
        std::string folder = slash == 0 ? std::string("/") : program.substr(0, slash);
        if (FolderHoldsData(FromFsPath(folder)))
            return FromFsPath(folder);
        // An installed program: <prefix>/bin beside <prefix>/share/harbinlow,
        // wherever the prefix was chosen at installation.
        slash = folder.rfind('/');
        if (slash != std::string::npos) {
            CString shared = FromFsPath(folder.substr(0, slash) + "/share/harbinlow");
            if (FolderHoldsData(shared))
                return shared;
        }
    }
    return FromFsPath(HARBINLOW_INSTALL_PREFIX "/share/harbinlow");
}

CString GetDocumentsFolder() {
    std::string fromEnv = AbsoluteEnv("XDG_DOCUMENTS_DIR");
    if (!fromEnv.empty())
        return FromFsPath(WithoutTrailingSlash(fromEnv));
    std::string fromFile = DocumentsFromUserDirs(XdgFs("XDG_CONFIG_HOME", ".config"));
    if (!fromFile.empty())
        return FromFsPath(fromFile);
    return FromFsPath(HomeFs() + "/Documents");
}

CString GetUserDataFolder() {
    return FromFsPath(XdgFs("XDG_DATA_HOME", ".local/share"));
}

CString GetAllUsersDataFolder() {
    std::string fromEnv = AbsoluteEnv("HARBINLOW_ALLUSERS_DIR");
    if (!fromEnv.empty())
        return FromFsPath(WithoutTrailingSlash(fromEnv));
    return JoinPath(GetUserDataFolder(), "harbinlow/all-users");
}

CString GetConfigFolder() {
    return FromFsPath(XdgFs("XDG_CONFIG_HOME", ".config") + "/harbinlow");
}

CString GetPrivateTempFolder() {
    std::string base = AbsoluteEnv("TMPDIR");
    if (base.empty())
        base = "/tmp";
    uid_t uid = ::geteuid();
    std::string folder = WithoutTrailingSlash(base) + "/harbinlow-" + std::to_string(uid);

    ::mkdir(folder.c_str(), 0700); // an existing folder is checked below
    // O_NOFOLLOW refuses a link; the checks then run on the opened folder, so
    // nothing can be swapped in between.
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return {};
    struct stat st;
    bool safe = ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == uid &&
                ((st.st_mode & 077) == 0 || ::fchmod(fd, st.st_mode & 07700) == 0);
    ::close(fd);
    return safe ? FromFsPath(folder + "/") : CString();
}

CString GetWindowsFolder() {
    return GetConfigFolder();
}

CString GetSystemFolder() {
    std::string folder = "/lib";
    if (void* libc = ::dlopen("libc.so.6", RTLD_LAZY | RTLD_NOLOAD)) {
        struct link_map* map = nullptr;
        if (::dlinfo(libc, RTLD_DI_LINKMAP, &map) == 0 && map && map->l_name) {
            std::string file = map->l_name;
            size_t slash = file.rfind('/');
            if (slash != std::string::npos && slash > 0)
                folder = file.substr(0, slash);
        }
        ::dlclose(libc);
    }
    return FromFsPath(folder);
}

CString FindPathNoCase(const CString& folder, const CString& relative) {
    CString path = folder;
    int start = 0;
    while (start <= relative.GetLength()) {
        int end = start;
        while (end < relative.GetLength() && relative[end] != '/' && relative[end] != '\\')
            ++end;
        CString name = relative.Mid(start, end - start);
        start = end + 1;
        if (name.IsEmpty() || name == ".")
            continue;
        if (name == "..")
            return {};
        CString exact = JoinPath(path, name);
        struct stat st;
        if (::stat(ToFsPath(exact).c_str(), &st) == 0) {
            path = exact;
            continue;
        }
        CString match = MatchNoCase(path, name);
        if (match.IsEmpty())
            return {};
        path = JoinPath(path, match);
    }
    struct stat st;
    return ::stat(ToFsPath(path).c_str(), &st) == 0 ? path : CString();
}

CString FindInstallFile(const CString& relative) {
    return FindPathNoCase(GetInstallFolder(), relative);
}

bool IsFile(const CString& path) {
    struct stat st;
    return ::stat(ToFsPath(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool IsFolder(const CString& path) {
    struct stat st;
    return ::stat(ToFsPath(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool CreateFolderTree(const CString& path, int mode) {
    std::string fs = WithoutTrailingSlash(ToFsPath(path));
    if (fs.empty()) {
        errno = ENOENT;
        return false;
    }
    for (size_t slash = fs.find('/', 1);; slash = fs.find('/', slash + 1)) {
        std::string level = fs.substr(0, slash);
        if (::mkdir(level.c_str(), static_cast<mode_t>(mode)) != 0 && errno != EEXIST)
            return false;
        if (slash == std::string::npos)
            break;
    }
    struct stat st;
    if (::stat(fs.c_str(), &st) != 0)
        return false;
    if (!S_ISDIR(st.st_mode)) {
        errno = ENOTDIR;
        return false;
    }
    return true;
}

#include "platform/profile.h"

#include "platform/atomic_file.h"
#include "platform/cstring.h"
#include "platform/folders.h"
#include "platform/paths.h"
#include "platform/profile_document.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <memory>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using profile::Document;

// A file name without a folder lives in the Windows-folder stand-in.
CString ProfilePath(LPCSTR fileName, bool* inWindowsFolder = nullptr) {
    CString name = fileName ? fileName : "win.ini";
    bool bare = name.FindOneOf("/\\") < 0;
    if (inWindowsFolder)
        *inWindowsFolder = bare;
    return bare ? JoinPath(GetWindowsFolder(), name) : name;
}

struct LoadedProfile {
    enum Status { Ok, Missing, Unreadable } status = Missing;
    std::shared_ptr<const Document> doc;
};

// Parsed files, reused while the file's identity, size and time stay the
// same; a file replaced by a whole-file write has a new identity, so a change
// made by another process is always seen.
class DocumentCache {
public:
    LoadedProfile Load(const std::string& fsPath) {
        int fd = ::open(fsPath.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return {errno == ENOENT || errno == ENOTDIR ? LoadedProfile::Missing
                                                        : LoadedProfile::Unreadable,
                    {}};
        struct stat st;
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            ::close(fd);
            return {LoadedProfile::Unreadable, {}};
        }
        Signature signature{st.st_dev, st.st_ino, st.st_size, st.st_mtim.tv_sec,
                            st.st_mtim.tv_nsec};
        {
            std::lock_guard lock(m_mutex);
            auto found = m_files.find(fsPath);
            if (found != m_files.end() && found->second.signature == signature) {
                ::close(fd);
                return {LoadedProfile::Ok, found->second.doc};
            }
        }
        std::string bytes;
        bool ok = ReadAll(fd, bytes);
        ::close(fd);
        if (!ok)
            return {LoadedProfile::Unreadable, {}};
        auto doc = std::make_shared<const Document>(Document::Parse(bytes));
        std::lock_guard lock(m_mutex);
        if (m_files.size() >= kMaxFiles)
            m_files.clear();
        m_files[fsPath] = {signature, doc};
        return {LoadedProfile::Ok, doc};
    }

    void Forget(const std::string& fsPath) {
        std::lock_guard lock(m_mutex);
        m_files.erase(fsPath);
    }

private:
    struct Signature {
        dev_t device;
        ino_t inode;
        off_t size;
        time_t seconds;
        long nanoseconds;
        bool operator==(const Signature&) const = default;
    };
    struct Entry {
        Signature signature;
        std::shared_ptr<const Document> doc;
    };
    static constexpr size_t kMaxFiles = 64;

    static bool ReadAll(int fd, std::string& bytes) {
        char chunk[65536];
        for (;;) {
            ssize_t n = ::read(fd, chunk, sizeof chunk);
            if (n == 0)
                return true;
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                return false;
            }
            bytes.append(chunk, static_cast<size_t>(n));
        }
    }

    std::mutex m_mutex;
    std::map<std::string, Entry> m_files;
};

DocumentCache& Cache() {
    static DocumentCache cache;
    return cache;
}

// Copies text up to its first zero byte, at most size-1 bytes, and ends it.
DWORD CopyText(std::string_view text, LPSTR buffer, DWORD size) {
    text = text.substr(0, text.find('\0'));
    size_t count = std::min<size_t>(text.size(), size - 1);
    std::memcpy(buffer, text.data(), count);
    buffer[count] = '\0';
    return static_cast<DWORD>(count);
}

// Names each ending in a zero, then one more zero. A list that does not fit
// with room to spare is cut so that it ends in two zeros, and the answer is
// size-2.
DWORD CopyList(const std::vector<std::string>& names, LPSTR buffer, DWORD size) {
    std::string list;
    for (const std::string& name : names)
        list.append(name).push_back('\0');
    list.push_back('\0');
    if (list.size() < size) {
        std::memcpy(buffer, list.data(), list.size());
        return static_cast<DWORD>(list.size() - 1);
    }
    if (size == 1) {
        buffer[0] = '\0';
        return 0;
    }
    std::memcpy(buffer, list.data(), size - 2);
    buffer[size - 2] = '\0';
    buffer[size - 1] = '\0';
    return size - 2;
}

// The default loses its trailing spaces, though never its first character.
std::string DefaultText(LPCSTR defaultValue) {
    std::string text = defaultValue ? defaultValue : "";
    while (text.size() > 1 && text.back() == ' ')
        text.pop_back();
    return text;
}

// One pair of matching quotes around a value is dropped.
std::string_view WithoutQuotes(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

bool BreaksLines(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

// A name or value that would read back as something else is not written.
bool Writable(LPCSTR section, LPCSTR key, LPCSTR value) {
    if (BreaksLines(section) || profile::TrimBlanks(section).empty())
        return false;
    if (key && value) {
        std::string_view name = profile::TrimBlanks(key);
        if (name.empty() || BreaksLines(name) || name.find('=') != std::string_view::npos ||
            name.front() == '[' || name.front() == ';')
            return false;
        if (BreaksLines(value))
            return false;
    }
    return true;
}

// Serialises read-modify-write of profile files within the process.
std::mutex& WriteMutex() {
    static std::mutex mutex;
    return mutex;
}

int DigitValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'Z')
        return c - 'A' + 10;
    return 99;
}

// The integer reading of the system's string-to-integer conversion: leading
// control characters and blanks, a sign, an optional lower-case base prefix,
// then digits of that base; the value wraps at 32 bits.
UINT TextToInteger(const char* text) {
    while (*text && static_cast<unsigned char>(*text) <= ' ')
        ++text;
    bool negative = *text == '-';
    if (*text == '-' || *text == '+')
        ++text;
    int base = 10;
    if (text[0] == '0' && (text[1] == 'x' || text[1] == 'o' || text[1] == 'b')) {
        base = text[1] == 'x' ? 16 : text[1] == 'o' ? 8 : 2;
        text += 2;
    }
    UINT value = 0;
    for (; DigitValue(*text) < base; ++text)
        value = value * base + DigitValue(*text);
    return negative ? 0u - value : value;
}

} // namespace

DWORD GetPrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer,
                               DWORD size, LPCSTR fileName) {
    if (!buffer || size == 0)
        return 0;
    std::string fallback = DefaultText(defaultValue);
    LoadedProfile loaded = Cache().Load(ToFsPath(ProfilePath(fileName)));
    if (!loaded.doc)
        return CopyText(fallback, buffer, size);
    const Document& doc = *loaded.doc;
    if (!section)
        return CopyList(doc.SectionNames(), buffer, size);

    int header = doc.FindSection(section);
    if (!key) {
        std::vector<std::string> keys = doc.KeyNames(header);
        return keys.empty() ? CopyText(fallback, buffer, size) : CopyList(keys, buffer, size);
    }
    int entry = doc.FindEntry(header, key);
    if (entry >= 0 && doc.Lines()[entry].hasValue)
        return CopyText(WithoutQuotes(doc.Lines()[entry].value), buffer, size);
    return CopyText(fallback, buffer, size);
}

UINT GetPrivateProfileIntA(LPCSTR section, LPCSTR key, INT defaultValue, LPCSTR fileName) {
    char text[30];
    if (GetPrivateProfileStringA(section, key, "", text, sizeof text, fileName) == 0)
        return static_cast<UINT>(defaultValue);
    return TextToInteger(text);
}

DWORD GetPrivateProfileSectionNamesA(LPSTR buffer, DWORD size, LPCSTR fileName) {
    if (!buffer || size == 0)
        return 0;
    LoadedProfile loaded = Cache().Load(ToFsPath(ProfilePath(fileName)));
    if (!loaded.doc)
        return CopyList({}, buffer, size);
    return CopyList(loaded.doc->SectionNames(), buffer, size);
}

BOOL WritePrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR fileName) {
    if (!section || !Writable(section, key, value))
        return FALSE;
    bool inWindowsFolder = false;
    CString path = ProfilePath(fileName, &inWindowsFolder);
    std::string fsPath = ToFsPath(path);

    std::lock_guard lock(WriteMutex());
    LoadedProfile loaded = Cache().Load(fsPath);
    if (loaded.status == LoadedProfile::Unreadable)
        return FALSE;
    Document doc = loaded.doc ? *loaded.doc : Document();

    bool changed;
    if (!key) {
        changed = doc.DeleteSection(section);
    } else if (!value) {
        changed = doc.DeleteEntry(section, key);
    } else {
        std::string_view text = value;
        while (!text.empty() && profile::TrimBlanks(text.substr(0, 1)).empty())
            text.remove_prefix(1);
        changed = doc.SetValue(section, key, text);
    }
    if (!changed)
        return TRUE;

    if (inWindowsFolder)
        CreateFolderTree(GetWindowsFolder());
    bool written = WriteFileAtomically(path, doc.Serialize());
    Cache().Forget(fsPath);
    return written ? TRUE : FALSE;
}

#include "platform/registry.h"

#include "platform/atomic_file.h"
#include "platform/cstring.h"
#include "platform/folders.h"
#include "platform/paths.h"
#include "platform/registry_tree.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using registry::Key;
using registry::Value;

enum class Root { User, Machine };

// One root's file and the tree read from it. The file is read again whenever
// its identity, size or time on disk differ from what was read last.
class HiveFile {
public:
    void Refresh(const std::string& fsPath) {
        if (fsPath != m_path) {
            m_path = fsPath;
            Invalidate();
        }
        Signature now = SignatureOf(m_path);
        if (m_tree && now == m_signature)
            return;
        m_signature = now;
        m_broken = false;
        m_tree = std::make_unique<Key>();
        if (!now.exists)
            return;
        std::string bytes;
        if (!ReadAll(m_path, bytes)) {
            m_broken = true; // never overwrite what could not be read
            return;
        }
        m_tree = registry::Parse(bytes);
    }

    Key& Tree() { return *m_tree; }
    bool Broken() const { return m_broken; }
    const std::string& Path() const { return m_path; }

    bool Save() {
        if (!WriteFileAtomically(FromFsPath(m_path), registry::Serialize(*m_tree), 0600)) {
            int error = errno;
            Invalidate();
            errno = error;
            return false;
        }
        m_signature = SignatureOf(m_path);
        return true;
    }

    void Invalidate() { m_tree.reset(); }

private:
    struct Signature {
        bool exists = false;
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = 0;
        time_t seconds = 0;
        long nanoseconds = 0;
        bool operator==(const Signature&) const = default;
    };

    static Signature SignatureOf(const std::string& path) {
        struct stat st;
        if (::stat(path.c_str(), &st) != 0)
            return {};
        return {true, st.st_dev, st.st_ino, st.st_size, st.st_mtim.tv_sec, st.st_mtim.tv_nsec};
    }

    static bool ReadAll(const std::string& path, std::string& bytes) {
        int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return false;
        char chunk[65536];
        ssize_t n;
        while ((n = ::read(fd, chunk, sizeof chunk)) > 0)
            bytes.append(chunk, static_cast<size_t>(n));
        ::close(fd);
        return n == 0;
    }

    std::string m_path;
    Signature m_signature;
    std::unique_ptr<Key> m_tree;
    bool m_broken = false;
};

// Holds an exclusive lock on a folder while a process rewrites a file in it.
class FolderLock {
public:
    explicit FolderLock(const std::string& folder)
        : m_fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        if (m_fd >= 0)
            while (::flock(m_fd, LOCK_EX) != 0 && errno == EINTR) {
            }
    }
    ~FolderLock() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    int m_fd;
};

struct OpenKey {
    Root root;
    std::vector<std::string> path;
    REGSAM access;
    bool predefined;
};

// The writable tree of a root and, for the machine root, the installation's
// tree below it.
struct Layers {
    Key* top;
    const Key* below;
};

const Key* Walk(const Key* key, const std::vector<std::string>& path) {
    for (const std::string& part : path) {
        if (!key)
            return nullptr;
        key = key->Subkey(part);
    }
    return key;
}

const Value* FindValue(const Layers& layers, const std::vector<std::string>& path,
                       std::string_view name) {
    for (const Key* root : {static_cast<const Key*>(layers.top), layers.below}) {
        const Key* key = Walk(root, path);
        if (const Value* v = key ? key->FindValue(name) : nullptr)
            return v;
    }
    return nullptr;
}

bool KeyExists(const Layers& layers, const std::vector<std::string>& path) {
    return Walk(layers.top, path) || Walk(layers.below, path);
}

// String values are kept up to their first zero and read with one.
std::string StoredData(DWORD type, const BYTE* data, DWORD size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    if (type == REG_SZ || type == REG_EXPAND_SZ)
        bytes.resize(std::strlen(bytes.c_str()));
    return bytes;
}

std::string ReadData(const Value& value) {
    if (value.type == REG_SZ || value.type == REG_EXPAND_SZ)
        return value.data + '\0';
    return value.data;
}

// Hands out data as the query calls do: size alone, or a copy when the
// buffer holds it, else ERROR_MORE_DATA with the size needed.
LSTATUS CopyData(const std::string& bytes, LPBYTE data, LPDWORD size) {
    if (data && !size)
        return ERROR_INVALID_PARAMETER;
    if (!size)
        return ERROR_SUCCESS;
    DWORD needed = static_cast<DWORD>(bytes.size());
    if (data && *size < needed) {
        *size = needed;
        return ERROR_MORE_DATA;
    }
    if (data)
        std::memcpy(data, bytes.data(), bytes.size());
    *size = needed;
    return ERROR_SUCCESS;
}

LSTATUS CopyName(const std::string& name, LPSTR buffer, LPDWORD length) {
    if (!buffer || !length)
        return ERROR_INVALID_PARAMETER;
    if (*length < name.size() + 1)
        return ERROR_MORE_DATA;
    std::memcpy(buffer, name.c_str(), name.size() + 1);
    *length = static_cast<DWORD>(name.size());
    return ERROR_SUCCESS;
}

class Store {
public:
    static Store& Instance() {
        static Store store;
        return store;
    }

    std::mutex& Mutex() { return m_mutex; }

    // The key behind a handle; false for an unknown handle.
    bool Resolve(HKEY hKey, OpenKey& key) const {
        if (hKey == HKEY_CURRENT_USER)
            key = {Root::User, {}, KEY_ALL_ACCESS, true};
        else if (hKey == HKEY_LOCAL_MACHINE)
            key = {Root::Machine, {}, KEY_ALL_ACCESS, true};
        else if (hKey == HKEY_CLASSES_ROOT)
            key = {Root::User, {"Software", "Classes"}, KEY_ALL_ACCESS, true};
        else {
            auto found = m_handles.find(reinterpret_cast<std::uintptr_t>(hKey));
            if (found == m_handles.end())
                return false;
            key = found->second;
        }
        return true;
    }

    HKEY Open(OpenKey key) {
        std::uintptr_t id = m_nextHandle++;
        key.predefined = false;
        m_handles[id] = std::move(key);
        return reinterpret_cast<HKEY>(id);
    }

    bool Close(HKEY hKey) { return m_handles.erase(reinterpret_cast<std::uintptr_t>(hKey)) == 1; }

    Layers Read(Root root) {
        if (root == Root::User) {
            m_user.Refresh(UserFile());
            return {&m_user.Tree(), nullptr};
        }
        m_overlay.Refresh(OverlayFile());
        m_machine.Refresh(MachineFile());
        return {&m_overlay.Tree(), &m_machine.Tree()};
    }

    // Runs change on the root's writable tree under the folder lock and
    // writes the file when it reports a change.
    template <typename Change> LSTATUS Modify(Root root, Change change) {
        HiveFile& hive = root == Root::User ? m_user : m_overlay;
        std::string file = root == Root::User ? UserFile() : OverlayFile();
        std::string folder = FsFolderOf(file);
        if (!CreateFolderTree(FromFsPath(folder)))
            return static_cast<LSTATUS>(LastErrorFromErrno(errno));
        FolderLock lock(folder);
        Layers layers = Read(root);
        if (hive.Broken())
            return ERROR_ACCESS_DENIED;
        bool changed = false;
        LSTATUS status = change(layers, changed);
        if (status != ERROR_SUCCESS || !changed)
            return status;
        return hive.Save() ? ERROR_SUCCESS : static_cast<LSTATUS>(LastErrorFromErrno(errno));
    }

private:
    static std::string UserFile() {
        return ToFsPath(JoinPath(GetConfigFolder(), "registry-user.txt"));
    }
    static std::string OverlayFile() {
        return ToFsPath(JoinPath(GetUserDataFolder(), "harbinlow/registry-machine.txt"));
    }
    static std::string MachineFile() {
        return ToFsPath(JoinPath(GetInstallFolder(), "registry-machine.txt"));
    }

    std::mutex m_mutex;
    HiveFile m_user, m_overlay, m_machine;
    std::map<std::uintptr_t, OpenKey> m_handles;
    std::uintptr_t m_nextHandle = 0x10000; // never reused
};

std::vector<std::string> Join(std::vector<std::string> path, LPCSTR subKey) {
    if (subKey)
        for (std::string& part : registry::SplitPath(subKey))
            path.push_back(std::move(part));
    return path;
}

// Runs use(store, key, layers) under the store's lock once the handle is
// known and its key still exists.
template <typename Use> LSTATUS WithExistingKey(HKEY hKey, Use use) {
    Store& store = Store::Instance();
    std::lock_guard lock(store.Mutex());
    OpenKey key;
    if (!store.Resolve(hKey, key))
        return ERROR_INVALID_HANDLE;
    Layers layers = store.Read(key.root);
    if (!key.predefined && !KeyExists(layers, key.path))
        return ERROR_KEY_DELETED;
    return use(store, key, layers);
}

} // namespace

LSTATUS RegOpenKeyExA(HKEY hKey, LPCSTR subKey, DWORD, REGSAM access, PHKEY result) {
    if (!result)
        return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    return WithExistingKey(hKey, [&](Store& store, OpenKey& key, const Layers& layers) -> LSTATUS {
        std::vector<std::string> path = Join(key.path, subKey);
        if (path.size() > key.path.size() && !KeyExists(layers, path))
            return ERROR_FILE_NOT_FOUND;
        key.path = std::move(path);
        key.access = access;
        *result = store.Open(key);
        return ERROR_SUCCESS;
    });
}

LSTATUS RegCreateKeyExA(HKEY hKey, LPCSTR subKey, DWORD, LPSTR, DWORD, REGSAM access, const void*,
                        PHKEY result, LPDWORD disposition) {
    if (!result || !subKey)
        return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    return WithExistingKey(hKey, [&](Store& store, OpenKey& key, const Layers&) -> LSTATUS {
        key.path = Join(key.path, subKey);
        key.access = access;
        bool created = false;
        LSTATUS status = store.Modify(key.root, [&](Layers& now, bool& changed) {
            if (KeyExists(now, key.path))
                return ERROR_SUCCESS;
            Key* at = now.top;
            for (const std::string& part : key.path)
                at = &at->MakeSubkey(part);
            created = changed = true;
            return ERROR_SUCCESS;
        });
        if (status != ERROR_SUCCESS)
            return status;
        if (disposition)
            *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
        *result = store.Open(key);
        return ERROR_SUCCESS;
    });
}

LSTATUS RegQueryValueExA(HKEY hKey, LPCSTR valueName, LPDWORD, LPDWORD type, LPBYTE data,
                         LPDWORD size) {
    return WithExistingKey(hKey, [&](Store&, const OpenKey& key, const Layers& layers) -> LSTATUS {
        const Value* value = FindValue(layers, key.path, valueName ? valueName : "");
        if (!value)
            return ERROR_FILE_NOT_FOUND;
        if (type)
            *type = value->type;
        return CopyData(ReadData(*value), data, size);
    });
}

LSTATUS RegSetValueExA(HKEY hKey, LPCSTR valueName, DWORD, DWORD type, const BYTE* data,
                       DWORD size) {
    if (!data && size)
        return ERROR_INVALID_PARAMETER;
    Store& store = Store::Instance();
    std::lock_guard lock(store.Mutex());
    OpenKey key;
    if (!store.Resolve(hKey, key))
        return ERROR_INVALID_HANDLE;
    if (!(key.access & KEY_SET_VALUE))
        return ERROR_ACCESS_DENIED;
    std::string bytes = data ? StoredData(type, data, size) : std::string();
    return store.Modify(key.root, [&](Layers& now, bool& changed) {
        if (!key.predefined && !KeyExists(now, key.path))
            return ERROR_KEY_DELETED;
        Key* at = now.top;
        for (const std::string& part : key.path)
            at = &at->MakeSubkey(part);
        at->SetValue(valueName ? valueName : "", type, bytes);
        changed = true;
        return ERROR_SUCCESS;
    });
}

LSTATUS RegEnumKeyExA(HKEY hKey, DWORD index, LPSTR name, LPDWORD nameLength, LPDWORD,
                      LPSTR keyClass, LPDWORD classLength, FILETIME* lastWriteTime) {
    return WithExistingKey(hKey, [&](Store&, const OpenKey& key, const Layers& layers) -> LSTATUS {
        std::map<std::string, std::string> names; // folded name -> name, sorted
        for (const Key* root : {layers.below, static_cast<const Key*>(layers.top)})
            if (const Key* at = Walk(root, key.path))
                for (const auto& [folded, sub] : at->subkeys)
                    names.emplace(folded, sub->name);
        if (index >= names.size())
            return ERROR_NO_MORE_ITEMS;
        if (LSTATUS status = CopyName(std::next(names.begin(), index)->second, name, nameLength))
            return status;
        if (keyClass && classLength && *classLength > 0)
            *keyClass = '\0';
        if (classLength)
            *classLength = 0;
        if (lastWriteTime)
            *lastWriteTime = FILETIME{0, 0}; // not kept
        return ERROR_SUCCESS;
    });
}

LSTATUS RegEnumValueA(HKEY hKey, DWORD index, LPSTR name, LPDWORD nameLength, LPDWORD, LPDWORD type,
                      LPBYTE data, LPDWORD size) {
    return WithExistingKey(hKey, [&](Store&, const OpenKey& key, const Layers& layers) -> LSTATUS {
        // The writable layer's values, then those of the installation it
        // does not replace.
        std::vector<const Value*> values;
        if (const Key* top = Walk(layers.top, key.path))
            for (const Value& v : top->values)
                values.push_back(&v);
        if (const Key* below = Walk(layers.below, key.path))
            for (const Value& v : below->values)
                if (!FindValue({layers.top, nullptr}, key.path, v.name))
                    values.push_back(&v);
        if (index >= values.size())
            return ERROR_NO_MORE_ITEMS;
        const Value& value = *values[index];
        if (LSTATUS status = CopyName(value.name, name, nameLength))
            return status;
        if (type)
            *type = value.type;
        return CopyData(ReadData(value), data, size);
    });
}

LSTATUS RegDeleteKeyA(HKEY hKey, LPCSTR subKey) {
    Store& store = Store::Instance();
    std::lock_guard lock(store.Mutex());
    OpenKey key;
    if (!store.Resolve(hKey, key))
        return ERROR_INVALID_HANDLE;
    std::vector<std::string> path = Join(key.path, subKey);
    if (path.size() == key.path.size())
        return ERROR_INVALID_PARAMETER;
    return store.Modify(key.root, [&](Layers& now, bool& changed) {
        if (Walk(now.below, path))
            return ERROR_ACCESS_DENIED; // the installation's own key
        const Key* target = Walk(now.top, path);
        if (!target)
            return ERROR_FILE_NOT_FOUND;
        if (!target->subkeys.empty())
            return ERROR_ACCESS_DENIED;
        Key* parent = const_cast<Key*>(Walk(now.top, {path.begin(), path.end() - 1}));
        parent->subkeys.erase(registry::Fold(path.back()));
        changed = true;
        return ERROR_SUCCESS;
    });
}

LSTATUS RegDeleteValueA(HKEY hKey, LPCSTR valueName) {
    Store& store = Store::Instance();
    std::lock_guard lock(store.Mutex());
    OpenKey key;
    if (!store.Resolve(hKey, key))
        return ERROR_INVALID_HANDLE;
    if (!(key.access & KEY_SET_VALUE))
        return ERROR_ACCESS_DENIED;
    std::string name = valueName ? valueName : "";
    return store.Modify(key.root, [&](Layers& now, bool& changed) {
        if (!key.predefined && !KeyExists(now, key.path))
            return ERROR_KEY_DELETED;
        const Key* below = Walk(now.below, key.path);
        if (below && below->FindValue(name))
            return ERROR_ACCESS_DENIED; // the installation's own value
        Key* top = const_cast<Key*>(Walk(now.top, key.path));
        if (!top || !top->RemoveValue(name))
            return ERROR_FILE_NOT_FOUND;
        changed = true;
        return ERROR_SUCCESS;
    });
}

LSTATUS RegCloseKey(HKEY hKey) {
    Store& store = Store::Instance();
    std::lock_guard lock(store.Mutex());
    OpenKey key;
    if (!store.Resolve(hKey, key))
        return ERROR_INVALID_HANDLE;
    if (!key.predefined)
        store.Close(hKey);
    return ERROR_SUCCESS;
}

LSTATUS RegFlushKey(HKEY hKey) {
    Store& store = Store::Instance();
    std::lock_guard lock(store.Mutex());
    OpenKey key;
    return store.Resolve(hKey, key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

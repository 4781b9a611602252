#include "platform/dynlib.h"

#include "platform/paths.h"
#include "platform/syserr.h"

#include <dlfcn.h>
#include <map>
#include <mutex>
#include <string>

namespace {

thread_local std::string t_loaderError;

// Handles LoadLibrary gave out, with their reference counts, so that a
// foreign or freed handle is refused instead of reaching the loader. Never
// destroyed, so FreeLibrary stays usable during the process's exit.
struct LoadedLibraries {
    std::mutex mutex;
    std::map<void*, int> counts;
};

LoadedLibraries& Loaded() {
    static auto* loaded = new LoadedLibraries;
    return *loaded;
}

void FailLoad(DWORD code, const char* why) {
    t_loaderError = why ? why : "";
    SetLastError(code);
}

} // namespace

HMODULE LoadLibrary(LPCSTR name) {
    if (!name || !*name) {
        FailLoad(ERROR_INVALID_PARAMETER, "no library name");
        return nullptr;
    }
    std::string file = ToFsPath(CString(name));
    LoadedLibraries& loaded = Loaded();
    std::lock_guard lock(loaded.mutex);
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        FailLoad(ERROR_MOD_NOT_FOUND, dlerror());
        return nullptr;
    }
    ++loaded.counts[handle];
    return static_cast<HMODULE>(handle);
}

HMODULE LoadLibraryA(LPCSTR name) {
    return LoadLibrary(name);
}

FARPROC GetProcAddress(HMODULE module, LPCSTR name) {
    LoadedLibraries& loaded = Loaded();
    std::lock_guard lock(loaded.mutex);
    if (!loaded.counts.count(module)) {
        FailLoad(ERROR_INVALID_HANDLE, "not a loaded library");
        return nullptr;
    }
    if (!name) {
        FailLoad(ERROR_INVALID_PARAMETER, "no symbol name");
        return nullptr;
    }
    dlerror();
    void* address = dlsym(module, name);
    if (!address) {
        const char* why = dlerror();
        FailLoad(ERROR_PROC_NOT_FOUND, why ? why : "symbol has no address");
        return nullptr;
    }
    return reinterpret_cast<FARPROC>(address);
}

BOOL FreeLibrary(HMODULE module) {
    LoadedLibraries& loaded = Loaded();
    std::lock_guard lock(loaded.mutex);
    auto it = loaded.counts.find(module);
    if (it == loaded.counts.end()) {
        FailLoad(ERROR_INVALID_HANDLE, "not a loaded library");
        return FALSE;
    }
    if (--it->second == 0)
        loaded.counts.erase(it);
    if (dlclose(module) != 0) {
        FailLoad(ERROR_INVALID_HANDLE, dlerror());
        return FALSE;
    }
    return TRUE;
}

CString GetLoaderErrorText() {
    return CString::FromUtf8(t_loaderError);
}

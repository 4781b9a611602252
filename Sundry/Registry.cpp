// Registry helpers: whole values in, whole values out.
#include "Sundry/Registry.h"
#include "Sundry/internal/Product.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace sundry {
namespace {

// Closes the key when the scope ends.
class OpenKey {
public:
    ~OpenKey() {
        if (m_key)
            RegCloseKey(m_key);
    }
    HKEY* operator&() { return &m_key; }
    operator HKEY() const { return m_key; }

private:
    HKEY m_key = nullptr;
};

HKEY RootOf(int localMachine) {
    return localMachine ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
}

} // namespace

int GetRegString(const char* subKey, const char* valueName, CString& value, int localMachine,
                 int /*view64*/) {
    OpenKey key;
    if (RegOpenKeyExA(RootOf(localMachine), subKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return FALSE;
    std::string buffer(1024, '\0');
    DWORD type = 0;
    DWORD size = static_cast<DWORD>(buffer.size());
    LSTATUS status = RegQueryValueExA(key, valueName, nullptr, &type,
                                      reinterpret_cast<BYTE*>(buffer.data()), &size);
    if (status == ERROR_MORE_DATA) {
        // Too long for the first buffer: again with the size reported.
        buffer.assign(size, '\0');
        status = RegQueryValueExA(key, valueName, nullptr, &type,
                                  reinterpret_cast<BYTE*>(buffer.data()), &size);
    }
    if (status != ERROR_SUCCESS)
        return FALSE;
    buffer.resize(std::min<size_t>(size, buffer.size()));
    value = CString(buffer.c_str()); // the text ends at its zero
    return TRUE;
}

int SetRegString(const char* subKey, const char* valueName, const char* value, int localMachine) {
    OpenKey key;
    if (RegCreateKeyExA(RootOf(localMachine), subKey, 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_ALL_ACCESS, nullptr, &key, nullptr) != ERROR_SUCCESS)
        return FALSE;
    const char* text = value ? value : "";
    const DWORD size = static_cast<DWORD>(std::strlen(text) + 1); // the zero counts
    if (RegSetValueExA(key, valueName, 0, REG_SZ, reinterpret_cast<const BYTE*>(text), size) !=
        ERROR_SUCCESS)
        return FALSE;
    RegFlushKey(key);
    return TRUE;
}

int GetRegistryValue(HKEY root, const char* subKey, const char* valueName, DWORD& type, BYTE* data,
                     DWORD& size) {
    OpenKey key;
    const LSTATUS opened = RegOpenKeyExA(root, subKey, 0, KEY_READ, &key);
    if (opened != ERROR_SUCCESS)
        return static_cast<int>(opened);
    return static_cast<int>(RegQueryValueExA(key, valueName, nullptr, &type, data, &size));
}

int SetRegistryValue(HKEY root, const char* subKey, const char* valueName, DWORD type, BYTE* data,
                     int size) {
    if (size < 0)
        return static_cast<int>(ERROR_INVALID_PARAMETER);
    OpenKey key;
    const LSTATUS created = RegCreateKeyExA(root, subKey, 0, nullptr, REG_OPTION_NON_VOLATILE,
                                            KEY_ALL_ACCESS, nullptr, &key, nullptr);
    if (created != ERROR_SUCCESS)
        return static_cast<int>(created);
    return static_cast<int>(
        RegSetValueExA(key, valueName, 0, type, data, static_cast<DWORD>(size)));
}

CString GetInstallDir() {
    CString folder;
    GetRegString(internal::kInstallKey, internal::kInstallDirValue, folder, TRUE);
    return folder;
}

} // namespace sundry

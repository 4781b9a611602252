#include "platform/app_profile.h"

#include "platform/registry.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

// Reads one value of the section into bytes; false when it is missing or of
// another kind than wanted.
bool ReadValue(const CAppProfile& profile, LPCSTR section, LPCSTR entry, DWORD wanted,
               DWORD alsoWanted, std::string& bytes) {
    HKEY key = profile.GetSectionKey(section, false);
    if (!key)
        return false;
    DWORD type = 0, size = 0;
    LSTATUS status = RegQueryValueExA(key, entry, nullptr, &type, nullptr, &size);
    if (status == ERROR_SUCCESS && (type == wanted || type == alsoWanted)) {
        bytes.resize(size);
        status = RegQueryValueExA(key, entry, nullptr, &type,
                                  reinterpret_cast<LPBYTE>(bytes.data()), &size);
        bytes.resize(size);
    }
    RegCloseKey(key);
    return status == ERROR_SUCCESS && (type == wanted || type == alsoWanted);
}

BOOL SetValue(const CAppProfile& profile, LPCSTR section, LPCSTR entry, DWORD type,
              const BYTE* data, DWORD size) {
    HKEY key = profile.GetSectionKey(section);
    if (!key)
        return FALSE;
    LSTATUS status = RegSetValueExA(key, entry, 0, type, data, size);
    RegCloseKey(key);
    return status == ERROR_SUCCESS;
}

} // namespace

void CAppProfile::SetRegistryKey(LPCSTR company) {
    std::lock_guard lock(m_mutex);
    m_company = company;
}

void CAppProfile::SetProfileName(LPCSTR application) {
    std::lock_guard lock(m_mutex);
    m_application = application;
}

CString CAppProfile::GetRegistryKey() const {
    std::lock_guard lock(m_mutex);
    return m_company;
}

CString CAppProfile::GetProfileName() const {
    std::lock_guard lock(m_mutex);
    return m_application;
}

CString CAppProfile::KeyPath() const {
    std::lock_guard lock(m_mutex);
    if (m_company.IsEmpty() || m_application.IsEmpty())
        return {};
    return "Software\\" + m_company + "\\" + m_application;
}

HKEY CAppProfile::GetAppRegistryKey(bool create) const {
    CString path = KeyPath();
    if (path.IsEmpty())
        return nullptr;
    HKEY key = nullptr;
    LSTATUS status =
        create ? RegCreateKeyExA(HKEY_CURRENT_USER, path, 0, nullptr, REG_OPTION_NON_VOLATILE,
                                 KEY_READ | KEY_WRITE, nullptr, &key, nullptr)
               : RegOpenKeyExA(HKEY_CURRENT_USER, path, 0, KEY_READ, &key);
    return status == ERROR_SUCCESS ? key : nullptr;
}

HKEY CAppProfile::GetSectionKey(LPCSTR section, bool create) const {
    if (!section)
        return nullptr;
    HKEY app = GetAppRegistryKey(create);
    if (!app)
        return nullptr;
    HKEY key = nullptr;
    LSTATUS status = create ? RegCreateKeyExA(app, section, 0, nullptr, REG_OPTION_NON_VOLATILE,
                                              KEY_READ | KEY_WRITE, nullptr, &key, nullptr)
                            : RegOpenKeyExA(app, section, 0, KEY_READ, &key);
    RegCloseKey(app);
    return status == ERROR_SUCCESS ? key : nullptr;
}

CString CAppProfile::GetProfileString(LPCSTR section, LPCSTR entry, LPCSTR defaultValue) const {
    std::string bytes;
    if (!ReadValue(*this, section, entry, REG_SZ, REG_EXPAND_SZ, bytes))
        return CString(defaultValue);
    return CString(bytes.c_str()); // up to the terminating zero
}

UINT CAppProfile::GetProfileInt(LPCSTR section, LPCSTR entry, int defaultValue) const {
    std::string bytes;
    if (!ReadValue(*this, section, entry, REG_DWORD, REG_DWORD, bytes) ||
        bytes.size() != sizeof(DWORD))
        return static_cast<UINT>(defaultValue);
    DWORD value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<BYTE>(bytes[i]);
    return value;
}

BOOL CAppProfile::GetProfileBinary(LPCSTR section, LPCSTR entry, BYTE** data, UINT* bytes) const {
    if (!data || !bytes)
        return FALSE;
    *data = nullptr;
    *bytes = 0;
    std::string value;
    if (!ReadValue(*this, section, entry, REG_BINARY, REG_BINARY, value))
        return FALSE;
    *data = new BYTE[value.size() ? value.size() : 1];
    std::copy(value.begin(), value.end(), *data);
    *bytes = static_cast<UINT>(value.size());
    return TRUE;
}

BOOL CAppProfile::WriteProfileString(LPCSTR section, LPCSTR entry, LPCSTR value) {
    if (!section)
        return FALSE;
    if (!entry) {
        HKEY app = GetAppRegistryKey();
        if (!app)
            return FALSE;
        LSTATUS status = RegDeleteKeyA(app, section);
        RegCloseKey(app);
        return status == ERROR_SUCCESS;
    }
    if (!value) {
        HKEY key = GetSectionKey(section);
        if (!key)
            return FALSE;
        LSTATUS status = RegDeleteValueA(key, entry);
        RegCloseKey(key);
        return status == ERROR_SUCCESS;
    }
    return SetValue(*this, section, entry, REG_SZ, reinterpret_cast<const BYTE*>(value),
                    static_cast<DWORD>(std::strlen(value) + 1));
}

BOOL CAppProfile::WriteProfileInt(LPCSTR section, LPCSTR entry, int value) {
    if (!entry)
        return FALSE;
    DWORD number = static_cast<DWORD>(value);
    BYTE bytes[4];
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<BYTE>(number >> (8 * i));
    return SetValue(*this, section, entry, REG_DWORD, bytes, sizeof bytes);
}

BOOL CAppProfile::WriteProfileBinary(LPCSTR section, LPCSTR entry, const BYTE* data, UINT bytes) {
    if (!entry)
        return FALSE;
    return SetValue(*this, section, entry, REG_BINARY, data, bytes);
}

CAppProfile& GetAppProfile() {
    static CAppProfile profile;
    return profile;
}

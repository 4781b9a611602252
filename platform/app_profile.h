// The application profile of the class library: per-user settings under
// HKEY_CURRENT_USER\Software\<company>\<application>\<section>, read and
// written by section and entry. The program sets the company (SetRegistryKey)
// and the application's key name at start; until both are set, reads give
// the default and writes fail.
//
// Reads never create keys. GetProfileInt answers only a REG_DWORD value and
// GetProfileString only a string value; any other kind gives the default.
#pragma once

#include "platform/cstring.h"
#include "platform/export.h"
#include "platform/types.h"

#include <mutex>

class PLATFORM_API CAppProfile {
public:
    void SetRegistryKey(LPCSTR company);
    void SetProfileName(LPCSTR application);
    CString GetRegistryKey() const;
    CString GetProfileName() const;

    // Open keys (the caller closes them with RegCloseKey); nullptr when the
    // names are not set or the key is missing and create is false.
    HKEY GetAppRegistryKey(bool create = true) const;
    HKEY GetSectionKey(LPCSTR section, bool create = true) const;

    CString GetProfileString(LPCSTR section, LPCSTR entry, LPCSTR defaultValue = nullptr) const;
    UINT GetProfileInt(LPCSTR section, LPCSTR entry, int defaultValue) const;
    // *data is allocated with new[] for the caller to delete[]; FALSE, with
    // *data null and *bytes 0, when no binary value is there.
    BOOL GetProfileBinary(LPCSTR section, LPCSTR entry, BYTE** data, UINT* bytes) const;

    // A null value deletes the entry; a null entry deletes the section.
    BOOL WriteProfileString(LPCSTR section, LPCSTR entry, LPCSTR value);
    BOOL WriteProfileInt(LPCSTR section, LPCSTR entry, int value);
    BOOL WriteProfileBinary(LPCSTR section, LPCSTR entry, const BYTE* data, UINT bytes);

private:
    CString KeyPath() const;

    mutable std::mutex m_mutex;
    CString m_company;
    CString m_application;
};

// The process's one application profile.
PLATFORM_API CAppProfile& GetAppProfile();

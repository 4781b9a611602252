// Where the update check finds its server, what it trusts and the product
// it updates. The four values are settings of the installation's
// Harbinlow.ini (root-owned when installed), listed in Sundry/README.md.
#pragma once

#include "platform/cstring.h"

#include <cstddef>

namespace sundry::internal {

// The edition this library updates: its tax year, version key (whose last
// character is the release number in file names) and product word.
inline constexpr const char* kUpdateTaxYear = "2025";
inline constexpr const char* kUpdateVersionKey = "2025.2";
inline constexpr const char* kUpdateProductWord = "t2";

// Caps of what the server may send.
inline constexpr size_t kVersionTextMaxBytes = 1024;
inline constexpr size_t kReleaseNotesMaxBytes = 1024 * 1024;
inline constexpr size_t kSignatureMaxBytes = 64 * 1024;

struct UpdateSettings {
    CString baseAddress;   // "https://host[:port]", no trailing '/'
    CString caFile;        // empty: the system's store
    CString publisherCert; // PEM file of the one certificate allowed to sign the installer
    size_t installerMaxBytes = 0;

    CString VersionUrl() const;   // <base>/downloads/2025/t2_version_2.txt
    CString NotesUrl() const;     // <base>/downloads/2025/t2_update_2.txt
    CString InstallerUrl() const; // <base>/downloads/2025/harbinlow2025t2_2.run
    CString UpdatePage() const;   // <base>/t2/update.php
    CString DownloadPage() const; // <base>/t2/download.php
};

UpdateSettings ReadUpdateSettings();

// The installer's file name, "harbinlow2025t2_2.run".
CString InstallerFileName();

} // namespace sundry::internal

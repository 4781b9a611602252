#include "Sundry/internal/UpdateSettings.h"
#include "Sundry/internal/SundrySettings.h"
#include "platform/folders.h"
#include "platform/paths.h"

#include <cstdlib>

namespace sundry::internal {
namespace {

// The maker's update site is not known to this source: the default names a
// host that never resolves, and an installation sets its own.
constexpr const char* kBaseAddressKey = "UpdateServer";
constexpr const char* kBaseAddressDefault = "https://updates.brimwell.example";
constexpr const char* kCaFileKey = "UpdateCaFile";
constexpr const char* kPublisherCertKey = "UpdatePublisherCertificate";
constexpr const char* kPublisherCertDefault = "update-publisher.pem";
constexpr const char* kInstallerMaxKey = "UpdateInstallerMaxBytes";
constexpr size_t kInstallerMaxDefault = 256u * 1024 * 1024;

CString Release() {
    const CString key = kUpdateVersionKey;
    return key.Right(1);
}

CString DownloadsFolder(const CString& base) {
    return base + "/downloads/" + kUpdateTaxYear + "/";
}

// A relative name lies in the installation folder.
CString InInstallation(const CString& path) {
    if (path.IsEmpty() || path[0] == '/')
        return path;
    return JoinPath(GetInstallFolder(), path);
}

} // namespace

CString UpdateSettings::VersionUrl() const {
    return DownloadsFolder(baseAddress) + kUpdateProductWord + "_version_" + Release() + ".txt";
}
CString UpdateSettings::NotesUrl() const {
    return DownloadsFolder(baseAddress) + kUpdateProductWord + "_update_" + Release() + ".txt";
}
CString UpdateSettings::InstallerUrl() const {
    return DownloadsFolder(baseAddress) + InstallerFileName();
}
CString UpdateSettings::UpdatePage() const {
    return baseAddress + "/" + kUpdateProductWord + "/update.php";
}
CString UpdateSettings::DownloadPage() const {
    return baseAddress + "/" + kUpdateProductWord + "/download.php";
}

CString InstallerFileName() {
    return CString("harbinlow") + kUpdateTaxYear + kUpdateProductWord + "_" + Release() + ".run";
}

UpdateSettings ReadUpdateSettings() {
    UpdateSettings settings;
    settings.baseAddress = ReadSundrySetting(kBaseAddressKey, kBaseAddressDefault);
    settings.baseAddress.Trim();
    settings.baseAddress.TrimRight('/');
    settings.caFile = InInstallation(ReadSundrySetting(kCaFileKey, "").Trim());
    settings.publisherCert =
        InInstallation(ReadSundrySetting(kPublisherCertKey, kPublisherCertDefault).Trim());
    const CString cap = ReadSundrySetting(kInstallerMaxKey, "");
    char* end = nullptr;
    const unsigned long long bytes = std::strtoull(cap, &end, 10);
    settings.installerMaxBytes =
        cap.Find('-') < 0 && end != static_cast<const char*>(cap) && *end == 0 && bytes > 0
            ? size_t(bytes)
            : kInstallerMaxDefault;
    return settings;
}

} // namespace sundry::internal

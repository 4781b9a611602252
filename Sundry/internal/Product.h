// The product this library belongs to: its version and the registry keys and
// folders named after it.
#pragma once

namespace sundry::internal {

inline constexpr const char* kProductVersion = "2025.2";
// Machine-wide key written by the installer; its value "INSTALLDIR" names
// the installation folder.
inline constexpr const char* kInstallKey = "Software\\brimwell\\Harbinlow T2 2025.2";
inline constexpr const char* kInstallDirValue = "INSTALLDIR";
// The product's folder in the documents folder, and its temporary folder.
inline constexpr const char* kProductFolderName = "Harbinlow";
inline constexpr const char* kDocumentsTempFolder = "Harbinlow/tmp";

} // namespace sundry::internal

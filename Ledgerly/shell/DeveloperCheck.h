// The check a developer build makes before it starts: on a developer's
// machine (marked by the folder "1" in the configuration folder) the build's
// version must match the version file of the developer's project folder, so
// that an outdated build is not used by mistake. Other builds never look.
#pragma once

#include "platform/cstring.h"

// The marker folder and the version file as the program looks for them.
CString DeveloperMarkerFolder();
CString DeveloperVersionFile();

// FALSE only in a developer build, when the marker folder exists, the version
// file exists and its text does not begin with the program's version.
bool DeveloperBuildIsCurrent(const CString& markerFolder, const CString& versionFile);

// The developer tool's marker, "UT_CreateReturnsDlg" in the marker folder;
// the tool makes a window only in a developer build while it exists.
CString DeveloperToolMarker();
bool IsDeveloperToolAllowed(const CString& marker);

// The user's and the system's folders. Each comes from the platform, so the
// usual environment variables (HOME, XDG_*, TMPDIR) move them.
#pragma once

#include "Sundry/SundryExport.h"
#include "platform/cstring.h"

namespace sundry {

// Per-user application data: $XDG_DATA_HOME, else ~/.local/share.
SUNDRY_API CString GetAppDataFolder();
// The user's documents, as xdg-user-dir DOCUMENTS names it.
SUNDRY_API CString GetMyDocumentsFolder();
// The data folder shared by all users, where the product folder is made.
SUNDRY_API CString GetAllUsersFolder();
// (The three give $HOME/Harbinlow when the platform cannot tell the folder.)

// The private temporary folder ($TMPDIR or /tmp, then harbinlow-<uid>/,
// mode 0700, owned by the user, never a link), ending in one '/'; "" when it
// cannot be had safely.
SUNDRY_API CString GetTempPathA();
// documents/Harbinlow/tmp/, made with every missing level; "" when it
// cannot be made.
SUNDRY_API CString GetTempPathEx();

// The folder of the C library (the system folder's stand-in), without a
// trailing '/'.
SUNDRY_API CString GetSystemDir();
// The version code of the system: 3, the code of every current system.
SUNDRY_API int GetOSVersion();

// The developer's project folder, "/Project 2025/Tax".
SUNDRY_API CString GetDebugProjectFolder();
// "C" when the developer's project folder exists, else "Z".
SUNDRY_API CString GetCurrentDrive();

// 1 when a return may be saved at the path; 0, after telling the user, when
// the path lies inside the installation folder (links, "." and ".."
// resolved, compared without regard to case). With no installation folder
// every path is allowed.
SUNDRY_API int CheckFileSavePath(CString path);

} // namespace sundry

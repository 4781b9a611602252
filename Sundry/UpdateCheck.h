// Whether a newer minor release of the installed edition is on the update
// server, and installing it: the update dialog with the release notes, the
// download of the installer and its signature, and the start of the
// verified installer. Settings and the state file: Sundry/README.md.
#pragma once

#include "Sundry/SundryExport.h"
#include "platform/cstring.h"
#include "platform/wx/controls/class_shapes.h"

namespace sundry {

// installedVersion is the program's own version text. *updateAvailable
// (when not null) tells whether a newer version is known. mainWindow may be
// null: then nothing is confirmed and the installer's window is not waited
// for. A silent check asks the server at most once a day and shows nothing;
// a check from start offers a saved newer version without asking the
// server, and shows its dialog even when silent.
//
// True only when an installer was downloaded, verified and started. Blocks
// the caller; one check runs at a time in the process. Anything that shows
// windows must run on the user-interface thread: a worker thread calls it
// silent and not from start.
SUNDRY_API bool CheckUpdates(CString installedVersion, bool* updateAvailable, CWnd* mainWindow,
                             bool silent, bool fromStart);

} // namespace sundry

// The developer marker: while it exists, three fixed test numbers pass the
// check-digit test. It exists only in builds made with HARBINLOW_DEVELOPER;
// in any other build this answers false without looking.
#pragma once

namespace sundry::internal {

// "1/UT_CreateReturnsDlg" (file or folder) under the user's configuration
// folder, never a path relative to the current folder.
bool DeveloperMarkerExists();

} // namespace sundry::internal

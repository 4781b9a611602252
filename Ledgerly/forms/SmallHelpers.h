// Shared small helpers of the form worksheets and the shell.
#pragma once

#include "platform/types.h"
#include "platform/wx/controls/class_shapes.h"

// Sundry's update check with the program's own version. TRUE when the
// program must end so that the downloaded update can install; *needUpdate
// (when given) tells whether a newer version is known.
bool CheckForUpdates(CWnd* mainWnd, bool silent, bool fromStart, bool* needUpdate);

// Opening a file, folder or web address with the desktop's program for it:
// xdg-open gets the target as its one argument, started directly (no shell
// ever reads it). Web addresses are taken for http, https, mailto and file
// only; anything else must name an existing file or folder.
#pragma once

#include "platform/cstring.h"
#include "platform/export.h"

// False for an empty or refused target, or when xdg-open cannot start or
// reports failure within a short wait.
PLATFORM_API bool OpenWithDesktop(const CString& target);

// The engine's help file path: one process-wide text of at most 255
// characters. Start-up sets it; a host may replace it.
#pragma once

#include "platform/cstring.h"

// The path, made from the default on first request when none was set.
const char* GetHelpFilePath();
// Replaces it (cut to 255 characters).
void SetHelpFilePath(const char* path);
// The Windows folder, then "HELP" when it still fits, then the file name.
CString DefaultHelpFilePath(const char* fileName = "VELD1.hlp");

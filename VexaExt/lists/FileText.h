// GetFileText: a file's whole content as a string, ending at its first zero
// byte; "" for a file that is missing or cannot be read.
#pragma once

#include "VexaExt/VexaExtExport.h"
#include "platform/cstring.h"

VEXAEXT_API CString GetFileText(CString path);

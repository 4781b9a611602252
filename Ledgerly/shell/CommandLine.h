// The file the program is started with: its command line's argument.
#pragma once

#include "platform/cstring.h"

#include <string>
#include <vector>

// The command line's file argument (UTF-8) as Windows-1252 text; "" when
// there is none, and when it has a character outside the code page
// (*unreadable is then set).
CString CommandLinePath(const std::vector<std::string>& args, bool* unreadable);

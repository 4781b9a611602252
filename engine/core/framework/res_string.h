// The engine's string resources: a language table first (when one is in
// use), then the engine's own. A string missing from both is empty.
#pragma once

#include "platform/cstring.h"
#include "platform/types.h"

// The name of the engine's own string table.
inline constexpr const char* kEngineStringModule = "GRX";

bool LoadEngineString(UINT id, CString& text);

// Loads a string into a buffer of size bytes; false (buffer untouched)
// when the text does not fit with its terminator.
bool LoadStringInto(char* buffer, UINT id, int size);

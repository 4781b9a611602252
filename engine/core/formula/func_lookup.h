// The catalogue's rows as formula text sees them: by name (localized or
// English) for the parser, and the name a formula shows.
#pragma once

struct CWBFunc;

// The row named by the text (not terminated, len bytes), ignoring case;
// the add-in row is never found. Null when none.
const CWBFunc* FuncByName(const char* text, int len, bool english);
// The name a formula shows for the row in the given mode.
const char* FuncTextName(const CWBFunc& func, bool english);

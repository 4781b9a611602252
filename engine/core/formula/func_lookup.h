// The function records as formula text sees them: by number for the
// writer, by name (localized or English) for the parser.
#pragma once

class CWBFunc;

// Null for numbers of 347 or more and numbers without a record.
const CWBFunc* FuncByNumber(int number);
// The record named by the text (not terminated, len bytes), ignoring case;
// the external-function record is never found. Null when none.
const CWBFunc* FuncByName(const char* text, int len, bool english);
// The name a formula shows for the record in the given mode.
const char* FuncTextName(const CWBFunc& func, bool english);

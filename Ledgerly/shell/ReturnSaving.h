// The names a save makes, without a window: the file name Save As proposes,
// the name of the automatic copy, and the client list's key and value for a
// saved return.
#pragma once

#include "platform/cstring.h"
#include "platform/oledatetime.h"

// The business name without ".", "/", "\" and the other characters a file
// name cannot hold, blanks made "_", then "_" and the year end as
// "%Y%m%d" ("Maple Ltd." ending 2025-12-31: "Maple_Ltd_20251231").
CString ProposedReturnName(const CString& businessName, const COleDateTime& yearEnd);

// The copy's file name: the saved file's name with "-copy" before its last
// "."; a name without "." is kept as it is.
CString BackupCopyName(const CString& savedPath);

// The client list's key for a business name: "=" anywhere, a leading "[" or
// ";", and line breaks become blanks, so that the profile file keeps one
// line per client and reads the name back as written.
CString ClientListKey(const CString& businessName);
// The value: with a signing officer (I72), I72, a blank, D72 and 0x01; then
// the telephone (O79), or ";" without one.
CString ClientListValue(const CString& i72, const CString& d72, const CString& o79);

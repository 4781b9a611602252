// The trace log: one line per call in "harbinlow.log" in the private
// temporary folder, written only when "TraceLog" of section "Settings" of
// Harbinlow.ini in the installation folder is 1. The switch is read once per
// process, and the log of the previous traced run is deleted at the first
// line. Calls from several threads are serialised; each line is one write,
// so lines the engine appends to the same file never mix with ours.
#pragma once

#include "Sundry/SundryExport.h"
#include "platform/cstring.h"

namespace sundry {

// Writes "[yyyy/mm/dd hh:mm:ss] source text" and a line feed, with every
// carriage return and line feed of the text (not of the source) made "|".
// 1 when the line was written; 0 when tracing is off or the line could not
// be written.
SUNDRY_API int SaveLog(CString source, CString text);
// The same with a blank and the number appended to the text.
SUNDRY_API int SaveLog(CString source, CString text, int number);

} // namespace sundry

// Network and command helpers that no caller uses yet.
#pragma once

#include "Sundry/SundryExport.h"
#include "platform/cstring.h"

namespace sundry {

// Writes "Host name: <name>" and then "IP #<n>: <address>" for each IPv4
// address of the host (numbered from 1) to the standard output; returns 0.
SUNDRY_API int GetLocalIPAddress();

// The machine's public IPv4 address as the IP-echo service (the setting
// "IpEchoService") reports it, read from at most 32 bytes of its answer:
// only digits and three dots, four parts each below 256. "0.0.0.0" on any
// failure. Bounded in time.
SUNDRY_API CString GetIPAddress();

// Runs the command line and returns its standard output, each piece (a
// line, or 255 characters of a longer one) followed by a line feed; "" when
// it cannot be started. No shell is involved: the line is split into words
// at blanks, double quotes grouping, so ";" or "|" are plain characters.
SUNDRY_API CString GetCmdOutput(CString commandLine);

} // namespace sundry

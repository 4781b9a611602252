// The engine's trace log: one line per call, "[yyyy/mm/dd hh:mm:ss] >category
// message", appended to harbinlow.log in the user's private temporary
// folder while "TraceLog" in section "Settings" of Harbinlow.ini (in the
// current folder when the first line is asked for) is 1.
#pragma once

#include <string>

class TraceLogger {
public:
    // 1 when tracing is on (the line is dropped when the log cannot be
    // opened safely), 0 when it is off.
    int Write(const char* category, const char* message);
    int WriteInt(const char* category, const char* message, int number);

private:
    bool IsOn();
    int m_switch = -1; // read on the first call: 0 off, 1 on
};

// The process's logger (a test may put a fresh one in its place).
TraceLogger& ProcessTraceLogger();
int TraceLog(const char* category, const char* message);
int TraceLogInt(const char* category, const char* message, int number);

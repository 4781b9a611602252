// Events and waits for threads that meet: an event is set by one thread and
// waited for by others. Every call is safe from any thread. Time-outs count
// on the installed clock (platform/clock.h): the system clock really waits;
// under a FixedClock a wait ends only when its event is set or when some
// thread advances the clock past its deadline. Threads themselves are
// std::thread.
#pragma once

#include "platform/export.h"
#include "platform/syserr.h"
#include "platform/types.h"

struct SECURITY_ATTRIBUTES;
using LPSECURITY_ATTRIBUTES = SECURITY_ATTRIBUTES*;

constexpr DWORD WAIT_OBJECT_0 = 0;
constexpr DWORD WAIT_FAILED = 0xFFFFFFFF;
constexpr DWORD MAXIMUM_WAIT_OBJECTS = 64;

// A manual-reset event stays set until ResetEvent and releases every
// waiter; an automatic one releases one waiter and is reset by that. Events
// have no names: a name (and the security attributes) must be null. Null
// with ERROR_INVALID_PARAMETER otherwise.
PLATFORM_API HANDLE CreateEvent(LPSECURITY_ATTRIBUTES attributes, BOOL manualReset,
                                BOOL initialState, LPCSTR name);
inline HANDLE CreateEventA(LPSECURITY_ATTRIBUTES attributes, BOOL manualReset, BOOL initialState,
                           LPCSTR name) {
    return CreateEvent(attributes, manualReset, initialState, name);
}
PLATFORM_API BOOL SetEvent(HANDLE event);
PLATFORM_API BOOL ResetEvent(HANDLE event);

// WAIT_OBJECT_0 when the event is set (an automatic one is reset),
// WAIT_TIMEOUT after ms milliseconds (INFINITE: never), WAIT_FAILED with
// ERROR_INVALID_HANDLE for a handle that is no open event.
PLATFORM_API DWORD WaitForSingleObject(HANDLE handle, DWORD ms);
// Waits for any of the events (waitAll must be FALSE): WAIT_OBJECT_0 plus
// the index of the first one set. WAIT_FAILED with ERROR_INVALID_PARAMETER
// for no handles, more than MAXIMUM_WAIT_OBJECTS or waitAll.
PLATFORM_API DWORD WaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll,
                                          DWORD ms);
// Handles are never reused: a closed one stays foreign. A wait already
// running keeps its event until it ends.
PLATFORM_API BOOL CloseHandle(HANDLE handle);

// Events on one process-wide mutex and condition variable: a wait looks at
// all its events under the mutex, so waiting for any of several is simple
// and a set is never missed.
#include "platform/sync.h"

#include "platform/clock.h"

#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace {

struct Event {
    bool manualReset = false;
    bool set = false;
};

struct EventTable {
    std::mutex mutex;
    // Notified whenever an event is set; the installed clock wakes it too.
    std::condition_variable changed;
    std::map<std::uintptr_t, std::shared_ptr<Event>> events;
    std::uintptr_t next = 0;
};

// Process-wide and never freed: a FixedClock may notify it at any time.
EventTable& Table() {
    static auto* table = new EventTable;
    return *table;
}

// Handles look like aligned addresses apart from those of other kinds.
constexpr std::uintptr_t kFirstHandle = 0x5E000000;
constexpr std::uintptr_t kHandleStep = 8;

std::shared_ptr<Event> FindLocked(EventTable& t, HANDLE handle) {
    auto it = t.events.find(reinterpret_cast<std::uintptr_t>(handle));
    return it == t.events.end() ? nullptr : it->second;
}

DWORD FailWithError(DWORD error) {
    SetLastError(error);
    return WAIT_FAILED;
}

// The index of the first set event, which an automatic one pays for by
// being reset; -1 when none is set.
int TakeFirstSet(const std::vector<std::shared_ptr<Event>>& events) {
    for (size_t i = 0; i < events.size(); ++i)
        if (events[i]->set) {
            if (!events[i]->manualReset)
                events[i]->set = false;
            return static_cast<int>(i);
        }
    return -1;
}

DWORD Wait(const HANDLE* handles, DWORD count, DWORD ms) {
    EventTable& t = Table();
    std::unique_lock lock(t.mutex);
    std::vector<std::shared_ptr<Event>> events;
    for (DWORD i = 0; i < count; ++i) {
        std::shared_ptr<Event> event = FindLocked(t, handles[i]);
        if (!event)
            return FailWithError(ERROR_INVALID_HANDLE);
        events.push_back(std::move(event));
    }
    const std::uint64_t deadline = ms == INFINITE ? 0 : CurrentClock().MonotonicMilliseconds() + ms;
    for (;;) {
        int index = TakeFirstSet(events);
        if (index >= 0)
            return WAIT_OBJECT_0 + static_cast<DWORD>(index);
        if (ms == INFINITE) {
            t.changed.wait(lock);
            continue;
        }
        ClockSource& clock = CurrentClock();
        if (clock.MonotonicMilliseconds() >= deadline)
            return WAIT_TIMEOUT;
        clock.WaitUntil(t.changed, lock, deadline);
    }
}

template <class F> BOOL WithEvent(HANDLE handle, F change) {
    EventTable& t = Table();
    std::lock_guard lock(t.mutex);
    std::shared_ptr<Event> event = FindLocked(t, handle);
    if (!event) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    change(*event);
    return TRUE;
}

} // namespace

HANDLE CreateEvent(LPSECURITY_ATTRIBUTES attributes, BOOL manualReset, BOOL initialState,
                   LPCSTR name) {
    if (attributes != nullptr || name != nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto event = std::make_shared<Event>();
    event->manualReset = manualReset != FALSE;
    event->set = initialState != FALSE;
    EventTable& t = Table();
    std::lock_guard lock(t.mutex);
    std::uintptr_t key = kFirstHandle + t.next++ * kHandleStep;
    t.events.emplace(key, std::move(event));
    return reinterpret_cast<HANDLE>(key);
}

BOOL SetEvent(HANDLE handle) {
    BOOL ok = WithEvent(handle, [](Event& e) { e.set = true; });
    if (ok)
        Table().changed.notify_all();
    return ok;
}

BOOL ResetEvent(HANDLE handle) {
    return WithEvent(handle, [](Event& e) { e.set = false; });
}

DWORD WaitForSingleObject(HANDLE handle, DWORD ms) {
    return Wait(&handle, 1, ms);
}

DWORD WaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD ms) {
    if (count == 0 || count > MAXIMUM_WAIT_OBJECTS || handles == nullptr || waitAll)
        return FailWithError(ERROR_INVALID_PARAMETER);
    return Wait(handles, count, ms);
}

BOOL CloseHandle(HANDLE handle) {
    EventTable& t = Table();
    std::lock_guard lock(t.mutex);
    if (t.events.erase(reinterpret_cast<std::uintptr_t>(handle)) == 0) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return TRUE;
}

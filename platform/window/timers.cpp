// Timers: ids and procedures live here, the running clock in the backend.
#include "platform/window/timers.h"

#include "platform/clock.h"
#include "platform/window/backend.h"
#include "platform/window/core.h"
#include "platform/window/messages.h"
#include "platform/window/thread_queue.h"

#include <algorithm>
#include <map>

namespace wincore {

namespace {

constexpr UINT kMinimumElapse = 10;
constexpr UINT kMaximumElapse = 0x7FFFFFFF;

struct TimerRecord {
    HWND hwnd;
    UINT_PTR id;
    TIMERPROC proc;
    std::thread::id thread;
};

struct TimerTable {
    std::mutex mutex;
    std::map<UINT_PTR, TimerRecord> timers; // by key
    UINT_PTR nextKey = 1;
    UINT_PTR nextFreeId = 1;
};

TimerTable& Timers() {
    static TimerTable* table = new TimerTable;
    return *table;
}

bool Matches(const TimerRecord& t, HWND hwnd, UINT_PTR id) {
    return t.hwnd == hwnd && t.id == id && (hwnd || t.thread == std::this_thread::get_id());
}

// Removes the keys from the calling thread's due list and stops them.
void Stop(const std::vector<UINT_PTR>& keys) {
    if (keys.empty())
        return;
    std::shared_ptr<ThreadQueue> queue = OwnQueue();
    {
        std::lock_guard lock(queue->mutex);
        auto& due = queue->dueTimers;
        for (UINT_PTR key : keys)
            due.erase(std::remove(due.begin(), due.end(), key), due.end());
    }
    for (UINT_PTR key : keys)
        CurrentWindowBackend().StopTimer(key);
}

} // namespace

bool TimerMessage(UINT_PTR key, MSG* msg) {
    TimerTable& t = Timers();
    std::lock_guard lock(t.mutex);
    auto it = t.timers.find(key);
    if (it == t.timers.end())
        return false;
    const TimerRecord& timer = it->second;
    *msg = MSG{timer.hwnd,     WM_TIMER,
               timer.id,       reinterpret_cast<LPARAM>(timer.proc),
               GetTickCount(), CurrentWindowBackend().CursorPos()};
    return true;
}

bool IsLiveTimerProc(HWND hwnd, UINT_PTR id, TIMERPROC proc) {
    TimerTable& t = Timers();
    std::lock_guard lock(t.mutex);
    return std::any_of(t.timers.begin(), t.timers.end(), [&](const auto& entry) {
        return Matches(entry.second, hwnd, id) && entry.second.proc == proc;
    });
}

namespace {

// Takes the timers a test picks out of the table; answers their keys.
template <class Pick> std::vector<UINT_PTR> RemoveTimers(Pick pick) {
    std::vector<UINT_PTR> keys;
    TimerTable& t = Timers();
    std::lock_guard lock(t.mutex);
    for (auto it = t.timers.begin(); it != t.timers.end();) {
        if (pick(it->second)) {
            keys.push_back(it->first);
            it = t.timers.erase(it);
        } else {
            ++it;
        }
    }
    return keys;
}

} // namespace

void KillTimersOf(HWND hwnd) {
    Stop(RemoveTimers([&](const TimerRecord& t) { return t.hwnd == hwnd; }));
}

void KillTimersOfThread(std::thread::id thread) {
    // The thread's queue is gone already: only the backend needs telling.
    for (UINT_PTR key : RemoveTimers([&](const TimerRecord& t) { return t.thread == thread; }))
        CurrentWindowBackend().StopTimer(key);
}

} // namespace wincore

using namespace wincore;

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapseMs, TIMERPROC proc) {
    if (hwnd && !FindOwn(hwnd))
        return 0;
    OwnQueue();
    elapseMs = std::clamp(elapseMs, kMinimumElapse, kMaximumElapse);
    UINT_PTR key = 0;
    UINT_PTR answer = 0;
    bool replaced = false;
    {
        TimerTable& t = Timers();
        std::lock_guard lock(t.mutex);
        for (auto& [k, timer] : t.timers)
            if (Matches(timer, hwnd, id)) {
                timer.proc = proc;
                key = k;
                replaced = true;
                break;
            }
        if (!replaced) {
            if (!hwnd) {
                auto inUse = [&](UINT_PTR candidate) {
                    return std::any_of(t.timers.begin(), t.timers.end(), [&](const auto& e) {
                        return !e.second.hwnd && e.second.id == candidate;
                    });
                };
                do
                    id = t.nextFreeId++;
                while (id == 0 || inUse(id));
            }
            key = t.nextKey++;
            t.timers.emplace(key, TimerRecord{hwnd, id, proc, std::this_thread::get_id()});
        }
        answer = (hwnd && id == 0) ? 1 : id;
    }
    WindowBackend& backend = CurrentWindowBackend();
    if (replaced)
        backend.StopTimer(key);
    backend.StartTimer(key, elapseMs);
    return answer;
}

BOOL KillTimer(HWND hwnd, UINT_PTR id) {
    std::vector<UINT_PTR> keys;
    {
        TimerTable& t = Timers();
        std::lock_guard lock(t.mutex);
        for (auto it = t.timers.begin(); it != t.timers.end(); ++it)
            if (Matches(it->second, hwnd, id)) {
                keys.push_back(it->first);
                t.timers.erase(it);
                break;
            }
    }
    if (keys.empty())
        return FALSE;
    Stop(keys);
    return TRUE;
}

void SignalTimer(UINT_PTR key) {
    std::thread::id thread;
    {
        TimerTable& t = Timers();
        std::lock_guard lock(t.mutex);
        auto it = t.timers.find(key);
        if (it == t.timers.end())
            return;
        thread = it->second.thread;
    }
    std::shared_ptr<ThreadQueue> queue = QueueOf(thread);
    {
        std::lock_guard lock(queue->mutex);
        auto& due = queue->dueTimers;
        if (std::find(due.begin(), due.end(), key) != due.end())
            return;
        due.push_back(key);
    }
    Notify(*queue, thread);
}

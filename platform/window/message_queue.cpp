// Posted messages, the per-thread queues and the message loop calls.
#include "platform/window/message_queue.h"

#include "platform/clock.h"
#include "platform/window/backend.h"
#include "platform/window/core.h"
#include "platform/window/thread_queue.h"
#include "platform/window/window.h"

#include <algorithm>
#include <atomic>
#include <map>

namespace wincore {

namespace {

struct QueueTable {
    std::mutex mutex;
    std::map<std::thread::id, std::shared_ptr<ThreadQueue>> queues;
};

QueueTable& Queues() {
    static QueueTable* table = new QueueTable;
    return *table;
}

// Frees the payloads of messages that will never be delivered.
void Discard(std::vector<QueuedMessage>& dropped) {
    for (QueuedMessage& m : dropped)
        if (m.discard)
            m.discard(m.payload);
    dropped.clear();
}

// Ends the calling thread's queue with the thread.
struct QueueOwner {
    std::thread::id thread = std::this_thread::get_id();
    ~QueueOwner() {
        std::shared_ptr<ThreadQueue> queue;
        {
            QueueTable& t = Queues();
            std::lock_guard lock(t.mutex);
            auto it = t.queues.find(thread);
            if (it == t.queues.end())
                return;
            queue = it->second;
            t.queues.erase(it);
        }
        std::vector<QueuedMessage> dropped;
        {
            std::lock_guard lock(queue->mutex);
            dropped.assign(queue->posted.begin(), queue->posted.end());
            queue->posted.clear();
        }
        Discard(dropped);
        KillTimersOfThread(thread);
    }
};

thread_local MSG t_lastMessage{};
std::atomic<PreTranslateHook> g_preTranslate{nullptr};

bool InRange(UINT message, UINT low, UINT high) {
    return (low == 0 && high == 0) || (message >= low && message <= high);
}

// hwnd null: every message of the thread; (HWND)-1: thread messages only.
bool ForWindow(HWND target, HWND filter) {
    if (!filter)
        return true;
    if (filter == reinterpret_cast<HWND>(static_cast<std::intptr_t>(-1)))
        return target == nullptr;
    return target == filter;
}

BOOL Post(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, void* payload,
          void (*discard)(void*)) {
    std::thread::id thread = std::this_thread::get_id();
    if (hwnd) {
        RecordPtr record = Find(hwnd);
        if (!record || record->life == Life::Gone || record->desktop) {
            if (discard)
                discard(payload);
            return Fail<BOOL>(ERROR_INVALID_WINDOW_HANDLE, FALSE);
        }
        thread = record->thread;
    }
    std::shared_ptr<ThreadQueue> queue =
        thread == std::this_thread::get_id() ? OwnQueue() : QueueOf(thread);
    QueuedMessage entry;
    entry.msg =
        MSG{hwnd, message, wParam, lParam, GetTickCount(), CurrentWindowBackend().CursorPos()};
    entry.payload = payload;
    entry.discard = discard;
    {
        std::lock_guard lock(queue->mutex);
        queue->posted.push_back(entry);
    }
    Notify(*queue, thread);
    return TRUE;
}

struct PeekOptions {
    bool includeQuit = true;
    const std::vector<HWND>* skipPaint = nullptr;
};

bool TakePosted(ThreadQueue& queue, MSG* msg, HWND filter, UINT low, UINT high, bool remove,
                std::vector<QueuedMessage>& dropped) {
    for (auto it = queue.posted.begin(); it != queue.posted.end();) {
        const MSG& m = it->msg;
        if (m.hwnd && !IsWindow(m.hwnd)) {
            dropped.push_back(*it);
            it = queue.posted.erase(it);
            continue;
        }
        if (ForWindow(m.hwnd, filter) && InRange(m.message, low, high)) {
            *msg = m;
            if (remove)
                queue.posted.erase(it);
            return true;
        }
        ++it;
    }
    return false;
}

bool TakeTimer(ThreadQueue& queue, MSG* msg, HWND filter, UINT low, UINT high, bool remove) {
    if (!InRange(WM_TIMER, low, high))
        return false;
    for (auto it = queue.dueTimers.begin(); it != queue.dueTimers.end();) {
        MSG m;
        if (!TimerMessage(*it, &m)) {
            it = queue.dueTimers.erase(it);
            continue;
        }
        if (ForWindow(m.hwnd, filter)) {
            *msg = m;
            if (remove)
                queue.dueTimers.erase(it);
            return true;
        }
        ++it;
    }
    return false;
}

bool Peek(MSG* msg, HWND filter, UINT low, UINT high, UINT flags, const PeekOptions& options) {
    CurrentWindowBackend().Poll();
    std::shared_ptr<ThreadQueue> queue = OwnQueue();
    bool remove = (flags & PM_REMOVE) != 0;
    std::vector<QueuedMessage> dropped;
    bool found = false;
    {
        std::lock_guard lock(queue->mutex);
        found = TakePosted(*queue, msg, filter, low, high, remove, dropped);
        if (!found && options.includeQuit && queue->quit && !filter) {
            *msg = MSG{nullptr, WM_QUIT,        static_cast<WPARAM>(queue->quitCode),
                       0,       GetTickCount(), CurrentWindowBackend().CursorPos()};
            if (remove)
                queue->quit = false;
            found = true;
        }
    }
    Discard(dropped);
    if (!found && InRange(WM_PAINT, low, high) && !CurrentWindowBackend().PaintsInToolkitEvents()) {
        static const std::vector<HWND> none;
        HWND paint = NextWindowToPaint(std::this_thread::get_id(), filter,
                                       options.skipPaint ? *options.skipPaint : none);
        if (paint) {
            *msg = MSG{paint, WM_PAINT, 0, 0, GetTickCount(), CurrentWindowBackend().CursorPos()};
            found = true;
        }
    }
    if (!found) {
        std::lock_guard lock(queue->mutex);
        found = TakeTimer(*queue, msg, filter, low, high, remove);
    }
    if (found)
        t_lastMessage = *msg;
    return found;
}

} // namespace

std::shared_ptr<ThreadQueue> OwnQueue() {
    thread_local QueueOwner owner;
    return QueueOf(owner.thread);
}

std::shared_ptr<ThreadQueue> QueueOf(std::thread::id thread) {
    QueueTable& t = Queues();
    std::lock_guard lock(t.mutex);
    auto& queue = t.queues[thread];
    if (!queue)
        queue = std::make_shared<ThreadQueue>();
    return queue;
}

void Notify(ThreadQueue& queue, std::thread::id thread) {
    queue.wake.notify_all();
    CurrentWindowBackend().QueueChanged(thread);
}

void DropQueuedMessages(HWND hwnd) {
    std::shared_ptr<ThreadQueue> queue = OwnQueue();
    std::vector<QueuedMessage> dropped;
    {
        std::lock_guard lock(queue->mutex);
        auto& posted = queue->posted;
        for (auto it = posted.begin(); it != posted.end();) {
            if (it->msg.hwnd == hwnd) {
                dropped.push_back(*it);
                it = posted.erase(it);
            } else {
                ++it;
            }
        }
    }
    Discard(dropped);
}

} // namespace wincore

using namespace wincore;

BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return Post(hwnd, message, wParam, lParam, nullptr, nullptr);
}

BOOL PostMessageWithPayload(HWND hwnd, UINT message, WPARAM wParam, void* payload,
                            void (*discard)(void*)) {
    return Post(hwnd, message, wParam, reinterpret_cast<LPARAM>(payload), payload, discard);
}

BOOL PeekMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT remove) {
    if (!msg)
        return FALSE;
    return Peek(msg, hwnd, filterMin, filterMax, remove, PeekOptions{}) ? TRUE : FALSE;
}

BOOL GetMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax) {
    if (!msg || (hwnd && !FindOwn(hwnd)))
        return -1;
    std::shared_ptr<ThreadQueue> queue = OwnQueue();
    while (!Peek(msg, hwnd, filterMin, filterMax, PM_REMOVE, PeekOptions{})) {
        std::unique_lock lock(queue->mutex);
        // Short waits, so timers on any clock are seen when they fall due.
        queue->wake.wait_for(lock, std::chrono::milliseconds(10), [&] {
            return !queue->posted.empty() || queue->quit || !queue->dueTimers.empty();
        });
    }
    return msg->message == WM_QUIT ? FALSE : TRUE;
}

BOOL TranslateMessage(const MSG* msg) {
    if (!msg)
        return FALSE;
    switch (msg->message) {
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
        return TRUE;
    default:
        return FALSE;
    }
}

LRESULT DispatchMessage(const MSG* msg) {
    if (msg && msg->hwnd && IsInputMessage(msg->message)) {
        MSG seen = *msg;
        if (PreTranslated(seen))
            return 0;
        return DispatchToWindow(&seen);
    }
    return DispatchToWindow(msg);
}

PreTranslateHook SetPreTranslateHook(PreTranslateHook hook) {
    return g_preTranslate.exchange(hook);
}

namespace wincore {

bool IsInputMessage(UINT message) {
    return (message >= WM_KEYFIRST && message <= WM_KEYLAST) ||
           (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST);
}

bool PreTranslated(MSG& msg) {
    PreTranslateHook hook = g_preTranslate.load();
    return hook && hook(&msg);
}

LRESULT DispatchToWindow(const MSG* msg) {
    if (!msg)
        return 0;
    if (msg->message == WM_TIMER && msg->lParam) {
        auto proc = reinterpret_cast<TIMERPROC>(msg->lParam);
        if (IsLiveTimerProc(msg->hwnd, msg->wParam, proc))
            proc(msg->hwnd, WM_TIMER, msg->wParam, GetTickCount());
        return 0;
    }
    if (!msg->hwnd)
        return 0;
    RecordPtr record = FindOwn(msg->hwnd);
    return record ? CallProc(record, msg->message, msg->wParam, msg->lParam) : 0;
}

} // namespace wincore

void PostQuitMessage(int exitCode) {
    std::shared_ptr<ThreadQueue> queue = OwnQueue();
    {
        std::lock_guard lock(queue->mutex);
        queue->quit = true;
        queue->quitCode = exitCode;
    }
    Notify(*queue, std::this_thread::get_id());
}

BOOL GetInputState() {
    std::shared_ptr<ThreadQueue> queue = OwnQueue();
    std::lock_guard lock(queue->mutex);
    for (const QueuedMessage& m : queue->posted) {
        UINT message = m.msg.message;
        if ((message >= WM_KEYFIRST && message <= WM_KEYLAST) ||
            (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST))
            return TRUE;
    }
    return FALSE;
}

DWORD GetMessagePos() {
    return static_cast<DWORD>(
        MAKELONG(static_cast<WORD>(t_lastMessage.pt.x), static_cast<WORD>(t_lastMessage.pt.y)));
}

LONG GetMessageTime() {
    return static_cast<LONG>(t_lastMessage.time);
}

int DispatchPendingMessages() {
    std::vector<HWND> painted;
    PeekOptions options;
    options.includeQuit = false;
    options.skipPaint = &painted;
    int count = 0;
    MSG msg;
    while (Peek(&msg, nullptr, 0, 0, PM_REMOVE, options)) {
        if (msg.message == WM_PAINT)
            painted.push_back(msg.hwnd);
        DispatchMessage(&msg);
        ++count;
    }
    return count;
}

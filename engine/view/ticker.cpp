// The ticker record, its thread and its hidden window.
#include "engine/view/ticker.h"

#include "engine/core/framework/allocators.h"
#include "engine/core/window/ws_wnd.h"
#include "engine/view/idle_update.h"
#include "engine/view/ws_app.h"
#include "platform/sync.h"
#include "platform/window.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <memory>
#include <thread>

namespace {
constexpr DWORD kTickMs = 55;
constexpr DWORD kStopWaitMs = 30'000;
// Below normal priority, as far as the process may lower it.
constexpr int kBelowNormalNice = 1;

std::atomic<TickerInputQuery> g_inputQuery{nullptr};
std::atomic<TickerExitHook> g_exitHook{nullptr};
std::atomic<int> g_liveThreads{0};

// What the thread and the record share: a thread that outlives the record's
// wait keeps its events alive until it ends.
struct TickerControl {
    HANDLE done = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    HANDLE stop = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    HANDLE ended = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    HWND window = nullptr;
    ~TickerControl() {
        CloseHandle(done);
        CloseHandle(stop);
        CloseHandle(ended);
    }
    bool Valid() const { return done != nullptr && stop != nullptr && ended != nullptr; }
};

bool InputPending() {
    TickerInputQuery query = g_inputQuery.load();
    return (query != nullptr ? query() : GetInputState()) != FALSE;
}

bool StopSignalled(DWORD result) {
    return result != WAIT_OBJECT_0 ? result == WAIT_FAILED : true;
}

void RunTicker(const TickerControl& control) {
    const HANDLE doneOrStop[2] = {control.done, control.stop};
    for (;;) {
        while (InputPending())
            if (StopSignalled(WaitForSingleObject(control.stop, kTickMs)))
                return;
        ResetEvent(control.done);
        if (PostMessage(control.window, WM_USER, 0, 0)) {
            const DWORD woke = WaitForMultipleObjects(2, doneOrStop, FALSE, INFINITE);
            if (woke != WAIT_OBJECT_0)
                return;
        }
        if (StopSignalled(WaitForSingleObject(control.stop, kTickMs)))
            return;
    }
}

void TickerThread(std::shared_ptr<TickerControl> control) {
    setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), kBelowNormalNice);
    RunTicker(*control);
    if (TickerExitHook hook = g_exitHook.load())
        hook();
    SetEvent(control->ended);
    control.reset();
    --g_liveThreads;
}

void CALLBACK TickerTimerProc(HWND, UINT, UINT_PTR, DWORD) {
    IdleUpdate();
}
} // namespace

// The hidden window: WM_USER runs the idle update and acknowledges it.
class TickerWindow final : public CWSWnd {
public:
    std::shared_ptr<TickerControl> control;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message != WM_USER)
            return CWSWnd::WindowProc(message, wParam, lParam);
        // The run may release the last view and with it this window.
        std::shared_ptr<TickerControl> keep = control;
        IdleUpdate();
        if (keep)
            SetEvent(keep->done);
        return 0;
    }
};

struct TickerRecord {
    pid_t key = 0;
    int references = 0;
    TickerRecord* next = nullptr;
    std::shared_ptr<TickerControl> control;
    std::thread thread;
    UINT_PTR timer = 0;
    TickerWindow window;
};

namespace {
TickerRecord* g_tickers = nullptr;

TickerRecord* FindTicker() {
    const pid_t self = getpid();
    for (TickerRecord* record = g_tickers; record != nullptr; record = record->next)
        if (record->key == self)
            return record;
    return nullptr;
}

void StartThread(TickerRecord& record) {
    if (!record.window.CreateEx(0, "GRX_WIN", "", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr))
        return;
    auto control = std::make_shared<TickerControl>();
    if (!control->Valid())
        return;
    control->window = record.window.m_hWnd;
    record.window.control = control;
    record.control = control;
    ResetEvent(control->stop);
    try {
        ++g_liveThreads;
        record.thread = std::thread(TickerThread, control);
    } catch (const std::system_error&) {
        // No thread: the ticker exists and requests nothing.
        --g_liveThreads;
        record.control.reset();
    }
}

TickerRecord* CreateTicker() {
    auto* record = new (std::nothrow) TickerRecord;
    if (record == nullptr)
        return nullptr;
    record->key = getpid();
    record->next = g_tickers;
    g_tickers = record;
    if (TheEngineScreen().platformId != 0)
        StartThread(*record);
    else
        record->timer = SetTimer(nullptr, 0, kTickMs, TickerTimerProc);
    return record;
}

void DestroyTicker(TickerRecord* record) {
    if (record->window.m_hWnd != nullptr) {
        if (record->control) {
            SetEvent(record->control->stop);
            const bool ended =
                WaitForSingleObject(record->control->ended, kStopWaitMs) == WAIT_OBJECT_0;
            // A thread that did not end in time goes on with its own share
            // of the events; it touches nothing else of the record.
            if (ended)
                record->thread.join();
            else
                record->thread.detach();
            record->control.reset();
        }
        record->window.control.reset();
        record->window.DestroyWindow();
    }
    if (record->timer != 0)
        KillTimer(nullptr, record->timer);
    for (TickerRecord** link = &g_tickers; *link != nullptr; link = &(*link)->next)
        if (*link == record) {
            *link = record->next;
            break;
        }
    delete record;
}
} // namespace

TickerRecord* AcquireTicker() {
    TickerRecord* record = FindTicker();
    if (record == nullptr)
        record = CreateTicker();
    if (record != nullptr)
        ++record->references;
    return record;
}

void ReleaseTicker() {
    TickerRecord* record = FindTicker();
    if (record == nullptr)
        return;
    if (--record->references == 0) {
        DestroyTicker(record);
        CompactHeaps();
    }
}

int TickerReferences() {
    TickerRecord* record = FindTicker();
    return record != nullptr ? record->references : 0;
}

HWND TickerHiddenWindow() {
    TickerRecord* record = FindTicker();
    return record != nullptr ? record->window.m_hWnd : nullptr;
}

int LiveTickerThreads() {
    return g_liveThreads.load();
}

void SetTickerInputQuery(TickerInputQuery query) {
    g_inputQuery = query;
}

void SetTickerExitHook(TickerExitHook hook) {
    g_exitHook = hook;
}

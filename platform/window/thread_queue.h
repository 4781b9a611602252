// The message queue of one thread: posted messages, the quit request and
// the timers that are due. Internal to the window layer.
#pragma once

#include "platform/types.h"
#include "platform/window/window_types.h"

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace wincore {

struct QueuedMessage {
    MSG msg;
    void* payload = nullptr; // freed with discard unless delivered
    void (*discard)(void*) = nullptr;
};

struct ThreadQueue {
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<QueuedMessage> posted;
    std::vector<UINT_PTR> dueTimers; // timer keys, in the order they fell due
    bool quit = false;
    int quitCode = 0;
};

// The calling thread's queue, made on first use and dropped (its payloads
// freed, its timers killed) when the thread ends.
std::shared_ptr<ThreadQueue> OwnQueue();
// Another thread's queue; made when missing.
std::shared_ptr<ThreadQueue> QueueOf(std::thread::id thread);
// Wakes whoever waits on the queue and tells the backend.
void Notify(ThreadQueue& queue, std::thread::id thread);

// Timers (timers.cpp).
// Fills the WM_TIMER of a timer; false when the timer is gone.
bool TimerMessage(UINT_PTR key, MSG* msg);
bool IsLiveTimerProc(HWND hwnd, UINT_PTR id, TIMERPROC proc);
void KillTimersOfThread(std::thread::id thread);

} // namespace wincore

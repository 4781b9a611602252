// The background update check of the main frame: one worker thread at a
// time runs the check and, when a newer version is known, posts WM_USER+1
// (wParam 1) to the frame's window. The worker reads nothing of the frame;
// a message that arrives after the frame is gone is dropped with its window.
#pragma once

#include "platform/types.h"

#include <atomic>
#include <functional>
#include <thread>

// The check a worker runs: TRUE would mean an update is being installed
// (not used here); *needUpdate tells whether a newer version is known.
using SilentUpdateCheck = std::function<bool(bool* needUpdate)>;

// The body of the worker thread.
void UpdateCheckThread(HWND frame, const SilentUpdateCheck& check);

class UpdateCheckWorker {
public:
    ~UpdateCheckWorker();

    // Starts a worker unless one is still running; false when none started
    // (one runs, or no thread could be made).
    bool Start(HWND frame, SilentUpdateCheck check);
    bool Running() const { return m_running; }
    // Waits for the worker, if any.
    void Join();

private:
    std::thread m_thread;
    std::atomic<bool> m_running{false};
};

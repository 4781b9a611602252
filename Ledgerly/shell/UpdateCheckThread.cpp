#include "Ledgerly/shell/UpdateCheckThread.h"

#include "platform/window.h"

#include <system_error>

void UpdateCheckThread(HWND frame, const SilentUpdateCheck& check) {
    bool needUpdate = false;
    check(&needUpdate);
    if (needUpdate)
        PostMessage(frame, WM_USER + 1, 1, 0);
}

UpdateCheckWorker::~UpdateCheckWorker() {
    Join();
}

bool UpdateCheckWorker::Start(HWND frame, SilentUpdateCheck check) {
    if (m_running)
        return false;
    Join();
    m_running = true;
    try {
        m_thread = std::thread([this, frame, check = std::move(check)] {
            UpdateCheckThread(frame, check);
            m_running = false;
        });
    } catch (const std::system_error&) {
        // No thread now; the next hourly tick tries again.
        m_running = false;
        return false;
    }
    return true;
}

void UpdateCheckWorker::Join() {
    if (m_thread.joinable())
        m_thread.join();
}

// A wait that keeps the windows answering.
#include "Sundry/WindowHelpers.h"

#include <wx/app.h>
#include <wx/evtloop.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace sundry {

void Delay(unsigned int milliseconds) {
    using Clock = std::chrono::steady_clock;
    constexpr auto kLongestWait = std::chrono::milliseconds(10);
    const auto deadline = Clock::now() + std::chrono::milliseconds(milliseconds);
    for (auto now = Clock::now(); now < deadline; now = Clock::now()) {
        const auto wait = std::min<Clock::duration>(deadline - now, kLongestWait);
        wxEventLoopBase* loop = wxEventLoopBase::GetActive();
        if (!wxTheApp || !loop || !loop->IsRunning()) {
            std::this_thread::sleep_for(wait);
            continue;
        }
        // Posted events (and the window layer's posted messages) first, then
        // the toolkit's own, waiting for the next one at most `wait`.
        wxTheApp->ProcessPendingEvents();
        const auto ms = std::chrono::ceil<std::chrono::milliseconds>(wait).count();
        if (loop->DispatchTimeout(static_cast<unsigned long>(ms)) < 0)
            std::this_thread::sleep_for(wait); // the loop is ending: only wait
    }
}

} // namespace sundry

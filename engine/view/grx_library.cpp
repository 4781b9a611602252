// The library's entry points: the host attaches the engine before its
// first use (or the first export does) and detaches it at the end. Nothing
// heavy runs in static initialisers.
#include "engine/view/grx_library.h"

#include "engine/GRX.h"
#include "engine/core/framework/allocators.h"
#include "engine/core/framework/res_string.h"
#include "engine/core/functions/engine_context.h"
#include "engine/core/model/value_stack.h"
#include "engine/view/ctrl_wnd.h"
#include "engine/view/language_table.h"
#include "engine/view/ws_app.h"
#include "platform/window/message_queue.h"

#include <atomic>
#include <mutex>

namespace {
PreTranslateHook g_previousHook = nullptr;
// Attach and detach run one at a time (a box shown while starting may let
// the host call back in on the same thread); the flag lets the exports
// pass without the lock once the engine runs.
std::recursive_mutex g_startMutex;
std::atomic<bool> g_started{false};

// Every input message passes the engine's windows first (a key ends
// panning), then whatever hook was installed before the engine's.
BOOL EnginePreTranslate(MSG* msg) {
    if (TheApp() != nullptr && CWSApp::PreTranslateMessage(msg))
        return TRUE;
    return g_previousHook != nullptr ? g_previousHook(msg) : FALSE;
}
} // namespace

extern "C" GRX_API BOOL GRXLibraryAttach() {
    std::lock_guard lock(g_startMutex);
    if (TheApp() != nullptr)
        return TRUE;
    auto* app = new CWSApp;
    SetTheApp(app);
    SetObjectSafety();
    ResetEngineContext();
    const char* languageTable = AttachLanguageTable();
    g_previousHook = SetPreTranslateHook(EnginePreTranslate);
    // A failed start leaves the library attached: later views fail.
    BOOL started = app->InitInstance(kEngineStringModule, languageTable) ? TRUE : FALSE;
    g_started.store(true);
    return started;
}

extern "C" GRX_API void GRXLibraryDetach() {
    std::lock_guard lock(g_startMutex);
    CWSApp* app = TheApp();
    if (app == nullptr)
        return;
    // Worksheet windows still open would keep views over the heaps that go
    // now: they are released first. From inside a call of one (a host
    // callback) nothing can go, and the library stays.
    if (!CWBCtrlWnd::ReleaseAll())
        return;
    g_started.store(false);
    // A hook installed after the engine's may chain to it: it stays, and
    // the engine's own passes everything on from now.
    PreTranslateHook current = SetPreTranslateHook(g_previousHook);
    if (current != EnginePreTranslate)
        SetPreTranslateHook(current);
    else
        g_previousHook = nullptr;
    app->ExitInstance();
    DetachLanguageTable();
    SetTheApp(nullptr);
    delete app;
    ValueStack().Reset(); // long texts go back before the heaps do
    ReleaseAllocatorsAtUnload();
}

void EnsureEngineStarted() {
    if (!g_started.load())
        GRXLibraryAttach();
}

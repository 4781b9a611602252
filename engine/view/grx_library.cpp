// The library's entry points: the host attaches the engine once before its
// first use and detaches it at the end. Nothing heavy runs in static
// initialisers.
#include "engine/GRX.h"
#include "engine/core/calc/value_stack.h"
#include "engine/core/framework/allocators.h"
#include "engine/core/framework/res_string.h"
#include "engine/core/functions/engine_context.h"
#include "engine/view/language_table.h"
#include "engine/view/ws_app.h"
#include "platform/window/message_queue.h"

namespace {
PreTranslateHook g_previousHook = nullptr;

// Every input message passes the engine's windows first (a key ends
// panning), then whatever hook was installed before the engine's.
BOOL EnginePreTranslate(MSG* msg) {
    if (TheApp() != nullptr && CWSApp::PreTranslateMessage(msg))
        return TRUE;
    return g_previousHook != nullptr ? g_previousHook(msg) : FALSE;
}
} // namespace

extern "C" GRX_API BOOL GRXLibraryAttach() {
    if (TheApp() != nullptr) return TRUE;
    auto* app = new CWSApp;
    SetTheApp(app);
    SetObjectSafety();
    ResetEngineContext();
    const char* languageTable = AttachLanguageTable();
    g_previousHook = SetPreTranslateHook(EnginePreTranslate);
    // A failed start leaves the library attached: later views fail.
    return app->InitInstance(kEngineStringModule, languageTable) ? TRUE : FALSE;
}

extern "C" GRX_API void GRXLibraryDetach() {
    CWSApp* app = TheApp();
    if (app == nullptr) return;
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
    ValueStack().Reset();  // long texts go back before the heaps do
    ReleaseAllocatorsAtUnload();
}

extern "C" GRX_API void ReleaseMem(HWND) { CompactHeaps(); }

// The library's entry points: the host attaches the engine once before its
// first use and detaches it at the end. Nothing heavy runs in static
// initialisers.
#include "engine/GRX.h"
#include "engine/core/calc/value_stack.h"
#include "engine/core/framework/allocators.h"
#include "engine/core/framework/res_string.h"
#include "engine/core/functions/engine_context.h"
#include "engine/view/ws_app.h"

extern "C" GRX_API BOOL GRXLibraryAttach() {
    if (TheApp() != nullptr) return TRUE;
    auto* app = new CWSApp;
    SetTheApp(app);
    SetObjectSafety();
    ResetEngineContext();
    // No language table ships: the engine's own strings are used.
    return app->InitInstance(kEngineStringModule, nullptr) ? TRUE : FALSE;
}

extern "C" GRX_API void GRXLibraryDetach() {
    CWSApp* app = TheApp();
    if (app == nullptr) return;
    app->ExitInstance();
    SetTheApp(nullptr);
    delete app;
    ValueStack().Reset();  // long texts go back before the heaps do
    ReleaseAllocatorsAtUnload();
}

extern "C" GRX_API void ReleaseMem(HWND) { CompactHeaps(); }

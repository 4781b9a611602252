// CWSApp: the engine's application object, made when the library is
// attached. This holds its non-window half: the start-up steps that need no
// display, the end, the engine's own message boxes and the book counter.
#pragma once

#include "platform/types.h"

class CWSApp {
public:
    CWSApp();  // traces "APP" "Init App" ... "Init App done"

    // Starts the string tables, the shared buffers, the locale and the
    // start-up list, then loads the caption and registers the window
    // classes "GRX_WIN" and "GRX_SCRLBAR". engineModule and
    // resourceModule name the string tables (the resource module is a
    // language table, or null). False, after a message, when the strings or
    // the locale cannot start.
    bool InitInstance(const char* engineModule, const char* resourceModule);
    // Unregisters the window classes and frees the shared buffers.
    void ExitInstance();

    int IncBookCount() { return ++m_bookCount; }
    int GetBookCount() const { return m_bookCount; }

private:
    int m_bookCount = 0;
};

// The application object while the library is attached, else null.
CWSApp* TheApp();

// The engine's own message boxes: owned by the active window and titled
// with the engine's caption.
int EngineMessageBox(const char* text, UINT type);
int ResMessageBox(UINT stringId, UINT type);

// Bit 0 set: the host asked the engine to behave safely, and CALL and
// REGISTER.ID refuse. Nothing clears it.
DWORD GetObjectSafety();
void SetObjectSafety();

// Library attach and detach (grx_library.cpp) make and drop the object.
void SetTheApp(CWSApp* app);

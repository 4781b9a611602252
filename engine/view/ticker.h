// The ticker: one per process, shared by every view. It asks the
// user-interface thread to run the idle update about every 55 ms while the
// user is not busy, and waits for each run to finish before it asks again.
// A thread does the asking (posting WM_USER to a hidden engine window); where
// threads are not available a 55 ms timer runs the idle update instead.
#pragma once

#include "platform/types.h"
#include "platform/window/window_types.h"

struct TickerRecord;

// The calling process's ticker, made on first use, with one more reference;
// null when it cannot be made.
TickerRecord* AcquireTicker();
// One reference less; the last one destroys the ticker and then compacts
// the engine's heaps. Nothing without a ticker.
void ReleaseTicker();

// ---- What tests look at and replace
// The references the process's ticker holds (0: none).
int TickerReferences();
// The hidden window of the process's ticker (null: none, or the timer path).
HWND TickerHiddenWindow();
// Ticker threads still running, also those destruction gave up waiting for.
int LiveTickerThreads();
// The query the thread asks before each request (null: GetInputState, which
// answers for the thread's own queue).
using TickerInputQuery = BOOL (*)();
void SetTickerInputQuery(TickerInputQuery query);
// Called on the ticker thread as it ends, before destruction learns that it
// ended (null: none): lets a test keep a thread from stopping in time.
using TickerExitHook = void (*)();
void SetTickerExitHook(TickerExitHook hook);

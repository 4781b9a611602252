// Checks of the engine's own consistency that only debug builds make. A
// failed check goes to a replaceable handler; the default one prints the
// message and aborts.
#pragma once

using EngineCheckHandler = void (*)(const char* message);

// Installs a handler and answers the previous one; null restores the default.
EngineCheckHandler SetEngineCheckHandler(EngineCheckHandler handler);
void EngineCheckFailed(const char* message);

#ifdef NDEBUG
#define GRX_DEBUG_CHECK(condition, message) ((void)0)
#else
#define GRX_DEBUG_CHECK(condition, message) ((condition) ? (void)0 : EngineCheckFailed(message))
#endif

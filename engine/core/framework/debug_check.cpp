#include "engine/core/framework/debug_check.h"

#include <cstdio>
#include <cstdlib>

namespace {
void AbortWithMessage(const char* message) {
    std::fprintf(stderr, "GRX: %s\n", message);
    std::abort();
}
EngineCheckHandler g_handler = &AbortWithMessage;
} // namespace

EngineCheckHandler SetEngineCheckHandler(EngineCheckHandler handler) {
    EngineCheckHandler previous = g_handler;
    g_handler = handler ? handler : &AbortWithMessage;
    return previous;
}

void EngineCheckFailed(const char* message) {
    g_handler(message);
}

#include "engine/core/framework/book_counter.h"

namespace {
CWSBookCounter* g_bookCounter = nullptr;
} // namespace

CWSBookCounter* TheBookCounter() {
    return g_bookCounter;
}
void SetTheBookCounter(CWSBookCounter* counter) {
    g_bookCounter = counter;
}

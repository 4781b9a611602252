/*
 * Keeps one atomic counter; fetch_add and fetch_sub answer the old value, hence the adjustment by
 * one.
 */
#include "engine/view/live_objects.h"

#include <atomic>

namespace {
std::atomic<LONG> g_liveObjects{0};
} // namespace

LONG CWBLockModule() {
    return g_liveObjects.fetch_add(1) + 1;
}

LONG CWBUnlockModule() {
    return g_liveObjects.fetch_sub(1) - 1;
}

LONG CWBLiveObjectCount() {
    return g_liveObjects.load();
}

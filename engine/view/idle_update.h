// The idle update: the work that changes leave behind (row heights, the
// views' layout and repainting, pending recalculation, the layout-changed
// event, the links between books), done in one pass for the whole process
// on the user-interface thread. The ticker asks for it when the user pauses;
// measuring operations and printing run it directly.
#pragma once

// Runs one pass unless a pass is running further up the stack or passes are
// suspended: then nothing happens and nothing is queued.
void IdleUpdate();
// Raises the suspension counter; answers its previous value.
int SuspendIdleUpdate();
void ResumeIdleUpdate();
// The counter: 0 between passes, 1 during a pass, plus one per suspension.
// A plain integer: it guards against re-entrance, not against threads.
int IdleCounter();

// Suspends idle updates for its lifetime, so every way out (exceptions
// included) resumes them.
class IdleUpdateSuspension {
public:
    IdleUpdateSuspension() { SuspendIdleUpdate(); }
    ~IdleUpdateSuspension() { ResumeIdleUpdate(); }
    IdleUpdateSuspension(const IdleUpdateSuspension&) = delete;
    IdleUpdateSuspension& operator=(const IdleUpdateSuspension&) = delete;
};

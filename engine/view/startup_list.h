// The engine's start-up list: steps that fill tables once the string tables
// and the locale are ready. A fixed table in the order they run, not the
// order in which static initialisers happen to register them.
#pragma once

#include <span>

struct StartupStep {
    const char* name;
    bool (*init)();
};

// The steps in the order RunStartupInits runs them.
std::span<const StartupStep> StartupSteps();

// Runs steps in order and stops at the first that answers false; true when
// none did (also for no steps).
bool RunStartupList(std::span<const StartupStep> steps);
bool RunStartupInits();

// The engine's start for the exports: a host that calls an export without
// attaching the engine first gets it started then.
#pragma once

// Starts the engine unless it runs; once, whichever thread asks first.
void EnsureEngineStarted();

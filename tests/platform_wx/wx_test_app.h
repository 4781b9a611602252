// Starting wx in a test program of the Xvfb tier: a private home in
// `folder`, the pinned fonts and theme, wx's checks failing the test rather
// than opening a dialog that waits, image handlers and the wx backend.
#pragma once

#include <string>

void StartWxTestApp(const char* programName, const std::string& folder);

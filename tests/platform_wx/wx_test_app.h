// Starting wx in a test program of the Xvfb tier: a private home in
// `folder`, the pinned fonts and theme (Adwaita, or what the program put in
// HARBINLOW_TEST_GTK_THEME before starting), wx's checks failing the test rather
// than opening a dialog that waits, image handlers and the wx backend. And
// running the toolkit while a test waits.
#pragma once

#include <functional>
#include <string>

void StartWxTestApp(const char* programName, const std::string& folder);

// Runs the toolkit until done() holds or ms pass; answers done().
bool PumpWxUntil(const std::function<bool()>& done, int ms = 5000);
void PumpWxFor(int ms);
// Runs a shell command (ten seconds at most) and answers its output, running
// the toolkit meanwhile: a peer may need answers from our windows (the
// clipboard's owner must serve its requests).
std::string RunPeerCommand(const std::string& command);

// The engine's own message boxes: owned by the active window and titled
// with the engine's caption. The book shows them as well as start-up, so
// they sit below both.
#pragma once

#include "platform/types.h"

int EngineMessageBox(const char* text, UINT type);
// The box with the engine's string stringId as its text.
int ResMessageBox(UINT stringId, UINT type);

// The buffers the exported interface copies text results through, and the
// engine's caption. The buffers exist from the engine's start-up to its
// end; inside the engine, text results are owned strings, so a nested call
// never overwrites a result still in use.
#pragma once

#include "engine/core/framework/char_buf.h"
#include "engine/core/framework/ws_string.h"
#include "platform/types.h"

inline constexpr int kSharedTextBytes = 32'768;
inline constexpr int kSharedWideUnits = 32'768;
inline constexpr int kSharedFormatBytes = 32'768;

struct SharedBuffers {
    CWSCharBuf text;
    WCHAR* wide = nullptr;
    CWSCharBuf format;
};

SharedBuffers& TheSharedBuffers();
// Each buffer from the general allocator, holding an empty text; false when
// memory runs out (then none is kept).
bool AllocateSharedBuffers();
void FreeSharedBuffers();

// The title of the engine's own message boxes (engine string 12025).
CWSString& EngineCaption();

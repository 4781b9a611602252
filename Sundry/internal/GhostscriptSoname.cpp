// Alone in its file so a test build can link a replacement ahead of the library.
#include "Sundry/internal/GhostscriptRenderer.h"

namespace sundry::internal {

// The system's interpreter, by soname only: never a copy from the
// installation or the current folder.
const char* GhostscriptSoname() {
    return "libgs.so.10";
}

} // namespace sundry::internal

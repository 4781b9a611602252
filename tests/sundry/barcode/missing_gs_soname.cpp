// Replaces the library's soname so the renderer finds no Ghostscript.
#include "Sundry/internal/GhostscriptRenderer.h"

namespace sundry::internal {

const char* GhostscriptSoname() {
    return "libgs-not-installed.so.0";
}

} // namespace sundry::internal

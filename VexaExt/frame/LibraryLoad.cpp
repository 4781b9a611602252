// The library's load-time object, in the shared library only: when the
// library is loaded it registers the window messages its controls send and
// writes its first trace line; when it is unloaded it writes its last. The
// string table registers itself beside it, behind the program's tables.
#include "Sundry/TraceLog.h"
#include "VexaExt/frame/LibraryMessages.h"

namespace vexaext {
namespace {

constexpr const char* kTraceSource = "VexaExt";

class CVexaExtLibrary {
public:
    CVexaExtLibrary() {
        RegisterLibraryMessages();
        sundry::SaveLog(kTraceSource, "Loaded");
    }
    ~CVexaExtLibrary() { sundry::SaveLog(kTraceSource, "Unloaded"); }
    CVexaExtLibrary(const CVexaExtLibrary&) = delete;
    CVexaExtLibrary& operator=(const CVexaExtLibrary&) = delete;
};

const CVexaExtLibrary theLibrary;

} // namespace
} // namespace vexaext

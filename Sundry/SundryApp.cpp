// The library's load-time object: when the shared library is loaded it
// writes the first lines of the trace log. It is not an application object
// of the window toolkit (the program owns that), and unloading writes
// nothing.
#include "Sundry/TraceLog.h"
#include "platform/types.h"

namespace sundry {
namespace {

class CSundryApp {
public:
    CSundryApp() {
        SaveLog("-----------------------------", "");
        SaveLog("CSundryApp", "Started");
        InitInstance();
    }

    BOOL InitInstance() {
        SaveLog("CSundryApp::InitInstance", "Starting");
        SaveLog("CSundryApp::InitInstance", "done");
        return TRUE;
    }
};

CSundryApp theApp;

} // namespace
} // namespace sundry

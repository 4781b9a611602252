#include "engine/view/ws_app.h"

#include "engine/core/framework/char_tables.h"
#include "engine/core/framework/date_time.h"
#include "engine/core/framework/locale.h"
#include "engine/core/framework/message_box.h"
#include "engine/core/framework/shared_buffers.h"
#include "engine/core/framework/trace_log.h"
#include "engine/core/layout/pattern_cache.h"
#include "engine/core/window/face_templates.h"
#include "engine/core/window/font_cache.h"
#include "engine/core/window/ws_wnd.h"
#include "engine/view/help_path.h"
#include "engine/view/startup_list.h"
#include "platform/automation.h"
#include "platform/gdi.h"
#include "platform/globalmem.h"
#include "platform/responder.h"
#include "platform/version.h"
#include "platform/window/input.h"
#include "platform/window/metrics.h"

namespace {
CWSApp* g_app = nullptr;
DWORD g_objectSafety = 0;

constexpr UINT kCaptionString = 12025;
constexpr UINT kNoMbcsString = 12029;
constexpr UINT kNoLocaleString = 12030;
// The automation library's major build the engine was made for.
constexpr WORD kOleMajorBuild = 23;
} // namespace

CWSApp* TheApp() {
    return g_app;
}
void SetTheApp(CWSApp* app) {
    g_app = app;
    SetTheBookCounter(app);
    SetThePrinterDefaults(app);
}

EngineScreen& TheEngineScreen() {
    static EngineScreen screen;
    return screen;
}

CWSApp::CWSApp() {
    TraceLog("APP", "Init App");
    SharedClock().SetCurrentDate();
    EngineScreen& screen = TheEngineScreen();
    OSVERSIONINFOA version{};
    version.dwOSVersionInfoSize = sizeof version;
    screen.platformId = GetVersionExA(&version) ? version.dwPlatformId : 0;
    if (HDC dc = CreateCompatibleDC(nullptr)) {
        screen.pixelsPerInchX = GetDeviceCaps(dc, LOGPIXELSX);
        screen.pixelsPerInchY = GetDeviceCaps(dc, LOGPIXELSY);
        DeleteDC(dc);
    }
    m_patternResolution = screen.pixelsPerInchX;
    TraceLog("APP", "Init App done");
}

CWSApp::~CWSApp() = default;

bool CWSApp::InitInstance(const char* engineModule, const char* resourceModule,
                          const char* helpFile) {
    m_engineModule = engineModule;
    m_resourceModule = resourceModule;
    ReadWheelScrollLines();
    TraceLog("InitInstance", "InitInstance starting");
    if (String::Init(resourceModule, engineModule, true) == 0) {
        ResMessageBox(kNoMbcsString, MB_OK);
        return false;
    }
    if (!AllocateSharedBuffers())
        return false;
    if (TheLocale().Init() == 0) {
        ResMessageBox(kNoLocaleString, MB_OK);
        return false;
    }
    RunStartupInits();
    TraceLog("InitInstance", "Init done");
    EngineCaption().LoadString(kCaptionString);
    SetHelpFilePath(DefaultHelpFilePath(helpFile).GetString());
    if (HIWORD(OleBuildVersion()) != kOleMajorBuild)
        return false;
    InitCursors();
    TraceLog("InitInstance", "getting resource");
    InitDialogFont();
    InitGdiObjects();
    UpdateSysColors();
    TraceLog("InitInstance", "getting resource done");
    RegisterEngineWindowClasses();
    TraceLog("InitInstance", "InitInstance done");
    return true;
}

void CWSApp::ExitInstance() {
    TheFontCache().Free();
    ThePatternCache().Free();
    FreeFaceTemplates();
    UnregisterEngineWindowClasses();
    FreeSharedBuffers();
}

BOOL CWSApp::PreTranslateMessage(MSG* msg) {
    if (msg == nullptr || msg->hwnd == nullptr)
        return FALSE;
    CWSWnd* object = CWSWnd::FromHwndPermanent(msg->hwnd);
    return object != nullptr ? object->PreTranslateMessage(msg) : FALSE;
}

DWORD GetObjectSafety() {
    return g_objectSafety;
}
void SetObjectSafety() {
    g_objectSafety |= 1;
}

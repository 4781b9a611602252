#include "engine/view/ws_app.h"

#include "engine/core/book/book_seams.h"
#include "engine/core/book/draw_objects.h"
#include "engine/core/book/name_links.h"
#include "engine/core/book/sheet_seams.h"
#include "engine/core/book/ext_links.h"
#include "engine/core/calc/chain.h"
#include "engine/core/calc/evaluator.h"
#include "engine/core/calc/rule_eval.h"
#include "engine/core/formula/sheet_formulas.h"
#include "engine/core/framework/char_buf.h"
#include "engine/core/framework/char_tables.h"
#include "engine/core/framework/date_time.h"
#include "engine/core/framework/locale.h"
#include "engine/core/framework/shared_buffers.h"
#include "engine/core/framework/startup_list.h"
#include "engine/core/window/face_templates.h"
#include "engine/core/window/font_cache.h"
#include "engine/core/window/ws_wnd.h"
#include "engine/view/trace_log.h"
#include "platform/responder.h"
#include "platform/window/input.h"

namespace {
CWSApp* g_app = nullptr;
DWORD g_objectSafety = 0;

constexpr UINT kCaptionString = 12025;
constexpr UINT kNoMbcsString = 12029;
constexpr UINT kNoLocaleString = 12030;
} // namespace

CWSApp* TheApp() { return g_app; }
void SetTheApp(CWSApp* app) { g_app = app; }

CWSApp::CWSApp() {
    TraceLog("APP", "Init App");
    SharedClock().SetCurrentDate();
    TraceLog("APP", "Init App done");
}

bool CWSApp::InitInstance(const char* engineModule, const char* resourceModule) {
    TraceLog("InitInstance", "InitInstance starting");
    if (String::Init(resourceModule, engineModule, true) == 0) {
        ResMessageBox(kNoMbcsString, MB_OK);
        return false;
    }
    if (!AllocateSharedBuffers()) return false;
    if (TheLocale().Init() == 0) {
        ResMessageBox(kNoLocaleString, MB_OK);
        return false;
    }
    RunStartupInits();
    InstallSheetSeams();
    InstallBookSeams();
    InstallDrawObjectSeams();
    InstallFormulaSeams();
    InstallEvaluator();
    InstallCalcChain();
    // Typed entry: cell rules through the evaluator.
    InstallEntryRules();
    // Defined names for the evaluator and the chain.
    InstallNameLinks();
    InstallExtLinks();
    TraceLog("InitInstance", "Init done");
    EngineCaption().LoadString(kCaptionString);
    RegisterEngineWindowClasses();
    return true;
}

void CWSApp::ExitInstance() {
    TheFontCache().Free();
    FreeFaceTemplates();
    UnregisterEngineWindowClasses();
    FreeSharedBuffers();
}

int EngineMessageBox(const char* text, UINT type) {
    return MessageBox(GetActiveWindow(), text, EngineCaption().GetText(), type);
}

int ResMessageBox(UINT stringId, UINT type) {
    CWSCharBuf text(stringId, 256);
    int answer = EngineMessageBox(text.Get(), type);
    text.Free();
    return answer;
}

DWORD GetObjectSafety() { return g_objectSafety; }
void SetObjectSafety() { g_objectSafety |= 1; }

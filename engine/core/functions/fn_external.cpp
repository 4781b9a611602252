// CALL and REGISTER.ID, and the record of functions the engine does not
// know. A formula would name a shared library and a procedure to run; the
// engine never loads one. Both functions always answer #N/A, whatever
// their arguments, as a host that asked for safe operation requires (the
// engine runs that way from start-up and nothing turns it off).
#include "engine/core/functions/func_body.h"
#include "engine/core/functions/func_registry.h"

namespace {
constexpr WORD kCallNumber = 150;
constexpr WORD kRegisterIdNumber = 267;
constexpr WORD kExternalNumber = 255;

void Refuse(const CWBArgs& a) { a.SetError(WBVAL_NA); }

// The entry of a function unknown to the engine: the first argument slot
// stays as it is.
void ExternalFuncEval(const CWBArgs& a) { a.ReleaseOthers(); }

// Its name is fixed text, never a localized one.
class CWBExternalFunc : public CWBFunc {
public:
    CWBExternalFunc() : CWBFunc("__ADDIN", "__ADDIN", true, kExternalNumber, 0, 30) { SetRefMask(kRefMaskAll); }
    void EvalVar(CWBValue* first, int count) override { ExternalFuncEval({first, count}); }
};
} // namespace

void RegisterExternalFunctions(FuncRegistry& registry) {
    static CWBVarBodyFunc call("CALL", kCallNumber, 1, 50, Refuse);
    static CWBVarBodyFunc registerId("REGISTER.ID", kRegisterIdNumber, 2, 50, Refuse);
    static CWBExternalFunc external;
    call.SetVolatile();
    registry.Add(call);
    registry.Add(registerId);
    registry.Add(external);
}

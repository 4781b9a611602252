// CALL and REGISTER.ID, and the body of functions the engine does not
// know. A formula would name a shared library and a procedure to run; the
// engine never loads one. Both functions always answer #N/A, whatever
// their arguments, as a host that asked for safe operation requires (the
// engine runs that way from start-up and nothing turns it off).
#include "engine/core/functions/func_bodies.h"

void RefuseFn(const CWBArgs& a) {
    a.SetError(WBVAL_NA);
}

// A function unknown to the engine: the first argument slot stays as it is.
void ExternalFuncEval(const CWBArgs& a) {
    a.ReleaseOthers();
}

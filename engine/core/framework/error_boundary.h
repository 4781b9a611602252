// Where engine exceptions turn into error codes. Every operation that can
// throw runs its body through CatchEngineErrors with the kind of work it
// does; nothing thrown inside the engine leaves it.
#pragma once

#include "engine/core/framework/errors.h"

#include <new>

enum class WBCatchSite {
    Load, // loading a workbook: memory 3, not supported 59, anything else 12
    Save, // saving a workbook: 19
    Edit, // editing, copying, inserting, names, tables, selections: 3
};

WBError ErrorFromException(WBCatchSite site, const CWSException& e);

// Runs body (which answers a WBError) and turns an engine exception, a
// failed allocation of the C++ run time, or anything else thrown, into the
// code for the site.
template <class Body> WBError CatchEngineErrors(WBCatchSite site, Body&& body) noexcept {
    try {
        return body();
    } catch (const CWSException& e) {
        return ErrorFromException(site, e);
    } catch (const std::bad_alloc&) {
        return ErrorFromException(site, CWSMemoryException());
    } catch (...) {
        return ErrorFromException(site, CWSException());
    }
}

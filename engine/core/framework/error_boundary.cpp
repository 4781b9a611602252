#include "engine/core/framework/error_boundary.h"

WBError ErrorFromException(WBCatchSite site, const CWSException& e) {
    switch (site) {
    case WBCatchSite::Load:
        if (dynamic_cast<const CWSMemoryException*>(&e))
            return WBERR_MEMORY;
        if (dynamic_cast<const CWSNotSupportedException*>(&e))
            return WBERR_NOT_SUPPORTED;
        return WBERR_FILE_WRONG;
    case WBCatchSite::Save:
        return WBERR_WRITE_FILE;
    case WBCatchSite::Edit:
        break;
    }
    return WBERR_MEMORY;
}

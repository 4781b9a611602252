#include "Ledgerly/forms/SmallHelpers.h"

#include "Ledgerly/Product.h"
#include "Sundry/UpdateCheck.h"

bool CheckForUpdates(CWnd* mainWnd, bool silent, bool fromStart, bool* needUpdate) {
    return sundry::CheckUpdates(product::kBuildNumber, needUpdate, mainWnd, silent, fromStart);
}

// The tip a window shows for the cell or item under the mouse: set when it
// changes, removed when there is none. The toolkit shows it after its usual
// pause.
#pragma once

#include "platform/cstring.h"

class wxWindow;

namespace vexaext {

void SetWindowTip(wxWindow& window, const CString& tip);

} // namespace vexaext

// The window messages the library's controls send to their parents. They
// are registered by name with the platform, so code that asks
// RegisterWindowMessage for the same name gets the same number.
#pragma once

#include "platform/types.h"

namespace vexaext {

constexpr const char* kDateTimeEditMessageName = "WM_DATETIME_EDIT";
constexpr const char* kHyperlinkClickedMessageName = "WM_XHYPERLINK_CLICKED";

// Registers both names (what the library does when it loads); later calls
// answer the numbers registered first.
void RegisterLibraryMessages();
// The date-time edit wrote a value (wParam 1, lParam 0).
UINT DateTimeEditMessage();
// A hyperlink control was clicked.
UINT HyperlinkClickedMessage();

} // namespace vexaext

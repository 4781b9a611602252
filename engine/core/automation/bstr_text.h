// Texts across the automation boundary: BSTR (UTF-16) outside, the
// engine's Windows-1252 inside. Each conversion makes a buffer sized by the
// text, so nothing is cut or overrun on the way.
#pragma once

#include "platform/automation.h"

#include <string>
#include <string_view>

// Characters Windows-1252 lacks become "?"; a null text is empty.
std::string BstrToAnsi(BSTR text);
// A new BSTR (null when memory runs out).
BSTR AnsiToBstr(std::string_view text);

// INDIRECT's reference grammar beyond the formula language's: a text that
// names whole rows ("8:8", "$3:$7") or whole columns ("C:C", "$B:$D"),
// with or without a sheet prefix, reads as the area they cover, as other
// spreadsheet programs read it.
#pragma once

#include <optional>
#include <string>

// The text as an A1 area ("$A8:$IV8", "C$1:C$65536"), its prefix kept;
// an empty text when it has that shape but names rows or columns outside
// the sheet ("0:1", "IW:IW"); nothing when it is no whole-row or
// whole-column text.
std::optional<std::string> WholeLinesAsArea(const char* text);

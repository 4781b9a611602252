// The one-byte mask of scrambled memory blocks (the form templates). The
// engine's reader and the template writer under tools/ both take it from
// here, so the two always agree.
#pragma once

constexpr unsigned char kTemplateScrambleMask = 0xA7;

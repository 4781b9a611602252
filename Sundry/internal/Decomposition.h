// Canonical decomposition (NFD) of the Windows-1252 letters: the accented
// letters become their base letter followed by one combining mark. This is
// the decomposed UTF-8 the submission program expects.
#pragma once

namespace sundry::internal {

struct Decomposed {
    char base;     // an ASCII letter
    char16_t mark; // a combining mark, U+0300 to U+0327
};

// True and the two parts when the byte is a letter with a decomposition.
bool DecomposeCp1252(unsigned char byte, Decomposed& parts);

// The reverse: true and the letter's byte when base and mark make one.
bool ComposeCp1252(char base, char16_t mark, unsigned char& byte);

} // namespace sundry::internal

// String tokens between the file's form (character count, option byte,
// 8- or 16-bit characters) and the engine's (length byte, engine text).
// Every other token is copied as it is.
#pragma once

#include "engine/core/formula/token_walk.h"

// Room that any engine-form stream of this length needs in the file's
// form: a string token of n bytes grows by at most n + 1.
constexpr int FileFormCapacity(int length) { return 2 * length; }

// File form -> engine form: characters converted to the engine's code page
// and cut to 255 bytes. Answers the output length or -1 (see RewriteTokens).
int TokensFileToEngine(const BYTE* in, int length, BYTE* out, int capacity);
// Engine form -> file form: 8-bit characters when every one is below 256
// in UTF-16, else 16-bit.
int TokensEngineToFile(const BYTE* in, int length, BYTE* out, int capacity);

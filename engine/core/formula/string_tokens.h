// Tokens between the file's form and the engine's: string tokens (the
// file's character count, option byte and 8- or 16-bit characters; the
// engine's length byte and engine text) and the data of array constants
// and memory areas (after the file's formula; inside the engine's token).
// Every other token is copied as it is.
#pragma once

#include "engine/core/formula/token_walk.h"

#include <string>

// Room that any engine-form stream of this length needs in the file's
// form: a string token of n bytes grows by at most n + 1 (a token's data
// leaves the stream).
constexpr int FileFormCapacity(int length) {
    return 2 * length;
}

// File form -> engine form: characters converted to the engine's code page
// and cut to 255 bytes; each array constant and memory area takes its data
// from `extra` (the bytes after the file's formula) in token order, none
// when it runs out. Answers the output length or -1 (see RewriteTokens).
int TokensFileToEngine(const BYTE* in, int length, BYTE* out, int capacity,
                       const BYTE* extra = nullptr, int extraLength = 0);
// Engine form -> file form: 8-bit characters when every one is below 256
// in UTF-16, else 16-bit; the tokens' data is appended to `extra`, which a
// file writes after the formula (-1 when a token has data and extra is
// null).
int TokensEngineToFile(const BYTE* in, int length, BYTE* out, int capacity,
                       std::string* extra = nullptr);

// One array constant or memory area of the file's form into the engine's:
// its data from the reader's place in `extra`, which moves on.
struct CWBTrailingDataSource {
    const BYTE* pos = nullptr;
    const BYTE* end = nullptr;
    int ToEngine(const BYTE* token, int size, BYTE* out, int room);
};
// And back: the token alone, its data appended to `extra`.
int TrailingDataToFile(const BYTE* token, int size, BYTE* out, int room, std::string* extra);

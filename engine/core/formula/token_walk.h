// Checks and rewrites whole token streams: the validation of streams that
// come from outside, and the rewriting walk that converts token by token
// while keeping every jump of IF, CHOOSE and skip attributes on target.
#pragma once

#include "engine/core/formula/tokens.h"

#include <functional>

// True when the stream can be walked token by token: every operand lies
// inside it, every jump (if, skip, each choose entry) lands on a token start
// or exactly at its end, every memory token's sub-expression is a run of
// whole tokens inside it, and the data an engine-form token carries (array
// values, an area cache) is laid out as a file holds it. Unknown functions
// and tokens the evaluator does not run pass.
bool ValidateTokens(const BYTE* tokens, int length, TokenForm form = TokenForm::kEngine);

// Writes one token (its input bytes and size given) into out, which has
// room bytes; answers the bytes written, or -1 when it does not fit or the
// token cannot be converted. Attribute tokens never reach it: the walk
// copies them itself and sets their jumps.
using TokenConverter = std::function<int(const BYTE* token, int size, BYTE* out, int room)>;

// Copies a stream through the converter into out (capacity bytes), then sets
// every jump and every memory token's sub-expression length again from the
// map of old to new token positions (tokens other than strings keep their
// size and layout, so each field is found where it was). Answers the
// output length, or -1 when the input does not walk in its form, a jump
// lands on no token, or the result (or a jump) would not fit.
int RewriteTokens(const BYTE* in, int length, TokenForm inForm, BYTE* out, int capacity,
                  const TokenConverter& convert);

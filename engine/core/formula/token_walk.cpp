#include "engine/core/formula/token_walk.h"

#include <cstring>
#include <vector>

namespace {
// A distance stored in a token: the jumps of the if, skip and choose
// attributes, and the length of a memory token's sub-expression. Where its
// 16-bit value sits, the position it counts from, and what it adds to the
// value (1 for a skip); all three lie at fixed places in their token, which
// the rewrite copies with its layout unchanged.
struct Jump {
    int token;                  // position of the token that holds it
    int field;                  // position of the value
    int from;                   // the value counts from here
    int bias;                   // target = from + value + bias
    bool fromNextToken = false; // from is where the next token starts
};

// The jumps of the attribute token at p (position at), appended to jumps.
void CollectJumps(const BYTE* p, int at, std::vector<Jump>& jumps) {
    BYTE bits = p[1];
    int after = at + 4;
    if (bits & kAttrChoose) {
        int count = ReadWord(p + 2) + 1;
        for (int i = 0; i < count; ++i)
            jumps.push_back({at, at + 4 + 2 * i, after, 0});
    } else if (bits & kAttrIf) {
        jumps.push_back({at, at + 2, after, 0});
    } else if (bits & kAttrSkip) {
        jumps.push_back({at, at + 2, after, 1});
    }
}

// Where a memory token keeps the length of its sub-expression (from the
// token's start); 0 for other tokens.
int SubExpressionField(const BYTE* p) {
    switch (BaseCode(*p)) {
    case ptgMemArea:
    case ptgMemErr:
    case ptgMemNoMem:
        return 5;
    case ptgMemFunc:
    case ptgMemAreaN:
    case ptgMemNoMemN:
        return 1;
    default:
        return 0;
    }
}

// Walks the stream: token starts into `starts` (length + 1 entries, the end
// counted as a start), jumps into `jumps`. False when it does not walk.
bool Walk(const BYTE* tokens, int length, TokenForm form, std::vector<bool>& starts,
          std::vector<Jump>& jumps) {
    starts.assign(static_cast<std::size_t>(length) + 1, false);
    const BYTE* end = tokens + length;
    int at = 0;
    while (at < length) {
        const BYTE* p = tokens + at;
        int size = TokenSize(p, end, form);
        if (size < 0)
            return false;
        starts[static_cast<std::size_t>(at)] = true;
        // A sub-expression is a run of whole tokens after its memory token.
        if (int field = SubExpressionField(p); field != 0)
            jumps.push_back({at, at + field, at + size, 0, true});
        // Data an engine-form token carries must be what a file holds (or
        // nothing, when the file lacked it).
        if (form == TokenForm::kEngine && HasTrailingData(BaseCode(*p))) {
            const int operand = 1 + FixedOperandSize(BaseCode(*p));
            const int data = ReadWord(p + operand);
            if (data != 0 &&
                TrailingDataSize(BaseCode(*p), p + operand + 2, p + operand + 2 + data) != data)
                return false;
        }
        if (BaseCode(*p) == ptgAttr)
            CollectJumps(p, at, jumps);
        at += size;
    }
    starts[static_cast<std::size_t>(length)] = true;
    return true;
}

int JumpTarget(const BYTE* tokens, const Jump& jump) {
    return jump.from + ReadWord(tokens + jump.field) + jump.bias;
}
} // namespace

bool ValidateTokens(const BYTE* tokens, int length, TokenForm form) {
    if (length < 0 || (length > 0 && tokens == nullptr))
        return false;
    std::vector<bool> starts;
    std::vector<Jump> jumps;
    if (!Walk(tokens, length, form, starts, jumps))
        return false;
    for (const Jump& jump : jumps) {
        int target = JumpTarget(tokens, jump);
        if (target > length || !starts[static_cast<std::size_t>(target)])
            return false;
    }
    return true;
}

int RewriteTokens(const BYTE* in, int length, TokenForm inForm, BYTE* out, int capacity,
                  const TokenConverter& convert) {
    if (length < 0 || capacity < 0)
        return -1;
    std::vector<bool> starts;
    std::vector<Jump> jumps;
    if (!Walk(in, length, inForm, starts, jumps))
        return -1;

    // Old position of each token start -> new position; jumps keep their
    // old targets until every token has its new place.
    std::vector<int> moved(static_cast<std::size_t>(length) + 1, -1);
    const BYTE* end = in + length;
    int at = 0;
    int written = 0;
    while (at < length) {
        int size = TokenSize(in + at, end, inForm);
        moved[static_cast<std::size_t>(at)] = written;
        int n;
        if (BaseCode(in[at]) == ptgAttr) { // copied as it is: its jumps are set below
            n = size <= capacity - written ? size : -1;
            if (n > 0)
                std::memcpy(out + written, in + at, static_cast<std::size_t>(n));
        } else {
            n = convert(in + at, size, out + written, capacity - written);
        }
        if (n < 0 || n > capacity - written)
            return -1;
        written += n;
        at += size;
    }
    moved[static_cast<std::size_t>(length)] = written;

    for (const Jump& jump : jumps) {
        int target = JumpTarget(in, jump);
        if (target > length || !starts[static_cast<std::size_t>(target)])
            return -1;
        // The token was copied with its own layout: the field (and an origin
        // inside the token) lie at the same distance from its new start.
        int shift = moved[static_cast<std::size_t>(jump.token)] - jump.token;
        int from =
            jump.fromNextToken ? moved[static_cast<std::size_t>(jump.from)] : jump.from + shift;
        int value = moved[static_cast<std::size_t>(target)] - from - jump.bias;
        if (value < 0 || value > 0xFFFF)
            return -1;
        WriteWord(out + jump.field + shift, static_cast<WORD>(value));
    }
    return written;
}

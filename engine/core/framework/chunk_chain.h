// The chain of chunks that each allocator keeps: taking a block from the
// hinted chunk, then from the chain, then from a fresh chunk appended at its
// end; finding the chunk that holds an address; releasing chunks. A chunk
// header has `first` and `last` (its usable bytes) and `next`, and stays
// poisoned between calls (metadata.h).
#pragma once

#include "engine/core/framework/metadata.h"
#include "platform/types.h"

template <class Chunk> Chunk* NextChunk(Chunk* chunk) {
    return LoadMeta<Chunk>(chunk).next;
}

// take(chunk) answers a block or null; create() answers a fresh chunk or
// null. The chunk that serves becomes the hint.
template <class Chunk, class Take, class Create>
auto TakeFromChain(Chunk*& first, Chunk*& hint, Take&& take, Create&& create) {
    if (hint != nullptr) {
        if (auto block = take(hint))
            return block;
    }
    Chunk* last = nullptr;
    for (Chunk* c = first; c != nullptr; c = NextChunk(c)) {
        if (auto block = take(c)) {
            hint = c;
            return block;
        }
        last = c;
    }
    Chunk* fresh = create();
    if (fresh == nullptr)
        return decltype(take(fresh)){};
    if (last != nullptr) {
        Chunk l = LoadMeta<Chunk>(last);
        l.next = fresh;
        StoreMeta(last, l);
    } else {
        first = fresh;
    }
    hint = fresh;
    return take(fresh);
}

// The chunk whose usable bytes hold p: the hinted one first, then the chain.
template <class Chunk> Chunk* FindHolder(Chunk* first, Chunk* hint, const void* p) {
    auto* b = static_cast<const BYTE*>(p);
    auto holds = [b](Chunk* chunk) {
        Chunk c = LoadMeta<Chunk>(chunk);
        return b >= c.first && b <= c.last;
    };
    if (hint != nullptr && holds(hint))
        return hint;
    for (Chunk* c = first; c != nullptr; c = NextChunk(c))
        if (holds(c))
            return c;
    return nullptr;
}

// Unlinks and releases every chunk for which isEmpty(header) holds.
template <class Chunk, class IsEmpty, class Release>
void ReleaseChunksIf(Chunk*& first, IsEmpty&& isEmpty, Release&& release) {
    Chunk* prev = nullptr;
    for (Chunk* chunk = first; chunk != nullptr;) {
        Chunk c = LoadMeta<Chunk>(chunk);
        if (isEmpty(c)) {
            if (prev != nullptr) {
                Chunk p = LoadMeta<Chunk>(prev);
                p.next = c.next;
                StoreMeta(prev, p);
            } else {
                first = c.next;
            }
            release(chunk);
        } else {
            prev = chunk;
        }
        chunk = c.next;
    }
}

template <class Chunk> int CountChunks(Chunk* first) {
    int n = 0;
    for (Chunk* c = first; c != nullptr; c = NextChunk(c))
        ++n;
    return n;
}

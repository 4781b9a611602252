// CWSCharBuf: the engine's one-pointer text handle. It either owns a text
// in the string heap or points into a buffer; copying a handle copies the
// pointer. Its operations wrap the string primitives (str_ops.h).
#pragma once

#include "platform/types.h"

class CWSCharBuf {
public:
    CWSCharBuf() = default;
    explicit CWSCharBuf(char* p) : m_p(p) {}
    CWSCharBuf(UINT stringId, int step) { LoadString(stringId, step); }
    CWSCharBuf(const CWSCharBuf&) = default;
    CWSCharBuf& operator=(const CWSCharBuf&) = default;

    char* Get() const { return m_p; }
    bool IsNull() const { return m_p == nullptr; }
    void PointAt(char* buffer) { m_p = buffer; }
    // Releases an owned string-heap text; the handle becomes null.
    void Free();

    char* NextChar();      // moves one character on
    char* PreDec();        // moves one byte back
    int GetLength() const; // bytes of the text with its terminator

    // Writing where the handle points (the buffer must have room).
    CWSCharBuf& CopyFrom(const char* text); // handle stays at the start
    CWSCharBuf& CopyEnd(const char* text);  // handle moves to the terminator
    CWSCharBuf& CopyNEnd(const char* text, int n);
    CWSCharBuf& PutChar(unsigned ch);    // handle moves behind it
    CWSCharBuf& PutByteEnd(unsigned ch); // and a terminator; handle on it
    void Insert(const char* text);       // the rest moves back
    void Delete(int n);                  // the rest moves forward

    // A handle behind prefix when the text starts with it (ignoring case),
    // else a null handle.
    CWSCharBuf SkipPrefixNoCase(const char* prefix) const;
    CWSCharBuf SkipSpaces() const;

    // Replace the owned text with a string-heap copy of text. SetText
    // answers false (and keeps the old text) when the copy fails; Assign
    // throws CWSMemoryException.
    bool SetText(const char* text);
    void Assign(const char* text);

    // Frees the old text and loads a string resource into a buffer grown in
    // steps of `step` bytes; a missing string gives an empty text. Answers
    // the length.
    int LoadString(UINT stringId, int step);

private:
    char* m_p = nullptr;
};

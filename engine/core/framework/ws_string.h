// CWSString: the engine's growable string in the string heap. An empty
// string holds the shared empty text; capacity grows in steps of 32 bytes.
#pragma once

#include "platform/types.h"

class CWSString {
public:
    CWSString();
    ~CWSString();
    CWSString(const CWSString&) = delete;
    CWSString& operator=(const CWSString&) = delete;

    // Both answer the text; an empty source empties (Assign) or changes
    // nothing (Append). They throw CWSMemoryException.
    const char* Assign(const char* text);
    const char* Append(const char* text);
    // Empties the string and loads a string resource; false when the
    // resource is missing or empty.
    bool LoadString(UINT stringId);
    void Empty();
    // Raises the capacity in 32-byte steps to at least count bytes.
    void Reserve(int count);

    const char* GetText() const { return m_text; }
    int GetLength() const { return m_length; }
    int GetCapacity() const { return m_capacity; }

private:
    char* m_text;
    int m_length;
    int m_capacity; // bytes
    DWORD m_flags;
};

// A text copied into a block of a given size from the general allocator.
class CWSSizedText {
public:
    // The text is cut to size - 1 bytes and terminated.
    CWSSizedText(int size, const char* text);
    ~CWSSizedText();
    CWSSizedText(const CWSSizedText&) = delete;
    CWSSizedText& operator=(const CWSSizedText&) = delete;

    const char* GetText() const { return m_text; }
    int GetSize() const { return m_size; }

private:
    char* m_text;
    int m_size;
};

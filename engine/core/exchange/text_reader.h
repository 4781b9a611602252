// TextReader: the characters of a text source one at a time, for the
// tab-separated text import. A character is one byte, or a lead byte and
// its trail byte of a double-byte code page as one unit; 0 ends the text.
// The source is read in blocks and can be read again from its start.
#pragma once

#include "platform/types.h"

#include <cstddef>
#include <vector>

class CWSFile;

class TextReader {
public:
    // A file read from its start (its position is moved).
    explicit TextReader(CWSFile& file);
    // Text in memory; the caller keeps it for the reader's life.
    TextReader(const char* text, size_t length);

    // The next character; 0 at the end (also at a NUL byte).
    WORD Next();
    void Reset();

private:
    int NextByte();
    bool Fill();

    CWSFile* m_file = nullptr;
    const char* m_text = nullptr;
    size_t m_length = 0;
    std::vector<BYTE> m_buffer;
    size_t m_position = 0;
    size_t m_filled = 0;
    bool m_ended = false;
};

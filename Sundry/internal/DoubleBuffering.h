// Sequential reading of an open file in pieces through a caller's buffer
// used as two halves: whenever the bytes at hand run short, the next half
// of the file is read into the other half.
#pragma once

#include <fstream>

namespace sundry::internal {

class CDoubleBuffering {
public:
    // size must be even and defaultLength 1 to size / 2; the stream must be
    // open and not bad. Reads the first half at once. Throws
    // std::runtime_error otherwise.
    CDoubleBuffering(std::ifstream& stream, char* buffer, int size, int defaultLength);

    // Copies the next length bytes (1 to size / 2; -1 means the default) to
    // target and returns the count: fewer at the end of the stream, then 0.
    int GetData(char* target, int length = -1);

private:
    void ReadHalf();

    std::ifstream& m_stream;
    char* m_buffer;
    int m_size;
    int m_defaultLength;
    int m_readPos = 0;  // where the next unread byte is
    int m_filled = 0;   // bytes read from the stream and not yet handed out
    int m_nextHalf = 0; // the half the next read goes into
    bool m_finished = false;
};

} // namespace sundry::internal

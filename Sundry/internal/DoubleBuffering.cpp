#include "Sundry/internal/DoubleBuffering.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace sundry::internal {

CDoubleBuffering::CDoubleBuffering(std::ifstream& stream, char* buffer, int size, int defaultLength)
    : m_stream(stream), m_buffer(buffer), m_size(size), m_defaultLength(defaultLength) {
    if (size % 2 != 0)
        throw std::runtime_error("CDoubleBuffering: m_iSize should be Even Number!");
    if (!stream.is_open() || stream.bad())
        throw std::runtime_error("CDoubleBuffering: Referenced File not Opened or in Bad State!");
    if (!buffer || defaultLength < 1 || defaultLength > size / 2)
        throw std::runtime_error("CDoubleBuffering: Illegal Construction Data!");
    ReadHalf();
}

// The unread bytes never exceed half the buffer when a read is due, and
// they sit in the half read last, so the other half is free.
void CDoubleBuffering::ReadHalf() {
    const int half = m_size / 2;
    m_stream.read(m_buffer + m_nextHalf * half, half);
    const int got = static_cast<int>(m_stream.gcount());
    m_filled += got;
    m_nextHalf ^= 1;
    if (got < half)
        m_finished = true;
}

int CDoubleBuffering::GetData(char* target, int length) {
    if (length == -1)
        length = m_defaultLength;
    if (length < 1 || length > m_size / 2)
        throw std::runtime_error("CDoubleBuffering::GetData(): Illegal iDataLen!");
    if (m_filled < length && !m_finished)
        ReadHalf();
    const int count = std::min(length, m_filled);
    for (int copied = 0; copied < count;) {
        const int run = std::min(count - copied, m_size - m_readPos);
        std::memcpy(target + copied, m_buffer + m_readPos, static_cast<size_t>(run));
        copied += run;
        m_readPos = (m_readPos + run) % m_size;
    }
    m_filled -= count;
    return count;
}

} // namespace sundry::internal

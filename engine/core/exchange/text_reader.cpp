/*
 * Hands out characters from a file or from memory through one cursor: Next joins bytes into
 * characters, NextByte supplies them, and Fill loads another file block when the current one is
 * used up. After a NUL or the end of the source, m_ended keeps Next at 0 until Reset.
 */
#include "engine/core/exchange/text_reader.h"

#include "engine/core/files/ws_file.h"
#include "engine/core/framework/char_tables.h"

namespace {
constexpr size_t kBlock = 4'096;
}

TextReader::TextReader(CWSFile& file) : m_file(&file), m_buffer(kBlock) {
    Reset();
}

TextReader::TextReader(const char* text, size_t length) : m_text(text), m_length(length) {
    Reset();
}

void TextReader::Reset() {
    m_position = 0;
    m_ended = false;
    if (m_file != nullptr) {
        m_file->Seek(0, WSFILE_BEGIN);
        m_filled = 0;
    } else {
        m_filled = m_length;
    }
}

bool TextReader::Fill() {
    if (m_file == nullptr)
        return false;
    m_filled = m_file->Read(m_buffer.data(), static_cast<UINT>(m_buffer.size()));
    m_position = 0;
    return m_filled > 0;
}

int TextReader::NextByte() {
    if (m_ended)
        return -1;
    if (m_position >= m_filled && !Fill()) {
        m_ended = true;
        return -1;
    }
    BYTE b = m_file != nullptr ? m_buffer[m_position] : static_cast<BYTE>(m_text[m_position]);
    ++m_position;
    if (b == 0)
        m_ended = true;
    return b;
}

WORD TextReader::Next() {
    int lead = NextByte();
    if (lead <= 0)
        return 0;
    if (!String::IsLeadByte(static_cast<BYTE>(lead)))
        return static_cast<WORD>(lead);
    int trail = NextByte();
    // A lead byte with nothing after it ends the text and is not returned alone.
    if (trail <= 0)
        return 0;
    return static_cast<WORD>(lead << 8 | trail);
}

// CWSGlobalFile: a write-only file on a movable memory block, through
// which sheet text goes to the clipboard. Detach hands the block over
// NUL-terminated and cut to what was written.
#pragma once

#include "engine/core/files/ws_file.h"
#include "platform/globalmem.h"

class CWSGlobalFile : public CWSFile {
public:
    static constexpr SIZE_T kInitialCapacity = 16'384;

    // Throws the memory exception when no block can be had.
    CWSGlobalFile();
    ~CWSGlobalFile() override;

    void Abort() override {}
    void Close() override {}
    LONG GetPosition() override { return static_cast<LONG>(m_size); }
    BOOL Open(const char* name, UINT flags, CWSFileStatus* status) override;
    // Write-only: reading throws the file exception.
    UINT Read(void* buffer, UINT count) override;
    LONG Seek(LONG offset, UINT origin) override;
    // Doubles the block as often as the bytes need; the memory exception
    // when it cannot grow (what was written stays).
    void Write(const void* buffer, UINT count) override;

    // Null when the block was detached already or could not be cut down
    // (it is freed then).
    HGLOBAL Detach();

    SIZE_T GetSize() const { return m_size; }
    SIZE_T GetCapacity() const { return m_capacity; }

private:
    HGLOBAL m_block = nullptr;
    BYTE* m_data = nullptr;
    SIZE_T m_size = 0;
    SIZE_T m_capacity = 0;
};

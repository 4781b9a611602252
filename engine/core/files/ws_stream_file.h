// CWSStreamFile: a file over one stream of a compound file (the "Workbook"
// or "Book" stream of an Excel file), on the platform's structured storage.
//
// A stream opened for writing keeps its bytes here and hands them to the
// storage whole on Close; Abort drops them. The workbook writer seeks back
// to patch what it wrote, and a failed save never leaves half a stream.
#pragma once

#include "engine/core/files/ws_file.h"
#include "platform/storage.h"

#include <cstddef>
#include <memory>
#include <vector>

// The Windows error code of a storage failure; 1 for codes it does not know.
int ScodeToOsError(HRESULT sc);
// The storage mode for the engine's open flags.
DWORD StreamModeFromFlags(UINT flags);

class CWSStreamFile : public CWSFile {
public:
    CWSStreamFile();
    ~CWSStreamFile() override;

    BOOL CreateStream(Storage* storage, const char* name, UINT flags, CWSFileStatus* status);
    BOOL OpenStream(Storage* storage, const char* name, UINT flags, CWSFileStatus* status);
    // Takes the stream and its name. writable: writes are buffered here.
    void Attach(std::unique_ptr<StorageStream> stream, bool writable);

    void Abort() override;
    void Close() override;
    LONG GetPosition() override;
    // A stream file is opened through its storage.
    BOOL Open(const char* name, UINT flags, CWSFileStatus* status) override;
    UINT Read(void* buffer, UINT count) override;
    LONG Seek(LONG offset, UINT origin) override;
    void Write(const void* buffer, UINT count) override;

    bool IsAttached() const { return m_stream != nullptr; }

private:
    BOOL OpenOrCreate(Storage* storage, const char* name, UINT flags, CWSFileStatus* status,
                      bool create);
    [[noreturn]] void ThrowFromScode(HRESULT sc);
    void Release();

    std::unique_ptr<StorageStream> m_stream;
    bool m_buffered = false;
    bool m_canRead = true;
    std::vector<BYTE> m_bytes; // a writable stream's contents until Close
    std::size_t m_position = 0;
};

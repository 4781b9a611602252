/*
 * Reads and writes one stream of a compound file, in one of two modes chosen when the stream is
 * attached. Without write access, Read and Seek go straight to the storage stream. With it, they
 * work on m_bytes and m_position, and the storage sees the bytes when Close writes them.
 * CreateStream and OpenStream share OpenOrCreate, which reports failure through the status and
 * FALSE, while the other operations throw. Every way out ends in Release, after which another
 * stream can be attached.
 */
#include "engine/core/files/ws_stream_file.h"

#include <cstring>

// Up to 0x80030070 the result is the low byte of the code, so 0x80030050 gives 80; 0x80030009 is
// the exception, and the later codes are mapped one by one. The cast through DWORD keeps a
// negative HRESULT from being sign-extended where unsigned long has 64 bits.
int ScodeToOsError(HRESULT sc) {
    switch (static_cast<unsigned long>(static_cast<DWORD>(sc))) {
    case 0:
        return 0;
    case 0x80030002u:
        return 2;
    case 0x80030004u:
        return 4;
    case 0x80030005u:
        return 5;
    case 0x80030008u:
        return 8;
    case 0x80030009u:
        return 25;
    case 0x8003001Du:
        return 29;
    case 0x80030050u:
        return 80;
    case 0x80030057u:
        return 87;
    case 0x80030070u:
        return 112;
    case 0x800300FCu:
        return 123;
    case 0x800300FFu:
        return 186;
    case 0x80030102u:
        return 55;
    case 0x80030103u:
        return 29;
    default:
        return 1;
    }
}

// Read access adds no bit, because STGM_READ is 0. Flags without a known share mode ask for
// exclusive use: create with write gives STGM_CREATE, STGM_WRITE and STGM_SHARE_EXCLUSIVE.
DWORD StreamModeFromFlags(UINT flags) {
    DWORD mode = 0;
    if (flags & WSFILE_MODE_CREATE)
        mode |= STGM_CREATE;
    switch (flags & WSFILE_ACCESS_MASK) {
    case WSFILE_MODE_WRITE:
        mode |= STGM_WRITE;
        break;
    case WSFILE_MODE_READWRITE:
        mode |= STGM_READWRITE;
        break;
    default:
        break;
    }
    switch (flags & WSFILE_SHARE_MASK) {
    case WSFILE_SHARE_DENY_WRITE:
        mode |= STGM_SHARE_DENY_WRITE;
        break;
    case WSFILE_SHARE_DENY_READ:
        mode |= STGM_SHARE_DENY_READ;
        break;
    case WSFILE_SHARE_DENY_NONE:
        mode |= STGM_SHARE_DENY_NONE;
        break;
    default:
        mode |= STGM_SHARE_EXCLUSIVE;
        break;
    }
    return mode;
}

CWSStreamFile::CWSStreamFile() = default;

// Leaving scope saves: unless m_closeOnDelete is off, pending bytes are written by Close. A caller
// who wants to see a write failure has to call Close itself.
CWSStreamFile::~CWSStreamFile() {
    if (m_stream == nullptr || !m_closeOnDelete)
        return;
    try {
        Close();
    } catch (const CWSException&) {
        // Nothing can report a failure from a destructor.
    }
}

// Uses m_fileName for the message, so it has to be called before Release clears the names.
void CWSStreamFile::ThrowFromScode(HRESULT sc) {
    ThrowFileExceptionFromOSError(ScodeToOsError(sc), m_fileName);
}

BOOL CWSStreamFile::Open(const char* name, UINT, CWSFileStatus* status) {
    FillStatus(status, ScodeToOsError(STG_E_INVALIDFUNCTION), name);
    return FALSE;
}

BOOL CWSStreamFile::CreateStream(Storage* storage, const char* name, UINT flags,
                                 CWSFileStatus* status) {
    return OpenOrCreate(storage, name, flags, status, true);
}

BOOL CWSStreamFile::OpenStream(Storage* storage, const char* name, UINT flags,
                               CWSFileStatus* status) {
    return OpenOrCreate(storage, name, flags, status, false);
}

BOOL CWSStreamFile::OpenOrCreate(Storage* storage, const char* name, UINT flags,
                                 CWSFileStatus* status, bool create) {
    // A file that already holds a stream is refused and keeps it.
    if (storage == nullptr || name == nullptr || m_stream != nullptr) {
        FillStatus(status, ScodeToOsError(STG_E_INVALIDPARAMETER), name);
        return FALSE;
    }
    DWORD mode = StreamModeFromFlags(flags);
    std::unique_ptr<StorageStream> stream;
    HRESULT hr = create ? storage->CreateStream(name, mode, stream)
                        : storage->OpenStream(name, mode, stream);
    if (FAILED(hr)) {
        FillStatus(status, ScodeToOsError(hr), name);
        return FALSE;
    }
    UINT access = flags & WSFILE_ACCESS_MASK;
    Attach(std::move(stream), access != WSFILE_MODE_READ);
    // Must follow Attach, which sets m_canRead to true.
    m_canRead = access != WSFILE_MODE_WRITE;
    // Only an existing stream opened for both reading and writing is loaded. One opened for
    // writing alone starts with an empty buffer at position 0.
    if (m_buffered && m_canRead && !create && FAILED(hr = m_stream->ReadAll(m_bytes))) {
        FillStatus(status, ScodeToOsError(hr), name);
        Release();
        return FALSE;
    }
    return TRUE;
}

// The previous stream is let go first and its unwritten bytes are dropped, even when the new one
// is null and this throws. Existing contents are not loaded here, so a writable stream starts with
// an empty buffer.
void CWSStreamFile::Attach(std::unique_ptr<StorageStream> stream, bool writable) {
    Release();
    if (stream == nullptr)
        ThrowOleException(STG_E_INVALIDPOINTER);
    m_stream = std::move(stream);
    m_buffered = writable;
    m_canRead = true;
    m_closeOnDelete = TRUE;
    SetNames(m_stream->GetName().GetString());
}

void CWSStreamFile::Release() {
    m_stream.reset();
    m_bytes.clear();
    m_bytes.shrink_to_fit();
    m_buffered = false;
    m_position = 0;
    ClearNames();
}

UINT CWSStreamFile::Read(void* buffer, UINT count) {
    if (m_stream == nullptr)
        ThrowFromScode(STG_E_REVERTED);
    if (m_buffered) {
        if (!m_canRead)
            ThrowFromScode(STG_E_ACCESSDENIED);
        // Seek may have put the position past the end, where the plain subtraction would wrap. At
        // the end the count just comes out short: 10 bytes, position 8 and a request for 5 return
        // 2.
        std::size_t left = m_position < m_bytes.size() ? m_bytes.size() - m_position : 0;
        UINT n = count < left ? count : static_cast<UINT>(left);
        if (n > 0)
            std::memcpy(buffer, m_bytes.data() + m_position, n);
        m_position += n;
        return n;
    }
    ULONG read = 0;
    HRESULT hr = m_stream->Read(buffer, count, &read);
    if (FAILED(hr))
        ThrowFromScode(hr);
    return read;
}

void CWSStreamFile::Write(const void* buffer, UINT count) {
    if (m_stream == nullptr)
        ThrowFromScode(STG_E_REVERTED);
    if (!m_buffered)
        ThrowFromScode(STG_E_ACCESSDENIED);
    if (count == 0)
        return;
    std::size_t end = m_position + count;
    try {
        // Resizing fills any gap with zeros: with 10 bytes and position 20, writing 4 makes 24
        // bytes, of which 10 to 19 are zero. A write inside the data overwrites it and keeps the
        // rest.
        if (end > m_bytes.size())
            m_bytes.resize(end);
    } catch (const std::bad_alloc&) {
        ThrowFromScode(STG_E_MEDIUMFULL);
    }
    std::memcpy(m_bytes.data() + m_position, buffer, count);
    m_position = end;
}

// From the end the offset is added, so -4 in 100 bytes gives 96; CWSMemFile subtracts it instead.
// A buffered position may lie past the end, and the buffer grows only on the next Write.
LONG CWSStreamFile::Seek(LONG offset, UINT origin) {
    if (m_stream == nullptr)
        ThrowFromScode(STG_E_REVERTED);
    if (!m_buffered) {
        ULONGLONG position = 0;
        HRESULT hr = m_stream->Seek(offset, origin, &position);
        if (FAILED(hr))
            ThrowFromScode(hr);
        return static_cast<LONG>(position);
    }
    long long base = origin == WSFILE_CURRENT ? static_cast<long long>(m_position)
                     : origin == WSFILE_END   ? static_cast<long long>(m_bytes.size())
                                              : 0;
    if (origin > WSFILE_END)
        ThrowFromScode(STG_E_INVALIDFUNCTION);
    long long position = base + offset;
    if (position < 0)
        ThrowFromScode(STG_E_INVALIDFUNCTION);
    m_position = static_cast<std::size_t>(position);
    return static_cast<LONG>(m_position);
}

LONG CWSStreamFile::GetPosition() {
    // Going through Seek gives the right answer in both modes, and throws when no stream is
    // attached.
    return Seek(0, WSFILE_CURRENT);
}

void CWSStreamFile::Close() {
    if (m_stream == nullptr)
        return;
    if (m_buffered) {
        // The bytes go over the start of the stream in one write: a created
        // stream is empty, one opened for reading and writing was read whole,
        // and one opened for writing alone keeps what lies past them.
        ULONG written = 0;
        HRESULT hr = m_stream->Seek(0, STREAM_SEEK_SET, nullptr);
        if (SUCCEEDED(hr) && !m_bytes.empty())
            hr = m_stream->Write(m_bytes.data(), static_cast<ULONG>(m_bytes.size()), &written);
        if (FAILED(hr)) {
            char name[kNameSize];
            // Release clears m_fileName, so the name is saved for the exception. Releasing before
            // the throw also means that the destructor will not try the write a second time; the
            // bytes are gone.
            std::memcpy(name, m_fileName, sizeof name);
            Release();
            ThrowFileExceptionFromOSError(ScodeToOsError(hr), name);
        }
    }
    Release();
}

void CWSStreamFile::Abort() {
    // Buffered bytes have not reached the stream before Close, so dropping them in Release is
    // enough to forget them.
    if (m_stream != nullptr)
        m_stream->Revert();
    Release();
}

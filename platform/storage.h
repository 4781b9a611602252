// Compound files in the shape of structured storage: a root storage holding
// named streams and storages, opened from a file or a memory block or
// created new. Opening a file reads every stream through at once (a
// damaged file fails to open). A file opened for reading only leaves its
// streams on disk and reads them as they are asked for (only a file
// changed on disk since can fail then); any other is held in memory while
// it is open, and a writable file reaches the disk only through Commit,
// which writes it whole under a temporary name and renames it into place.
//
// Names are Windows-1252 and compared without regard to case. Sharing
// flags are accepted and not enforced (one process, one thread at a time
// per file). Direct mode only: Revert has nothing to undo.
#pragma once

#include "platform/cstring.h"
#include "platform/export.h"
#include "platform/syserr.h"
#include "platform/types.h"

#include <memory>
#include <vector>

// Access and creation modes
constexpr DWORD STGM_READ = 0x0;
constexpr DWORD STGM_WRITE = 0x1;
constexpr DWORD STGM_READWRITE = 0x2;
constexpr DWORD STGM_SHARE_EXCLUSIVE = 0x10;
constexpr DWORD STGM_SHARE_DENY_WRITE = 0x20;
constexpr DWORD STGM_SHARE_DENY_READ = 0x30;
constexpr DWORD STGM_SHARE_DENY_NONE = 0x40;
constexpr DWORD STGM_FAILIFTHERE = 0x0;
constexpr DWORD STGM_CREATE = 0x1000;
constexpr DWORD STGM_DIRECT = 0x0;

// Seek origins
constexpr DWORD STREAM_SEEK_SET = 0;
constexpr DWORD STREAM_SEEK_CUR = 1;
constexpr DWORD STREAM_SEEK_END = 2;

// Element kinds
constexpr DWORD STGTY_STORAGE = 1;
constexpr DWORD STGTY_STREAM = 2;

// Failures
constexpr HRESULT STG_E_INVALIDFUNCTION = static_cast<HRESULT>(0x80030001u);
constexpr HRESULT STG_E_FILENOTFOUND = static_cast<HRESULT>(0x80030002u);
constexpr HRESULT STG_E_PATHNOTFOUND = static_cast<HRESULT>(0x80030003u);
constexpr HRESULT STG_E_ACCESSDENIED = static_cast<HRESULT>(0x80030005u);
constexpr HRESULT STG_E_INSUFFICIENTMEMORY = static_cast<HRESULT>(0x80030008u);
constexpr HRESULT STG_E_INVALIDPOINTER = static_cast<HRESULT>(0x80030009u);
constexpr HRESULT STG_E_WRITEFAULT = static_cast<HRESULT>(0x8003001Du);
constexpr HRESULT STG_E_READFAULT = static_cast<HRESULT>(0x8003001Eu);
constexpr HRESULT STG_E_FILEALREADYEXISTS =
    static_cast<HRESULT>(0x80030050u); // also: not a compound file
constexpr HRESULT STG_E_INVALIDPARAMETER = static_cast<HRESULT>(0x80030057u);
constexpr HRESULT STG_E_MEDIUMFULL = static_cast<HRESULT>(0x80030070u);
constexpr HRESULT STG_E_INVALIDNAME = static_cast<HRESULT>(0x800300FCu);
constexpr HRESULT STG_E_INVALIDFLAG = static_cast<HRESULT>(0x800300FFu);
constexpr HRESULT STG_E_REVERTED = static_cast<HRESULT>(0x80030102u);
constexpr HRESULT STG_E_CANTSAVE = static_cast<HRESULT>(0x80030103u);
constexpr HRESULT STG_E_UNKNOWN = static_cast<HRESULT>(0x800300FDu);
constexpr HRESULT STG_E_DOCFILECORRUPT = static_cast<HRESULT>(0x80030109u);

struct StorageElement {
    CString name;
    DWORD type;     // STGTY_STORAGE or STGTY_STREAM
    ULONGLONG size; // bytes of a stream, 0 for a storage
};

namespace storage_detail {
struct Node;
}

// An open stream: its bytes and a position. It stays usable after its
// storage is released; when its element is destroyed or replaced, every
// call answers STG_E_REVERTED.
class PLATFORM_API StorageStream {
public:
    ~StorageStream();
    StorageStream(const StorageStream&) = delete;
    StorageStream& operator=(const StorageStream&) = delete;

    const CString& GetName() const;
    ULONGLONG GetSize() const;
    ULONGLONG GetPosition() const { return m_position; }

    // Reads up to count bytes at the position and moves it; fewer (even
    // none) at the end of the stream is not a failure.
    HRESULT Read(void* buffer, ULONG count, ULONG* read);
    // Reads at an offset without moving the position.
    HRESULT ReadAt(ULONGLONG offset, void* buffer, ULONG count, ULONG* read) const;
    HRESULT ReadAll(std::vector<BYTE>& bytes) const;
    // Writes at the position, growing the stream (a gap reads as zeros).
    HRESULT Write(const void* data, ULONG count, ULONG* written);
    HRESULT Seek(LONGLONG offset, DWORD origin, ULONGLONG* newPosition);
    HRESULT SetSize(ULONGLONG size);
    HRESULT Revert();

private:
    friend class Storage;
    StorageStream(std::shared_ptr<storage_detail::Node> node, bool canRead, bool canWrite);
    HRESULT Check(bool wantWrite) const;

    std::shared_ptr<storage_detail::Node> m_node;
    ULONGLONG m_position = 0;
    bool m_canRead;
    bool m_canWrite;
};

class PLATFORM_API Storage {
public:
    virtual ~Storage();
    Storage(const Storage&) = delete;
    Storage& operator=(const Storage&) = delete;

    const CString& GetName() const;
    // The streams and storages directly inside, in the file's order.
    std::vector<StorageElement> EnumElements() const;

    HRESULT OpenStream(const char* name, DWORD mode, std::unique_ptr<StorageStream>& stream);
    // Without STGM_CREATE an existing element of that name is a failure;
    // with it the element is replaced by an empty stream.
    HRESULT CreateStream(const char* name, DWORD mode, std::unique_ptr<StorageStream>& stream);
    HRESULT OpenStorage(const char* name, DWORD mode, std::unique_ptr<Storage>& storage);
    HRESULT CreateStorage(const char* name, DWORD mode, std::unique_ptr<Storage>& storage);
    HRESULT DestroyElement(const char* name);

protected:
    Storage(std::shared_ptr<storage_detail::Node> node, bool canWrite);
    std::shared_ptr<storage_detail::Node> m_node;
    bool m_canWrite;

private:
    HRESULT Find(const char* name, DWORD mode, bool storage,
                 std::shared_ptr<storage_detail::Node>& child) const;
    HRESULT Add(const char* name, DWORD mode, bool storage,
                std::shared_ptr<storage_detail::Node>& child);
};

// The root storage of a compound file.
class PLATFORM_API CompoundFile : public Storage {
public:
    ~CompoundFile() override;
    // Writes the whole file to its path (nothing to do for a file held in
    // memory only). Changes not committed never reach the disk.
    HRESULT Commit();
    // The compound file as bytes.
    HRESULT SaveToMemory(std::vector<BYTE>& bytes) const;
    const CString& GetPath() const { return m_path; }

private:
    friend PLATFORM_API HRESULT StgOpenStorage(const char*, DWORD, std::unique_ptr<CompoundFile>&);
    friend PLATFORM_API HRESULT StgOpenStorageOnMemory(const void*, size_t, DWORD,
                                                       std::unique_ptr<CompoundFile>&);
    friend PLATFORM_API HRESULT StgCreateDocfile(const char*, DWORD,
                                                 std::unique_ptr<CompoundFile>&);
    CompoundFile(std::shared_ptr<storage_detail::Node> root, bool canWrite, const CString& path);
    CString m_path;
};

// Opens a compound file. Not a compound file: STG_E_FILEALREADYEXISTS (as
// the system says); damaged: STG_E_DOCFILECORRUPT; missing:
// STG_E_FILENOTFOUND.
PLATFORM_API HRESULT StgOpenStorage(const char* path, DWORD mode,
                                    std::unique_ptr<CompoundFile>& storage);
PLATFORM_API HRESULT StgOpenStorageOnMemory(const void* data, size_t size, DWORD mode,
                                            std::unique_ptr<CompoundFile>& storage);
// Starts a new compound file for the path (null: in memory only). The file
// appears at the first Commit. Without STGM_CREATE an existing file is
// STG_E_FILEALREADYEXISTS.
PLATFORM_API HRESULT StgCreateDocfile(const char* path, DWORD mode,
                                      std::unique_ptr<CompoundFile>& storage);

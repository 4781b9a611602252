/*
 * Keeps a compound file as a tree of shared nodes and hands out storages and streams that are
 * views on those nodes. Opening builds the tree from a file or a memory image, and writes and
 * element changes act on the nodes at once. The file on disk changes when CompoundFile::Commit
 * serializes the whole tree and replaces it. Handles on the same element share its node, but each
 * stream has its own position. Destroying or replacing an element marks its nodes removed, and
 * reads, writes and lookups through handles still open then return STG_E_REVERTED.
 */
#include "platform/storage.h"

#include "platform/atomic_file.h"
#include "platform/paths.h"
#include "platform/storage_node.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

using storage_detail::kMaxStreamSize;
using storage_detail::Node;
using storage_detail::ValidName;

namespace {

// The low two bits hold the access mode. The value 3 would pass both this test and CanWrite, so
// Find and Add refuse it before handing out rights.
bool CanRead(DWORD mode) {
    return (mode & 3) != STGM_WRITE;
}
bool CanWrite(DWORD mode) {
    return (mode & 3) != STGM_READ;
}

// Names match without regard to case, so "Data" and "DATA" are one element and cannot exist side
// by side.
std::shared_ptr<Node> FindChild(const Node& node, const char* name) {
    for (const auto& child : node.children)
        if (child->name.CompareNoCase(name) == 0)
            return child;
    return nullptr;
}

// Open handles keep their nodes alive after the parent drops them; this flag is how they learn of
// it. It goes down the whole subtree because handles may be open at any depth.
void MarkRemoved(Node& node) {
    node.removed = true;
    for (auto& child : node.children)
        MarkRemoved(*child);
}

// An errno not listed, 0 included, becomes STG_E_WRITEFAULT, so the result is a failure code in
// every case.
HRESULT FromErrno(int error) {
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return STG_E_PATHNOTFOUND;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
        return STG_E_ACCESSDENIED;
    case ENOSPC:
    case EDQUOT:
        return STG_E_MEDIUMFULL;
    case ENOMEM:
        return STG_E_INSUFFICIENTMEMORY;
    default:
        return STG_E_WRITEFAULT;
    }
}

// The system's answer for a path that cannot be read as a file.
HRESULT CheckFileToRead(const std::string& path) {
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) {
        if (errno != ENOENT)
            return FromErrno(errno);
        // Missing file or missing folder, as the system tells them apart.
        return stat(FsFolderOf(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode) ? STG_E_FILENOTFOUND
                                                                               : STG_E_PATHNOTFOUND;
    }
    // A folder exists but has no bytes to read, so it is answered as access denied rather than as
    // missing.
    return S_ISDIR(st.st_mode) ? STG_E_ACCESSDENIED : S_OK;
}

HRESULT ReadWhole(const std::string& path, std::vector<BYTE>& bytes) {
    struct stat st {};
    if (stat(path.c_str(), &st) != 0)
        return FromErrno(errno);
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return STG_E_ACCESSDENIED;
    // Read straight into the result: a byte-wise copy made loading a big
    // workbook take twice as long as parsing it.
    // The size is a first guess (a file may grow, a device tells none):
    // the read goes on until it stops short.
    try {
        size_t have = 0;
        // The extra byte lets a file of the expected size end in one pass: for 100 bytes the
        // buffer is 101, the read stops at 100 and the loop ends without growing.
        bytes.resize(static_cast<size_t>(st.st_size) + 1);
        for (;;) {
            in.read(reinterpret_cast<char*>(bytes.data() + have),
                    static_cast<std::streamsize>(bytes.size() - have));
            have += static_cast<size_t>(in.gcount());
            if (have < bytes.size())
                break;
            // A full buffer means there may be more. Starting from a reported size of 0 the buffer
            // grows 1, 2, 4 and so on, and is trimmed to what was read at the end.
            bytes.resize(2 * bytes.size());
        }
        bytes.resize(have);
    } catch (const std::bad_alloc&) {
        return STG_E_INSUFFICIENTMEMORY;
    }
    // A short read sets the end and fail flags as a matter of course, so just the bad flag counts
    // as an error.
    return in.bad() ? STG_E_READFAULT : S_OK;
}

} // namespace

bool storage_detail::ValidName(const char* name) {
    if (!name || !*name)
        return false;
    // The format's directory entry has room for 31 characters and a terminator. The four
    // characters refused are separators or otherwise reserved.
    return std::strlen(name) <= 31 && !std::strpbrk(name, "/\\:!");
}

// --- StorageStream ---

StorageStream::StorageStream(std::shared_ptr<Node> node, bool canRead, bool canWrite)
    : m_node(std::move(node)), m_canRead(canRead), m_canWrite(canWrite) {}

StorageStream::~StorageStream() = default;

const CString& StorageStream::GetName() const {
    return m_node->name;
}

ULONGLONG StorageStream::GetSize() const {
    return m_node->Size();
}

// Removal is tested before access, so a stream whose element is gone answers STG_E_REVERTED
// whatever its rights.
HRESULT StorageStream::Check(bool wantWrite) const {
    if (m_node->removed)
        return STG_E_REVERTED;
    if (wantWrite ? !m_canWrite : !m_canRead)
        return STG_E_ACCESSDENIED;
    return S_OK;
}

// Leaves the stream position alone. The count is zeroed first, so an early failure reports 0
// bytes; a failure inside the node still reports what was delivered.
HRESULT StorageStream::ReadAt(ULONGLONG offset, void* buffer, ULONG count, ULONG* read) const {
    if (read)
        *read = 0;
    HRESULT hr = Check(false);
    if (FAILED(hr))
        return hr;
    if (!buffer && count)
        return STG_E_INVALIDPOINTER;
    ULONG n = 0;
    hr = m_node->ReadAt(offset, buffer, count, &n);
    if (read)
        *read = n;
    return hr;
}

HRESULT StorageStream::Read(void* buffer, ULONG count, ULONG* read) {
    ULONG n = 0;
    HRESULT hr = ReadAt(m_position, buffer, count, &n);
    // Advances by the bytes delivered, even when the read failed part way; a refused read delivers
    // 0 and leaves the position.
    m_position += n;
    if (read)
        *read = n;
    return hr;
}

HRESULT StorageStream::ReadAll(std::vector<BYTE>& bytes) const {
    HRESULT hr = Check(false);
    if (FAILED(hr))
        return hr;
    try {
        // Replaces the caller's content whatever the stream position. A refused read returns
        // earlier and leaves bytes untouched, while a failed one clears them.
        bytes.resize(static_cast<size_t>(m_node->Size()));
    } catch (const std::bad_alloc&) {
        return STG_E_INSUFFICIENTMEMORY;
    }
    ULONG read = 0;
    hr = m_node->ReadAt(0, bytes.data(), static_cast<ULONG>(bytes.size()), &read);
    if (FAILED(hr))
        bytes.clear();
    return hr;
}

HRESULT StorageStream::SetSize(ULONGLONG size) {
    HRESULT hr = Check(true);
    if (FAILED(hr))
        return hr;
    if (size > kMaxStreamSize)
        return STG_E_MEDIUMFULL;
    try {
        // Growing adds zero bytes and shrinking drops the tail; the position stays, even if it is
        // now past the end. Using bytes directly relies on writable streams being held in memory:
        // a root whose streams stay on disk is opened without write access.
        m_node->bytes.resize(static_cast<size_t>(size));
    } catch (const std::bad_alloc&) {
        return STG_E_INSUFFICIENTMEMORY;
    }
    return S_OK;
}

HRESULT StorageStream::Write(const void* data, ULONG count, ULONG* written) {
    if (written)
        *written = 0;
    HRESULT hr = Check(true);
    if (FAILED(hr))
        return hr;
    if (!data && count)
        return STG_E_INVALIDPOINTER;
    // With size 10, position 15 and count 4 the end is 19: the stream grows to 19, bytes 10 to 14
    // become zero and the data fills 15 to 18. A write that ends inside the stream keeps its size.
    // If growing fails, nothing is written and the position stays.
    ULONGLONG end = m_position + count;
    if (end > m_node->bytes.size()) {
        hr = SetSize(end);
        if (FAILED(hr))
            return hr;
    }
    // memcpy must not be given a null pointer even for zero bytes, and data may be null here when
    // count is 0.
    if (count)
        std::memcpy(m_node->bytes.data() + m_position, data, count);
    m_position = end;
    if (written)
        *written = count;
    return S_OK;
}

HRESULT StorageStream::Seek(LONGLONG offset, DWORD origin, ULONGLONG* newPosition) {
    // Seeking needs neither read nor write access, just an element that still exists.
    if (m_node->removed)
        return STG_E_REVERTED;
    LONGLONG base;
    switch (origin) {
    case STREAM_SEEK_SET:
        base = 0;
        break;
    case STREAM_SEEK_CUR:
        base = static_cast<LONGLONG>(m_position);
        break;
    case STREAM_SEEK_END:
        base = static_cast<LONGLONG>(m_node->Size());
        break;
    default:
        return STG_E_INVALIDFUNCTION;
    }
    // Both terms stay within 2^31 and 2^63, so the sum cannot overflow.
    if (offset > static_cast<LONGLONG>(kMaxStreamSize) ||
        offset < -static_cast<LONGLONG>(kMaxStreamSize))
        return STG_E_INVALIDFUNCTION;
    // A target past the end is accepted up to kMaxStreamSize and does not change the size. From
    // the end of a 10-byte stream, -4 gives 6 and -11 is refused with the position unchanged.
    LONGLONG target = base + offset;
    if (target < 0 || static_cast<ULONGLONG>(target) > kMaxStreamSize)
        return STG_E_INVALIDFUNCTION;
    m_position = static_cast<ULONGLONG>(target);
    if (newPosition)
        *newPosition = m_position;
    return S_OK;
}

HRESULT StorageStream::Revert() {
    // Writes go straight into the shared node, so there is nothing held back to discard.
    return m_node->removed ? STG_E_REVERTED : S_OK;
}

// --- Storage ---

Storage::Storage(std::shared_ptr<Node> node, bool canWrite)
    : m_node(std::move(node)), m_canWrite(canWrite) {}

Storage::~Storage() = default;

const CString& Storage::GetName() const {
    return m_node->name;
}

// Returns a snapshot that later changes do not affect. A removed storage gives an empty list, and
// child storages report size 0.
std::vector<StorageElement> Storage::EnumElements() const {
    std::vector<StorageElement> elements;
    if (m_node->removed)
        return elements;
    for (const auto& child : m_node->children)
        elements.push_back({child->name, child->isStorage ? STGTY_STORAGE : STGTY_STREAM,
                            child->isStorage ? 0 : child->Size()});
    return elements;
}

HRESULT Storage::Find(const char* name, DWORD mode, bool storage,
                      std::shared_ptr<Node>& child) const {
    if (m_node->removed)
        return STG_E_REVERTED;
    // STGM_CREATE belongs to Add; opening an existing element with it is an error.
    if ((mode & 3) == 3 || (mode & STGM_CREATE))
        return STG_E_INVALIDFLAG;
    // A child cannot be opened with more write access than its parent has.
    if (CanWrite(mode) && !m_canWrite)
        return STG_E_ACCESSDENIED;
    if (!ValidName(name))
        return STG_E_INVALIDNAME;
    child = FindChild(*m_node, name);
    // An element of the other kind counts as not found. child may be set even then, so callers
    // must use it on success alone.
    return child && child->isStorage == storage ? S_OK : STG_E_FILENOTFOUND;
}

HRESULT Storage::Add(const char* name, DWORD mode, bool storage, std::shared_ptr<Node>& child) {
    if (m_node->removed)
        return STG_E_REVERTED;
    if ((mode & 3) == 3)
        return STG_E_INVALIDFLAG;
    if (!m_canWrite || !CanWrite(mode))
        return STG_E_ACCESSDENIED;
    if (!ValidName(name))
        return STG_E_INVALIDNAME;
    if (FindChild(*m_node, name)) {
        if (!(mode & STGM_CREATE))
            return STG_E_FILEALREADYEXISTS;
        // This cannot fail here, since its conditions were all checked above. It removes an
        // element of either kind, a storage with its whole subtree; handles on the old one go dead
        // rather than moving to the new node.
        DestroyElement(name);
    }
    child = std::make_shared<Node>();
    child->name = name;
    child->isStorage = storage;
    m_node->children.push_back(child);
    return S_OK;
}

HRESULT Storage::OpenStream(const char* name, DWORD mode, std::unique_ptr<StorageStream>& stream) {
    std::shared_ptr<Node> child;
    HRESULT hr = Find(name, mode, false, child);
    if (SUCCEEDED(hr))
        stream.reset(new StorageStream(child, CanRead(mode), CanWrite(mode)));
    return hr;
}

HRESULT Storage::CreateStream(const char* name, DWORD mode,
                              std::unique_ptr<StorageStream>& stream) {
    std::shared_ptr<Node> child;
    HRESULT hr = Add(name, mode, false, child);
    // Write access is a plain true because Add has already refused a mode without it.
    if (SUCCEEDED(hr))
        stream.reset(new StorageStream(child, CanRead(mode), true));
    return hr;
}

HRESULT Storage::OpenStorage(const char* name, DWORD mode, std::unique_ptr<Storage>& storage) {
    std::shared_ptr<Node> child;
    HRESULT hr = Find(name, mode, true, child);
    // A storage carries no read right of its own; reading is decided by the mode given when a
    // stream is opened.
    if (SUCCEEDED(hr))
        storage.reset(new Storage(child, CanWrite(mode)));
    return hr;
}

HRESULT Storage::CreateStorage(const char* name, DWORD mode, std::unique_ptr<Storage>& storage) {
    std::shared_ptr<Node> child;
    HRESULT hr = Add(name, mode, true, child);
    if (SUCCEEDED(hr))
        storage.reset(new Storage(child, true));
    return hr;
}

HRESULT Storage::DestroyElement(const char* name) {
    if (m_node->removed)
        return STG_E_REVERTED;
    if (!m_canWrite)
        return STG_E_ACCESSDENIED;
    if (!ValidName(name))
        return STG_E_INVALIDNAME;
    auto& children = m_node->children;
    auto it = std::find_if(children.begin(), children.end(),
                           [&](const auto& c) { return c->name.CompareNoCase(name) == 0; });
    if (it == children.end())
        return STG_E_FILENOTFOUND;
    // Marking comes before erasing, which invalidates the iterator and may free the node.
    MarkRemoved(**it);
    children.erase(it);
    return S_OK;
}

// --- CompoundFile ---

CompoundFile::CompoundFile(std::shared_ptr<Node> root, bool canWrite, const CString& path)
    : Storage(std::move(root), canWrite), m_path(path) {}

CompoundFile::~CompoundFile() = default;

HRESULT CompoundFile::SaveToMemory(std::vector<BYTE>& bytes) const {
    try {
        return storage_detail::WriteCompoundFile(*m_node, bytes);
    } catch (const std::bad_alloc&) {
        return STG_E_INSUFFICIENTMEMORY;
    }
}

HRESULT CompoundFile::Commit() {
    if (!m_canWrite)
        return STG_E_ACCESSDENIED;
    // A file without a path lives in memory alone: committing succeeds without writing, and
    // SaveToMemory gives its image.
    if (m_path.IsEmpty())
        return S_OK;
    // The image is complete before the file is touched, so a failure to build it leaves the old
    // file as it was.
    std::vector<BYTE> image;
    HRESULT hr = SaveToMemory(image);
    if (FAILED(hr))
        return hr;
    std::string_view bytes(reinterpret_cast<const char*>(image.data()), image.size());
    // errno must be read directly after the failed write, before another call can change it.
    return WriteFileAtomically(m_path, bytes) ? S_OK : FromErrno(errno);
}

HRESULT StgOpenStorageOnMemory(const void* data, size_t size, DWORD mode,
                               std::unique_ptr<CompoundFile>& storage) {
    if ((mode & 3) == 3 || (mode & STGM_CREATE))
        return STG_E_INVALIDFLAG;
    if (!data && size)
        return STG_E_INVALIDPOINTER;
    std::shared_ptr<Node> root;
    HRESULT hr;
    try {
        hr = storage_detail::ReadCompoundFile(static_cast<const BYTE*>(data), size, root);
    } catch (const std::bad_alloc&) {
        hr = STG_E_INSUFFICIENTMEMORY;
    }
    if (FAILED(hr))
        return hr;
    // The empty path makes Commit a no-op; StgOpenStorage fills it in afterwards for a file it
    // read from disk.
    storage.reset(new CompoundFile(root, CanWrite(mode), CString()));
    return S_OK;
}

HRESULT StgOpenStorage(const char* path, DWORD mode, std::unique_ptr<CompoundFile>& storage) {
    if (!path || !*path)
        return STG_E_INVALIDNAME;
    const std::string fsPath = ToFsPath(path);
    HRESULT hr = CheckFileToRead(fsPath);
    if (FAILED(hr))
        return hr;
    // STGM_CREATE is kept out of this shortcut so that it reaches StgOpenStorageOnMemory, which
    // refuses it.
    if ((mode & 3) == STGM_READ && !(mode & STGM_CREATE)) {
        // Nothing can change a file opened for reading only: its streams
        // stay on disk rather than in memory beside what is read from them.
        std::shared_ptr<Node> root;
        try {
            hr = storage_detail::OpenCompoundFile(fsPath, root);
        } catch (const std::bad_alloc&) {
            hr = STG_E_INSUFFICIENTMEMORY;
        }
        if (FAILED(hr))
            return hr;
        // A success code other than S_OK falls through, and the file is read whole into memory
        // instead.
        if (hr == S_OK) {
            storage.reset(new CompoundFile(root, false, CString(path)));
            return S_OK;
        }
    }
    std::vector<BYTE> bytes;
    hr = ReadWhole(fsPath, bytes);
    if (FAILED(hr))
        return hr;
    std::unique_ptr<CompoundFile> file;
    hr = StgOpenStorageOnMemory(bytes.data(), bytes.size(), mode, file);
    if (FAILED(hr))
        return hr;
    // Set after a successful open, so that Commit writes back to the file the bytes came from.
    file->m_path = path;
    storage = std::move(file);
    return S_OK;
}

HRESULT StgCreateDocfile(const char* path, DWORD mode, std::unique_ptr<CompoundFile>& storage) {
    if ((mode & 3) == 3)
        return STG_E_INVALIDFLAG;
    if (!CanWrite(mode))
        return STG_E_INVALIDFLAG;
    auto root = std::make_shared<Node>();
    root->isStorage = true;
    root->name = "Root Entry";
    // These checks report a bad path now rather than at Commit. Nothing is created or truncated
    // here: an existing file keeps its content until Commit replaces it.
    if (path && *path) {
        std::string file = ToFsPath(path);
        struct stat st {};
        if (stat(file.c_str(), &st) == 0) {
            if (S_ISDIR(st.st_mode))
                return STG_E_ACCESSDENIED;
            if (!(mode & STGM_CREATE))
                return STG_E_FILEALREADYEXISTS;
        }
        std::string folder = FsFolderOf(file);
        if (stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
            return STG_E_PATHNOTFOUND;
        // Commit has to write into this folder, so it must be writable even when the file already
        // exists.
        if (access(folder.c_str(), W_OK) != 0)
            return STG_E_ACCESSDENIED;
    }
    storage.reset(new CompoundFile(root, true, path ? CString(path) : CString()));
    return S_OK;
}

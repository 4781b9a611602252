// Compound file images to and from the in-memory tree, through libgsf.
#include "platform/storage_node.h"

#include <gsf/gsf.h>

#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace storage_detail {
namespace {

constexpr BYTE kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
constexpr size_t kHeaderSize = 512;
// Storages nest this deep at most; real files nest one or two levels.
constexpr int kMaxDepth = 64;
constexpr size_t kChunk = 64 * 1024;

// libgsf reads past much damage (a looping directory, a stream larger than
// the file) and only says so in a warning, leaving elements out. Any such
// message while this thread reads a file marks the file as damaged; other
// messages go on to GLib's own handler.
thread_local bool t_reading = false;
thread_local bool t_damaged = false;

void OnGsfMessage(const gchar* domain, GLogLevelFlags level, const gchar* message, gpointer) {
    if (t_reading)
        t_damaged = true;
    else
        g_log_default_handler(domain, level, message, nullptr);
}

void InitGsf() {
    static std::once_flag once;
    std::call_once(once, [] {
        gsf_init();
        auto levels = static_cast<GLogLevelFlags>(G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING |
                                                  G_LOG_LEVEL_MESSAGE);
        // libgsf's infile layer logs without a domain of its own.
        for (const char* domain : {"libgsf:msole", "libgsf", static_cast<const char*>(nullptr)})
            g_log_set_handler(domain, levels, OnGsfMessage, nullptr);
    });
}

// Marks the calling thread as reading for the life of a scope.
struct ReadingScope {
    ReadingScope() {
        t_reading = true;
        t_damaged = false;
    }
    ~ReadingScope() { t_reading = false; }
};

// Owns one GObject reference.
template <typename T> struct GRef {
    T* p = nullptr;
    explicit GRef(T* object) : p(object) {}
    ~GRef() {
        if (p)
            g_object_unref(p);
    }
    GRef(const GRef&) = delete;
    GRef& operator=(const GRef&) = delete;
};

// Reads up to `size` bytes of a gsf stream from where it stands, in
// pieces, into `out` (null: read through and drop them).
bool ReadPieces(GsfInput* input, size_t size, BYTE* out) {
    static thread_local std::vector<BYTE> scratch;
    if (!out)
        scratch.resize(std::min(kChunk, size));
    for (size_t done = 0; done < size;) {
        size_t n = std::min(kChunk, size - done);
        if (!gsf_input_read(input, n, out ? out + done : scratch.data()))
            return false;
        done += n;
    }
    return true;
}

} // namespace

// The open file behind a tree whose streams stay on disk.
struct DiskFile {
    int fd = -1;
    GsfInfile* root = nullptr;
    ~DiskFile() {
        if (root)
            g_object_unref(root);
        if (fd >= 0)
            close(fd);
    }
};

struct FileStream {
    std::shared_ptr<DiskFile> file;
    std::vector<int> path; // child indices from the root storage
    ULONGLONG size = 0;
    GsfInput* input = nullptr; // opened at the first read
    ~FileStream() {
        if (input)
            g_object_unref(input);
    }
};

namespace {

// Reads the children of a gsf storage into node. budget is what the
// streams may still hold: a real file's streams share no sectors, so
// together they never exceed the file. With `disk` the streams are read
// through and left in the file; `path` is where node stands in it.
HRESULT ReadChildren(GsfInfile* infile, Node& node, size_t& budget, int depth,
                     const std::shared_ptr<DiskFile>& disk, std::vector<int>& path) {
    if (depth > kMaxDepth)
        return STG_E_DOCFILECORRUPT;
    int count = gsf_infile_num_children(infile);
    std::set<std::string> names; // folded, to find two elements of one name
    for (int i = 0; i < count; ++i) {
        const char* name = gsf_infile_name_by_index(infile, i);
        GRef<GsfInput> child(gsf_infile_child_by_index(infile, i));
        if (!name || !child.p)
            return STG_E_DOCFILECORRUPT;
        auto element = std::make_shared<Node>();
        element->name = CString::FromUtf8(name);
        CString folded = element->name;
        if (!ValidName(element->name) || !names.insert(folded.MakeLower().str()).second)
            return STG_E_DOCFILECORRUPT;
        path.push_back(i);
        if (GSF_IS_INFILE(child.p) && gsf_infile_num_children(GSF_INFILE(child.p)) >= 0) {
            element->isStorage = true;
            HRESULT hr = ReadChildren(GSF_INFILE(child.p), *element, budget, depth + 1, disk, path);
            if (FAILED(hr))
                return hr;
        } else {
            gsf_off_t size = gsf_input_size(child.p);
            if (size < 0 || static_cast<ULONGLONG>(size) > budget)
                return STG_E_DOCFILECORRUPT;
            budget -= static_cast<size_t>(size);
            if (disk) {
                if (!ReadPieces(child.p, static_cast<size_t>(size), nullptr))
                    return STG_E_DOCFILECORRUPT;
                auto stream = std::make_shared<FileStream>();
                stream->file = disk;
                stream->path = path;
                stream->size = static_cast<ULONGLONG>(size);
                element->inFile = std::move(stream);
            } else {
                element->bytes.resize(static_cast<size_t>(size));
                if (!ReadPieces(child.p, element->bytes.size(), element->bytes.data()))
                    return STG_E_DOCFILECORRUPT;
            }
        }
        path.pop_back();
        node.children.push_back(std::move(element));
    }
    return S_OK;
}

// The tree of a file of `size` bytes, read while a ReadingScope stands.
HRESULT ReadTree(GsfInfile* infile, size_t size, const std::shared_ptr<DiskFile>& disk,
                 std::shared_ptr<Node>& root) {
    auto tree = std::make_shared<Node>();
    tree->isStorage = true;
    tree->name = "Root Entry";
    size_t budget = size;
    std::vector<int> path;
    HRESULT hr = ReadChildren(infile, *tree, budget, 0, disk, path);
    if (FAILED(hr))
        return hr;
    if (t_damaged)
        return STG_E_DOCFILECORRUPT;
    root = std::move(tree);
    return S_OK;
}

// Opens the stream at `path` from the root: null when it cannot be had.
GsfInput* OpenByPath(GsfInfile* root, const std::vector<int>& path) {
    GsfInfile* storage = root;
    g_object_ref(storage);
    GsfInput* found = nullptr;
    for (size_t level = 0; level < path.size(); ++level) {
        GsfInput* child = gsf_infile_child_by_index(storage, path[level]);
        g_object_unref(storage);
        if (!child)
            return nullptr;
        if (level + 1 == path.size()) {
            found = child;
        } else if (GSF_IS_INFILE(child)) {
            storage = GSF_INFILE(child);
        } else {
            g_object_unref(child);
            return nullptr;
        }
    }
    return found;
}

// Copies a stream that stays on disk in pieces.
bool WriteFromFile(GsfOutput* output, const Node& element) {
    std::vector<BYTE> piece(static_cast<size_t>(std::min<ULONGLONG>(kChunk, element.Size())));
    for (ULONGLONG done = 0; done < element.Size();) {
        ULONG read = 0;
        if (FAILED(element.ReadAt(done, piece.data(), static_cast<ULONG>(piece.size()), &read)) ||
            read == 0 || !gsf_output_write(output, read, piece.data()))
            return false;
        done += read;
    }
    return true;
}

bool WriteChildren(GsfOutfile* outfile, const Node& node) {
    for (const auto& element : node.children) {
        std::string name = element->name.ToUtf8();
        GRef<GsfOutput> child(gsf_outfile_new_child(outfile, name.c_str(), element->isStorage));
        if (!child.p)
            return false;
        bool ok = element->isStorage ? WriteChildren(GSF_OUTFILE(child.p), *element)
                  : element->inFile
                      ? WriteFromFile(child.p, *element)
                      : element->bytes.empty() ||
                            gsf_output_write(child.p, element->bytes.size(), element->bytes.data());
        ok = gsf_output_close(child.p) && ok;
        if (!ok)
            return false;
    }
    return true;
}

} // namespace

HRESULT ReadCompoundFile(const BYTE* data, size_t size, std::shared_ptr<Node>& root) {
    InitGsf();
    if (size < sizeof kSignature || std::memcmp(data, kSignature, sizeof kSignature) != 0)
        return STG_E_FILEALREADYEXISTS;
    if (size < kHeaderSize)
        return STG_E_DOCFILECORRUPT;
    ReadingScope reading;
    GRef<GsfInput> input(gsf_input_memory_new(data, static_cast<gsf_off_t>(size), FALSE));
    GError* error = nullptr;
    GRef<GsfInfile> infile(gsf_infile_msole_new(input.p, &error));
    if (error)
        g_error_free(error);
    if (!infile.p)
        return STG_E_DOCFILECORRUPT;
    return ReadTree(infile.p, size, nullptr, root);
}

HRESULT OpenCompoundFile(const std::string& fsPath, std::shared_ptr<Node>& root) {
    InitGsf();
    auto disk = std::make_shared<DiskFile>();
    // Without waiting: a pipe's open would wait for a writer, and a pipe is
    // read whole by the caller instead.
    disk->fd = open(fsPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (disk->fd < 0)
        return STG_E_ACCESSDENIED;
    struct stat st {};
    if (fstat(disk->fd, &st) != 0 || !S_ISREG(st.st_mode))
        return S_FALSE;
    const size_t size = static_cast<size_t>(st.st_size);
    BYTE signature[sizeof kSignature] = {};
    if (size < sizeof kSignature ||
        pread(disk->fd, signature, sizeof signature, 0) != sizeof signature ||
        std::memcmp(signature, kSignature, sizeof kSignature) != 0)
        return STG_E_FILEALREADYEXISTS;
    if (size < kHeaderSize)
        return STG_E_DOCFILECORRUPT;
    ReadingScope reading;
    // gsf opens a file by its name (and by name again should it copy its
    // input): the descriptor's own name keeps it to the file opened here,
    // whatever is later saved over the path.
    std::string self = "/proc/self/fd/" + std::to_string(disk->fd);
    GError* error = nullptr;
    GRef<GsfInput> input(gsf_input_stdio_new(self.c_str(), &error));
    if (error)
        g_error_free(error);
    if (!input.p)
        return S_FALSE;
    if (gsf_input_size(input.p) != static_cast<gsf_off_t>(size))
        return STG_E_DOCFILECORRUPT;
    error = nullptr;
    disk->root = gsf_infile_msole_new(input.p, &error);
    if (error)
        g_error_free(error);
    if (!disk->root)
        return STG_E_DOCFILECORRUPT;
    return ReadTree(disk->root, size, disk, root);
}

HRESULT WriteCompoundFile(const Node& root, std::vector<BYTE>& image) {
    InitGsf();
    GRef<GsfOutput> sink(gsf_output_memory_new());
    bool ok;
    {
        GRef<GsfOutfile> outfile(gsf_outfile_msole_new(sink.p));
        if (!outfile.p)
            return STG_E_INSUFFICIENTMEMORY;
        ok = WriteChildren(outfile.p, root);
        ok = gsf_output_close(GSF_OUTPUT(outfile.p)) && ok;
    }
    if (!gsf_output_is_closed(sink.p))
        ok = gsf_output_close(sink.p) && ok;
    if (!ok)
        return STG_E_WRITEFAULT;
    const guint8* bytes = gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(sink.p));
    gsf_off_t size = gsf_output_size(sink.p);
    if (size < 0 || (size > 0 && !bytes))
        return STG_E_WRITEFAULT;
    image.assign(bytes, bytes + size);
    return S_OK;
}

ULONGLONG Node::Size() const {
    return inFile ? inFile->size : bytes.size();
}

HRESULT Node::ReadAt(ULONGLONG offset, void* buffer, ULONG count, ULONG* read) const {
    *read = 0;
    if (offset >= Size())
        return S_OK;
    const ULONG n = static_cast<ULONG>(std::min<ULONGLONG>(count, Size() - offset));
    if (!inFile) {
        std::memcpy(buffer, bytes.data() + offset, n);
        *read = n;
        return S_OK;
    }
    // The file was read through when it opened; a failure now means it
    // changed on disk since.
    ReadingScope reading;
    FileStream& stream = *inFile;
    if (!stream.input)
        stream.input = OpenByPath(stream.file->root, stream.path);
    if (!stream.input || gsf_input_size(stream.input) != static_cast<gsf_off_t>(stream.size) ||
        gsf_input_seek(stream.input, static_cast<gsf_off_t>(offset), G_SEEK_SET) ||
        !ReadPieces(stream.input, n, static_cast<BYTE*>(buffer)) || t_damaged)
        return STG_E_READFAULT;
    *read = n;
    return S_OK;
}

} // namespace storage_detail

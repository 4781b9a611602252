// Compound file images to and from the in-memory tree, through libgsf.
#include "platform/storage_node.h"

#include <gsf/gsf.h>

#include <cstring>
#include <mutex>
#include <set>
#include <string>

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
        if (p) g_object_unref(p);
    }
    GRef(const GRef&) = delete;
    GRef& operator=(const GRef&) = delete;
};

// Reads the children of a gsf storage into node. budget is what the
// streams may still hold: a real file's streams share no sectors, so
// together they never exceed the file.
HRESULT ReadChildren(GsfInfile* infile, Node& node, size_t& budget, int depth) {
    if (depth > kMaxDepth) return STG_E_DOCFILECORRUPT;
    int count = gsf_infile_num_children(infile);
    std::set<std::string> names; // folded, to find two elements of one name
    for (int i = 0; i < count; ++i) {
        const char* name = gsf_infile_name_by_index(infile, i);
        GRef<GsfInput> child(gsf_infile_child_by_index(infile, i));
        if (!name || !child.p) return STG_E_DOCFILECORRUPT;
        auto element = std::make_shared<Node>();
        element->name = CString::FromUtf8(name);
        CString folded = element->name;
        if (!ValidName(element->name) || !names.insert(folded.MakeLower().str()).second)
            return STG_E_DOCFILECORRUPT;
        if (GSF_IS_INFILE(child.p) && gsf_infile_num_children(GSF_INFILE(child.p)) >= 0) {
            element->isStorage = true;
            HRESULT hr = ReadChildren(GSF_INFILE(child.p), *element, budget, depth + 1);
            if (FAILED(hr)) return hr;
        } else {
            gsf_off_t size = gsf_input_size(child.p);
            if (size < 0 || static_cast<ULONGLONG>(size) > budget) return STG_E_DOCFILECORRUPT;
            budget -= static_cast<size_t>(size);
            element->bytes.resize(static_cast<size_t>(size));
            for (size_t done = 0; done < element->bytes.size();) {
                size_t n = std::min(kChunk, element->bytes.size() - done);
                if (!gsf_input_read(child.p, n, element->bytes.data() + done))
                    return STG_E_DOCFILECORRUPT;
                done += n;
            }
        }
        node.children.push_back(std::move(element));
    }
    return S_OK;
}

bool WriteChildren(GsfOutfile* outfile, const Node& node) {
    for (const auto& element : node.children) {
        std::string name = element->name.ToUtf8();
        GRef<GsfOutput> child(gsf_outfile_new_child(outfile, name.c_str(), element->isStorage));
        if (!child.p) return false;
        bool ok = element->isStorage
                      ? WriteChildren(GSF_OUTFILE(child.p), *element)
                      : element->bytes.empty() ||
                            gsf_output_write(child.p, element->bytes.size(), element->bytes.data());
        ok = gsf_output_close(child.p) && ok;
        if (!ok) return false;
    }
    return true;
}

} // namespace

HRESULT ReadCompoundFile(const BYTE* data, size_t size, std::shared_ptr<Node>& root) {
    InitGsf();
    if (size < sizeof kSignature || std::memcmp(data, kSignature, sizeof kSignature) != 0)
        return STG_E_FILEALREADYEXISTS;
    if (size < kHeaderSize) return STG_E_DOCFILECORRUPT;
    ReadingScope reading;
    GRef<GsfInput> input(gsf_input_memory_new(data, static_cast<gsf_off_t>(size), FALSE));
    GError* error = nullptr;
    GRef<GsfInfile> infile(gsf_infile_msole_new(input.p, &error));
    if (error) g_error_free(error);
    if (!infile.p) return STG_E_DOCFILECORRUPT;
    auto tree = std::make_shared<Node>();
    tree->isStorage = true;
    tree->name = "Root Entry";
    size_t budget = size;
    HRESULT hr = ReadChildren(infile.p, *tree, budget, 0);
    if (FAILED(hr)) return hr;
    if (t_damaged) return STG_E_DOCFILECORRUPT;
    root = std::move(tree);
    return S_OK;
}

HRESULT WriteCompoundFile(const Node& root, std::vector<BYTE>& image) {
    InitGsf();
    GRef<GsfOutput> sink(gsf_output_memory_new());
    bool ok;
    {
        GRef<GsfOutfile> outfile(gsf_outfile_msole_new(sink.p));
        if (!outfile.p) return STG_E_INSUFFICIENTMEMORY;
        ok = WriteChildren(outfile.p, root);
        ok = gsf_output_close(GSF_OUTPUT(outfile.p)) && ok;
    }
    if (!gsf_output_is_closed(sink.p)) ok = gsf_output_close(sink.p) && ok;
    if (!ok) return STG_E_WRITEFAULT;
    const guint8* bytes = gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(sink.p));
    gsf_off_t size = gsf_output_size(sink.p);
    if (size < 0 || (size > 0 && !bytes)) return STG_E_WRITEFAULT;
    image.assign(bytes, bytes + size);
    return S_OK;
}

} // namespace storage_detail

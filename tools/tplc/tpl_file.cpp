#include "tools/tplc/tpl_file.h"

#include "Ledgerly/forms/template_fillers.h"

#include "engine/core/book/book.h"
#include "engine/core/files/template_mask.h"
#include "platform/atomic_file.h"
#include "platform/cp1252.h"
#include "platform/globalmem.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

namespace tpl {
namespace {

constexpr int kFileMode = 0644;

std::uint32_t CountAt(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

} // namespace

std::vector<unsigned char> NativeBlock(CWBBook& book, std::string* error) {
    HGLOBAL block = nullptr;
    const WBError result = book.SaveData(nullptr, &block, 0);
    std::vector<unsigned char> bytes;
    if (result != WBERR_NONE || block == nullptr) {
        *error = "the engine could not save the book (error " + std::to_string(result) + ")";
        if (block != nullptr)
            GlobalFree(block);
        return bytes;
    }
    const auto* p = static_cast<const unsigned char*>(GlobalLock(block));
    const std::size_t size = GlobalSize(block);
    if (p != nullptr && size >= 4 && CountAt(p) <= size - 4)
        bytes.assign(p, p + 4 + CountAt(p));
    else
        *error = "the engine's block is inconsistent";
    GlobalUnlock(block);
    GlobalFree(block);
    return bytes;
}

std::vector<unsigned char> ScrambleBlock(const std::vector<unsigned char>& plain) {
    std::vector<unsigned char> out(plain.size());
    for (std::size_t i = 0; i < 4 && i < plain.size(); ++i)
        out[i] = plain[i] ^ kTemplateScrambleMask;
    const std::size_t n = plain.size() >= 4 ? plain.size() - 4 : 0;
    for (std::size_t i = 0; i < n; ++i)
        out[4 + i] = plain[4 + n - 1 - i] ^ kTemplateScrambleMask;
    return out;
}

bool EncodeTemplate(CWBBook& book, std::vector<unsigned char>& file, std::string* error) {
    const std::vector<unsigned char> plain = NativeBlock(book, error);
    if (plain.empty())
        return false;
    file = ScrambleBlock(plain);
    if (!template_fillers::InsertFillers(file)) {
        *error = "the book's block is too short for the filler bytes";
        return false;
    }
    return true;
}

bool DecodeTemplate(std::vector<unsigned char> file, CWBBook& book, std::string* error) {
    if (template_fillers::RemoveFillers(file) == template_fillers::RemoveResult::kTooShort) {
        *error = "the file is too short to be a template";
        return false;
    }
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, file.empty() ? 1 : file.size());
    if (block == nullptr) {
        *error = "out of memory";
        return false;
    }
    if (!file.empty())
        std::memcpy(GlobalLock(block), file.data(), file.size()), GlobalUnlock(block);
    const WBError result = book.ReadBinaryFile(block, 1);
    GlobalFree(block);
    if (result != WBERR_NONE)
        *error = "the engine cannot read the template (error " + std::to_string(result) + ")";
    return result == WBERR_NONE;
}

bool ReadWholeFile(const std::string& path, std::vector<unsigned char>& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

bool ReadWholeFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

bool WriteWholeFile(const std::string& path, const std::vector<unsigned char>& bytes,
                    std::string* error) {
    const std::string_view view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // The platform takes file names as Windows-1252 text.
    bool lossy = false;
    const std::string name = cp1252::FromUtf8(path, &lossy);
    if (lossy) {
        *error = "cannot write " + path + ": the name is not Windows-1252 text";
        return false;
    }
    if (WriteFileAtomically(CString(name), view, kFileMode))
        return true;
    *error = "cannot write " + path + ": " + std::strerror(errno);
    return false;
}

} // namespace tpl

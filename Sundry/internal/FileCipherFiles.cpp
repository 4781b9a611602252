// Whole-file encryption: a 32-byte check value, then the data in chunks of
// 384 bytes with the chain carried from chunk to chunk.
#include "Sundry/internal/DoubleBuffering.h"
#include "Sundry/internal/FileCipher.h"

#include "platform/atomic_file.h"
#include "platform/paths.h"

#include <filesystem>
#include <stdexcept>
#include <string>

namespace sundry::internal {
namespace {

constexpr int kBufferSize = 1024;
constexpr int kChunk = 384;

[[noreturn]] void CannotOpen(const CString& path) {
    throw std::runtime_error(("FileCrypt ERROR: Cannot open File " + path + "!").str());
}

// Opens a regular file for reading (a folder opens on Linux but cannot be
// read, so it is refused here).
void OpenInput(const CString& path, std::ifstream& stream) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(ToFsPath(path), ec))
        CannotOpen(path);
    stream.open(ToFsPath(path), std::ios::binary);
    if (!stream.is_open())
        CannotOpen(path);
}

void WriteOutput(const CString& path, const std::string& bytes, const std::ifstream& input,
                 const CString& inputPath) {
    if (input.bad())
        CannotOpen(inputPath); // a read failed part-way
    if (!WriteFileAtomically(path, bytes))
        CannotOpen(path);
}

} // namespace

// Equal paths, or two names of one file (through "./", a hard link or a
// symbolic link), would make the output replace the input it reads.
void CRijndaelCipher::CheckFilePair(const CString& in, const CString& out) const {
    std::error_code ec;
    if (in == out || std::filesystem::equivalent(ToFsPath(in), ToFsPath(out), ec))
        throw std::runtime_error(
            ("FileCrypt ERROR: The same File for Input and Output " + in + "!").str());
}

void CRijndaelCipher::EncryptFile(const CString& in, const CString& out) {
    if (!m_initialised)
        return;
    CheckFilePair(in, out);
    std::ifstream input;
    OpenInput(in, input);

    std::string bytes(kCheckSize, '\0');
    CheckValue(reinterpret_cast<unsigned char*>(bytes.data()));
    ResetChain();
    char buffer[kBufferSize];
    char chunk[kChunk + kMaxBlock];
    CDoubleBuffering reader(input, buffer, kBufferSize, kChunk);
    while (int n = reader.GetData(chunk)) {
        if (n < kChunk)
            n = Pad(chunk, n);
        Encrypt(chunk, chunk, n);
        bytes.append(chunk, static_cast<size_t>(n));
    }
    WriteOutput(out, bytes, input, in);
}

void CRijndaelCipher::DecryptFile(const CString& in, const CString& out) {
    RequireInitialised();
    CheckFilePair(in, out);
    std::ifstream input;
    OpenInput(in, input);

    unsigned char expected[kCheckSize];
    CheckValue(expected);
    char found[kCheckSize];
    if (!input.read(found, kCheckSize) ||
        std::string_view(found, kCheckSize) !=
            std::string_view(reinterpret_cast<char*>(expected), kCheckSize))
        throw std::runtime_error(
            ("FileCrypt ERROR: File " + in + " cannot be Correctly Decrypted!").str());

    ResetChain();
    std::string bytes;
    char buffer[kBufferSize];
    char chunk[kChunk];
    CDoubleBuffering reader(input, buffer, kBufferSize, kChunk);
    while (int n = reader.GetData(chunk)) {
        Decrypt(chunk, chunk, n); // a length that is no multiple of the block throws
        bytes.append(chunk, static_cast<size_t>(n));
    }
    WriteOutput(out, bytes, input, in);
}

} // namespace sundry::internal

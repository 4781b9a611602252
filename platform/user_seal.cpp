#include "platform/user_seal.h"

#include "platform/folders.h"
#include "platform/paths.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr size_t kKeyBytes = 32;
constexpr size_t kNonceBytes = 12;
constexpr size_t kTagBytes = 16;
constexpr const char* kKeyFileName = "user-seal.key";

using SealKey = std::array<unsigned char, kKeyBytes>;

struct CipherContextFree {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree>;

bool ReadExactly(int fd, unsigned char* data, size_t count) {
    while (count > 0) {
        ssize_t n = ::read(fd, data, count);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        count -= static_cast<size_t>(n);
    }
    return true;
}

bool WriteExactly(int fd, const unsigned char* data, size_t count) {
    while (count > 0) {
        ssize_t n = ::write(fd, data, count);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        count -= static_cast<size_t>(n);
    }
    return true;
}

// The key, when the file is safe to trust: checked on the opened file, so
// nothing can be swapped in between the checks and the read.
std::optional<SealKey> ReadKey(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat st;
    SealKey key{};
    const bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
                    (st.st_mode & 077) == 0 && st.st_size == static_cast<off_t>(kKeyBytes) &&
                    ReadExactly(fd, key.data(), key.size());
    ::close(fd);
    if (!ok)
        return std::nullopt;
    return key;
}

// A new key written to a temporary file and linked to the key's name: the
// link fails when a key exists already (another process made it first), and
// the caller then reads that one.
void MakeKey(const std::string& folder, const std::string& path) {
    SealKey key{};
    if (RAND_bytes(key.data(), static_cast<int>(key.size())) != 1)
        return;
    std::string temp = folder + "/." + kKeyFileName + ".tmp-XXXXXX";
    int fd = ::mkostemp(temp.data(), O_CLOEXEC); // O_EXCL, mode 0600
    if (fd < 0)
        return;
    const bool written =
        ::fchmod(fd, 0600) == 0 && WriteExactly(fd, key.data(), key.size()) && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (written && closed)
        ::link(temp.c_str(), path.c_str());
    ::unlink(temp.c_str());
}

std::optional<SealKey> KeyForSealing() {
    const std::string path = ToFsPath(UserSealKeyPath());
    if (auto key = ReadKey(path))
        return key;
    struct stat st;
    // Something that is not a usable key sits at the name: it is left alone.
    if (::lstat(path.c_str(), &st) == 0)
        return std::nullopt;
    const CString folder = GetConfigFolder();
    if (!CreateFolderTree(folder, 0700))
        return std::nullopt;
    MakeKey(ToFsPath(folder), path);
    return ReadKey(path);
}

} // namespace

CString UserSealKeyPath() {
    return JoinPath(GetConfigFolder(), kKeyFileName);
}

bool SealForUser(std::string_view clear, std::string* sealed) {
    const std::optional<SealKey> key = KeyForSealing();
    if (!key)
        return false;
    std::string out(kNonceBytes + clear.size() + kTagBytes, '\0');
    auto* bytes = reinterpret_cast<unsigned char*>(out.data());
    if (RAND_bytes(bytes, static_cast<int>(kNonceBytes)) != 1)
        return false;
    CipherContext context(EVP_CIPHER_CTX_new());
    int length = 0;
    int final = 0;
    if (!context ||
        EVP_EncryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, key->data(), bytes) != 1 ||
        EVP_EncryptUpdate(context.get(), bytes + kNonceBytes, &length,
                          reinterpret_cast<const unsigned char*>(clear.data()),
                          static_cast<int>(clear.size())) != 1 ||
        EVP_EncryptFinal_ex(context.get(), bytes + kNonceBytes + length, &final) != 1 ||
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(kTagBytes),
                            bytes + kNonceBytes + clear.size()) != 1)
        return false;
    *sealed = std::move(out);
    return true;
}

bool OpenSealedForUser(std::string_view sealed, std::string* clear) {
    if (sealed.size() < kNonceBytes + kTagBytes)
        return false;
    const std::optional<SealKey> key = ReadKey(ToFsPath(UserSealKeyPath()));
    if (!key)
        return false;
    const auto* bytes = reinterpret_cast<const unsigned char*>(sealed.data());
    const size_t cipherBytes = sealed.size() - kNonceBytes - kTagBytes;
    std::string out(cipherBytes, '\0');
    // OpenSSL takes the expected tag through a non-const pointer.
    std::array<unsigned char, kTagBytes> tag{};
    std::copy_n(bytes + kNonceBytes + cipherBytes, kTagBytes, tag.begin());
    CipherContext context(EVP_CIPHER_CTX_new());
    int length = 0;
    int final = 0;
    if (!context ||
        EVP_DecryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, key->data(), bytes) != 1 ||
        EVP_DecryptUpdate(context.get(), reinterpret_cast<unsigned char*>(out.data()), &length,
                          bytes + kNonceBytes, static_cast<int>(cipherBytes)) != 1 ||
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(kTagBytes),
                            tag.data()) != 1 ||
        EVP_DecryptFinal_ex(context.get(), reinterpret_cast<unsigned char*>(out.data()) + length,
                            &final) != 1)
        return false;
    *clear = std::move(out);
    return true;
}

#include "Sundry/Digests.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <cstring>
#include <memory>

namespace sundry {
namespace {

constexpr int kSha1Size = 20;
constexpr int kSha256Size = 32;

// The error libcrypto queued for the step that failed; never 0, because 0
// is the success code.
unsigned long LastCryptoError() {
    unsigned long code = ERR_get_error();
    ERR_clear_error();
    return code != 0 ? code : ERR_PACK(ERR_LIB_EVP, 0, ERR_R_INTERNAL_ERROR);
}

unsigned long Sha1(const CString& data, unsigned char (&out)[kSha1Size]) {
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    unsigned int size = 0;
    if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_sha1(), nullptr) != 1 ||
        EVP_DigestUpdate(ctx.get(), data.GetString(), static_cast<size_t>(data.GetLength())) != 1 ||
        EVP_DigestFinal_ex(ctx.get(), out, &size) != 1 || size != kSha1Size)
        return LastCryptoError();
    return 0;
}

// The key's bytes up to the first control, DEL or non-ASCII byte.
size_t UsableKeyLength(const char* key) {
    size_t n = 0;
    if (!key)
        return 0;
    for (;; ++n) {
        auto b = static_cast<unsigned char>(key[n]);
        if (b < 0x20 || b >= 0x7F)
            return n;
    }
}

} // namespace

unsigned long SHA1HASH(CString data, CString& digest) {
    unsigned char raw[kSha1Size];
    if (unsigned long error = Sha1(data, raw))
        return error;
    digest = CString(reinterpret_cast<const char*>(raw), kSha1Size);
    return 0;
}

unsigned long SHA1HASH(CString data, unsigned char* digest) {
    unsigned char raw[kSha1Size];
    if (unsigned long error = Sha1(data, raw))
        return error;
    std::memcpy(digest, raw, kSha1Size);
    return 0;
}

void sha256(const unsigned char* data, int length, unsigned char* digest) {
    static const unsigned char kNothing = 0;
    if (length <= 0 || !data) {
        data = &kNothing;
        length = 0;
    }
    EVP_Digest(data, static_cast<size_t>(length), digest, nullptr, EVP_sha256(), nullptr);
}

int HmacSha256(const char* key, const char* data, unsigned char* digest, int dataLength) {
    static const char kNothing = 0;
    size_t keyLength = UsableKeyLength(key);
    if (dataLength <= 0 || !data) {
        data = &kNothing;
        dataLength = 0;
    }
    unsigned int size = kSha256Size;
    // A non-null key pointer, even for an empty key: libcrypto treats a null
    // key as "keep the previous one".
    HMAC(EVP_sha256(), key ? key : &kNothing, static_cast<int>(keyLength),
         reinterpret_cast<const unsigned char*>(data), static_cast<size_t>(dataLength), digest,
         &size);
    return 0;
}

} // namespace sundry

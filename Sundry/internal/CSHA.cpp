#include "Sundry/internal/CSHA.h"

#include <openssl/evp.h>

#include <stdexcept>

namespace sundry::internal {

CSHA::CSHA() : m_ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free) {
    if (!m_ctx)
        throw std::bad_alloc();
    Restart();
}

CSHA::~CSHA() = default;

void CSHA::Restart() {
    EVP_DigestInit_ex(m_ctx.get(), EVP_sha256(), nullptr);
    m_hasData = false;
}

void CSHA::AddData(const void* data, int length) {
    if (length <= 0)
        throw std::runtime_error("FileCrypt ERROR: in CSHA::AddData(), Data Length should be > 0!");
    EVP_DigestUpdate(m_ctx.get(), data, static_cast<size_t>(length));
    m_hasData = true;
}

void CSHA::FinalDigest(unsigned char* digest) {
    if (!m_hasData)
        throw std::runtime_error(
            "FileCrypt ERROR: in CSHA::FinalDigest(), No data Added before call!");
    EVP_DigestFinal_ex(m_ctx.get(), digest, nullptr);
    Restart();
}

} // namespace sundry::internal

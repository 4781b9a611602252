// SHA-256 accumulated over pieces, for the file cipher's check value.
#pragma once

#include <memory>

struct evp_md_ctx_st;

namespace sundry::internal {

class CSHA {
public:
    CSHA();
    ~CSHA();
    CSHA(const CSHA&) = delete;
    CSHA& operator=(const CSHA&) = delete;

    // Throws std::runtime_error for a length of 0 or less.
    void AddData(const void* data, int length);
    // Writes the 32-byte digest of everything added and starts afresh.
    // Throws std::runtime_error when nothing was added.
    void FinalDigest(unsigned char* digest);

private:
    void Restart();

    std::unique_ptr<evp_md_ctx_st, void (*)(evp_md_ctx_st*)> m_ctx;
    bool m_hasData = false;
};

} // namespace sundry::internal

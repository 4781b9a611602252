#include "Sundry/internal/InstallerSignature.h"

#include <openssl/bio.h>
#include <openssl/cms.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <memory>

namespace sundry::internal {
namespace {

template <auto Free> struct Deleter {
    template <typename T> void operator()(T* p) const { Free(p); }
};
using BioPtr = std::unique_ptr<BIO, Deleter<BIO_free>>;
using CmsPtr = std::unique_ptr<CMS_ContentInfo, Deleter<CMS_ContentInfo_free>>;
using CertPtr = std::unique_ptr<X509, Deleter<X509_free>>;
using StorePtr = std::unique_ptr<X509_STORE, Deleter<X509_STORE_free>>;

void FreeCertStack(STACK_OF(X509) * stack) {
    sk_X509_free(stack);
}
using CertStackPtr = std::unique_ptr<STACK_OF(X509), Deleter<FreeCertStack>>;

BioPtr MemoryOf(std::string_view bytes) {
    return BioPtr(BIO_new_mem_buf(bytes.data(), int(bytes.size())));
}

CertPtr ReadCertificate(const CString& file) {
    BioPtr in(BIO_new_file(file.ToUtf8().c_str(), "rb"));
    return CertPtr(in ? PEM_read_bio_X509(in.get(), nullptr, nullptr, nullptr) : nullptr);
}

} // namespace

bool VerifyInstallerSignature(std::string_view content, std::string_view signatureDer,
                              const CString& publisherCertFile) {
    if (signatureDer.empty() || signatureDer.size() > size_t(INT32_MAX) ||
        content.size() > size_t(INT32_MAX))
        return false;
    const CertPtr publisher = ReadCertificate(publisherCertFile);
    BioPtr signatureIn = MemoryOf(signatureDer);
    CmsPtr cms(signatureIn ? d2i_CMS_bio(signatureIn.get(), nullptr) : nullptr);
    bool verified = false;
    if (publisher && cms && CMS_is_detached(cms.get()) == 1 &&
        OBJ_obj2nid(CMS_get0_type(cms.get())) == NID_pkcs7_signed) {
        CertStackPtr signers(sk_X509_new_null());
        StorePtr unused(X509_STORE_new()); // no chain is built: the signer is pinned
        BioPtr data = MemoryOf(content);
        if (signers && unused && data && sk_X509_push(signers.get(), publisher.get()) > 0) {
            const unsigned flags = CMS_BINARY | CMS_NOINTERN | CMS_NO_SIGNER_CERT_VERIFY;
            verified =
                CMS_verify(cms.get(), signers.get(), unused.get(), data.get(), nullptr, flags) == 1;
        }
    }
    ERR_clear_error(); // the thread's error queue stays clean for others
    return verified;
}

} // namespace sundry::internal

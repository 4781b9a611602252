#include "Sundry/FileCrypt.h"

#include "Sundry/Files.h"
#include "Sundry/internal/FileCipher.h"

#include <stdexcept>

namespace sundry {
namespace {

using internal::CRijndaelCipher;

// The exports' fixed settings: a 16-byte key and block, a zero chain, ECB
// and zero padding.
void MakeExportKey(CRijndaelCipher& cipher, const CString& key) {
    // An empty key text has no bytes to repeat into a key of that length.
    if (key.IsEmpty())
        throw std::runtime_error("Illegal Key Length!");
    cipher.MakeKey(key.GetString(), key.GetLength(), nullptr, 16, 16, CRijndaelCipher::ECB,
                   CRijndaelCipher::ZEROES);
}

} // namespace

int EncryptFileA(CString in, CString out, CString key) {
    if (!PathExists(in))
        return 0;
    CRijndaelCipher cipher;
    MakeExportKey(cipher, key);
    cipher.EncryptFile(in, out);
    return 1;
}

int DecryptFileA(CString in, CString out, CString key) {
    if (!PathExists(in))
        return 0;
    CRijndaelCipher cipher;
    MakeExportKey(cipher, key);
    cipher.DecryptFile(in, out);
    return 1;
}

int EncryptBlock(const char* in, CString key, char* out, int length) {
    CRijndaelCipher cipher;
    MakeExportKey(cipher, key);
    cipher.Encrypt(in, out, length);
    return 1;
}

int DecryptBlock(const char* in, CString key, char* out, int length) {
    CRijndaelCipher cipher;
    MakeExportKey(cipher, key);
    cipher.Decrypt(in, out, length);
    return 1;
}

} // namespace sundry

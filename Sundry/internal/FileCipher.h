// The file cipher behind the FileCrypt exports: Rijndael with 16-, 24- or
// 32-byte blocks and keys, in ECB, CBC or CFB mode, and encrypted files that
// start with a 32-byte check value telling whether the key is the right one.
// Obfuscation only (see FileCrypt.h). Every error is a std::runtime_error
// carrying the message.
#pragma once

#include "platform/cstring.h"

#include <cstdint>

namespace sundry::internal {

// The setting holding the text the check value starts with, and its
// default. Changing it makes every file encrypted before undecryptable.
inline constexpr const char* kCheckTextKey = "FileCryptCheckText";
inline constexpr const char* kCheckTextDefault = "HbSundry";

// The abstract cipher object: its settings and the chain, and the
// operations every cipher offers.
class CFileCipher {
public:
    enum Mode { ECB = 0, CBC = 1, CFB = 2 };
    enum Padding { ZEROES = 0, BLANKS = 1, PAD_COUNT = 2 };
    static constexpr int kMaxBlock = 32;
    static constexpr int kCheckSize = 32;

    virtual ~CFileCipher();
    // SHA-256 of the check text, the key bytes and the four settings.
    virtual void CheckValue(unsigned char* value) = 0;
    // length must be a positive multiple of the block size.
    virtual void Encrypt(const char* in, char* out, int length) = 0;
    virtual void Decrypt(const char* in, char* out, int length) = 0;
    // Whole files; the output is written to a temporary name and renamed
    // into place, so a failed run leaves an existing output as it was.
    virtual void EncryptFile(const CString& in, const CString& out) = 0;
    virtual void DecryptFile(const CString& in, const CString& out) = 0;
    virtual void ResetChain() = 0;

    static void Xor(unsigned char* block, const unsigned char* other, int length);
    // Pads length bytes up to a multiple of the block size with the padding
    // kind's bytes; the buffer must have room. Returns the new length.
    int Pad(char* buffer, int length) const;

    int BlockSize() const { return m_blockSize; }

protected:
    bool m_initialised = false;
    int m_blockSize = 16;
    int m_keyLength = 16;
    int m_mode = ECB;
    int m_padding = ZEROES;
    unsigned char m_key[kMaxBlock] = {};
    unsigned char m_initialChain[kMaxBlock] = {};
    unsigned char m_chain[kMaxBlock] = {};
};

class CRijndaelCipher : public CFileCipher {
public:
    // The key is keyData repeated to keyLength bytes; chain holds blockSize
    // bytes (null: zeros).
    void MakeKey(const char* keyData, int keyDataLength, const char* chain, int keyLength = 16,
                 int blockSize = 16, int mode = ECB, int padding = ZEROES);

    void CheckValue(unsigned char* value) override;
    void Encrypt(const char* in, char* out, int length) override;
    void Decrypt(const char* in, char* out, int length) override;
    void EncryptFile(const CString& in, const CString& out) override;
    void DecryptFile(const CString& in, const CString& out) override;
    void ResetChain() override;

private:
    void RequireInitialised() const;
    void RequireBlocks(int length) const;
    void EncryptBlock(const unsigned char* in, unsigned char* out) const;
    void DecryptBlock(const unsigned char* in, unsigned char* out) const;
    // The checks both file operations make before touching the files.
    void CheckFilePair(const CString& in, const CString& out) const;

    static constexpr int kMaxRounds = 14;
    int m_rounds = 0;
    // Round keys as bytes, one row of blockSize bytes per round.
    std::uint8_t m_roundKeys[kMaxRounds + 1][kMaxBlock] = {};
};

} // namespace sundry::internal

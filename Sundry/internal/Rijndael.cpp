// Rijndael as published (FIPS 197 for 16-byte blocks), for 16-, 24- and
// 32-byte blocks and keys. Byte-oriented: the tables are built from the
// field arithmetic at compile time.
#include "Sundry/internal/FileCipher.h"

#include "Sundry/internal/CSHA.h"
#include "Sundry/internal/SundrySettings.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>

namespace sundry::internal {
namespace {

using Byte = std::uint8_t;

// Multiplication in GF(2^8) modulo x^8 + x^4 + x^3 + x + 1.
constexpr Byte XTime(Byte a) {
    // The shift multiplies by x; a lost top bit stands for x^8, which reduces to 0x1B. So 0x80
    // becomes 0x1B.
    return static_cast<Byte>((a << 1) ^ ((a & 0x80) ? 0x1B : 0));
}
constexpr Byte Mul(Byte a, Byte b) {
    Byte product = 0;
    // At each turn a is the first factor times the power of x that the lowest bit of b now stands
    // for. Mul(0x80, 3) adds 0x80 and 0x1B to give 0x9B.
    for (; b; b >>= 1, a = XTime(a))
        if (b & 1)
            product ^= a;
    return product;
}
constexpr Byte RotateLeft(Byte b, int n) {
    return static_cast<Byte>((b << n) | (b >> (8 - n)));
}

struct Boxes {
    std::array<Byte, 256> forward{};
    std::array<Byte, 256> inverse{};
};

constexpr Boxes MakeBoxes() {
    // Powers of the generator 3 give every non-zero element once, so the
    // inverse of 3^i is 3^(255-i).
    std::array<Byte, 255> power{};
    std::array<int, 256> logarithm{};
    Byte x = 1;
    for (int i = 0; i < 255; ++i, x = Mul(x, 3)) {
        power[i] = x;
        logarithm[x] = i;
    }
    Boxes boxes;
    for (int b = 0; b < 256; ++b) {
        // Zero has no inverse and stands for itself, so its box entry is 0x63. The outer modulo
        // serves b = 1, whose logarithm 0 would otherwise index position 255, one past the end.
        Byte inv = b == 0 ? 0 : power[(255 - logarithm[b]) % 255];
        Byte s = static_cast<Byte>(inv ^ RotateLeft(inv, 1) ^ RotateLeft(inv, 2) ^
                                   RotateLeft(inv, 3) ^ RotateLeft(inv, 4) ^ 0x63);
        boxes.forward[b] = s;
        // The forward mapping is one-to-one, so this fills every entry of the inverse box.
        boxes.inverse[s] = static_cast<Byte>(b);
    }
    return boxes;
}

constexpr Boxes kBoxes = MakeBoxes();

// How far row r moves left, by the number of columns.
int RowShift(int columns, int row) {
    // Blocks of 4 and 6 columns share the first line; 8 columns use the second.
    static constexpr int kShifts[2][4] = {{0, 1, 2, 3}, {0, 1, 3, 4}};
    return kShifts[columns == 8 ? 1 : 0][row];
}

void SubBytes(Byte* s, int n, const std::array<Byte, 256>& box) {
    for (int i = 0; i < n; ++i)
        s[i] = box[s[i]];
}

// direction +1 shifts rows left (encryption), -1 right.
void ShiftRows(Byte* s, int columns, int direction) {
    Byte copy[CFileCipher::kMaxBlock];
    std::memcpy(copy, s, static_cast<size_t>(columns * 4));
    for (int r = 1; r < 4; ++r) {
        int shift = RowShift(columns, r) * direction;
        // The state lies column by column, so row r of column c is byte r + 4 * c. The second
        // modulo handles right shifts: c = 0, shift = -3 and 4 columns give -3, then 1.
        for (int c = 0; c < columns; ++c)
            s[r + 4 * c] = copy[r + 4 * (((c + shift) % columns + columns) % columns)];
    }
}

// Multiplies each column by the circulant matrix whose first row is m.
void MixColumns(Byte* s, int columns, const Byte (&m)[4]) {
    for (int c = 0; c < columns; ++c) {
        Byte* a = s + 4 * c;
        // Each result byte needs all four old bytes of the column, so nothing is written back
        // until the four are done.
        Byte b[4];
        for (int r = 0; r < 4; ++r)
            b[r] = Mul(m[0], a[r]) ^ Mul(m[1], a[(r + 1) % 4]) ^ Mul(m[2], a[(r + 2) % 4]) ^
                   Mul(m[3], a[(r + 3) % 4]);
        std::memcpy(a, b, 4);
    }
}

constexpr Byte kMix[4] = {2, 3, 1, 1};
// The circulant matrix of this row undoes that of kMix: the first product entry is 2*14 ^ 3*9 ^ 13
// ^ 11 = 1 in the field.
constexpr Byte kInverseMix[4] = {14, 11, 13, 9};

} // namespace

CFileCipher::~CFileCipher() = default;

void CFileCipher::Xor(unsigned char* block, const unsigned char* other, int length) {
    for (int i = 0; i < length; ++i)
        block[i] ^= other[i];
}

// Pads in place, so the buffer needs room for up to m_blockSize - 1 more bytes. With 16-byte
// blocks a length of 20 gains 12 bytes, each of value 12 under PAD_COUNT. A length that already
// fits gets no padding, and 0 stays 0, which Encrypt then rejects.
int CFileCipher::Pad(char* buffer, int length) const {
    int rest = length % m_blockSize;
    if (rest == 0)
        return length;
    int added = m_blockSize - rest;
    char value = m_padding == ZEROES ? '\0' : m_padding == BLANKS ? ' ' : static_cast<char>(added);
    std::memset(buffer + length, value, static_cast<size_t>(added));
    return length + added;
}

void CRijndaelCipher::MakeKey(const char* keyData, int keyDataLength, const char* chain,
                              int keyLength, int blockSize, int mode, int padding) {
    // The argument checks come before any member changes, so a call they reject leaves an earlier
    // key usable.
    if (!keyData)
        throw std::runtime_error("FileCrypt ERROR: No Key DataSpecified!");
    if (keyDataLength < 1)
        throw std::runtime_error("FileCrypt ERROR: Key Data Length should be > 0!");
    if (keyLength != 16 && keyLength != 24 && keyLength != 32)
        throw std::runtime_error("Illegal Key Length!");
    if (blockSize != 16 && blockSize != 24 && blockSize != 32)
        throw std::runtime_error("Illegal Block Size!");
    if (mode < ECB || mode > CFB)
        throw std::runtime_error("FileCrypt ERROR: Illegal Operation Mode!");
    if (padding < ZEROES || padding > PAD_COUNT)
        throw std::runtime_error("FileCrypt ERROR: Illegal Padding Mode!");

    m_initialised = false;
    m_keyLength = keyLength;
    m_blockSize = blockSize;
    m_mode = mode;
    m_padding = padding;
    // Short key data repeats until the key is full, and longer data is cut at keyLength: "abc"
    // becomes "abcabc" and so on.
    for (int j = 0; j < keyLength; ++j)
        m_key[j] = static_cast<Byte>(keyData[j % keyDataLength]);
    std::memset(m_initialChain, 0, sizeof m_initialChain);
    // A given chain must supply blockSize bytes; without one the chain starts as zeros.
    if (chain)
        std::memcpy(m_initialChain, chain, static_cast<size_t>(blockSize));
    std::memcpy(m_chain, m_initialChain, sizeof m_chain);

    // The key schedule: (rounds + 1) x columns words, from keyWords words.
    const int keyWords = keyLength / 4, columns = blockSize / 4;
    // The larger of key and block sets the rounds: 16 and 16 bytes give 10 rounds and 44 words,
    // while 32 bytes in either gives 14.
    m_rounds = std::max(keyWords, columns) + 6;
    const int words = columns * (m_rounds + 1);
    Byte w[(kMaxRounds + 1) * 8][4];
    std::memcpy(w, m_key, static_cast<size_t>(keyLength));
    Byte roundConstant = 1;
    for (int i = keyWords; i < words; ++i) {
        Byte t[4];
        std::memcpy(t, w[i - 1], 4);
        if (i % keyWords == 0) {
            // The loop below overwrites t[0] before the rotation needs it for the last place.
            Byte first = t[0];
            for (int k = 0; k < 3; ++k)
                t[k] = kBoxes.forward[t[k + 1]];
            t[3] = kBoxes.forward[first];
            t[0] ^= roundConstant;
            roundConstant = XTime(roundConstant);
        } else if (keyWords > 6 && i % keyWords == 4) {
            // Only 32-byte keys, with 8 words, get here: words 12, 20, 28 and so on are
            // substituted without rotation or round constant.
            for (Byte& b : t)
                b = kBoxes.forward[b];
        }
        for (int k = 0; k < 4; ++k)
            w[i][k] = w[i - keyWords][k] ^ t[k];
    }
    // Round keys are cut by block size, not key size, so with differing sizes one may span two
    // steps of the schedule.
    for (int r = 0; r <= m_rounds; ++r)
        std::memcpy(m_roundKeys[r], w[r * columns], static_cast<size_t>(blockSize));
    m_initialised = true;
}

void CRijndaelCipher::RequireInitialised() const {
    if (!m_initialised)
        throw std::runtime_error("FileCrypt ERROR: Encryption/Decryption Object not Initialized!");
}

void CRijndaelCipher::RequireBlocks(int length) const {
    RequireInitialised();
    if (length <= 0 || length % m_blockSize != 0)
        throw std::runtime_error("Illegal Block Size!");
}

// Works on a local copy, so in and out may be the same block, as Encrypt does with m_chain in CFB
// mode.
void CRijndaelCipher::EncryptBlock(const unsigned char* in, unsigned char* out) const {
    const int columns = m_blockSize / 4;
    Byte s[kMaxBlock];
    std::memcpy(s, in, static_cast<size_t>(m_blockSize));
    Xor(s, m_roundKeys[0], m_blockSize);
    for (int r = 1; r <= m_rounds; ++r) {
        SubBytes(s, m_blockSize, kBoxes.forward);
        ShiftRows(s, columns, +1);
        if (r != m_rounds)
            MixColumns(s, columns, kMix);
        Xor(s, m_roundKeys[r], m_blockSize);
    }
    std::memcpy(out, s, static_cast<size_t>(m_blockSize));
}

// Undoes the encryption steps from the last round key back to the first. The key must come off
// before the inverse mix, and round m_rounds skips that mix because encryption had none there.
void CRijndaelCipher::DecryptBlock(const unsigned char* in, unsigned char* out) const {
    const int columns = m_blockSize / 4;
    Byte s[kMaxBlock];
    std::memcpy(s, in, static_cast<size_t>(m_blockSize));
    for (int r = m_rounds; r >= 1; --r) {
        Xor(s, m_roundKeys[r], m_blockSize);
        if (r != m_rounds)
            MixColumns(s, columns, kInverseMix);
        ShiftRows(s, columns, -1);
        SubBytes(s, m_blockSize, kBoxes.inverse);
    }
    Xor(s, m_roundKeys[0], m_blockSize);
    std::memcpy(out, s, static_cast<size_t>(m_blockSize));
}

// The chain carries over between calls, so a long text may be passed in several pieces of whole
// blocks. Decrypt uses the same chain: call ResetChain before switching direction or starting a
// new text.
void CRijndaelCipher::Encrypt(const char* in, char* out, int length) {
    RequireBlocks(length);
    const int n = m_blockSize;
    for (int i = 0; i < length; i += n) {
        const auto* source = reinterpret_cast<const Byte*>(in + i);
        auto* target = reinterpret_cast<Byte*>(out + i);
        Byte block[kMaxBlock];
        // The copy keeps the plain block at hand when in and out are one buffer.
        std::memcpy(block, source, static_cast<size_t>(n));
        if (m_mode == ECB) {
            EncryptBlock(block, target);
        } else if (m_mode == CBC) {
            Xor(block, m_chain, n);
            EncryptBlock(block, m_chain);
            std::memcpy(target, m_chain, static_cast<size_t>(n));
        } else { // CFB: the output is the next chain
            EncryptBlock(m_chain, m_chain);
            Xor(m_chain, block, n);
            std::memcpy(target, m_chain, static_cast<size_t>(n));
        }
    }
}

void CRijndaelCipher::Decrypt(const char* in, char* out, int length) {
    RequireBlocks(length);
    const int n = m_blockSize;
    for (int i = 0; i < length; i += n) {
        const auto* source = reinterpret_cast<const Byte*>(in + i);
        auto* target = reinterpret_cast<Byte*>(out + i);
        Byte cipher[kMaxBlock];
        std::memcpy(cipher, source, static_cast<size_t>(n)); // in and out may be one buffer
        if (m_mode == ECB) {
            DecryptBlock(cipher, target);
        } else if (m_mode == CBC) {
            DecryptBlock(cipher, target);
            // The previous cipher block must be applied before the chain takes the current one.
            Xor(target, m_chain, n);
            std::memcpy(m_chain, cipher, static_cast<size_t>(n));
        } else {
            // CFB runs the cipher forwards in both directions: the encrypted chain is XORed with
            // the data, so DecryptBlock plays no part.
            EncryptBlock(m_chain, target);
            Xor(target, cipher, n);
            std::memcpy(m_chain, cipher, static_cast<size_t>(n));
        }
    }
}

// Goes back to the chain given to MakeKey and keeps the key schedule.
void CRijndaelCipher::ResetChain() {
    RequireInitialised();
    std::memcpy(m_chain, m_initialChain, sizeof m_chain);
}

// MakeKey must have run, and value needs room for a whole CSHA digest. The key and settings go in,
// but not the chain, so a different starting chain leaves the result unchanged.
void CRijndaelCipher::CheckValue(unsigned char* value) {
    RequireInitialised();
    // The check text, the key bytes and the settings, hashed up to the first
    // zero byte as the file format has it.
    std::string text = ReadSundrySetting(kCheckTextKey, kCheckTextDefault).str();
    text.append(reinterpret_cast<const char*>(m_key), static_cast<size_t>(m_keyLength));
    char settings[48];
    // The numbers run together without separators, a 16-byte block with a 32-byte key starting
    // "1632". Their order and format are part of the hashed text, so changing either changes the
    // check values. Four ints of at most 11 characters and the final zero take 45 bytes, within
    // the 48.
    std::snprintf(settings, sizeof settings, "%d%d%d%d", m_blockSize, m_keyLength, m_mode,
                  m_padding);
    text += settings;
    CSHA sha;
    sha.AddData(text.c_str(), static_cast<int>(std::strlen(text.c_str())));
    sha.FinalDigest(value);
}

} // namespace sundry::internal

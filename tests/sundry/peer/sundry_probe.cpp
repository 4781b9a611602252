// Runs Sundry functions on bytes handed over by a peer script and gives back
// the raw results, so the script can hold them against an independent
// program. One process serves many requests: each request on standard input
// is a length-prefixed argument list (command, arguments) followed by a
// length-prefixed input; each answer is a status byte (0 done, 1 failed) and
// a length-prefixed output. Lengths are 32-bit little-endian.
#include "Sundry/Sundry.h"
#include "Sundry/internal/FileCipher.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <iostream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

using namespace sundry;

namespace {

using Args = std::vector<std::string>;

// The current request's input and answer.
std::string g_input;
std::string g_output;

const std::string& ReadInput() {
    return g_input;
}

void Write(std::string_view bytes) {
    g_output.append(bytes);
}

bool ReadFrame(std::string& out) {
    unsigned char size[4];
    if (!std::cin.read(reinterpret_cast<char*>(size), 4))
        return false;
    out.resize(size[0] | (size[1] << 8) | (size[2] << 16) | (static_cast<size_t>(size[3]) << 24));
    return static_cast<bool>(std::cin.read(out.data(), static_cast<std::streamsize>(out.size())));
}

void WriteFrame(char status, const std::string& bytes) {
    size_t n = bytes.size();
    char size[4] = {static_cast<char>(n), static_cast<char>(n >> 8), static_cast<char>(n >> 16),
                    static_cast<char>(n >> 24)};
    std::cout.put(status).write(size, 4).write(bytes.data(), static_cast<std::streamsize>(n));
    std::cout.flush();
}

std::string FromHex(const std::string& hex) {
    std::string out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        out += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return out;
}

// A key text holding the given bytes, zero bytes included.
CString Key(const std::string& hex) {
    std::string bytes = FromHex(hex);
    return CString(bytes.data(), static_cast<int>(bytes.size()));
}

const unsigned char* Bytes(const std::string& s) {
    return reinterpret_cast<const unsigned char*>(s.data());
}

const std::map<std::string, std::function<int(const Args&)>> kCommands = {
    {"base64-encode",
     [](const Args&) {
         std::string in = ReadInput();
         Write(base64_encode(Bytes(in), static_cast<unsigned>(in.size())));
         return 0;
     }},
    {"base64-decode",
     [](const Args&) {
         Write(base64_decode(ReadInput()));
         return 0;
     }},
    {"sha1-text",
     [](const Args&) {
         CString digest;
         if (SHA1HASH(CString(ReadInput()), digest) != 0)
             return 1;
         Write(digest.str());
         return 0;
     }},
    {"sha1-buffer",
     [](const Args&) {
         unsigned char digest[20];
         if (SHA1HASH(CString(ReadInput()), digest) != 0)
             return 1;
         Write(std::string_view(reinterpret_cast<char*>(digest), 20));
         return 0;
     }},
    {"sha256",
     [](const Args&) {
         std::string in = ReadInput();
         unsigned char digest[32];
         sha256(Bytes(in), static_cast<int>(in.size()), digest);
         Write(std::string_view(reinterpret_cast<char*>(digest), 32));
         return 0;
     }},
    // hmac KEYHEX: the key's bytes, then a terminating zero.
    {"hmac",
     [](const Args& a) {
         std::string key = FromHex(a.at(0));
         std::string in = ReadInput();
         unsigned char digest[32];
         HmacSha256(key.c_str(), in.data(), digest, static_cast<int>(in.size()));
         Write(std::string_view(reinterpret_cast<char*>(digest), 32));
         return 0;
     }},
    // The units written, terminator included, as UTF-16LE.
    {"ansi2wchar",
     [](const Args&) {
         const std::string& in = ReadInput();
         std::vector<WCHAR> units(in.size() + 1);
         int n = Ansi2WChar(in.c_str(), units.data(), static_cast<int>(units.size()));
         for (int i = 0; i < n; ++i) {
             Write(std::string(1, static_cast<char>(units[i] & 0xFF)));
             Write(std::string(1, static_cast<char>(units[i] >> 8)));
         }
         return n > 0 ? 0 : 1;
     }},
    // UTF-16LE in; the bytes written, terminator included.
    {"wchar2ansi",
     [](const Args&) {
         const std::string& in = ReadInput();
         std::u16string units;
         for (size_t i = 0; i + 1 < in.size(); i += 2)
             units += static_cast<char16_t>(static_cast<unsigned char>(in[i]) |
                                            (static_cast<unsigned char>(in[i + 1]) << 8));
         std::string out(units.size() + 1, '\x01');
         int n = WChar2Ansi(units.c_str(), out.data(), static_cast<int>(out.size()));
         Write(out.substr(0, n > 0 ? static_cast<size_t>(n) : 0));
         return n > 0 ? 0 : 1;
     }},
    {"convert-utf8",
     [](const Args&) {
         CString text(ReadInput());
         ConvertUTF8(text);
         Write(text.str());
         return 0;
     }},
    {"utf8-to-string",
     [](const Args&) {
         Write(Utf8ToString(CString(ReadInput())).str());
         return 0;
     }},
    {"url-encode",
     [](const Args&) {
         Write(UrlEncode(ReadInput()));
         return 0;
     }},
    // guids COUNT NOBRACES: one per line.
    {"guids",
     [](const Args& a) {
         for (int i = 0, n = std::stoi(a.at(0)); i < n; ++i)
             Write((CreateGUIDCString(std::stoi(a.at(1))) + "\n").str());
         return 0;
     }},
    {"covert-xml",
     [](const Args&) {
         CString text(ReadInput());
         CovertXMLChar(text);
         Write(text.str());
         return 0;
     }},
    {"replace-xml",
     [](const Args&) {
         CString text(ReadInput());
         ReplaceInvalidXmlChars(text);
         Write(text.str());
         return 0;
     }},
    // encrypt-file / decrypt-file IN OUT KEYHEX: the export's result.
    {"encrypt-file",
     [](const Args& a) {
         Write(std::to_string(EncryptFileA(a.at(0).c_str(), a.at(1).c_str(), Key(a.at(2)))));
         return 0;
     }},
    {"decrypt-file",
     [](const Args& a) {
         Write(std::to_string(DecryptFileA(a.at(0).c_str(), a.at(1).c_str(), Key(a.at(2)))));
         return 0;
     }},
    // encrypt-block KEYHEX: the export on the input.
    {"encrypt-block",
     [](const Args& a) {
         const std::string& in = ReadInput();
         std::string out(in.size(), '\0');
         EncryptBlock(in.data(), Key(a.at(0)), out.data(), static_cast<int>(in.size()));
         Write(out);
         return 0;
     }},
    // cipher encrypt|decrypt BLOCKSIZE MODE KEYHEX: the cipher object with a
    // zero chain and zero padding.
    {"cipher",
     [](const Args& a) {
         std::string key = FromHex(a.at(3));
         sundry::internal::CRijndaelCipher cipher;
         cipher.MakeKey(key.data(), static_cast<int>(key.size()), nullptr,
                        static_cast<int>(key.size()), std::stoi(a.at(1)), std::stoi(a.at(2)));
         const std::string& in = ReadInput();
         std::string out(in.size(), '\0');
         if (a.at(0) == "encrypt")
             cipher.Encrypt(in.data(), out.data(), static_cast<int>(in.size()));
         else
             cipher.Decrypt(in.data(), out.data(), static_cast<int>(in.size()));
         Write(out);
         return 0;
     }},
    {"soap-fault",
     [](const Args&) {
         Write(GetJavaResponseErrMsg(CString(ReadInput())).str());
         return 0;
     }},
    // The result ("0" or "1"), a line feed, then the message.
    {"html-message",
     [](const Args&) {
         CString message;
         int rc = ExtractHtmlMessage(CString(ReadInput()), message);
         Write(std::to_string(rc) + "\n" + message.str());
         return 0;
     }},
    // validate-json PATH: the result, a line feed, then the error text.
    {"validate-json",
     [](const Args& a) {
         CString error;
         int rc = ValidateJson(a.at(0).c_str(), error);
         Write(std::to_string(rc) + "\n" + error.str());
         return 0;
     }},
};

} // namespace

int main() {
    std::ios::sync_with_stdio(false);
    std::string header;
    while (ReadFrame(header) && ReadFrame(g_input)) {
        Args args;
        for (size_t start = 0; start <= header.size();) {
            size_t end = std::min(header.find('\0', start), header.size());
            args.emplace_back(header.substr(start, end - start));
            start = end + 1;
        }
        std::string command = args.front();
        args.erase(args.begin());
        g_output.clear();
        int rc = 1;
        if (auto it = kCommands.find(command); it != kCommands.end()) {
            try {
                rc = it->second(args);
            } catch (const std::exception& e) {
                g_output = e.what();
            }
        } else {
            g_output = "unknown command " + command;
        }
        WriteFrame(rc == 0 ? 0 : 1, g_output);
    }
    return 0;
}

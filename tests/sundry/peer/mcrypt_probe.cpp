// Encrypts standard input in ECB with libmcrypt's Rijndael, the independent
// peer for blocks of 24 and 32 bytes.
// usage: mcrypt_probe rijndael-128|rijndael-192|rijndael-256 KEYHEX < in > out
#include <mcrypt.h>

#include <cstdio>
#include <iostream>
#include <iterator>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: mcrypt_probe ALGORITHM KEYHEX\n");
        return 2;
    }
    std::string key;
    for (std::string hex = argv[2]; hex.size() >= 2; hex.erase(0, 2))
        key += static_cast<char>(std::stoi(hex.substr(0, 2), nullptr, 16));
    std::string data((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());

    MCRYPT td = mcrypt_module_open(argv[1], nullptr, const_cast<char*>("ecb"), nullptr);
    if (td == MCRYPT_FAILED)
        return 1;
    if (data.size() % static_cast<size_t>(mcrypt_enc_get_block_size(td)) != 0 ||
        mcrypt_generic_init(td, key.data(), static_cast<int>(key.size()), nullptr) < 0 ||
        mcrypt_generic(td, data.data(), static_cast<int>(data.size())) != 0)
        return 1;
    mcrypt_generic_deinit(td);
    mcrypt_module_close(td);
    std::cout.write(data.data(), static_cast<std::streamsize>(data.size()));
    return 0;
}

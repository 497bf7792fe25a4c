/*
 * Hashes the bytes with one OpenSSL call and writes each digest byte as two hex digits, high half
 * first, so 0x3F becomes "3f"; throws std::runtime_error when the call fails.
 */
#include "platform/base/Md5.h"

#include <openssl/evp.h>

#include <stdexcept>

namespace base {

std::string Md5Hex(std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr) != 1) {
        throw std::runtime_error("MD5 digest failed");
    }
    static const char kHex[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        hex += kHex[digest[i] >> 4];
        hex += kHex[digest[i] & 0x0F];
    }
    return hex;
}

}  // namespace base

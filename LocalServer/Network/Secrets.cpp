/*
 * Makes random secrets, stretches a secret with its salt into a hash, and compares two strings;
 * both makers return lowercase hexadecimal and throw when OpenSSL reports failure.
 */
#include "LocalServer/Network/Secrets.h"

#include <array>
#include <stdexcept>
#include <vector>

#include <boost/algorithm/hex.hpp>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace kro::Server {

namespace {

// A hash made with another count does not match, so changing this invalidates any that were kept.
constexpr int kHashRounds = 2000;

template <std::size_t kSize>
std::string hexOf(const std::array<unsigned char, kSize>& bytes) {
    std::string text;
    boost::algorithm::hex_lower(bytes, std::back_inserter(text));
    return text;
}

}  // namespace

std::string randomSecret() {
    std::array<unsigned char, 16> bytes;
    if (RAND_bytes(bytes.data(), bytes.size()) != 1)
        throw std::runtime_error("the system gives no random bytes");
    return hexOf(bytes);
}

std::string hashSecret(std::string_view secret, std::string_view salt) {
    // OpenSSL wants unsigned bytes; the salt's characters go in as they stand, so a hexadecimal
    // salt is not decoded.
    const std::vector<unsigned char> saltBytes(salt.begin(), salt.end());
    std::array<unsigned char, 32> hash;
    if (PKCS5_PBKDF2_HMAC(secret.data(), static_cast<int>(secret.size()), saltBytes.data(),
                          static_cast<int>(saltBytes.size()), kHashRounds, EVP_sha256(), hash.size(), hash.data()) != 1)
        throw std::runtime_error("cannot compute a hash");
    return hexOf(hash);
}

bool isSameSecret(std::string_view one, std::string_view other) {
    // CRYPTO_memcmp reads the same length from both, so the sizes must be found equal first.
    return one.size() == other.size() && CRYPTO_memcmp(one.data(), other.data(), one.size()) == 0;
}

}  // namespace kro::Server

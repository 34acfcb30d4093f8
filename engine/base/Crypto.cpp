/*
 * Random tokens, keyed hashes and key comparison on top of OpenSSL, with binary results returned
 * as lowercase hex through ToHex. A failing OpenSSL call throws, so callers never get a partial
 * result.
 */
#include "engine/base/Crypto.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <stdexcept>
#include <vector>

namespace engine {
namespace {
std::string ToHex(const unsigned char* data, size_t n) {
  static const char* digits = "0123456789abcdef";
  std::string out(n * 2, '0');
  for (size_t i = 0; i < n; ++i) {
    // High four bits first, so the byte 0xAF becomes "af" and the text is twice as long as the
    // data.
    out[2 * i] = digits[data[i] >> 4];
    out[2 * i + 1] = digits[data[i] & 15];
  }
  return out;
}
}  // namespace

std::string RandomHex(size_t bytes) {
  std::vector<unsigned char> buf(bytes);
  if (RAND_bytes(buf.data(), static_cast<int>(bytes)) != 1) throw std::runtime_error("secure random source failed");
  return ToHex(buf.data(), bytes);
}

bool ConstantTimeEquals(std::string_view a, std::string_view b) {
  // Hashing first makes both sides the same length, so the length of the key leaks nothing either.
  std::string ha = Sha256Hex(a), hb = Sha256Hex(b);
  // CRYPTO_memcmp takes one length for both sides and its time does not depend on where they
  // differ, unlike ==.
  return CRYPTO_memcmp(ha.data(), hb.data(), ha.size()) == 0;
}

std::string HmacSha256Hex(std::string_view key, std::string_view message) {
  unsigned char out[EVP_MAX_MD_SIZE];
  unsigned int n = 0;
  if (!HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(message.data()),
            message.size(), out, &n))
    throw std::runtime_error("HMAC-SHA256 failed");
  // n is the digest length HMAC reported, 32 for SHA-256, which gives 64 characters; the rest of
  // out is unset.
  return ToHex(out, n);
}

}  // namespace engine

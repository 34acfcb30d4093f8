/*
 * Computes SHA-256 through an OpenSSL EVP digest context that the constructor starts, Update feeds
 * and HexDigest finishes, so one object gives one digest. The string and file helpers each run
 * that sequence on an object of their own.
 */
#include "engine/base/Sha256.h"

#include <openssl/evp.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace engine {

struct Sha256::Impl {
  EVP_MD_CTX* ctx = nullptr;
};

Sha256::Sha256() : impl_(std::make_unique<Impl>()) {
  impl_->ctx = EVP_MD_CTX_new();
  if (!impl_->ctx || EVP_DigestInit_ex(impl_->ctx, EVP_sha256(), nullptr) != 1)
    throw std::runtime_error("SHA-256 is not available");
}

Sha256::~Sha256() { EVP_MD_CTX_free(impl_->ctx); }

void Sha256::Update(const void* data, size_t size) {
  if (size) EVP_DigestUpdate(impl_->ctx, data, size);
}

std::string Sha256::HexDigest() {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_DigestFinal_ex(impl_->ctx, digest, &length);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(length * 2);
  for (unsigned int i = 0; i < length; ++i) {
    // High four bits first, so the byte 0x3f becomes "3f".
    hex.push_back(kHex[digest[i] >> 4]);
    hex.push_back(kHex[digest[i] & 15]);
  }
  return hex;
}

std::string Sha256Hex(std::string_view bytes) {
  Sha256 h;
  h.Update(bytes.data(), bytes.size());
  return h.HexDigest();
}

bool Sha256File(const std::filesystem::path& file, std::string& hex, uint64_t& size, std::string& error) {
  std::FILE* f = std::fopen(file.c_str(), "rb");
  if (!f) {
    error = "cannot open " + file.string() + ": " + std::strerror(errno);
    return false;
  }
  Sha256 h;
  std::vector<char> buffer(1 << 20);
  size = 0;
  for (;;) {
    size_t n = std::fread(buffer.data(), 1, buffer.size(), f);
    h.Update(buffer.data(), n);
    size += n;
    // A short read means end of file or an error, which ferror tells apart after the loop. A file
    // of exactly 1 MiB takes a second read of 0 bytes.
    if (n < buffer.size()) break;
  }
  bool failed = std::ferror(f);
  std::fclose(f);
  if (failed) {
    error = "cannot read " + file.string();
    return false;
  }
  // Reached only after a complete read, so a failure leaves hex untouched, while size may already
  // hold a partial count.
  hex = h.HexDigest();
  return true;
}

}  // namespace engine

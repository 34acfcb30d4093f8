#pragma once
// SHA-256 as lower-case hex: content hashes (the catalogue, the cache check) and the one-way hashes of secrets.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// Incremental hash: feed bytes in pieces, read the digest once.
class Sha256 {
 public:
  Sha256();
  ~Sha256();
  Sha256(const Sha256&) = delete;
  Sha256& operator=(const Sha256&) = delete;
  void Update(const void* data, size_t size);
  std::string HexDigest();  // ends the hash; lower-case hex, 64 characters

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

std::string Sha256Hex(std::string_view bytes);  // the hash of a string
// The hash and size of a file; false with `error` set when it cannot be read.
bool Sha256File(const std::filesystem::path& file, std::string& hex, uint64_t& size, std::string& error);

}  // namespace engine

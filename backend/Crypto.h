#pragma once
// Secrets the server hands out or keeps: random tickets and ids, and the one-way hashes it stores instead.

#include <cstddef>
#include <string>
#include <string_view>

namespace backend {

std::string RandomHex(size_t bytes);           // cryptographically random bytes as lowercase hex
std::string Sha256Hex(std::string_view text);  // SHA-256 digest as lowercase hex
bool ConstantTimeEquals(std::string_view a, std::string_view b);  // compare secrets without a timing leak

}  // namespace backend

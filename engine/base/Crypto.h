#pragma once
// Secrets: random tickets, ids and keys from the system's secure source, and the one-way hashes kept instead.

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/base/Sha256.h"  // Sha256Hex: the one-way hash kept instead of a secret

namespace engine {

std::string RandomHex(size_t bytes);           // cryptographically random bytes as lowercase hex
bool ConstantTimeEquals(std::string_view a, std::string_view b);  // compare secrets without a timing leak
std::string HmacSha256Hex(std::string_view key, std::string_view message);  // keyed hash: signs what a server hands out

}  // namespace engine

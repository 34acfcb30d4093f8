#include "foundation/PoolSoManager.h"

PoolSoManager* PoolSoManager::Load(std::string_view path) {
  static PoolSoManager holder;
  return path == kPath ? &holder : nullptr;
}

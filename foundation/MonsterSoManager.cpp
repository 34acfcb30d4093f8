/*
 * Keeps a single holder, built on the first Load whatever the path, and shares it with later
 * calls.
 */
#include "foundation/MonsterSoManager.h"

MonsterSoManager* MonsterSoManager::Load(std::string_view path) {
  static MonsterSoManager holder;
  return path == kPath ? &holder : nullptr;
}

#include "stages/SpawnManager.h"

#include <string>

#include "foundation/Admin.h"

void SpawnManager::Awake() {
  Singleton<SpawnManager>::Awake();
  isInit = true;
}

void SpawnManager::MonsterSpawnCount() {
  Admin* admin = Admin::Instance();
  if (!admin) return;
  auto it = admin->tmpsDic.find("MonsterSpawnCountTmp");
  if (it == admin->tmpsDic.end() || !it->second) return;
  it->second->SetText("Count:" + std::to_string(monsters.size()));
}

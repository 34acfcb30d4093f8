#include "foundation/DataSoManager.h"

DataSoManager* DataSoManager::Load(std::string_view path) {
  static DataSoManager holder;
  return path == kPath ? &holder : nullptr;
}

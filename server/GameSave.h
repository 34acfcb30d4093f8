#pragma once
// What a save button of the interface calls.

#include "engine/core/Component.h"

class GameSave : public engine::Component {
 public:
  void GameSaves();  // SaveManager::GameSaves, when there is one
};

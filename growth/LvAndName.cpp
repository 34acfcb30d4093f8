/*
 * Writes the player's level and display id into a label on enabling; a missing level manager
 * counts as level 0, a missing login as an empty id.
 */
#include "growth/LvAndName.h"

#include "foundation/FormatHelper.h"
#include "growth/LvManager.h"
#include "server/PlayFabLogin.h"

void LvAndName::OnEnable() {
  if (engine::Text* label = text.get()) label->SetText(LevelAndName());
}

std::string LvAndName::LevelAndName() {
  const LvManager* levels = LvManager::Instance();
  const PlayFabLogin* login = PlayFabLogin::Instance();
  return FormatHelper::FormatLevel(levels ? levels->Lv : 0) + "\n" + (login ? login->DisplayID() : std::string());
}

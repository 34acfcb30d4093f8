#include "growth/LvAndName.h"

#include "foundation/FormatHelper.h"
#include "growth/LvManager.h"
#include "server/PlayFabLogin.h"

void LvAndName::OnEnable() {
  engine::Text* label = text.get();
  if (!label) return;
  const LvManager* levels = LvManager::Instance();
  const PlayFabLogin* login = PlayFabLogin::Instance();
  label->SetText(FormatHelper::FormatLevel(levels ? levels->Lv : 0) + "\n" + (login ? login->DisplayID() : std::string()));
}

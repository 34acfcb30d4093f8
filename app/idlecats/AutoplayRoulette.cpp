// The headless player's roulette visit: holding a ticket on a normal stage, every seeded 2-4 min the roulette
// menu is opened, each wheel the tickets pay is spun once, and the menu closed once the wheels have stopped.

#include "app/idlecats/Autoplay.h"

#include "economy/Roulettes.h"
#include "engine/core/LiveObjects.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "foundation/Admin.h"
#include "hud/GameScreen.h"
#include "stages/StageFlowManager.h"
#include "stages/StageManager.h"

namespace {
Popup_full_Roulette* ShownRoulette() {
  for (Popup_full_Roulette* menu : engine::FindLiveObjectsOfType<Popup_full_Roulette>())
    if (menu->gameObject()->activeInHierarchy()) return menu;
  return nullptr;
}

// The button is what a tap at its centre hits (no other screen over it).
bool InSight(const engine::Component& button) {
  const auto* rect = dynamic_cast<const engine::RectTransform*>(&button.transform());
  const engine::GameObject* hit = rect ? engine::EventSystem::ObjectAt(engine::EventSystem::ScreenCenterOf(*rect)) : nullptr;
  for (const engine::Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
    if (t == &button.transform()) return true;
  return false;
}

bool OnANormalStage() {
  const StageManager* stages = StageManager::Instance();
  const StageFlowManager* flow = StageFlowManager::Instance();
  const Admin* admin = Admin::Instance();
  return stages && flow && admin && admin->isFirstStartCompleted && Dev::IsPlay && !flow->IsProcessingFlow() &&
         stages->CurrentStageType() == Dev::StageType::Normal && !engine::SceneManager::GetSceneByName("Loading");
}
}  // namespace

void Autoplay::RouletteStep() {
  if (!openMenu.empty()) return;  // a run that shows a menu leaves it open
  if (!rouletteSeeded_) {
    rouletteRandom_.Seed(rouletteRandom_.Next() ^ 0x5E6A11E7ull);
    rouletteSeeded_ = true;
  }
  const float now = engine::Time::time();
  Popup_full_Roulette* menu = ShownRoulette();
  auto click = [this](engine::Button* button) {
    if (!button || !button->gameObject()->activeInHierarchy() || !InSight(*button)) return false;
    engine::EventSystem::Click(*button);
    ++clicks_;
    return true;
  };
  switch (rouletteVisit_) {
    case RouletteVisit::None: {
      if (rouletteAt_ < 0) rouletteAt_ = now + rouletteRandom_.Range(kMinRouletteSeconds, kMaxRouletteSeconds);
      if (now < rouletteAt_ || menu || !OnANormalStage() || !Popup_full_Roulette::HasTicket() || WaitingScreenButton())
        return;
      engine::GameObject* button = GameScreen::FindMenuButton("Btn_Roulette");
      if (!button || !click(button->GetComponent<engine::Button>())) return;  // under another screen: a later frame
      rouletteAt_ = -1;
      rouletteVisit_ = RouletteVisit::Opening;
      rouletteMoveAt_ = now + 1;
      return;
    }
    case RouletteVisit::Opening: {
      if (now < rouletteMoveAt_) return;
      if (!menu) {
        rouletteVisit_ = RouletteVisit::None;  // it did not open (a lock, another screen): another time
        return;
      }
      for (PopUp_Full_CommonRulette* wheel : menu->gameObject()->GetComponentsInChildren<PopUp_Full_CommonRulette>())
        if (wheel->CanPay() && !wheel->isSpinning) click(wheel->spinButton.get());
      rouletteVisit_ = RouletteVisit::Spinning;
      rouletteMoveAt_ = now + RouletteWheel::kTurnSeconds + 1;
      return;
    }
    case RouletteVisit::Spinning: {
      if (now < rouletteMoveAt_) return;
      if (menu) {
        for (PopUp_Full_CommonRulette* wheel : menu->gameObject()->GetComponentsInChildren<PopUp_Full_CommonRulette>())
          if (wheel->isSpinning) return;
        if (engine::Transform* close = menu->transform().Find("Btn_Close"))
          click(close->gameObject()->GetComponent<engine::Button>());
      }
      rouletteVisit_ = RouletteVisit::None;
      return;
    }
  }
}

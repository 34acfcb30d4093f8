// The headless player's roulette visit: holding a ticket on a normal stage, every seeded 2-4 min the roulette
// menu is opened, each wheel the tickets pay is spun once, and the menu closed once the wheels have stopped.

#include "app/idlecats/Autoplay.h"

#include "economy/Roulettes.h"
#include "engine/core/LiveObjects.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "hud/GameScreen.h"

namespace {
Popup_full_Roulette* ShownRoulette() {
  for (Popup_full_Roulette* menu : engine::FindLiveObjectsOfType<Popup_full_Roulette>())
    if (menu->gameObject()->activeInHierarchy()) return menu;
  return nullptr;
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
    if (!button || !button->gameObject()->activeInHierarchy() || !autoplay::Reachable(*button)) return false;
    engine::EventSystem::Click(*button);
    ++clicks_;
    return true;
  };
  switch (rouletteVisit_) {
    case RouletteVisit::None: {
      if (rouletteAt_ < 0) rouletteAt_ = now + rouletteRandom_.Range(kMinRouletteSeconds, kMaxRouletteSeconds);
      if (now < rouletteAt_ || menu || !autoplay::PlayingNormally() || !Popup_full_Roulette::HasTicket() || WaitingScreenButton())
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

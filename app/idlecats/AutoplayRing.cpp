// The headless player's rings: the angel ring on the battle HUD and the stone visit to the ring window.

#include "app/idlecats/Autoplay.h"

#include "engine/core/GameObject.h"
#include "engine/core/LiveObjects.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/UiSystem.h"
#include "foundation/Admin.h"
#include "foundation/GoodsManager.h"
#include "growth/AngelRing.h"
#include "growth/PopUp_Full_Upgrade.h"
#include "growth/RingManager.h"
#include "growth/RingMenu.h"
#include "stages/StageFlowManager.h"

namespace {
PopUp_Full_Upgrade* ShownUpgradeScreen() {
  PopUp_Full_Upgrade* panel = engine::FindLiveObjectOfType<PopUp_Full_Upgrade>();
  return panel && panel->gameObject()->activeInHierarchy() ? panel : nullptr;
}

bool Shown(const engine::Component* c) { return c && c->gameObject()->activeInHierarchy(); }

// The first stone whose badge shows, or -1.
int StoneWithBadge() {
  const RingManager* rings = RingManager::Instance();
  if (!rings || !rings->isInit) return -1;
  // Goes by the order of stoneData. The number returned is the stone's ringStoneType, which
  // RingVisitStep uses as a button index and casts back to look the stone up.
  for (const StoneData& stone : rings->stoneData)
    if (stone.RedDot()) return static_cast<int>(stone.ringStoneType);
  return -1;
}
}  // namespace

// Runs the stone visit first and turns to the angel ring when the visit leaves the frame free.
// During start-up, a stage flow or loading, the visit and its timer are both dropped, so a fresh
// wait is drawn afterwards.
void Autoplay::RingStep() {
  if (!openMenu.empty()) return;  // a run that shows a menu leaves it open
  const Admin* admin = Admin::Instance();
  const StageFlowManager* flow = StageFlowManager::Instance();
  const RingManager* rings = RingManager::Instance();
  if (!admin || !admin->isFirstStartCompleted || !flow || flow->IsProcessingFlow() || !rings || !rings->isInit ||
      engine::SceneManager::GetSceneByName("Loading")) {
    ringAt_ = -1;
    ringVisit_ = RingVisit::None;
    return;
  }
  if (!ringSeeded_) {
    engine::Random copy = engine::Random::Global();  // a draw of a copy leaves the game's own sequence alone
    ringRandom_.Seed(static_cast<uint64_t>(copy.Range(1, 1 << 30)) * 2654435761ull + 41);
    ringSeeded_ = true;
  }
  // True means the visit holds this frame, so the HUD ring is not tapped while the growth screen
  // opens or closes.
  if (RingVisitStep()) return;

  // ---- the angel ring on the battle HUD, while no screen covers it
  AngelRing* ring = rings->angelRing.get();
  const bool othersAway = !ScreenBusy(Visit::Ring) && catsVisit_ == CatsVisit::None && adVisit_ == AdVisit::None &&
                          !chatVisit_ && mailVisit_ == MailVisit::None;
  if (!Shown(ring) || !othersAway || ShownUpgradeScreen() || !Dev::IsPlay) {
    ringWaitingFor_ = nullptr;
    return;
  }
  if (!ringAutoTried_ && !ring->isAuto) {
    const GoodsManager* goods = GoodsManager::Instance();
    if (goods && goods->GetGoodsValue(Dev::RewardType::AutoAngelRingTicket) >= BigDouble(1) && ring->autoAngelRingBtn) {
      // Set before the click, so a press that fails to start the automatic mode is not repeated on
      // the next frame.
      ringAutoTried_ = true;
      engine::EventSystem::Click(*ring->autoAngelRingBtn);
      ++clicks_;
      return;
    }
  }
  if (ring->isFullGauge && ring->ringBtn) {
    TapWhenDue(ring->ringBtn.get(), ringWaitingFor_, ringTapAt_, ringRandom_, kMinRingTapSeconds, kMaxRingTapSeconds);
  } else {
    ringWaitingFor_ = nullptr;
  }
}

// Takes one step of the stone visit, with at most one tap per call. Returns true while the visit
// holds the frame, false while it waits for its time or finds no screen left to close.
bool Autoplay::RingVisitStep() {
  const float now = engine::Time::time();
  auto click = [this](engine::Button* button) {
    if (!button) return false;
    engine::EventSystem::Click(*button);
    ++clicks_;
    return true;
  };
  switch (ringVisit_) {
    case RingVisit::None: {
      if (ringAt_ < 0) {
        ringAt_ = now + ringRandom_.Range(kMinRingSeconds, kMaxRingSeconds);
        return false;
      }
      if (now < ringAt_ || ScreenBusy(Visit::Ring) || ShownUpgradeScreen()) return false;
      // Cleared before the checks: with no badge showing or no growth button to tap, the next call
      // draws a whole new wait instead of trying again at once.
      ringAt_ = -1;
      ringStone_ = StoneWithBadge();
      if (ringStone_ < 0 || !TapGrowthButton()) return false;
      ringVisit_ = RingVisit::Opening;
      ringWait_ = 0;
      stoneTapsThisVisit_ = 0;
      return true;
    }
    case RingVisit::Opening: {
      PopUp_Full_Upgrade* screen = ShownUpgradeScreen();
      if (!screen) {
        // Counts calls, not seconds, and is shared with the wait for the ring menu below: 12 calls
        // spent here leave 18 there, and the 19th gives up.
        if (++ringWait_ > 30) ringVisit_ = RingVisit::None;  // refused (a dungeon, a lock): another time
        return true;
      }
      if (TapTab(*screen, PopUp_Full_Upgrade_Menu::Ring)) {
        ++clicks_;
        return true;
      }
      RingMenu* menu = screen->ringMenu.get();
      if (!Shown(menu)) {
        if (++ringWait_ > 30) ringVisit_ = RingVisit::Leaving;
        return true;
      }
      // The stone type doubles as the index, so stoneSelectBtns must follow the order of
      // Dev::RingStoneType.
      click(menu->stoneSelectBtns[static_cast<size_t>(ringStone_)].get());
      ringVisit_ = RingVisit::Buying;
      return true;
    }
    case RingVisit::Buying: {
      PopUp_Full_Upgrade* screen = ShownUpgradeScreen();
      RingMenu* menu = screen ? screen->ringMenu.get() : nullptr;
      const RingManager* rings = RingManager::Instance();
      const StoneData* stone = rings ? rings->Stone(static_cast<Dev::RingStoneType>(ringStone_)) : nullptr;
      if (!Shown(menu) || !stone) {
        ringVisit_ = RingVisit::Leaving;
        return true;
      }
      // The badge is read anew before each tap, so buying ends when it goes out or at
      // kMaxStoneTaps. The ring upgrade is looked at after that.
      if (stone->RedDot() && stoneTapsThisVisit_ < kMaxStoneTaps && click(menu->stonesUpgradeBtn.get())) {
        ++stoneTapsThisVisit_;
        ++stoneTaps_;
        return true;
      }
      if (engine::GameObject* offer = menu->ringUpgradeBtnGo.get(); offer && offer->activeInHierarchy()) {
        click(menu->ringUpgradeBtn.get());
        ringAt_ = now + RingMenu::kClassUpTime + 0.2f;  // the class-up effect plays out before the close
        ringVisit_ = RingVisit::Upgrading;
        return true;
      }
      ringVisit_ = RingVisit::Leaving;
      return true;
    }
    case RingVisit::Upgrading:
      if (now < ringAt_) return true;
      // ringAt_ held the end of the effect. Left in place, None would take it as a visit already
      // due and start one without a new wait.
      ringAt_ = -1;
      ringVisit_ = RingVisit::Leaving;
      return true;
    case RingVisit::Leaving: {
      // None is the default end. Tapping the tab puts Leaving back, so the close button is pressed
      // on a later call, when TapTab has nothing left to tap.
      ringVisit_ = RingVisit::None;
      PopUp_Full_Upgrade* screen = ShownUpgradeScreen();
      if (!screen) return false;
      if (TapTab(*screen, PopUp_Full_Upgrade_Menu::Reinforce)) {  // the next visit starts on the stats
        ++clicks_;
        ringVisit_ = RingVisit::Leaving;
        return true;
      }
      click(screen->closeBtn.get());
      return true;
    }
  }
  return false;
}

#include "app/idlecats/Autoplay.h"

#include "engine/base/Random.h"
#include "engine/core/GameObject.h"
#include "engine/core/LiveObjects.h"
#include "engine/core/Time.h"
#include "engine/ui/UiSystem.h"
#include "foundation/LoadingManager.h"
#include "ui/Popup_Prologue.h"
// ---- stages
#include "foundation/KeyUtil.h"
#include "foundation/ObscuredPrefsManager.h"
#include "stages/StageFlowManager.h"
#include "stages/StageHandler.h"
#include "stages/StageManager.h"
#include "stages/StageTemplates.h"
// ---- dungeons
#include "foundation/GoodsManager.h"
#include "stages/DungeonMenuSlot.h"
#include "stages/DungeonPopupHelper.h"
#include "stages/ui_Popup_DungeonReward.h"
// ---- opening a menu
#include "engine/base/Log.h"
#include "foundation/Admin.h"
#include "hud/GameScreen.h"
// ---- the title
#include "engine/core/Scene.h"
#include "engine/ui/InputField.h"
#include "server/NicknameManager.h"
#include "server/StartupManager.h"
#include "server/TitlePanels.h"
// ---- screens that wait for a tap
#include "hud/OneTimeTutorial.h"
#include "hud/Popup_Full_DeathOption.h"
#include "hud/Ui_DialogueBox.h"
// ---- growth
#include "foundation/GoodsManager.h"
#include "growth/GrowthPanel.h"
#include "growth/StatUpgradeSlot.h"
#include "growth/UpgradeManager.h"
#include "ui/UtilityButtons.h"
// ---- artifacts (inside the growth step)
#include "growth/UpgradeArtifactSlot.h"
// ---- class options
#include "engine/ui/RectTransform.h"
#include "growth/ClassManager.h"
#include "growth/ClassUp.h"
#include "ui/BlackoutPanel.h"
// ---- mail
#include "rewards/PopUp_FullPost.h"
#include "rewards/Popup_full_Coupon.h"
#include "ui/Slot_Setting.h"
// ----

namespace {
// The prologue while it is on screen; only the loading scene ever shows it.
Popup_Prologue* VisiblePrologue() {
  if (!engine::SceneManager::GetSceneByName("Loading")) return nullptr;
  const LoadingManager* loading = LoadingManager::Instance();
  engine::GameObject* screen = loading ? loading->prologue.get() : nullptr;
  if (!screen || !screen->activeInHierarchy()) return nullptr;
  return screen->GetComponent<Popup_Prologue>();
}

// A normal stage being played with nothing in the way (no flow, no loading screen).
bool PlayingNormally() {
  const StageManager* stages = StageManager::Instance();
  const StageFlowManager* flow = StageFlowManager::Instance();
  const Admin* admin = Admin::Instance();
  return stages && flow && admin && admin->isFirstStartCompleted && Dev::IsPlay && !flow->IsProcessingFlow() &&
         stages->CurrentStageType() == Dev::StageType::Normal && !engine::SceneManager::GetSceneByName("Loading");
}
}  // namespace

Autoplay* Autoplay::Attach() {
  if (Autoplay* existing = engine::FindObjectOfType<Autoplay>()) return existing;
  engine::GameObject* go = engine::GameObject::Create("Autoplay");
  engine::GameObject::DontDestroyOnLoad(go);
  return go->AddComponent<Autoplay>();
}

// ---- the title

namespace {
engine::Button* VisibleButton(engine::GameObject* go) {
  return go && go->activeInHierarchy() ? go->GetComponent<engine::Button>() : nullptr;
}
engine::Button* ChildButton(engine::GameObject* panel, const char* name) {
  if (!panel || !panel->activeInHierarchy()) return nullptr;
  engine::Transform* child = panel->transform().Find(name);
  return child ? VisibleButton(child->gameObject()) : nullptr;
}
}  // namespace

bool Autoplay::TapAfterAWhile(engine::Button* button) {
  if (waitingFor_ != button) {
    waitingFor_ = button;
    tapAt_ = engine::Time::time() + engine::Random::Global().Range(kMinTapSeconds, kMaxTapSeconds);
    return false;
  }
  if (engine::Time::time() < tapAt_) return false;
  engine::EventSystem::Click(*button);
  ++clicks_;
  waitingFor_ = nullptr;
  return true;
}

bool Autoplay::PlayTitle() {
  const engine::Scene* active = engine::SceneManager::GetActiveScene();
  if (!active || active->name() != "Login") return false;
  StartupManager* startup = StartupManager::Instance();
  if (!startup) return true;
  engine::Button* button = nullptr;
  NicknameManager* nickname = engine::FindLiveObjectOfType<NicknameManager>();
  if (nickname && !nickname->IsNicknameRegistered()) {
    engine::InputField* input = nickname->nicknameInputField.get();
    // Type a seeded name, confirm it, and type another if it is still refused a moment later.
    if (confirmedAt_ >= 0 && engine::Time::time() >= confirmedAt_ + kRetrySeconds) {
      confirmedAt_ = -1;
      nickname_.clear();
    }
    if (input && nickname_.empty()) {
      nickname_ = "Cat" + std::to_string(engine::Random::Global().Range(1000, 10000));
      engine::EventSystem::Click(*input);
      while (!input->text().empty()) engine::EventSystem::PressKey(engine::kBackspaceKey);
      engine::EventSystem::TypeText(nickname_);
    }
    if (confirmedAt_ < 0) {
      if (engine::Button* confirm = ChildButton(nickname->gameObject(), "Confirm"); confirm && TapAfterAWhile(confirm))
        confirmedAt_ = engine::Time::time();
    }
    return true;
  } else if (engine::GameObject* terms = startup->termsAndConditions.get(); terms && terms->activeInHierarchy()) {
    button = ChildButton(terms, "AgreeAllAndClose");
  } else if (engine::GameObject* choice = startup->selectLoginGo.get(); choice && choice->activeInHierarchy()) {
    button = ChildButton(choice, "GuestLogin");
  } else {
    button = VisibleButton(startup->downLoadBtn.get());
  }
  if (button) TapAfterAWhile(button);
  else waitingFor_ = nullptr;
  return true;
}

void Autoplay::Update() {
  if (PlayTitle()) return;
  StagesStep();
  DungeonStep();
  OpenMenuStep();
  WaitingScreensStep();
  GrowthStep();
  ClassStep();  // ---- class options
  MailStep();   // ---- mail
  CouponStep();
  Popup_Prologue* prologue = VisiblePrologue();
  if (!prologue) {
    readUntil_ = -1;
    return;
  }
  if (readUntil_ < 0) {
    readUntil_ = engine::Time::time() + engine::Random::Global().Range(kMinReadSeconds, kMaxReadSeconds);
    return;
  }
  if (engine::Time::time() < readUntil_) return;
  if (engine::Button* close = prologue->closeBtn.get()) {
    engine::EventSystem::Click(*close);
    ++clicks_;
  }
  readUntil_ = -1;
}

// ---- stages: keeps breakthrough on while a normal stage is played in repeat mode (every start of the
// game scene and every death fall back to repeat mode); it never opens a dungeon.
void Autoplay::StagesStep() {
  const StageManager* stages = StageManager::Instance();
  const StageFlowManager* flow = StageFlowManager::Instance();
  StageHandler* handler = StageHandler::Instance();
  engine::Button* button = handler ? handler->breakthroughBtn.get() : nullptr;
  const bool due = stages && flow && button && Dev::IsPlay && !flow->IsProcessingFlow() &&
                   stages->CurrentStageType() == Dev::StageType::Normal && button->gameObject()->activeInHierarchy() &&
                   !ObscuredPrefsManager::Get(KeyUtil::BossbreakthroughKey, false);
  if (!due) {
    breakthroughAt_ = -1;
    return;
  }
  if (breakthroughAt_ < 0) {
    breakthroughAt_ = engine::Time::time() +
                      engine::Random::Global().Range(kMinBreakthroughSeconds, kMaxBreakthroughSeconds);
    return;
  }
  if (engine::Time::time() < breakthroughAt_) return;
  engine::EventSystem::Click(*button);
  ++clicks_;
  breakthroughAt_ = -1;
}

// ---- opening a menu
// Once the first start is complete and the loading scene (with its prologue) has gone, the named menu
// button is tapped once, through the pointer, as a player would.
void Autoplay::OpenMenuStep() {
  if (openMenu.empty() || menuOpened_) return;
  const Admin* admin = Admin::Instance();
  if (!admin || !admin->isFirstStartCompleted || engine::SceneManager::GetSceneByName("Loading")) {
    openMenuAt_ = -1;
    return;
  }
  if (openMenuAt_ < 0) {
    openMenuAt_ = engine::Time::time() + kOpenMenuDelaySeconds;
    return;
  }
  if (engine::Time::time() < openMenuAt_) return;
  menuOpened_ = true;
  const std::string name = MenuButtonFor(openMenu);
  engine::GameObject* go = name.empty() ? nullptr : engine::GameObject::Find(name);
  engine::Button* button = go ? go->GetComponent<engine::Button>() : nullptr;
  if (!button) {
    engine::Log::Warning("autoplay: no menu button " + openMenu);
    return;
  }
  engine::EventSystem::Click(*button);
  ++clicks_;
}

namespace {
// The buttons of the screen's own widgets that open a popup, by that popup's name.
struct WidgetButton {
  const char* popup;
  const char* object;
};
constexpr WidgetButton kWidgetButtons[] = {
    {StageTemplates::kMoveStagePopup, "HUD_Stage"},  // ---- stages: a tap on the stage display
    {ClassUp::kTemplate, "Btn_ClassUp"},             // ---- class options: its own HUD button
};
}  // namespace

std::string Autoplay::MenuButtonFor(const std::string& name) {
  if (std::string button = GameScreen::MenuButtonName(name); !button.empty()) return button;
  for (const WidgetButton& widget : kWidgetButtons)
    if (name == widget.popup || name == widget.object) return widget.object;
  return {};
}

std::vector<std::string> Autoplay::MenuButtonNames() {
  std::vector<std::string> names = GameScreen::ButtonNames();
  for (const WidgetButton& widget : kWidgetButtons) names.push_back(widget.object);
  return names;
}

// ---- screens that wait for a tap: the update news and the death advice (their close buttons) and a
// tutorial's highlighted control, so a headless run never stalls. A tutorial comes first: its overlay lets
// taps through only inside its hole, so nothing under it can be reached until it ends.
engine::Button* Autoplay::WaitingScreenButton() const {
  if (OneTimeTutorial* tutorial = OneTimeTutorial::Instance())
    if (engine::Button* step = tutorial->CurrentTargetButton()) return step;
  for (Popup_UpdateNews* news : engine::FindLiveObjectsOfType<Popup_UpdateNews>())
    if (engine::Button* close = ChildButton(news->gameObject(), "Btn_Close")) return close;
  if (Popup_Full_DeathOption* death = Popup_Full_DeathOption::Instance())
    if (engine::Button* close = ChildButton(death->gameObject(), "Btn_Close")) return close;
  return nullptr;
}

void Autoplay::WaitingScreensStep() {
  if (engine::Button* button = WaitingScreenButton()) TapAfterAWhile(button);
}

// ---- dungeons
// On a normal stage, holding a ticket of a dungeon, it taps the menu bar's dungeon button and then that
// slot's start; on a result popup it presses next while a ticket of that dungeon remains, else close. Each
// tap comes after a seeded moment, through the pointer.
namespace {
bool Holds(Dev::RewardType ticket) {
  const GoodsManager* goods = GoodsManager::Instance();
  return goods && goods->IsInit && goods->GetGoodsValue(ticket) >= BigDouble(1);
}

// The tickets that send the player to the dungeon menu.
const Dev::RewardType kMenuTickets[] = {
    Dev::RewardType::GoldDungeonTicket, Dev::RewardType::CandyDungeonTicket,
    Dev::RewardType::SlotMachineCoinDungeonTicket,
    // ---- the damage-rank and defence dungeons (their slots are tapped like the others)
    Dev::RewardType::DamageRankDungeonTicket, Dev::RewardType::RankDungeonTicket,
};
}  // namespace

void Autoplay::DungeonStep() {
  if (!openMenu.empty()) return;  // a run that shows a menu leaves it open
  engine::Button* button = nullptr;
  bool resultOpen = false;
  for (ui_Popup_DungeonReward* popup : engine::FindLiveObjectsOfType<ui_Popup_DungeonReward>())
    if (popup->gameObject()->activeInHierarchy()) {
      resultOpen = true;
      // With automatic challenge on, the popup counts down and goes on (or back) by itself.
      if (!DungeonPopupHelper::IsAuto)
        button = Holds(popup->tiketType) ? popup->nextStageBtn.get() : popup->closeBtn.get();
    }
  const bool normal = PlayingNormally();
  bool entering = false;
  if (!button && !resultOpen && normal && engine::Time::time() >= dungeonRetryAt_) {
    for (DungeonMenuSlot* slot : engine::FindLiveObjectsOfType<DungeonMenuSlot>())
      if (slot->gameObject()->activeInHierarchy() && Holds(slot->ticketType)) {
        button = slot->newStageBtn.get();
        entering = true;
        break;
      }
    if (!button)
      for (Dev::RewardType ticket : kMenuTickets)
        if (Holds(ticket)) {
          engine::GameObject* go = GameScreen::FindMenuButton("Btn_Dungeon");
          button = go && go->activeInHierarchy() ? go->GetComponent<engine::Button>() : nullptr;
          entering = true;
          break;
        }
  }
  if (!button) {
    dungeonTapAt_ = -1;
    return;
  }
  if (dungeonTapAt_ < 0) {
    dungeonTapAt_ = engine::Time::time() + engine::Random::Global().Range(kMinDungeonTapSeconds, kMaxDungeonTapSeconds);
    return;
  }
  if (engine::Time::time() < dungeonTapAt_) return;
  engine::EventSystem::Click(*button);
  ++clicks_;
  dungeonTapAt_ = -1;
  if (entering) dungeonRetryAt_ = engine::Time::time() + kDungeonRetrySeconds / 4;
}

// ---- growth: spends gold on stat levels as a simple player does, always one step at a time

namespace {
// The open stat below its maximum whose single step is cheapest, and that price; none without one.
const GrowthData* CheapestOpenStat(BigDouble* price) {
  const UpgradeManager* upgrades = UpgradeManager::Instance();
  if (!upgrades || !upgrades->isInit) return nullptr;
  const GrowthData* best = nullptr;
  for (const GrowthData& growth : upgrades->growthDatas) {
    const Entity_Growth::Param* row = growth.table();
    if (!row || !growth.IsOpen() || growth.Lv >= row->maxLevel) continue;
    const BigDouble cost = GrowthNextPay(*row, growth.Lv)[0];
    if (!best || cost < *price) {
      best = &growth;
      *price = cost;
    }
  }
  return best;
}
bool CanPay(const GrowthData& growth, const BigDouble& price) {
  const GoodsManager* goods = GoodsManager::Instance();
  return goods && goods->GetGoodsValue(static_cast<Dev::RewardType>(growth.table()->levelUpCostCurrencyType)) >= price;
}
GrowthPanel* OpenGrowthPanel() {
  GrowthPanel* panel = engine::FindLiveObjectOfType<GrowthPanel>();
  return panel && panel->gameObject()->activeInHierarchy() ? panel : nullptr;
}
// Taps the panel's tab for `menu` unless it is shown already; true when it tapped.
bool ShowTab(GrowthPanel& panel, PopUp_Full_Upgrade_Menu menu) {
  const UpgradeManager* upgrades = UpgradeManager::Instance();
  if (!upgrades || upgrades->PopUpFullUpgradeMenu == menu) return false;
  for (auto& tab : panel.tabs)
    if (UpgradeTabButton* t = tab.get(); t && t->menuType == menu && t->thisBtn) return engine::EventSystem::Click(*t->thisBtn);
  return false;
}
// ---- artifacts: an artifact below its maximum with a stone held, tapped once a frame while the panel is
// open and the stats are done (at most kMaxGrowthTaps a visit)
UpgradeArtifactSlot* ArtifactToTap(GrowthPanel& panel) {
  for (auto& s : panel.artifactSlots) {
    UpgradeArtifactSlot* slot = s.get();
    ArtifactRow row;
    const ArtifactLevelRecord* record = slot ? slot->Record() : nullptr;
    if (record && slot->Row(row) && record->lv < row.maxLevel && slot->HasGoods()) return slot;
  }
  return nullptr;
}
}  // namespace

void Autoplay::GrowthStep() {
  const Admin* admin = Admin::Instance();
  const bool playing = admin && admin->isFirstStartCompleted && !engine::SceneManager::GetSceneByName("Loading");
  if (!playing) {
    growthAt_ = -1;
    growthOpen_ = false;
    return;
  }
  if (growthOpen_) {
    GrowthPanel* panel = OpenGrowthPanel();
    if (!panel) {
      if (++growthPanelWait_ > 30) growthOpen_ = false;  // refused (a dungeon, a lock): try again later
      return;
    }
    if (Dev::upgradeValueType != Dev::UpgradeValueType::A && !panel->stepButtons.empty()) {
      if (ValueChangerButton* one = panel->stepButtons[0].get(); one && one->thisBtn) {
        engine::EventSystem::Click(*one->thisBtn);
        ++clicks_;
      }
      return;
    }
    BigDouble price;
    const GrowthData* cheapest = CheapestOpenStat(&price);
    StatUpgradeSlot* slot = nullptr;
    if (cheapest && CanPay(*cheapest, price) && growthTapsThisVisit_ < kMaxGrowthTaps)
      for (auto& s : panel->slots)
        if (s && s->slotIdx == cheapest->idx) slot = s.get();
    if (slot && slot->thisBtn) {
      if (ShowTab(*panel, PopUp_Full_Upgrade_Menu::Reinforce)) {  // the stats' window first
        ++clicks_;
        return;
      }
      engine::EventSystem::Click(*slot->thisBtn);
      ++clicks_;
      ++growthTaps_;
      ++growthTapsThisVisit_;
      return;
    }
    // ---- artifacts
    if (UpgradeArtifactSlot* artifact = ArtifactToTap(*panel); artifact && artifactTapsThisVisit_ < kMaxGrowthTaps) {
      if (!ShowTab(*panel, PopUp_Full_Upgrade_Menu::Artifact) && artifact->thisBtn) {
        engine::EventSystem::Click(*artifact->thisBtn);
        ++artifactTaps_;
        ++artifactTapsThisVisit_;
      }
      ++clicks_;
      return;
    }
    if (ShowTab(*panel, PopUp_Full_Upgrade_Menu::Reinforce)) {  // the next visit starts on the stats
      ++clicks_;
      return;
    }
    // ---- (end of artifacts)
    if (engine::Button* close = panel->closeBtn.get(); close && growthClosesPanel_) {
      engine::EventSystem::Click(*close);
      ++clicks_;
    }
    growthOpen_ = false;
    growthAt_ = -1;
    return;
  }
  if (growthAt_ < 0) {
    growthAt_ = engine::Time::time() + engine::Random::Global().Range(kMinGrowthSeconds, kMaxGrowthSeconds);
    return;
  }
  if (engine::Time::time() < growthAt_) return;
  growthAt_ = -1;
  BigDouble price;
  const GrowthData* cheapest = CheapestOpenStat(&price);
  if (!cheapest || !CanPay(*cheapest, price)) return;
  growthPanelWait_ = 0;
  growthTapsThisVisit_ = 0;
  artifactTapsThisVisit_ = 0;
  if (OpenGrowthPanel()) {  // opened by the player (or --open-menu): used, and left open
    growthOpen_ = true;
    growthClosesPanel_ = false;
    return;
  }
  engine::GameObject* go = GameScreen::FindMenuButton(GrowthPanel::kTemplate);
  engine::Button* button = go && go->activeInHierarchy() ? go->GetComponent<engine::Button>() : nullptr;
  if (!button) return;
  engine::EventSystem::Click(*button);
  ++clicks_;
  growthOpen_ = true;
  growthClosesPanel_ = true;
}

// ---- class options
// Holding option dice on a normal stage, every seeded 60-120 s: the class screen's HUD button, the dice held
// for 2 s through the pointer, then the class dungeon's entry while a class stage remains, else the close.

namespace {
ClassUp* OpenClassScreen() {
  ClassUp* screen = engine::FindLiveObjectOfType<ClassUp>();
  return screen && screen->gameObject()->activeInHierarchy() ? screen : nullptr;
}
engine::Vector2 CentreOf(engine::Component& target) {
  return engine::EventSystem::ScreenCenterOf(static_cast<engine::RectTransform&>(target.transform()));
}
}  // namespace

void Autoplay::ClassStep() {
  const StageManager* stages = StageManager::Instance();
  const StageFlowManager* flow = StageFlowManager::Instance();
  const Admin* admin = Admin::Instance();
  const bool normal = openMenu.empty() && stages && flow && admin && admin->isFirstStartCompleted && Dev::IsPlay &&
                      !flow->IsProcessingFlow() && stages->CurrentStageType() == Dev::StageType::Normal &&
                      !engine::SceneManager::GetSceneByName("Loading");
  ClassUp* screen = OpenClassScreen();
  auto& gestures = engine::UiSystem::Get().gestures();
  switch (classVisit_) {
    case ClassVisit::None: {
      if (!normal) return;
      if (classAt_ < 0) {
        classAt_ = engine::Time::time() + engine::Random::Global().Range(kMinClassSeconds, kMaxClassSeconds);
        return;
      }
      if (engine::Time::time() < classAt_ || !Holds(Dev::RewardType::OptionDice)) return;
      classAt_ = -1;
      engine::GameObject* go = engine::GameObject::Find("Btn_ClassUp");
      engine::Button* button = go && go->activeInHierarchy() ? go->GetComponent<engine::Button>() : nullptr;
      if (!button) return;
      engine::EventSystem::Click(*button);
      ++clicks_;
      classVisit_ = ClassVisit::Opening;
      classFrames_ = 0;
      return;
    }
    case ClassVisit::Opening: {
      const bool blackout = BlackoutPanel::_instance && BlackoutPanel::_instance->gameObject()->activeInHierarchy();
      if (!screen || blackout || !screen->randomDiceBtn) {
        if (++classFrames_ > 120) classVisit_ = ClassVisit::None;  // refused: another time
        return;
      }
      gestures.Press(CentreOf(*screen->randomDiceBtn));
      ++classRolls_;
      classAt_ = engine::Time::time() + kClassHoldSeconds;
      classVisit_ = ClassVisit::Holding;
      return;
    }
    case ClassVisit::Holding: {
      if (screen && screen->randomDiceBtn && engine::Time::time() < classAt_) return;
      if (screen && screen->randomDiceBtn) gestures.Release(CentreOf(*screen->randomDiceBtn));
      classAt_ = engine::Time::time() + engine::Random::Global().Range(kMinDungeonTapSeconds, kMaxDungeonTapSeconds);
      classVisit_ = ClassVisit::Leaving;
      return;
    }
    case ClassVisit::Leaving: {
      if (screen && engine::Time::time() < classAt_) return;
      classVisit_ = ClassVisit::None;
      classAt_ = -1;
      if (!screen) return;
      StageManager* progress = StageManager::Instance();
      const bool stageLeft =
          normal && progress && progress->GetStage(Dev::StageType::DungeonClass) < ClassManager::ClassStageCount();
      engine::Transform* close = screen->transform().Find("Btn_Close");
      engine::Button* button = stageLeft ? screen->classBtn.get()
                                         : (close ? close->gameObject()->GetComponent<engine::Button>() : nullptr);
      if (!button) return;
      engine::EventSystem::Click(*button);
      ++clicks_;
      return;
    }
  }
}
// ----

// ---- mail

namespace {
PopUp_FullPost* OpenMailBox() {
  for (PopUp_FullPost* box : engine::FindLiveObjectsOfType<PopUp_FullPost>())
    if (box->gameObject()->activeInHierarchy()) return box;
  return nullptr;
}

engine::Button* ShownButton(const engine::Ref<engine::Button>& button) {
  engine::Button* b = button.get();
  return b && b->gameObject()->activeInHierarchy() ? b : nullptr;
}
}  // namespace

void Autoplay::MailStep() {
  if (!openMenu.empty()) return;  // a run that shows a menu leaves it as it is
  const float now = engine::Time::time();
  PopUp_FullPost* box = OpenMailBox();
  switch (mailVisit_) {
    case MailVisit::None: {
      engine::GameObject* post = GameScreen::FindMenuButton("Btn_Post");
      engine::Transform* dot = post ? post->transform().Find("RedDot") : nullptr;
      const bool badge = dot && dot->gameObject()->activeInHierarchy();
      const bool couponOut = couponVisit_ != CouponVisit::None && couponVisit_ != CouponVisit::Done;
      if (!badge || !PlayingNormally() || box || couponOut || WaitingScreenButton()) {
        mailAt_ = -1;
        return;
      }
      if (mailAt_ < 0) {
        mailAt_ = now + engine::Random::Global().Range(kMinMailSeconds, kMaxMailSeconds);
        return;
      }
      if (now < mailAt_) return;
      if (engine::Button* button = post->GetComponent<engine::Button>()) {
        engine::EventSystem::Click(*button);
        ++clicks_;
        ++mailVisits_;
      }
      mailVisit_ = MailVisit::Opening;
      mailAt_ = now + kMailStepSeconds;  // the box fetches the list on opening: its answer comes first
      return;
    }
    case MailVisit::Opening: {
      if (now < mailAt_) return;
      if (!box) {
        mailVisit_ = MailVisit::None;  // it did not open (a level gate, a lock)
        mailAt_ = -1;
        return;
      }
      engine::Button* tap = nullptr;
      if (box->SlotCount() == 1) {
        for (int i = 0; i < box->PostItemSlotTran->childCount() && !tap; ++i)
          if (PostItemSlot* slot = box->PostItemSlotTran->GetChild(i)->gameObject()->GetComponent<PostItemSlot>())
            tap = ShownButton(slot->thisBtn);
      } else if (box->SlotCount() > 1) {
        tap = ShownButton(box->getAllBtn);
      }
      if (tap) {
        engine::EventSystem::Click(*tap);
        ++clicks_;
      }
      mailVisit_ = MailVisit::Claiming;
      mailAt_ = now + kMailStepSeconds;
      return;
    }
    case MailVisit::Claiming:
      if (now < mailAt_) return;
      mailVisit_ = MailVisit::Closing;
      [[fallthrough]];
    case MailVisit::Closing:
      if (box)
        if (engine::Button* close = ShownButton(box->closeBtn)) {
          engine::EventSystem::Click(*close);
          ++clicks_;
        }
      mailVisit_ = MailVisit::None;
      mailAt_ = -1;
      return;
  }
}

// The coupon is typed into the popup the settings' coupon row opens, as a player would, once a normal stage
// runs; a refused code leaves the popup open, so the driver closes it and the settings afterwards.
void Autoplay::CouponStep() {
  if (coupon.empty() || couponVisit_ == CouponVisit::Done) return;
  const float now = engine::Time::time();
  auto tap = [this](engine::Button* button) {
    if (!button) return false;
    engine::EventSystem::Click(*button);
    ++clicks_;
    return true;
  };
  auto couponPopup = []() -> Popup_full_Coupon* {
    for (Popup_full_Coupon* popup : engine::FindLiveObjectsOfType<Popup_full_Coupon>())
      if (popup->gameObject()->activeInHierarchy()) return popup;
    return nullptr;
  };
  switch (couponVisit_) {
    case CouponVisit::None:
      if (!PlayingNormally() || mailVisit_ != MailVisit::None || WaitingScreenButton()) {
        couponAt_ = -1;
        return;
      }
      if (couponAt_ < 0) {
        couponAt_ = now + kOpenMenuDelaySeconds;
        return;
      }
      if (now < couponAt_) return;
      if (engine::GameObject* settings = GameScreen::FindMenuButton("Btn_Setting"))
        tap(settings->GetComponent<engine::Button>());
      couponVisit_ = CouponVisit::Settings;
      couponAt_ = now + kMailStepSeconds;
      return;
    case CouponVisit::Settings:
      if (now < couponAt_) return;
      for (Slot_Setting* row : engine::FindLiveObjectsOfType<Slot_Setting>())
        if (row->settingType == SettingType::Setting_Coupon && row->gameObject()->activeInHierarchy()) {
          tap(ShownButton(row->thisBtn));
          break;
        }
      couponVisit_ = CouponVisit::Typing;
      couponAt_ = now + kMailStepSeconds;
      return;
    case CouponVisit::Typing: {
      if (now < couponAt_) return;
      Popup_full_Coupon* popup = couponPopup();
      if (!popup || !popup->input) {
        // A screen that came up meanwhile (news, a tutorial step) took the taps: the visit starts again.
        if (++couponTries_ >= kCouponTries) {
          engine::Log::Warning("autoplay: the coupon popup did not open");
          couponVisit_ = CouponVisit::Done;
        } else {
          couponVisit_ = CouponVisit::None;
          couponAt_ = -1;
        }
        return;
      }
      engine::EventSystem::Click(*popup->input);
      engine::EventSystem::TypeText(coupon);
      tap(ShownButton(popup->getBtn));
      couponSent_ = true;
      couponVisit_ = CouponVisit::Waiting;
      couponAt_ = now + 2 * kMailStepSeconds;
      return;
    }
    case CouponVisit::Waiting: {
      Popup_full_Coupon* popup = couponPopup();
      if (popup && (popup->Busy() || now < couponAt_)) return;
      if (popup) tap(ShownButton(popup->poolbtn));  // refused: it stays open
      for (Slot_Setting* row : engine::FindLiveObjectsOfType<Slot_Setting>())
        if (row->gameObject()->activeInHierarchy()) {
          engine::Transform* settings = row->transform().parent();
          if (engine::Transform* close = settings ? settings->Find("Btn_Close") : nullptr)
            tap(close->gameObject()->GetComponent<engine::Button>());
          break;
        }
      couponVisit_ = CouponVisit::Done;
      return;
    }
    case CouponVisit::Done: return;
  }
}

#include "app/idlecats/Autoplay.h"

#include <algorithm>
#include <map>
#include <iterator>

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
#include "growth/PopUp_Full_Upgrade.h"
#include "growth/Popup_Full_Costume.h"
#include "ui/BtnSetAsLastSibling.h"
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
// ---- cats
#include "engine/ui/RecyclingListView.h"
#include "engine/ui/ScrollRect.h"
#include "pets/DeckSlot.h"
#include "pets/PetDetailSlot.h"
#include "pets/PetManager.h"
#include "pets/PetOptionManager.h"
#include "pets/PopUp_Full_PetMain.h"
#include "pets/Popup_Collpet.h"
#include "pets/Slot_pet_Affinity.h"
// ---- ads
#include "economy/AdManager.h"
#include "economy/Gacha.h"
#include "economy/SlotMachineManager.h"
#include "economy/SlotMachinePanel.h"
#include "growth/EquipScreens.h"
#include "growth/EquipManager.h"
#include "economy/AdSlot.h"
#include "economy/AdmobManager.h"
#include "economy/Popup_Ad.h"

#include "server/Popup_Chat.h"
// ---- evolution
#include "growth/EvolveManager.h"
#include "growth/UpgradeEvolveSlot.h"
// ---- mail
#include "rewards/PopUp_FullPost.h"
// ---- attendance and passes
#include "rewards/AttendanceManager.h"
#include "rewards/Popup_Attendance.h"
#include "rewards/PassViews.h"
#include "rewards/Popup_full_Coupon.h"
#include "server/Popup_Account.h"
#include "rewards/Popup_idle_reward.h"
#include "rewards/PopUp_Full_Chapter.h"
#include "rewards/RankRewardManager.h"
#include "server/Popup_Full_Rank.h"
#include "rewards/ChapterSlot.h"
#include "rewards/PopUp_Full_Scout.h"
#include "ui/Slot_Setting.h"
// ---- draws
#include "economy/PopUp_Full_Gacha.h"
#include "foundation/tables/CatTables.h"
#include "foundation/tables/TableManager.h"
// ---- missions and the daily loop
#include "rewards/MissionManager.h"
#include "rewards/QuestViews.h"
#include "ui/RedDotManager.h"
#include "ui/CanvasSystem.h"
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

using autoplay::OpenPopup;
using autoplay::PlayingNormally;
}  // namespace

Autoplay* Autoplay::Attach() {
  if (Autoplay* existing = engine::FindObjectOfType<Autoplay>()) return existing;
  engine::GameObject* go = engine::GameObject::Create("Autoplay");
  engine::GameObject::DontDestroyOnLoad(go);
  return go->AddComponent<Autoplay>();
}

// ---- the title

namespace {
using autoplay::Reachable;
engine::Button* VisibleButton(engine::GameObject* go) {
  return go && go->activeInHierarchy() ? go->GetComponent<engine::Button>() : nullptr;
}
engine::Button* ChildButton(engine::GameObject* panel, const char* name) {
  if (!panel || !panel->activeInHierarchy()) return nullptr;
  engine::Transform* child = panel->transform().Find(name);
  return child ? VisibleButton(child->gameObject()) : nullptr;
}
}  // namespace

bool Autoplay::InSight(const engine::Component& button) const { return Reachable(button); }
bool Autoplay::OnNormalStage() const { return PlayingNormally(); }

bool Autoplay::TapAfterAWhile(engine::Button* button) {
  return TapWhenDue(button, waitingFor_, tapAt_, engine::Random::Global(), kMinTapSeconds, kMaxTapSeconds);
}

bool Autoplay::TapWhenDue(engine::Button* button, const void*& waitingFor, float& tapAt, engine::Random& random,
                          float minSeconds, float maxSeconds) {
  if (waitingFor != button) {
    waitingFor = button;
    tapAt = engine::Time::time() + random.Range(minSeconds, maxSeconds);
    return false;
  }
  if (engine::Time::time() < tapAt || !Reachable(*button)) return false;
  engine::EventSystem::Click(*button);
  ++clicks_;
  waitingFor = nullptr;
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
    button = ChildButton(choice, ("Buttons/" + loginButton).c_str());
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
  OpenTabStep();
  CostumeWindowStep();
  WaitingScreensStep();
  GrowthStep();
  ClassStep();   // ---- class options
  EvolveStep();  // ---- evolution
  CatsStep();    // ---- cats
  DrawStep();    // ---- draws
  AdStep();      // ---- ads
  ChatStep();    // ---- chat
  ShopStep();    // ---- shop
  MailStep();    // ---- mail
  AttendanceStep();  // ---- attendance and passes
  PassStep();
  CouponStep();
  AccountStep();  // ---- the account popup
  SlotStep();    // ---- slot machine
  RingStep();    // ---- rings
  RouletteStep();  // ---- roulette
  MissionStep();     // ---- missions
  QuestBadgeStep();  // ---- daily quests and achievements
  IdleStep();    // ---- idle reward
  ScoutStep();   // ---- scout
  ChapterStep(); // ---- chapter rewards
  RankStep();    // ---- ranking rewards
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
  if (openMenu.empty() || menuOpened_ || openMenu == Popup_idle_reward::kTemplate) return;  // the badge: IdleStep
  if (openMenu == Popup_Account::kTemplate) return;  // through the settings: AccountStep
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
  const std::string name = MenuButtonFor(openMenu);
  engine::GameObject* go = name.empty() ? nullptr : engine::GameObject::Find(name);
  engine::Button* button = go ? go->GetComponent<engine::Button>() : nullptr;
  if (button && !button->enabled()) return;  // a button that waits for its data (the rank badge) is tapped once it opens
  if (button && !Reachable(*button)) return;  // under the news or the day's card until they go
  menuOpened_ = true;
  openTab_ = UpgradeTabFor(openMenu);
  if (!button) {
    engine::Log::Warning("autoplay: no menu button " + openMenu);
    return;
  }
  engine::EventSystem::Click(*button);
  ++clicks_;
}

// ---- the upgrade screen's tabs: "PopUp_Full_Upgrade:TAB" taps the growth button, then the tab
namespace {
constexpr std::string_view kUpgradePrefix = "PopUp_Full_Upgrade:";
}  // namespace

namespace {
// Whether a game-screen menu button shows its red dot. Read every frame, so the dot is found once and held
// (found again once the screen is rebuilt).
bool MenuBadgeShown(const std::string& button) {
  static std::map<std::string, engine::Ref<engine::GameObject>> dots;
  engine::Ref<engine::GameObject>& dot = dots[button];
  if (!dot) {
    engine::GameObject* go = GameScreen::FindMenuButton(button);
    engine::Transform* found = go ? go->transform().Find("RedDot") : nullptr;
    dot = found ? found->gameObject() : nullptr;
  }
  return dot && dot->activeInHierarchy();
}
}  // namespace

std::optional<PopUp_Full_Upgrade_Menu> Autoplay::UpgradeTabFor(const std::string& name) {
  if (name.rfind(kUpgradePrefix, 0) != 0) return std::nullopt;
  return EnumParse<PopUp_Full_Upgrade_Menu>(std::string_view(name).substr(kUpgradePrefix.size()));
}

void Autoplay::OpenTabStep() {
  if (!openTab_) return;
  PopUp_Full_Upgrade* screen = engine::FindLiveObjectOfType<PopUp_Full_Upgrade>();
  if (!screen || !screen->gameObject()->activeInHierarchy()) return;
  if (TapTab(*screen, *openTab_)) ++clicks_;
  openTab_.reset();
}

bool Autoplay::TapGrowthButton() {
  engine::GameObject* go = GameScreen::FindMenuButton(PopUp_Full_Upgrade::kTemplate);
  engine::Button* button = go && go->activeInHierarchy() ? go->GetComponent<engine::Button>() : nullptr;
  if (!button || !Reachable(*button)) return false;
  engine::EventSystem::Click(*button);
  ++clicks_;
  return true;
}

bool Autoplay::TapTab(PopUp_Full_Upgrade& screen, PopUp_Full_Upgrade_Menu menu) {
  const UpgradeManager* upgrades = UpgradeManager::Instance();
  if (!upgrades || upgrades->PopUpFullUpgradeMenu == menu) return false;
  BtnSetAsLastSibling* tab = screen.TabButton(menu);
  return tab && tab->thisBtn && engine::EventSystem::Click(*tab->thisBtn);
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
    {PetDetailSlot::kTemplate, "Btn_Pet"},           // ---- cats: the first owned cat's panel, then
    {Popup_CatSlot_Setting::kTemplate, "Btn_Pet"},   // the preset popup, both inside the cat screen
    {Popup_PetAffinity::kTemplate, "Btn_Pet"},       // the affinity screen and the book, from its buttons
    {Popup_Collpet::kTemplate, "Btn_Pet"},
    {Popup_idle_reward::kTemplate, Popup_idle_reward::kTemplate},  // ---- idle reward: its badge, once offered
    {Popup_Account::kTemplate, "Btn_Setting"},  // ---- the account popup: from the settings (AccountStep)
    {Popup_Full_Costume::kMenuName, "Btn_Upgrade"},  // ---- costumes: inside the growth screen (CostumeWindowStep)
#ifdef IDLECATS_DEV_TOOLS
    {"Popup_full_Dev", "Btn_Dev"},  // ---- developer builds: the developer panel's button
#endif
};
}  // namespace

std::string Autoplay::MenuButtonFor(const std::string& name) {
  if (name.rfind(kUpgradePrefix, 0) == 0) return UpgradeTabFor(name) ? MenuButtonFor(PopUp_Full_Upgrade::kTemplate) : "";
  if (std::string button = GameScreen::MenuButtonName(name); !button.empty()) return button;
  for (const WidgetButton& widget : kWidgetButtons)
    if (name == widget.popup || name == widget.object) return widget.object;
  return {};
}

std::vector<std::string> Autoplay::MenuButtonNames() {
  std::vector<std::string> names = GameScreen::ButtonNames();
  for (const WidgetButton& widget : kWidgetButtons)
    names.push_back(std::find(names.begin(), names.end(), widget.object) == names.end() ? widget.object : widget.popup);
  for (std::string_view tab : kEnumNames<PopUp_Full_Upgrade_Menu>) names.push_back(std::string(kUpgradePrefix) + std::string(tab));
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
  if (adVisit_ != AdVisit::None) return;  // ---- ads: a visit from the death advice keeps it open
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
  if (engine::Time::time() < dungeonTapAt_ || !Reachable(*button)) return;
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
PopUp_Full_Upgrade* OpenGrowthPanel() {
  PopUp_Full_Upgrade* panel = engine::FindLiveObjectOfType<PopUp_Full_Upgrade>();
  return panel && panel->gameObject()->activeInHierarchy() ? panel : nullptr;
}
// Taps the screen's tab for `menu` unless it is shown already; true when it tapped.
bool ShowTab(PopUp_Full_Upgrade& panel, PopUp_Full_Upgrade_Menu menu) { return Autoplay::TapTab(panel, menu); }
// ---- artifacts: an artifact below its maximum with a stone held, tapped once a frame while the panel is
// open and the stats are done (at most kMaxGrowthTaps a visit)
UpgradeArtifactSlot* ArtifactToTap(PopUp_Full_Upgrade& panel) {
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
  // A run that shows a menu leaves that screen as it was opened.
  const bool playing = openMenu.empty() && admin && admin->isFirstStartCompleted &&
                       !engine::SceneManager::GetSceneByName("Loading");
  if (!playing) {
    growthAt_ = -1;
    growthOpen_ = false;
    return;
  }
  if (growthOpen_) {
    PopUp_Full_Upgrade* panel = OpenGrowthPanel();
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
  if (engine::Time::time() < growthAt_ || ScreenBusy(Visit::Growth)) return;
  growthAt_ = -1;
  BigDouble price;
  const GrowthData* cheapest = CheapestOpenStat(&price);
  if (!cheapest || !CanPay(*cheapest, price)) return;
  growthPanelWait_ = 0;
  growthTapsThisVisit_ = 0;
  artifactTapsThisVisit_ = 0;
  if (OpenGrowthPanel()) {  // opened by the player: used, and left open
    growthOpen_ = true;
    growthClosesPanel_ = false;
    return;
  }
  if (!TapGrowthButton()) return;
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
  const bool normal = openMenu.empty() && PlayingNormally();
  ClassUp* screen = OpenClassScreen();
  auto& gestures = engine::UiSystem::Get().gestures();
  switch (classVisit_) {
    case ClassVisit::None: {
      if (!normal) return;
      if (classAt_ < 0) {
        classAt_ = engine::Time::time() + engine::Random::Global().Range(kMinClassSeconds, kMaxClassSeconds);
        return;
      }
      if (engine::Time::time() < classAt_ || !Holds(Dev::RewardType::OptionDice) || ScreenBusy(Visit::Class)) return;
      classAt_ = -1;
      engine::GameObject* go = engine::GameObject::Find("Btn_ClassUp");
      engine::Button* button = go && go->activeInHierarchy() ? go->GetComponent<engine::Button>() : nullptr;
      if (!button || !Reachable(*button)) return;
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
      PopUp_Full_Upgrade* upgrade = OpenGrowthPanel();
      engine::Button* button = stageLeft ? screen->classBtn.get() : (upgrade ? upgrade->closeBtn.get() : nullptr);
      if (!button) return;
      engine::EventSystem::Click(*button);
      ++clicks_;
      return;
    }
  }
}
// ---- cats

namespace {
PopUp_Full_PetMain* OpenCatScreen() {
  PetManager* pets = PetManager::Instance();
  PopUp_Full_PetMain* screen = pets ? pets->popUpFullPetMain.get() : nullptr;
  return screen && screen->gameObject()->activeInHierarchy() && !screen->petSlots.empty() ? screen : nullptr;
}
PetDetailSlot* OpenCatPanel() { return OpenPopup<PetDetailSlot>(); }
bool TapNow(engine::Button* button) {
  return button && button->gameObject()->activeInHierarchy() && Reachable(*button) && engine::EventSystem::Click(*button);
}
bool CatsBadge() { return MenuBadgeShown("Btn_Pet"); }
engine::Button* CloseOf(engine::Component& screen) {
  engine::Transform* close = screen.transform().Find("Btn_Close");
  if (!close)
    if (engine::Transform* card = screen.transform().Find("Card")) close = card->Find("Btn_Close");
  return close ? close->gameObject()->GetComponent<engine::Button>() : nullptr;
}
// A slot outside the visible rows of its scrolled grid is scrolled toward, as a player would with the
// wheel, before it can be tapped; true when it scrolled (the tap waits for the next step).
bool ScrolledToward(engine::Component& slot) {
  auto* scroll = slot.gameObject()->GetComponentInParent<engine::ScrollRect>();
  auto* slotRect = dynamic_cast<engine::RectTransform*>(&slot.transform());
  if (!scroll || !slotRect) return false;
  auto* view = scroll->viewport ? scroll->viewport : dynamic_cast<engine::RectTransform*>(&scroll->transform());
  if (!view) return false;
  engine::Vector3 slotCorners[4], viewCorners[4];
  slotRect->GetWorldCorners(slotCorners);
  view->GetWorldCorners(viewCorners);
  const float centre = (slotCorners[0].y + slotCorners[1].y) / 2;
  const float bottom = std::min(viewCorners[0].y, viewCorners[1].y), top = std::max(viewCorners[0].y, viewCorners[1].y);
  if (centre >= bottom && centre <= top) return false;
  const bool below = (centre < bottom) == (viewCorners[1].y > viewCorners[0].y);  // world y up or down
  engine::EventSystem::Scroll(engine::EventSystem::ScreenCenterOf(*view), {0, below ? -3.0f : 3.0f});
  return true;
}
// The deck slot of the deck cat with the lowest level, or none with an empty deck.
DeckSlot* LowestDeckCat(PopUp_Full_PetMain& screen) {
  DeckSlot* lowest = nullptr;
  int level = 0;
  for (auto& ref : screen.deckSlots) {
    DeckSlot* slot = ref.get();
    const PetItem* cat = slot ? PetViews::Cat(slot->petSlotData.petGroupIdx, slot->petSlotData.petGradeType) : nullptr;
    if (cat && (!lowest || cat->Lv < level)) {
      lowest = slot;
      level = cat->Lv;
    }
  }
  return lowest;
}
}  // namespace

bool Autoplay::CatsInnerScreenStep() {
  if (openMenu != PetDetailSlot::kTemplate && openMenu != Popup_CatSlot_Setting::kTemplate &&
      openMenu != Popup_PetAffinity::kTemplate && openMenu != Popup_Collpet::kTemplate)
    return false;
  if (catsInnerDone_ || !menuOpened_) return true;
  PopUp_Full_PetMain* screen = OpenCatScreen();
  if (!screen) return true;
  catsInnerDone_ = true;
  if (openMenu == Popup_CatSlot_Setting::kTemplate) {
    if (TapNow(screen->presetPopupBtn.get())) ++clicks_;
    return true;
  }
  if (openMenu == Popup_PetAffinity::kTemplate || openMenu == Popup_Collpet::kTemplate) {
    if (TapNow(openMenu == Popup_Collpet::kTemplate ? screen->collpetBtn.get() : screen->affinityBtn.get())) ++clicks_;
    return true;
  }
  for (auto& ref : screen->petSlots)
    if (PetSlot* slot = ref.get(); slot && PetViews::Cat(slot->groupIdx, slot->petGradeType) &&
                                   PetViews::Cat(slot->groupIdx, slot->petGradeType)->IsOpen()) {
      if (TapNow(slot->thisBtn.get())) ++clicks_;
      return true;
    }
  engine::Log::Warning("autoplay: no cat is owned, so no detail panel opens; the cat screen stays open");
  return true;
}

bool Autoplay::CatsAct() {
  PopUp_Full_PetMain* screen = OpenCatScreen();
  PetManager* pets = PetManager::Instance();
  if (!screen || !pets) return false;
  if (PetDetailSlot* panel = OpenCatPanel()) {  // a panel this visit opened: set its cat, or close it
    if (!panel->isClick && TapNow(panel->setBtn.get())) return true;
    return TapNow(CloseOf(*panel));
  }
  // First-open rewards.
  for (auto& ref : screen->petSlots)
    if (PetSlot* slot = ref.get(); slot && slot->firstGo && slot->firstGo->activeInHierarchy())
      return ScrolledToward(*slot) || TapNow(slot->firstRewardBtn.get());
  bool owned = false;
  for (const PetGroup& group : pets->petGroups)
    for (const PetItem& item : group.petItem) owned = owned || item.IsOpen();
  if (pets->petSlotDic.empty() && owned) return TapNow(screen->recommendBtn.get());
  if (PopUp_Full_PetMain::CanMergeAny()) {
    bool merges = false;
    for (const PetGroup& group : pets->petGroups)
      for (size_t g = 0; g + 1 < group.petItem.size(); ++g) {
        const PetItem& item = group.petItem[g];
        merges = merges || (item.Table().mergeCount > 0 && item.Count >= item.Table().mergeCount);
      }
    return TapNow(merges ? screen->autoMergeBtn.get() : screen->autoUpgradeBtn.get());
  }
  // An owned cat of a species not in the deck, into a free slot: its panel, then its set button.
  if (pets->FindFirstEmptyKey(pets->petSlotDic) != -1)
    for (auto& ref : screen->petSlots) {
      PetSlot* slot = ref.get();
      const PetItem* cat = slot ? PetViews::Cat(slot->groupIdx, slot->petGradeType) : nullptr;
      if (cat && cat->IsOpen() && !cat->isSet && PetManager::FindKeyByValue(pets->petSlotDic, cat->groupIdx) == -1)
        return ScrolledToward(*slot) || TapNow(slot->thisBtn.get());
    }
  return false;
}

bool Autoplay::CatExtrasAct() {
  PopUp_Full_PetMain* screen = OpenCatScreen();
  if (!screen) return false;
  // An affinity screen or book this visit opened: each enabled level-up, then the close.
  if (Popup_PetAffinity* affinity = OpenPopup<Popup_PetAffinity>()) {
    for (auto& ref : affinity->slots)
      if (Slot_pet_Affinity* view = ref.get(); view && view->upgradeBtn && view->upgradeBtn->interactable())
        return TapNow(view->upgradeBtn.get());
    return TapNow(CloseOf(*affinity));
  }
  if (Popup_Collpet* book = OpenPopup<Popup_Collpet>()) {
    for (auto& ref : book->slots)
      if (Popup_Collpet_Slot* entry = ref.get(); entry && entry->upgradeBtn && entry->upgradeBtn->interactable())
        return TapNow(entry->upgradeBtn.get());
    return TapNow(CloseOf(*book));
  }
  if (OpenCatPanel()) return false;
  const auto lit = [](const engine::Ref<engine::GameObject>& dot) { return dot && dot->activeInHierarchy(); };
  if (lit(screen->affinityRedDot)) return TapNow(screen->affinityBtn.get());
  if (lit(screen->collpetRedDot)) return TapNow(screen->collpetBtn.get());
  // With option dice: a deck cat whose first option slot is open, target C, the dice held.
  const GoodsManager* goods = GoodsManager::Instance();
  const PetManager* pets = PetManager::Instance();
  if (catsDiceHeld_ || !goods || !pets || goods->GetGoodsValue(Dev::RewardType::OptionDice) < BigDouble(1)) return false;
  const std::vector<int> opens = pets->PetLevelOptionOpenLevel();
  for (auto& ref : screen->deckSlots) {
    DeckSlot* slot = ref.get();
    const PetItem* cat = slot ? PetViews::Cat(slot->petSlotData.petGroupIdx, slot->petSlotData.petGradeType) : nullptr;
    if (!cat || PetOptionManager::OpenSlots(opens, cat->Lv) < 1) continue;
    catsDiceHeld_ = true;
    if (!TapNow(slot->deckBtn.get())) return false;
    PetDetailSlot* panel = OpenCatPanel();
    PetOptionManager* options = panel ? panel->petOptionManager.get() : nullptr;
    if (!options || !options->randomDiceBtn) return true;
    if (options->dropdown) options->dropdown->SetValue(static_cast<int>(Dev::ClassGradeType::C) + 1);
    engine::UiSystem::Get().gestures().Press(CentreOf(*options->randomDiceBtn));
    catsHeldButton_ = options->randomDiceBtn.get();
    return true;
  }
  return false;
}

void Autoplay::CatsStep() {
  if (CatsInnerScreenStep() || !openMenu.empty()) return;
  const PetManager* pets = PetManager::Instance();
  const bool normal = pets && pets->isInit && PlayingNormally();
  const float now = engine::Time::time();
  auto nextTap = [&] { catsTapAt_ = now + engine::Random::Global().Range(kMinDungeonTapSeconds, kMaxDungeonTapSeconds); };
  auto& gestures = engine::UiSystem::Get().gestures();
  switch (catsVisit_) {
    case CatsVisit::None: {
      if (!normal || drawVisit_ != DrawVisit::None) return;
      if (catsAt_ < 0) {
        catsAt_ = now + engine::Random::Global().Range(kMinCatsSeconds, kMaxCatsSeconds);
        return;
      }
      const bool badge = catsVisitEnd_ >= 0 && now >= catsVisitEnd_ + kCatsBadgeCooldown && CatsBadge();
      if (now < catsAt_ && !badge) return;
      engine::GameObject* go = GameScreen::FindMenuButton("Btn_Pet");
      if (!go || !TapNow(go->GetComponent<engine::Button>())) return;
      ++clicks_;
      ++catVisits_;
      catsVisit_ = CatsVisit::Opening;
      catsFrames_ = 0;
      catsHeld_ = false;
      catsDiceHeld_ = false;
      nextTap();
      return;
    }
    case CatsVisit::Opening:
      if (!OpenCatScreen()) {
        if (++catsFrames_ > 120) catsVisit_ = CatsVisit::Leaving;  // refused: another time
        return;
      }
      catsVisit_ = CatsVisit::Acting;
      catsFrames_ = 0;
      return;
    case CatsVisit::Acting: {
      if (now < catsTapAt_) return;
      nextTap();
      if (!OpenCatScreen() || ++catsFrames_ > kMaxCatsTaps) {
        catsVisit_ = CatsVisit::Leaving;
        return;
      }
      if (CatsAct() || CatExtrasAct()) {
        ++clicks_;
        if (catsHeldButton_) {
          catsTapAt_ = now + kCatsHoldSeconds;
          catsVisit_ = CatsVisit::Holding;
        }
        return;
      }
      // With candy, the lowest deck cat's panel and a 2 s hold of its level-up.
      const GoodsManager* goods = GoodsManager::Instance();
      PopUp_Full_PetMain* screen = OpenCatScreen();
      DeckSlot* lowest = screen ? LowestDeckCat(*screen) : nullptr;
      if (!catsHeld_ && lowest && goods && goods->GetGoodsValue(Dev::RewardType::Candy) >= BigDouble(1)) {
        catsHeld_ = true;
        if (!TapNow(lowest->deckBtn.get())) return;
        ++clicks_;
        PetDetailSlot* panel = OpenCatPanel();
        if (!panel || !panel->upgradeBtn) return;
        gestures.Press(CentreOf(*panel->upgradeBtn));
        catsHeldButton_ = panel->upgradeBtn.get();
        catsTapAt_ = now + kCatsHoldSeconds;
        catsVisit_ = CatsVisit::Holding;
        return;
      }
      if (screen && TapNow(CloseOf(*screen))) ++clicks_;
      catsVisit_ = CatsVisit::Leaving;
      return;
    }
    case CatsVisit::Holding: {
      engine::Component* held = catsHeldButton_.get();
      if (held && held->gameObject()->activeInHierarchy() && now < catsTapAt_) return;
      if (held) gestures.Release(CentreOf(*held));
      catsHeldButton_ = nullptr;
      catsVisit_ = CatsVisit::Acting;
      nextTap();
      return;
    }
    case CatsVisit::Leaving:
      // A visit that ran out of taps leaves nothing open over the battle: the other steps wait on it.
      if (PetDetailSlot* panel = OpenCatPanel(); panel && TapNow(CloseOf(*panel))) ++clicks_;
      if (PopUp_Full_PetMain* screen = OpenCatScreen(); screen && TapNow(CloseOf(*screen))) ++clicks_;
      catsVisit_ = CatsVisit::None;
      catsVisitEnd_ = now;
      catsAt_ = now + engine::Random::Global().Range(kMinCatsRevisit, kMaxCatsRevisit);
      return;
  }
}

// ---- evolution
// Once the level-up points cover the cheapest track below its maximum, a seeded 2-4 min later: the growth
// button, the evolution tab, that track's buy button while the points last, then the close.

namespace {
// The track below its maximum with the lowest price, and that price; none without one.
const EvolveData* CheapestEvolve(int* price) {
  EvolveManager* evolves = EvolveManager::Instance();
  if (!evolves || !evolves->isInit) return nullptr;
  const EvolveData* best = nullptr;
  for (const EvolveData& data : evolves->evolveData) {
    const Entity_Evolve::Param* row = data.table();
    if (!row || data.Lv >= data.MaxLevel()) continue;
    if (!best || row->levelUpCost < *price) {
      best = &data;
      *price = row->levelUpCost;
    }
  }
  return best;
}
bool PointsCover(int price) {
  const GoodsManager* goods = GoodsManager::Instance();
  return goods && goods->IsInit && goods->GetGoodsValue(Dev::RewardType::LevelUpPoint) >= BigDouble(price);
}
}  // namespace

bool Autoplay::ScreenBusy(Visit self) const {
  return (self != Visit::Growth && growthOpen_) || (self != Visit::Class && classVisit_ != ClassVisit::None) ||
         (self != Visit::Evolve && evolveOpen_) || (self != Visit::Draw && drawVisit_ != DrawVisit::None) ||
         (self != Visit::Ring && ringVisit_ != RingVisit::None);
}

void Autoplay::EvolveStep() {
  const Admin* admin = Admin::Instance();
  const StageFlowManager* flow = StageFlowManager::Instance();
  const bool playing = openMenu.empty() && admin && admin->isFirstStartCompleted && flow && !flow->IsProcessingFlow() &&
                       !engine::SceneManager::GetSceneByName("Loading");
  if (!playing) {  // a stage's flow pauses the wait, it does not start it again
    evolveOpen_ = false;
    return;
  }
  int price = 0;
  const EvolveData* cheapest = CheapestEvolve(&price);
  if (evolveOpen_) {
    PopUp_Full_Upgrade* screen = OpenGrowthPanel();
    if (!screen) {
      if (++evolveWait_ > 30) evolveOpen_ = false;  // refused: another time
      return;
    }
    if (!evolveLeaving_) {
      if (TapTab(*screen, PopUp_Full_Upgrade_Menu::Evolve)) {
        ++clicks_;
        return;
      }
      UpgradeEvolveSlot* slot = nullptr;
      if (cheapest && PointsCover(price))
        for (auto& s : screen->evolveSlots)
          if (s && s->slotIdx == cheapest->idx && s->gameObject()->activeInHierarchy()) slot = s.get();
      if (slot && slot->upgradeBtn) {
        engine::EventSystem::Click(*slot->upgradeBtn);
        ++clicks_;
        ++evolveTaps_;
        return;
      }
      evolveLeaving_ = true;  // the points are spent: back to the stats, then the close
    }
    if (TapTab(*screen, PopUp_Full_Upgrade_Menu::Reinforce)) {  // the next visit starts on the stats
      ++clicks_;
      return;
    }
    if (engine::Button* close = screen->closeBtn.get()) {
      engine::EventSystem::Click(*close);
      ++clicks_;
    }
    evolveOpen_ = false;
    return;
  }
  if (!cheapest || !PointsCover(price)) {  // the wait starts once a track is affordable
    evolveAt_ = -1;
    return;
  }
  if (evolveAt_ < 0) {
    evolveAt_ = engine::Time::time() + engine::Random::Global().Range(kMinEvolveSeconds, kMaxEvolveSeconds);
    return;
  }
  if (engine::Time::time() < evolveAt_ || ScreenBusy(Visit::Evolve) || OpenGrowthPanel()) return;
  if (!TapGrowthButton()) return;  // covered for now: tried again next frame
  evolveAt_ = -1;
  evolveOpen_ = true;
  evolveLeaving_ = false;
  evolveWait_ = 0;
}
// ----

// ---- ads

namespace {
engine::Button* AdviceButton(const char* slot) {
  Popup_Full_DeathOption* death = Popup_Full_DeathOption::Instance();
  return death ? ChildButton(death->gameObject(), slot) : nullptr;
}

// A slot whose watch button can be pressed (shown, not covered, pressable).
bool Pressable(const AdSlot& slot) {
  const engine::GameObject* button = slot.btnGo.get();
  const engine::GameObject* lock = slot.lockGo.get();
  return button && button->activeInHierarchy() && (!lock || !lock->activeSelf()) && slot.buyBtn &&
         slot.buyBtn->interactable();
}

std::vector<AdSlot*> SlotsOf(engine::Component* popup) {
  std::vector<AdSlot*> slots;
  for (AdSlot* slot : engine::FindLiveObjectsOfType<AdSlot>())
    if (slot->gameObject()->activeInHierarchy() && slot->transform().parent() == &popup->transform())
      slots.push_back(slot);
  return slots;
}
}  // namespace

bool Autoplay::AdTap(engine::Button* button) {
  return TapWhenDue(button, adWaitingFor_, adTapAt_, adRandom_, kMinAdTapSeconds, kMaxAdTapSeconds);
}

void Autoplay::AdStep() {
  if (!openMenu.empty()) return;  // a run that shows a menu leaves it open
  const AdManager* ads = AdManager::Instance();
  if (!ads || !ads->isInit) return;
  if (!adSeeded_) {
    engine::Random copy = engine::Random::Global();  // a draw of a copy leaves the game's own sequence alone
    adRandom_.Seed(static_cast<uint64_t>(copy.Range(1, 1 << 30)) * 2654435761ull + 44);
    adSeeded_ = true;
  }
  const float now = engine::Time::time();
  auto moveTo = [&](AdVisit next) {
    adVisit_ = next;
    adSince_ = now;
    adWaitingFor_ = nullptr;
  };
  const bool busy = AdManager::purchasesRunning > 0 || AdUtil::IsAdShowing;
  // Every third death advice starts a visit from it.
  Popup_Full_DeathOption* death = Popup_Full_DeathOption::Instance();
  const bool adviceShown = death && death->gameObject()->activeInHierarchy();
  if (adviceShown && !adAdviceShown_ && ++adAdvices_ % 3 == 0 && adVisit_ == AdVisit::None) {
    adFromAdvice_ = true;
    moveTo(AdVisit::OpenAds);
  }
  adAdviceShown_ = adviceShown;
  switch (adVisit_) {
    case AdVisit::None: {
      if (!PlayingNormally()) return;
      if (adAt_ < 0) adAt_ = now + adRandom_.Range(kMinAdSeconds, kMaxAdSeconds);
      if (now < adAt_ || adviceShown) return;
      adAt_ = -1;
      adFromAdvice_ = false;
      moveTo(AdVisit::OpenAds);
      return;
    }
    case AdVisit::OpenAds:
    case AdVisit::OpenBuffs: {
      const bool toAds = adVisit_ == AdVisit::OpenAds;
      engine::Button* button = nullptr;
      if (adFromAdvice_) {
        button = AdviceButton(toAds ? "Slot_Ads" : "Slot_Buff");
      } else if (engine::GameObject* go = GameScreen::FindMenuButton(toAds ? "Btn_Ad" : "Btn_Buff")) {
        button = VisibleButton(go);
      }
      if (!button) {
        moveTo(AdVisit::None);
        return;
      }
      if (AdTap(button)) {
        adAsked_ = false;
        adBuffAds_ = 0;
        moveTo(toAds ? AdVisit::InAds : AdVisit::InBuffs);
      }
      return;
    }
    case AdVisit::InAds:
    case AdVisit::InBuffs: {
      const bool inAds = adVisit_ == AdVisit::InAds;
      engine::Component* popup = inAds ? static_cast<engine::Component*>(OpenPopup<Popup_Ad>())
                                       : static_cast<engine::Component*>(OpenPopup<Popup_full_Buff>());
      if (!popup) {
        if (now - adSince_ > kAdPopupWaitSeconds) moveTo(inAds && adFromAdvice_ ? AdVisit::OpenBuffs : AdVisit::None);
        return;
      }
      if (busy) return;
      engine::Button* tap = nullptr;
      bool tapIsFree = false;
      for (AdSlot* slot : SlotsOf(popup)) {
        if (!Pressable(*slot)) continue;
        if (inAds) {
          if (!adAsked_) tap = slot->buyBtn.get();
          break;
        }
        if (!ObscuredPrefsManager::HasKey(AdManager::FreeKey(slot->adProductType))) {
          tap = slot->buyBtn.get();
          tapIsFree = true;
          break;
        }
        if (adBuffAds_ == 0 && !tap) tap = slot->buyBtn.get();  // the first buff not running, after the free ones
      }
      if (tap) {
        if (AdTap(tap)) {
          if (inAds) adAsked_ = true;
          else if (!tapIsFree) ++adBuffAds_;
          adSince_ = now;
        }
        return;
      }
      if (engine::Button* close = ChildButton(popup->gameObject(), "Btn_Close"); close && AdTap(close))
        moveTo(inAds && adFromAdvice_ ? AdVisit::OpenBuffs : AdVisit::None);
      return;
    }
  }
}

// ---- chat

namespace {
constexpr const char* kChatLines[] = {"안녕하세요", "다들 몇 스테이지세요?", "보스가 너무 세요 ㅠㅠ", "고양이 최고!",
                                      "Hello everyone", "Good luck!"};
}  // namespace

void Autoplay::ChatStep() {
  if (!chatSeeded_) {
    // A copy of the run's source at the start, moved to a sequence of its own: seeded by --seed, yet the
    // game's own draws never see a chat visit.
    chatRandom_.Seed(chatRandom_.Next() ^ 0xC4A7C4A7ull);
    chatSeeded_ = true;
  }
  Popup_Chat* popup = Popup_Chat::Instance();
  const bool shown = popup && popup->gameObject()->activeInHierarchy();
  if (chatVisit_) {
    if (engine::Time::time() < chatAt_) return;
    if (engine::Button* close = shown ? ChildButton(popup->gameObject(), "Btn_Close") : nullptr) {
      engine::EventSystem::Click(*close);
      ++clicks_;
    }
    chatVisit_ = false;
    chatAt_ = -1;
    return;
  }
  if (!openMenu.empty() || !PlayingNormally()) return;
  if (chatAt_ < 0) {
    chatAt_ = engine::Time::time() + chatRandom_.Range(kMinChatSeconds, kMaxChatSeconds);
    return;
  }
  if (engine::Time::time() < chatAt_) return;
  if (!shown) {
    engine::GameObject* go = GameScreen::FindMenuButton("Btn_Chat");
    engine::Button* button = go && go->activeInHierarchy() ? go->GetComponent<engine::Button>() : nullptr;
    if (!button || !Reachable(*button)) return;
    engine::EventSystem::Click(*button);
    ++clicks_;
    chatAt_ = engine::Time::time() + 1.0;  // a player taps once and waits for the popup
    return;  // the line is typed once the popup shows
  }
  engine::InputField* input = popup->inputField.get();
  engine::Button* send = popup->chatBtn.get();
  if (!input || !send) return;
  engine::EventSystem::Click(*input);
  engine::EventSystem::TypeText(kChatLines[chatRandom_.Range(0, static_cast<int>(std::size(kChatLines)))]);
  engine::EventSystem::Click(*send);
  clicks_ += 2;
  ++chatLines_;
  chatVisit_ = true;
  chatAt_ = engine::Time::time() + chatRandom_.Range(kMinChatReadSeconds, kMaxChatReadSeconds);
}

// ---- mail

namespace {
PopUp_FullPost* OpenMailBox() { return OpenPopup<PopUp_FullPost>(); }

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
      const bool badge = MenuBadgeShown("Btn_Post");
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
      engine::GameObject* post = GameScreen::FindMenuButton("Btn_Post");
      engine::Button* button = post ? post->GetComponent<engine::Button>() : nullptr;
      if (button && !Reachable(*button)) return;
      if (button) {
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
  auto couponPopup = [] { return OpenPopup<Popup_full_Coupon>(); };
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

// ---- slot machine
void Autoplay::SlotStep() {
  if (!slotSeeded_) {
    slotRandom_.Seed(slotRandom_.Next() ^ 0x5107C0175ull);
    slotSeeded_ = true;
  }
  SlotMachineManager* machine = SlotMachineManager::Instance();
  const GoodsManager* goods = GoodsManager::Instance();
  if (!openMenu.empty() || !PlayingNormally() || !machine || !machine->isInit || !goods ||
      machine->State() == SlotMachineState::Rolling) {
    slotAt_ = -1;
    return;
  }
  const bool waiting = !machine->slotItemList.empty();
  const bool coins = goods->GetGoodsValue(Dev::RewardType::SlotMachineCoin) >= BigDouble(1);
  if (!waiting && !coins && !machine->HasRedDot()) {
    slotAt_ = -1;
    return;
  }
  if (slotAt_ < 0) {
    slotAt_ = engine::Time::time() + slotRandom_.Range(kMinSlotSeconds, kMaxSlotSeconds);
    return;
  }
  if (engine::Time::time() < slotAt_) return;
  slotAt_ = -1;
  if (machine->HasRedDot()) machine->Upgrade();
  if (waiting) return NewItemWindowStep(*machine);
  if (!coins) return;
  auto tap = [this](const char* name) {
    engine::Button* button = VisibleButton(engine::GameObject::Find(name));
    if (!button || !Reachable(*button)) return false;
    engine::EventSystem::Click(*button);
    ++clicks_;
    return true;
  };
  if (!slotChooserSet_) {
    if (!tap(SlotMachinePanel::kChooserButton)) return;
    tap("Count10");
    if (!machine->isSlotMachineLoop) tap("Btn_Auto");
    tap(SlotMachinePanel::kChooserButton);  // closes it again
    slotChooserSet_ = true;
  }
  tap(SlotMachinePanel::kSpinButton);
}

// The new-item window for a waiting item, through the pointer: opened from the machine's notice (not over
// a screen another visit is using, whose buttons it would cover) and answered in the same visit: equip when
// the drawn item beats the worn one in any stat, then sell what the right panel holds, confirming when asked.
void Autoplay::NewItemWindowStep(SlotMachineManager& machine) {
  auto find = [] {
    MainItemOpenTran* window = nullptr;
    for (MainItemOpenTran* open : engine::FindLiveObjectsOfType<MainItemOpenTran>())
      if (open->gameObject()->activeInHierarchy() && open->equipItem.size() == 2 &&
          open->equipItem[1].equipItemGradeType != Dev::EquipItemGradeType::None)
        window = open;
    return window;
  };
  auto tap = [this](engine::Button* button) {
    if (!button || !Reachable(*button)) return false;
    engine::EventSystem::Click(*button);
    ++clicks_;
    return true;
  };
  MainItemOpenTran* window = find();
  if (!window) {
    if (growthOpen_ || ScreenBusy(Visit::Growth) || !tap(VisibleButton(machine.itemNotiGo.get()))) return;
    if (!(window = find())) return;
  }
  if (const engine::GameObject* confirm = window->beforeSellGo.get(); confirm && confirm->activeInHierarchy()) {
    tap(window->beforeSellBtn.get());
    return;
  }
  if (GameLogic::Gacha::BeatsWorn(window->equipItem[1], &window->equipItem[0])) tap(window->setBtn.get());
  tap(window->sellBtn.get());
}

// ---- draws

namespace {
PopUp_Full_Gacha* OpenDrawScreen() { return OpenPopup<PopUp_Full_Gacha>(); }
int CatsOwned() {
  const PetManager* pets = PetManager::Instance();
  int owned = 0;
  if (pets)
    for (const PetGroup& group : pets->petGroups)
      for (const PetItem& item : group.petItem) owned += item.IsOpen() ? 1 : 0;
  return owned;
}
// The largest cat count the gems pay; -1 for none.
int LargestCatCount() {
  const TableManager* tables = TableManager::Instance();
  const GoodsManager* goods = GoodsManager::Instance();
  if (!tables || !goods || !tables->entityGachaDataCat || tables->entityGachaDataCat->sheets.empty()) return -1;
  const auto& rows = tables->entityGachaDataCat->sheets[0].list;
  const BigDouble gems = goods->GetGoodsValue(Dev::RewardType::Gem);
  int largest = -1;
  for (int c = 0; c < EnumCount<Dev::GachaCountType>() && static_cast<size_t>(c) < rows.size(); ++c)
    if (rows[static_cast<size_t>(c)].pay > 0 && gems >= BigDouble(rows[static_cast<size_t>(c)].pay)) largest = c;
  return largest;
}
}  // namespace

bool Autoplay::DrawTap(engine::Button* button) {
  if (!button || !button->gameObject()->activeInHierarchy() || !button->interactable()) return false;
  return TapWhenDue(button, drawWaitingFor_, drawTapAt_, engine::Random::Global(), kMinDrawTapSeconds,
                    kMaxDrawTapSeconds);
}

void Autoplay::DrawStep() {
  if (!openMenu.empty()) {
    // --open-menu of the draw popup with the gems for a press: one press of the largest count, its results
    // left on screen.
    PopUp_Full_Gacha* screen = openMenu == PopUp_Full_Gacha::kTemplate && menuOpened_ && !drawMenuPressed_
                                   ? OpenDrawScreen()
                                   : nullptr;
    const int count = screen ? LargestCatCount() : -1;
    GachaBtn* button = count < 0 ? nullptr : screen->Button(Dev::GachaType::Pet, static_cast<Dev::GachaCountType>(count));
    if (button && DrawTap(button->thisBtn.get())) drawMenuPressed_ = true;
    return;
  }
  const float now = engine::Time::time();
  PopUp_Full_Gacha* screen = drawVisit_ == DrawVisit::None ? nullptr : OpenDrawScreen();
  auto leave = [&] {
    if (CatsOwned() > catsOwnedBefore_) catsAt_ = now;  // a new cat: to the deck soon
    drawVisit_ = DrawVisit::None;
    drawWaitingFor_ = nullptr;
    drawNextVisit_ = now + kDrawRevisitSeconds;
  };
  switch (drawVisit_) {
    case DrawVisit::None: {
      if (now < drawNextVisit_ || !PlayingNormally() || ScreenBusy(Visit::Draw) || catsVisit_ != CatsVisit::None ||
          LargestCatCount() < 0)
        return;
      engine::GameObject* go = GameScreen::FindMenuButton("Btn_Gacha");
      if (!DrawTap(go ? go->GetComponent<engine::Button>() : nullptr)) return;
      ++drawVisits_;
      catsOwnedBefore_ = CatsOwned();
      drawFrames_ = 0;
      drawVisit_ = DrawVisit::Opening;
      return;
    }
    case DrawVisit::Opening:
      if (!screen) {
        if (++drawFrames_ > 120) leave();  // refused: another time
        return;
      }
      drawVisit_ = DrawVisit::Pressing;
      return;
    case DrawVisit::Pressing: {
      if (!screen) return leave();
      for (GachaSlider* bar : screen->gameObject()->GetComponentsInChildren<GachaSlider>(false))
        if (engine::Button* reward = bar->rewardBtn.get(); reward && reward->interactable())
          if (reward->gameObject()->activeInHierarchy()) {
            DrawTap(reward);
            return;
          }
      const int count = LargestCatCount();
      if (count < 0) {
        drawVisit_ = DrawVisit::Closing;
        return;
      }
      GachaBtn* button = screen->Button(Dev::GachaType::Pet, static_cast<Dev::GachaCountType>(count));
      if (DrawTap(button ? button->thisBtn.get() : nullptr)) {
        drawVisit_ = DrawVisit::Waiting;
        drawFrames_ = 0;
      }
      return;
    }
    case DrawVisit::Waiting: {
      if (!screen) return leave();
      engine::GameObject* window = screen->itemWindow.get();
      if (!window || !window->activeInHierarchy()) {
        if (++drawFrames_ > 600) drawVisit_ = DrawVisit::Pressing;  // the press gave nothing
        return;
      }
      if (DrawTap(screen->itemWindowCloseBtn.get())) drawVisit_ = DrawVisit::Pressing;
      return;
    }
    case DrawVisit::Closing: {
      if (!screen) return leave();
      engine::Transform* close = screen->transform().Find("Btn_Close");
      if (DrawTap(close ? close->gameObject()->GetComponent<engine::Button>() : nullptr)) leave();
      return;
    }
  }
}

// ---- missions and the daily loop

namespace {
template <class Popup>
engine::Button* PopupButton(engine::Ref<engine::Button> QuestListPopup::*field) {
  Popup* popup = OpenPopup<Popup>();
  return popup ? ShownButton(popup->*field) : nullptr;
}
// The close button of a screen the mission pointer opens that no visit of the driver takes.
engine::Button* PointedScreenClose() {
  const CanvasSystem* canvases = CanvasSystem::Instance();
  engine::Transform* canvas = canvases && canvases->canvas ? canvases->canvas.get() : nullptr;
  if (!canvas) return nullptr;
  for (const char* name : {"PopUp_Full_PetMain", "PopUp_Full_DungeonMain", "PopUP_ItemMain"})
    if (engine::Transform* screen = canvas->Find(name); screen && screen->gameObject()->activeInHierarchy())
      if (engine::Transform* close = screen->Find("Btn_Close")) return VisibleButton(close->gameObject());
  return nullptr;
}
QuestListPopup* OpenQuestPopup() {
  if (QuestListPopup* daily = OpenPopup<Popup_full_DailyQuest>()) return daily;
  return OpenPopup<popup_full_achievementMain>();
}
}  // namespace

float Autoplay::QuestDraw(float min, float max) {
  if (!questSeeded_) {
    questRandom_.Seed(questRandom_.Next() ^ 0x9E57D41Bull);
    questSeeded_ = true;
  }
  return engine::Time::time() + questRandom_.Range(min, max);
}

void Autoplay::MissionStep() {
  if (!openMenu.empty()) return;
  MissionManager* missions = MissionManager::Instance();
  const float now = engine::Time::time();
  // The pointer of a claimed step opens its screen a frame later: the upgrade screen goes to the growth visit,
  // the draw popup to the draw visit, and any other screen it opened is closed again.
  if (missionPointed_) {
    if (OpenGrowthPanel() && !ScreenBusy(Visit::Growth)) {
      growthOpen_ = true;
      growthClosesPanel_ = true;
      growthPanelWait_ = 0;
      growthTapsThisVisit_ = 0;
      artifactTapsThisVisit_ = 0;
      missionPointed_ = false;
    } else if (OpenDrawScreen() && drawVisit_ == DrawVisit::None && !ScreenBusy(Visit::Draw)) {
      ++drawVisits_;
      catsOwnedBefore_ = CatsOwned();
      drawFrames_ = 0;
      drawVisit_ = DrawVisit::Pressing;
      missionPointed_ = false;
    } else if (now > missionPointerUntil_) {
      if (TapNow(PointedScreenClose())) ++clicks_;
      missionPointed_ = false;
    }
  }
  engine::Button* claim = missions ? ShownButton(missions->successBtn) : nullptr;
  if (!claim || !missions->isStop || !PlayingNormally() || WaitingScreenButton() || OpenQuestPopup()) {
    missionTapAt_ = -1;
    return;
  }
  if (missionTapAt_ < 0) {
    missionTapAt_ = QuestDraw(kMinQuestTapSeconds, kMaxQuestTapSeconds);
    return;
  }
  if (now < missionTapAt_ || !Reachable(*claim)) return;
  engine::EventSystem::Click(*claim);
  ++clicks_;
  ++missionClaims_;
  missionTapAt_ = -1;
  missionPointed_ = true;
  missionPointerUntil_ = now + 2;  // the pointer's routine lasts a second
}

void Autoplay::QuestBadgeStep() {
  if (!openMenu.empty()) return;
  const float now = engine::Time::time();
  QuestListPopup* popup = OpenQuestPopup();
  auto tap = [this](engine::Button* button) {
    if (!button || !Reachable(*button)) return false;
    engine::EventSystem::Click(*button);
    ++clicks_;
    return true;
  };
  switch (badgeVisit_) {
    case BadgeVisit::None: {
      if (badgeAt_ < 0) {
        badgeAt_ = QuestDraw(kMinBadgeSeconds, kMaxBadgeSeconds);
        return;
      }
      // A look that falls while something else is on screen waits for it to end.
      if (now < badgeAt_ || !PlayingNormally() || popup || WaitingScreenButton() || growthOpen_ ||
          missionTapAt_ >= 0 || missionPointed_)
        return;
      badgeAt_ = -1;
      const RedDotManager* registry = RedDotManager::Instance();
      badgeButton_.clear();
      if (registry && registry->CheckNotifierRedDot(RedDotType::DailyQuest)) badgeButton_ = "Btn_DailyQuest";
      else if (registry && registry->CheckNotifierRedDot(RedDotType::Archivement)) badgeButton_ = "Btn_Archivement";
      engine::GameObject* button = badgeButton_.empty() ? nullptr : GameScreen::FindMenuButton(badgeButton_);
      if (!button || !button->activeInHierarchy() || !tap(button->GetComponent<engine::Button>())) return;
      badgeVisit_ = BadgeVisit::Opening;
      badgeAt_ = QuestDraw(kMinQuestTapSeconds, kMaxQuestTapSeconds);
      return;
    }
    case BadgeVisit::Opening:
      if (now < badgeAt_) return;
      if (!popup) {  // it did not open (a level gate, a lock)
        badgeVisit_ = BadgeVisit::None;
        badgeAt_ = -1;
        return;
      }
      tap(ShownButton(popup->getAllRewardsBtn));
      badgeVisit_ = BadgeVisit::Claiming;
      badgeAt_ = QuestDraw(kMinQuestTapSeconds, kMaxQuestTapSeconds);
      return;
    case BadgeVisit::Claiming:
    case BadgeVisit::Closing:
      if (now < badgeAt_) return;
      if (popup) tap(ShownButton(popup->closeBtn));
      badgeVisit_ = BadgeVisit::None;
      badgeAt_ = -1;
      return;
  }
}

// ---- idle reward
void Autoplay::IdleStep() {
  const bool showing = openMenu == Popup_idle_reward::kTemplate;
  if (!openMenu.empty() && !showing) return;
  const Admin* admin = Admin::Instance();
  if (!admin || !admin->isFirstStartCompleted || engine::SceneManager::GetSceneByName("Loading") ||
      WaitingScreenButton()) {
    idleAt_ = -1;
    return;
  }
  Popup_full_idleReward* full = engine::FindLiveObjectOfType<Popup_full_idleReward>();
  Popup_idle_reward* badge = Popup_idle_reward::Instance.get();
  if (badge && !badge->gameObject()->activeInHierarchy()) badge = nullptr;
  engine::Button* button = nullptr;
  if (full && full->gameObject()->activeInHierarchy()) {
    if (showing) return;  // left open to be looked at
    const GoodsManager* goods = GoodsManager::Instance();
    const bool rich = goods && goods->GetGoodsValue(Dev::RewardType::Gem) >= BigDouble(kIdleGemFloor);
    button = (rich ? full->getGemReward : full->getReward).get();
  } else if (badge) {
    button = badge->button.get();
  }
  if (!button || !button->gameObject()->activeInHierarchy()) {
    idleAt_ = -1;
    return;
  }
  const float now = engine::Time::time();
  if (idleAt_ < 0) {
    idleAt_ = now + engine::Random::Global().Range(kMinIdleSeconds, kMaxIdleSeconds);
    return;
  }
  if (now < idleAt_ || !Reachable(*button)) return;
  engine::EventSystem::Click(*button);
  ++clicks_;
  idleAt_ = -1;
  if (showing && button == (badge ? badge->button.get() : nullptr)) menuOpened_ = true;
}

// ---- scout
void Autoplay::ScoutStep() {
  if (!openMenu.empty()) return;  // a run that shows a menu leaves it as it is
  const float now = engine::Time::time();
  PopUp_Full_Scout* screen = engine::FindLiveObjectOfType<PopUp_Full_Scout>();
  if (screen && !screen->gameObject()->activeInHierarchy()) screen = nullptr;
  switch (scoutVisit_) {
    case ScoutVisit::None: {
      engine::GameObject* go = GameScreen::FindMenuButton("Btn_Scout");
      engine::Button* button = go && go->activeInHierarchy() ? go->GetComponent<engine::Button>() : nullptr;
      StageManager* stages = StageManager::Instance();
      const bool reached = stages && stages->GetStage(Dev::StageType::Normal) >= kScoutStage;
      if (!button || !reached || !PlayingNormally() || screen || WaitingScreenButton()) {
        scoutAt_ = -1;
        return;
      }
      if (scoutAt_ < 0) {
        scoutAt_ = now + engine::Random::Global().Range(kMinScoutSeconds, kMaxScoutSeconds);
        return;
      }
      if (now < scoutAt_ || !Reachable(*button)) return;
      engine::EventSystem::Click(*button);
      ++clicks_;
      scoutVisit_ = ScoutVisit::Opening;
      scoutAt_ = now + kScoutStepSeconds;
      return;
    }
    case ScoutVisit::Opening:
      if (now < scoutAt_) return;
      if (screen && screen->allRewardBtn) {
        engine::EventSystem::Click(*screen->allRewardBtn);
        ++clicks_;
      }
      scoutVisit_ = ScoutVisit::Closing;
      scoutAt_ = now + kScoutStepSeconds;
      return;
    case ScoutVisit::Closing:
      if (now < scoutAt_) return;
      if (screen && screen->closeBtn) {
        engine::EventSystem::Click(*screen->closeBtn);
        ++clicks_;
      }
      scoutVisit_ = ScoutVisit::None;
      scoutAt_ = -1;
      return;
  }
}

// ---- attendance and passes

void Autoplay::AttendanceStep() {
  if (!passSeeded_) {
    passRandom_.Seed(passRandom_.Next() ^ 0xA77E4DA5ull);
    passSeeded_ = true;
  }
  Popup_Attendance* card = OpenPopup<Popup_Attendance>();
  if (!openMenu.empty()) {
    // A run that shows a menu puts the day's card away first, unless the card is what it shows.
    if (card && MenuButtonFor(openMenu) != "Btn_Attendance" && TapNow(ShownButton(card->closeBtn))) ++clicks_;
    return;
  }
  if (!card) {
    cardAt_ = -1;
    return;
  }
  const float now = engine::Time::time();
  if (cardAt_ < 0) {
    cardAt_ = now + passRandom_.Range(kMinCardSeconds, kMaxCardSeconds);
    return;
  }
  if (now < cardAt_) return;
  const AttendanceManager* days = AttendanceManager::Instance();
  if (days && days->IsProcessing()) return;  // the claim's answer comes first
  if (AttendanceSlot* slot = card->ClaimableSlot()) {
    if (engine::Button* get = ShownButton(slot->getBtn)) {
      engine::EventSystem::Click(*get);
      ++clicks_;
      cardAt_ = now + kMinCardSeconds;
      return;
    }
  }
  if (engine::Button* close = ShownButton(card->closeBtn)) {
    engine::EventSystem::Click(*close);
    ++clicks_;
  }
  cardAt_ = -1;
}

void Autoplay::PassStep() {
  if (!openMenu.empty()) return;
  const float now = engine::Time::time();
  popup_full_PassAchievement* popup = OpenPopup<popup_full_PassAchievement>();
  switch (passVisit_) {
    case PassVisit::None: {
      engine::GameObject* button = GameScreen::FindMenuButton("Btn_Pass");
      engine::Transform* dot = button ? button->transform().Find("RedDot") : nullptr;
      const bool badge = dot && dot->gameObject()->activeInHierarchy();
      if (passAt_ < 0) passAt_ = now + passRandom_.Range(kMinPassSeconds, kMaxPassSeconds);
      if (now < passAt_ || !badge || !PlayingNormally() || popup || OpenPopup<Popup_Attendance>() ||
          WaitingScreenButton())
        return;
      if (engine::Button* open = button->GetComponent<engine::Button>()) {
        engine::EventSystem::Click(*open);
        ++clicks_;
      }
      passVisit_ = PassVisit::Opened;
      passAt_ = now + kMinCardSeconds;
      return;
    }
    case PassVisit::Opened:
      if (now < passAt_) return;
      if (popup)
        if (engine::Button* all = ShownButton(popup->pass_Ach_AllGetBtn)) {
          engine::EventSystem::Click(*all);
          ++clicks_;
        }
      passVisit_ = popup ? PassVisit::Claimed : PassVisit::None;
      passAt_ = popup ? now + kMinCardSeconds : -1;
      return;
    case PassVisit::Claimed:
      if (now < passAt_) return;
      if (engine::Button* close = popup ? ShownButton(popup->closeBtn) : nullptr) {
        engine::EventSystem::Click(*close);
        ++clicks_;
      }
      passVisit_ = PassVisit::None;
      passAt_ = -1;
      return;
  }
}

// ---- chapter rewards
namespace {
// The shown row of the tab's ladder that can be claimed now, brought into view; none when no row can.
engine::Button* ClaimableRow(PopUp_Full_Chapter& screen) {
  const ChapterManager* chapters = ChapterManager::Instance();
  ItemControllerLimited* list = screen.List(screen.Shown());
  if (!chapters || !list || !chapters->Claimable(screen.Shown(), chapters->Next(screen.Shown()))) return nullptr;
  if (screen.Shown() == ChapterManager::Ladder::Chapter && !ChapterSlot::hideCompletedItems)
    ChapterSlot::SetHideCompletedItems(true);  // the next chapter comes first
  for (RewardLadderSlot* slot : engine::FindObjectsOfType<RewardLadderSlot>())
    if (slot->slotIdx == chapters->Next(screen.Shown()) && slot->getBtn && slot->getBtn->gameObject()->activeInHierarchy())
      return slot->getBtn.get();
  // A level row below the view: scroll to it (the chapter list starts at its next row).
  auto* view = list->GetComponent<engine::RecyclingListView>();
  engine::ScrollRect* scroll = view ? (view->scrollRect ? view->scrollRect : list->GetComponent<engine::ScrollRect>()) : nullptr;
  if (scroll && scroll->content) {
    const int shownRow = ChapterSlot::hideCompletedItems && screen.Shown() == ChapterManager::Ladder::Chapter
                             ? 0 : chapters->Next(screen.Shown());
    scroll->content->SetAnchoredPosition({0, view->itemSize * static_cast<float>(shownRow)});
    view->LateUpdate();
  }
  return nullptr;
}
}  // namespace

void Autoplay::ChapterStep() {
  if (!openMenu.empty()) return;  // a run that shows a menu leaves it as it is
  if (!chapterSeeded_) {
    chapterRandom_.Seed(chapterRandom_.Next() ^ 0xC4A97E25ull);
    chapterSeeded_ = true;
  }
  const float now = engine::Time::time();
  PopUp_Full_Chapter* screen = engine::FindLiveObjectOfType<PopUp_Full_Chapter>();
  if (screen && !screen->gameObject()->activeInHierarchy()) screen = nullptr;
  const ChapterManager* chapters = ChapterManager::Instance();
  switch (chapterVisit_) {
    case ChapterVisit::None: {
      engine::GameObject* go = GameScreen::FindMenuButton("Btn_Chapter");
      engine::Button* button = go && go->activeInHierarchy() ? go->GetComponent<engine::Button>() : nullptr;
      if (!button || !chapters || !chapters->AnyClaimable() || !PlayingNormally() || screen || WaitingScreenButton()) {
        chapterAt_ = -1;
        return;
      }
      if (chapterAt_ < 0) {
        chapterAt_ = now + chapterRandom_.Range(kMinChapterSeconds, kMaxChapterSeconds);
        return;
      }
      if (now < chapterAt_ || !Reachable(*button)) return;
      engine::EventSystem::Click(*button);
      ++clicks_;
      chapterVisit_ = ChapterVisit::Opening;
      chapterAt_ = now + kChapterStepSeconds;
      return;
    }
    case ChapterVisit::Opening:
    case ChapterVisit::Claiming: {
      if (now < chapterAt_) return;
      chapterAt_ = now + kChapterStepSeconds;
      if (!screen) {
        chapterVisit_ = ChapterVisit::None;
        chapterAt_ = -1;
        return;
      }
      chapterVisit_ = ChapterVisit::Claiming;
      if (engine::Button* claim = ClaimableRow(*screen)) {
        engine::EventSystem::Click(*claim);
        ++clicks_;
        return;
      }
      if (chapters && chapters->Claimable(screen->Shown(), chapters->Next(screen->Shown()))) return;  // scrolled to it
      if (screen->Shown() == ChapterManager::Ladder::Chapter && screen->levelTabBtn) {
        engine::EventSystem::Click(*screen->levelTabBtn);
        ++clicks_;
        return;
      }
      chapterVisit_ = ChapterVisit::Closing;
      return;
    }
    case ChapterVisit::Closing:
      if (now < chapterAt_) return;
      if (screen && screen->closeBtn) {
        engine::EventSystem::Click(*screen->closeBtn);
        ++clicks_;
      }
      chapterVisit_ = ChapterVisit::None;
      chapterAt_ = -1;
      return;
  }
}

// ---- ranking rewards
void Autoplay::RankStep() {
  if (!openMenu.empty()) return;  // a run that shows a menu leaves it as it is
  if (!rankSeeded_) {
    rankRandom_.Seed(rankRandom_.Next() ^ 0x5A4B7E11ull);
    rankSeeded_ = true;
  }
  const float now = engine::Time::time();
  Popup_Full_Rank* popup = engine::FindLiveObjectOfType<Popup_Full_Rank>();
  if (popup && !popup->gameObject()->activeInHierarchy()) popup = nullptr;
  if (rankVisit_ != RankVisit::None && !popup) {
    rankVisit_ = RankVisit::None;
    rankAt_ = -1;
    return;
  }
  auto tap = [this](engine::Button* button) {
    if (!button || !button->gameObject()->activeInHierarchy()) return;
    engine::EventSystem::Click(*button);
    ++clicks_;
  };
  switch (rankVisit_) {
    case RankVisit::None: {
      engine::GameObject* go = GameScreen::FindMenuButton("Btn_Rank");
      engine::Button* button = go && go->activeInHierarchy() ? go->GetComponent<engine::Button>() : nullptr;
      RankRewardManager* rewards = RankRewardManager::Instance();
      if (!button || !button->enabled() || !rewards || !rewards->isInit || !rewards->HasRedDot() || !PlayingNormally() ||
          popup || WaitingScreenButton()) {
        rankAt_ = -1;
        return;
      }
      if (rankAt_ < 0) {
        rankAt_ = now + rankRandom_.Range(kMinRankSeconds, kMaxRankSeconds);
        return;
      }
      if (now < rankAt_ || !Reachable(*button)) return;
      tap(button);
      rankVisit_ = RankVisit::Opening;
      rankAt_ = now + kRankStepSeconds;
      rankTab_ = 0;
      return;
    }
    case RankVisit::Opening:
      if (now < rankAt_ || popup->loading) return;  // the blackout of the load
      rankVisit_ = RankVisit::Tab;
      return;
    case RankVisit::Tab:
      if (now < rankAt_) return;
      if (rankTab_ >= static_cast<int>(popup->tabs.size())) {
        rankVisit_ = RankVisit::Closing;
        return;
      }
      tap(popup->tabs[static_cast<size_t>(rankTab_)].get());
      rankVisit_ = RankVisit::Claim;
      rankAt_ = now + kRankStepSeconds;
      return;
    case RankVisit::Claim: {
      if (now < rankAt_) return;
      const size_t tab = static_cast<size_t>(rankTab_);
      MyRankSlot* mine = tab < popup->mySlots.size() ? popup->mySlots[tab].get() : nullptr;
      if (mine && mine->rewardTmp && mine->rewardTmp->text().starts_with("보상받기")) tap(mine->rewardBtn.get());
      ++rankTab_;
      rankVisit_ = RankVisit::Tab;
      rankAt_ = now + kRankStepSeconds;
      return;
    }
    case RankVisit::Closing:
      if (now < rankAt_) return;
      tap(popup->closeBtn.get());
      rankVisit_ = RankVisit::None;
      rankAt_ = -1;
      return;
  }
}

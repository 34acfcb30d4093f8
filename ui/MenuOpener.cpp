#include "ui/MenuOpener.h"

#include "economy/GachaManager.h"
#include "engine/base/Log.h"
#include "engine/base/TextFormat.h"
#include "foundation/Admin.h"
#include "foundation/EventManager.h"
#include "foundation/GoodsManager.h"
#include "foundation/MissionUtil.h"
#include "foundation/ObjectCreator.h"
#include "growth/LvManager.h"
#include "rewards/MissionManager.h"
#include "server/NetworkUtil.h"
#include "stages/StageManager.h"
#include "ui/AlarmPopup.h"
#include "ui/CanvasSystem.h"
#include "ui/LocalizationManager.h"
#include "hud/RedDot.h"
#include "ui/RedDotManager.h"
#include "growth/UnlockConditionUtil.h"

namespace {
bool English() { return LocalizationManager::Language() == LanguageType::En; }
void Toast(const std::string& text) { AlarmPopup::Show(text, AlarmPopupType::Temporary, MenuOpener::kToastSeconds); }
int PlayerLevel() {
  const LvManager* level = LvManager::Instance();
  return level ? level->Lv : 0;
}
std::set<std::string, std::less<>>& MissingScreens() {
  static std::set<std::string, std::less<>> names;
  return names;
}
}  // namespace

// ---- MenuOpener

void MenuOpener::OnEnable() {
  if (menuName.empty() || !menuBtn) {
    SetEnabled(false);
    return;
  }
  menuBtn->onClick.AddListener([this] { MenuOpen(); });
}

void MenuOpener::OnDisable() {
  if (engine::Button* button = menuBtn.get()) button->onClick.RemoveAllListeners();
}

void MenuOpener::ForgetMissingScreens() { MissingScreens().clear(); }

bool MenuOpener::MenuLocked() {
  const MissionManager* missions = MissionManager::Instance();
  return missions && missions->menuOpenLock;
}

std::string MenuOpener::DungeonAlert() {
  return English() ? "This action is not available during Dungeon Mode." : "던전 모드 중에는 불가능합니다.";
}

void MenuOpener::ShowLevelTooLow(int level, bool koreanOnly) {
  const int current = PlayerLevel();
  Toast(English() && !koreanOnly
            ? engine::Format("Your level is too low. This content unlocks at level {0}. (Current level: {1})", level,
                             current)
            : engine::Format("레벨이 부족합니다. 레벨.{0} 이후 컨텐츠 오픈됩니다. (현재레벨.{1})", level, current));
}

bool MenuOpener::PassesRefusals() const {
  const Admin* admin = Admin::Instance();
  if (!admin || !admin->isFirstStartCompleted) {
    Toast("로딩중입니다.");
    return false;
  }
  if (!NetworkUtil::IsConnected()) return false;
  const StageManager* stages = StageManager::Instance();
  const Dev::StageType stage = stages ? stages->currentStageType : Dev::StageType::Normal;
  if (stage != Dev::StageType::Normal && stage != Dev::StageType::BossStage) {
    Toast(DungeonAlert());
    return false;
  }
  return !MenuLocked();
}

void MenuOpener::MenuOpen() {
  if (!PassesRefusals()) return;
  if (EventManager* bus = EventManager::Instance(); bus && beforeCloseUi) bus->CloseUi.Invoke();
  if (GoodsManager* goods = GoodsManager::Instance()) goods->RequestGoodsUpdate();
  if (isOpenBtn) {
    if (UnlockConditionUtil::GlobalMenuOpen(menuName)) UnlockConditionUtil::OpenMenu(menuName);
    return;
  }
  if (PlayerLevel() < openLv) {
    ShowLevelTooLow(openLv);
    return;
  }
  PlaySound();
}

void MenuOpener::PlaySound() {
  ObjectCreator::PlaySound({kClickSound}, 0);
  CreateMenu(menuName);
}

engine::GameObject* MenuOpener::CreateMenu(std::string_view name) {
  CanvasSystem* canvases = CanvasSystem::Instance();
  engine::GameObject* popup = ObjectCreator::CreateUiWithAction<engine::GameObject>(
      name, canvases ? canvases->canvas.get() : nullptr, engine::Vector3::zero(), engine::Vector3::one());
  if (popup) return popup;
  if (MissingScreens().insert(std::string(name)).second)
    engine::Log::Warning("메뉴 화면이 아직 없습니다: " + std::string(name));
  Toast(English() ? "Coming soon." : "준비 중입니다.");
  return nullptr;
}

// ---- the openers with badges

void MenuOpener_RedDot::Awake() {
  if (engine::GameObject* badge = redDotGo.get()) badge->SetActive(false);
}

void MenuOpener_RedDot::OnEnable() {
  MenuOpener::OnEnable();
  if (!enabled() || redDotEvent) return;
  if (EventManager* bus = EventManager::Instance())
    redDotEvent = bus->RedDot.AddListener(this, [this](RedDotType type, bool on) { OnRedDot(type, on); });
}

void MenuOpener_RedDot::OnDisable() {
  MenuOpener::OnDisable();
  if (EventManager* bus = EventManager::Instance(); bus && redDotEvent) bus->RedDot.RemoveListener(redDotEvent);
  redDotEvent = {};
}

void MenuOpener_RedDot::OnRedDot(RedDotType type, bool on) {
  if (type != redDotType || !gameObject()->activeInHierarchy()) return;
  if (engine::GameObject* badge = redDotGo.get()) badge->SetActive(on);
}

void MenuOpener_RedDot::MenuOpen() {
  if (MenuLocked()) {
    engine::Log::Warning("메뉴오픈 정지");
    return;
  }
  MenuOpener::MenuOpen();
  if (EventManager* bus = EventManager::Instance()) bus->event_SlotUpgradeEvent.Invoke();
  engine::GameObject* badge = redDotGo.get();
  if (badge) badge->SetActive(false);
  const int value = static_cast<int>(redDotType);
  bool show = false;
  if (redDotType == RedDotType::ChapterReward) {
    MissionUtil::IncreaseMissionCount(Dev::MissionType::MoveStage, 1);
  } else if (redDotType == RedDotType::Rank) {
    MissionUtil::IncreaseMissionCount(Dev::MissionType::Rank, 1);
  } else if ((value >= 0 && value <= 10) || (value >= 15 && value <= 18) || redDotType == RedDotType::SlotUpgrade) {
    show = RedDot::GetRedDot(redDotType);
  } else if (redDotType == RedDotType::Evolve || (value >= 22 && value <= 38) ||
             redDotType == RedDotType::DailyQuest || (value >= 51 && value <= 54)) {
    show = false;
  } else if (const RedDotManager* registry = RedDotManager::Instance()) {
    show = registry->CheckSpecificRedDot(redDotType);  // a kind the registry's notifiers own; false for None
  }
  if (badge && show) badge->SetActive(true);
}

void MenuOpener_CatSlotRedDot::OnRedDot(RedDotType type, bool on) {
  if (type != redDotType) return;
  engine::GameObject* badge = redDotGo.get();
  if (badge && !badge->activeSelf()) badge->SetActive(on);
}

void MenuOpener_CatSlotRedDot::MenuOpen() {
  MenuOpener::MenuOpen();
  if (engine::GameObject* badge = redDotGo.get()) badge->SetActive(false);
}

// ---- chat, draw and mail

void MenuOpener_Chat::MenuOpen() {
  if (!NetworkUtil::IsConnected()) return;
  if (MenuLocked()) {
    engine::Log::Error("메뉴오픈 정지");
    return;
  }
  CreateMenu("Popup_Chat");  // its Open comes with the chat screen
}

void MenuOpener_GachaMain::MenuOpen() {
  if (MenuLocked()) {
    engine::Log::Error("메뉴오픈 정지");
    return;
  }
  if (GachaManager* gacha = GachaManager::Instance()) gacha->gachaType = gachaType;
  MenuOpener::MenuOpen();
}

void MenuOpener_Post::MenuOpen() {
  if (MenuLocked()) {
    engine::Log::Error("메뉴오픈 정지");
    return;
  }
  if (GoodsManager* goods = GoodsManager::Instance()) goods->RequestGoodsUpdate();
  if (PlayerLevel() >= openLv)
    CreateMenu("PopUp_FullPost");  // the mail box's data and Init come with the mail screen
  else
    ShowLevelTooLow(openLv, /*koreanOnly=*/true);
}

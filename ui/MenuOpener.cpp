/*
 * Takes a button tap through a chain of checks that ends in a popup or in a toast saying why not.
 * OnEnable binds the button to MenuOpen, which runs PassesRefusals and then either hands the menu
 * name to the stage-lock hook or compares levels and goes on through PlaySound to CreateMenu. The
 * hooks are static function pointers shared by every opener, and each is tested before it is
 * called.
 */
#include "ui/MenuOpener.h"

#include "engine/base/Log.h"
#include "engine/base/TextFormat.h"
#include "foundation/Admin.h"
#include "foundation/EventManager.h"
#include "foundation/GoodsManager.h"
#include "foundation/ObjectCreator.h"
#include "foundation/StageTransition.h"
#include "ui/AlarmPopup.h"
#include "ui/CanvasSystem.h"
#include "ui/LocalizationManager.h"

namespace {
bool English() { return LocalizationManager::Language() == LanguageType::En; }
void Toast(const std::string& text) { AlarmPopup::Show(text, AlarmPopupType::Temporary, MenuOpener::kToastSeconds); }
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
  // OnEnable adds a listener each time it runs; without this removal, a button disabled and
  // enabled again would open its menu twice per tap.
  if (engine::Button* button = menuBtn.get()) button->onClick.RemoveAllListeners();
}

void MenuOpener::ForgetMissingScreens() { MissingScreens().clear(); }

int MenuOpener::PlayerLevel() { return playerLevel ? playerLevel() : 0; }

bool MenuOpener::MenuLocked() { return pointerHoldsMenus && pointerHoldsMenus(); }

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
  if (isConnected && !isConnected()) return false;
  const Dev::StageType stage = StageTransition::CurrentType();
  // Normal and boss stages pass; any other stage type gets the dungeon toast.
  if (stage != Dev::StageType::Normal && stage != Dev::StageType::BossStage) {
    Toast(DungeonAlert());
    return false;
  }
  return !MenuLocked();
}

void MenuOpener::MenuOpen() {
  if (!PassesRefusals()) return;
  // Comes after the refusals but before the unlock check, so a tap that fails on level has already
  // closed the open popups.
  if (EventManager* bus = EventManager::Instance(); bus && beforeCloseUi) bus->CloseUi.Invoke();
  if (GoodsManager* goods = GoodsManager::Instance()) goods->RequestGoodsUpdate();
  if (isOpenBtn) {
    if (openStageLockedMenu) openStageLockedMenu(menuName);
    return;
  }
  // With openLv 10, level 9 gets the toast and level 10 opens the menu.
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
  // The insert reports true for a new name only, so the warning is logged once per name while the
  // toast appears on each failed tap.
  if (MissingScreens().insert(std::string(name)).second)
    engine::Log::Warning("메뉴 화면이 아직 없습니다: " + std::string(name));
  Toast(English() ? "Coming soon." : "준비 중입니다.");
  return nullptr;
}

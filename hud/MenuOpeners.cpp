/*
 * Opens menus from the game screen's buttons and keeps their badges in step with the features
 * behind them. An opener with a badge listens to the bus while enabled, and a tap first runs the
 * base opener and then settles the badge according to its kind. Chat, draw and mail have their own
 * tap paths, which check the menu lock themselves before doing anything to the popup.
 */
#include "hud/MenuOpeners.h"

#include "economy/GachaManager.h"
#include "engine/base/Log.h"
#include "foundation/EventManager.h"
#include "foundation/GoodsManager.h"
#include "foundation/MissionUtil.h"
#include "hud/RedDot.h"
#include "rewards/PopUp_FullPost.h"
#include "server/NetworkUtil.h"
#include "server/Popup_Chat.h"
#include "ui/RedDotManager.h"

// ---- the openers with badges

void MenuOpener_RedDot::Awake() {
  if (engine::GameObject* badge = redDotGo.get()) badge->SetActive(false);
}

void MenuOpener_RedDot::OnEnable() {
  MenuOpener::OnEnable();
  // Checked after the base has run, so an opener that is disabled by then does not subscribe, and
  // one that still holds a subscription does not get a second.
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
  // Checked here as well as leaving it to the base, because the slot event, the badge and the
  // mission counts below must not happen for a refused tap.
  if (MenuLocked()) {
    engine::Log::Warning("메뉴오픈 정지");
    return;
  }
  MenuOpener::MenuOpen();
  if (EventManager* bus = EventManager::Instance()) bus->event_SlotUpgradeEvent.Invoke();
  engine::GameObject* badge = redDotGo.get();
  if (badge) badge->SetActive(false);
  // The ranges below rest on the numeric order of RedDotType, so inserting a kind in the middle
  // moves others into a different branch. A value of 16 asks RedDot again, 25 stays dark, and a
  // kind that fits no branch is looked up in the registry.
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
  // The badge was put out above, so it lights again only if something is still waiting.
  if (badge && show) badge->SetActive(true);
}

// An "off" event cannot put out a lit badge, since a badge that is already active is left
// untouched.
void MenuOpener_CatSlotRedDot::OnRedDot(RedDotType type, bool on) {
  if (type != redDotType) return;
  engine::GameObject* badge = redDotGo.get();
  if (badge && !badge->activeSelf()) badge->SetActive(on);
}

void MenuOpener_CatSlotRedDot::MenuOpen() {
  // Calls the base opener directly, past the parent's mission counts and its second look at the
  // badge.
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
  Popup_Chat* popup = Popup_Chat::Instance();  // one for the whole run, hidden while closed
  if (!popup) {
    engine::GameObject* created = CreateMenu(Popup_Chat::kTemplate);
    popup = created ? created->GetComponent<Popup_Chat>() : nullptr;
  }
  if (popup) popup->Open();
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
  // Requested before the level check, so a tap below the required level asks for the goods too.
  if (GoodsManager* goods = GoodsManager::Instance()) goods->RequestGoodsUpdate();
  if (PlayerLevel() >= openLv) {
    if (engine::GameObject* menu = CreateMenu(PopUp_FullPost::kTemplate))
      if (PopUp_FullPost* post = menu->GetComponent<PopUp_FullPost>()) {
        // The inventory must be set before Init runs on the popup.
        post->PlayfabInventory = playfabInventory ? playfabInventory.get() : PlayFabInventory::Instance();
        post->Init();
      }
  } else
    ShowLevelTooLow(openLv, /*koreanOnly=*/true);
}

/*
 * Advertises a fixed list of shop offers in a popup that pages through those not yet bought.
 * BannerManager reads the midnight alarm at start-up and opens the popup at a mission event, once
 * the alarm is due and the shop unlocked. Build makes one card per offer; each enabling of the
 * popup then gathers the unbought cards, and Up and Down step through that list. The manager
 * applies the same purchase test before opening, so a player who owns everything is not shown an
 * empty popup.
 */
#include "economy/Banners.h"

// Sections: the banner, the popup, the manager

#include "economy/PopUp_Full_Shop.h"
#include "economy/PurchaseChecker.h"
#include "engine/base/Log.h"
#include "foundation/UiPooling.h"
#include "foundation/Admin.h"
#include "foundation/EventManager.h"
#include "foundation/PoolSoManager.h"
#include "foundation/Pooling.h"
#include "foundation/SceneSteps.h"
#include "foundation/TimeManager.h"
#include "foundation/tables/TableLanguage.h"
#include "foundation/tables/TableManager.h"
#include "growth/PopUp_Full_Upgrade.h"
#include "rewards/MissionManager.h"
#include "ui/CanvasSystem.h"
#include "ui/MenuOpener.h"
#include "ui/UiBuilder.h"

using engine::AnchorPreset;
using engine::PivotPreset;

// ---- the banner

bool Slot_Banner::IsPurchase(const BannerOffer& offer) {
  // The banner type decides which field counts; the others in the offer are ignored. A sword
  // banner, for instance, looks only at swordCostume, and AllPass at none of them.
  switch (offer.bannerType) {
    case BannerType::Costume: return PurchaseChecker::PurchaseCheck(offer.characterCostume);
    case BannerType::Sword: return PurchaseChecker::PurchaseCheck(offer.swordCostume);
    case BannerType::Shop: return PurchaseChecker::PurchaseCheck(offer.shopProductType);
    case BannerType::AllPass: return PurchaseChecker::PurchaseCheckAllPass();
  }
  return false;
}

// The braces fill BannerOffer by position, so a change to the order of its fields must be followed
// here and in Offers.
bool Slot_Banner::IsPurchase() const {
  return IsPurchase({bannerType, characterCostume, swordCostume, shopProductType});
}

void Slot_Banner::OnEnable() {
  // The flag is raised only once a button was found, so a card enabled without one tries again at
  // its next enable, and a wired card never gets a second listener.
  if (!isEventInit)
    if (engine::Button* button = shopBtn.get()) {
      button->onClick.AddPersistentListener([this] { ShopMove(); });
      isEventInit = true;
    }
  isPurchase = IsPurchase();
}

// Costume and sword banners lead to the same costume window. If the menu cannot be created or
// lacks the screen component, the press does nothing.
void Slot_Banner::ShopMove() {
  switch (bannerType) {
    case BannerType::Costume:
    case BannerType::Sword:
      if (engine::GameObject* go = MenuOpener::CreateMenu(PopUp_Full_Upgrade::kTemplate))
        if (auto* screen = go->GetComponent<PopUp_Full_Upgrade>()) screen->ChaCostumeWindow();
      break;
    case BannerType::Shop: PopUp_Full_Shop::Open(Shop_Menu::Package); break;
    case BannerType::AllPass: PopUp_Full_Shop::Open(Shop_Menu::Pass); break;
  }
}

// ---- the popup

const std::vector<BannerOffer>& Popup_Full_Ad_Banner::Offers() {
  using CC = Dev::CharacterCostume;
  using SC = Dev::SwordCostume;
  using P = ShopProductType;
  // The order here is the paging order and also gives each card its number and colour. Each row
  // fills every field, but only the one matching its type affects the purchase test; the costume
  // ids in a Shop row are mere fillers.
  static const std::vector<BannerOffer> offers = {
      {BannerType::Costume, CC::cha_costume_1005, SC::cha_sword_1000, P::package_cat_ur_001, "특별 코스튬", "Special costume"},
      {BannerType::Sword, CC::cha_costume_1000, SC::cha_sword_1005, P::package_cat_ur_001, "특별 검", "Special sword"},
      {BannerType::Shop, CC::cha_costume_1000, SC::cha_sword_1000, P::package_cat_ur_001, "UR 고양이 패키지",
       "UR Cat Package"},
      {BannerType::Shop, CC::cha_costume_1000, SC::cha_sword_1000, P::package_bless_ad_001, "축복 패키지",
       "Blessing Package"},
      {BannerType::AllPass, CC::cha_costume_1000, SC::cha_sword_1000, P::stage_pass_01, "패스 4종", "All four passes"},
  };
  return offers;
}

// Works from the static offers and not from cards, so the manager can ask before any popup exists.
// It stops at the first offer not bought.
bool Popup_Full_Ad_Banner::AllBought() {
  for (const BannerOffer& offer : Offers())
    if (!Slot_Banner::IsPurchase(offer)) return false;
  return true;
}

// The index means something only while the list has entries, hence the empty test before the
// access.
Slot_Banner* Popup_Full_Ad_Banner::Current() const {
  if (purchasableBanners.empty()) return nullptr;
  return purchasableBanners[static_cast<size_t>(currentBannerIndex)].get();
}

void Popup_Full_Ad_Banner::Show(bool on) {
  if (Slot_Banner* banner = Current()) banner->gameObject()->SetActive(on);
}

// Turns every card off and then shows the first unbought one. Purchases are checked here, so an
// offer bought while the popup is open stays in the list until the next opening.
void Popup_Full_Ad_Banner::OnEnable() {
  purchasableBanners.clear();
  for (const auto& ref : banners)
    if (Slot_Banner* banner = ref.get()) {
      banner->gameObject()->SetActive(false);
      // Calls the test itself and does not read the card's isPurchase field, which is refreshed
      // only when that card is enabled.
      if (!banner->IsPurchase()) purchasableBanners.push_back(ref);
    }
  currentBannerIndex = 0;
  if (purchasableBanners.empty()) {
    engine::Log::Warning("모든 배너를 이미 구매했거나 표시할 배너가 없습니다.");
    return;
  }
  Show(true);
}

void Popup_Full_Ad_Banner::OnDisable() {
  purchasableBanners.clear();
  currentBannerIndex = 0;
}

void Popup_Full_Ad_Banner::Up() {
  if (purchasableBanners.empty()) return;
  // Show acts on the current index, so the old card must be hidden before the index moves;
  // otherwise two cards would be visible.
  Show(false);
  // Wraps at the end: with three banners, 2 goes to 0. With a single banner the same card is
  // hidden and shown again.
  currentBannerIndex = (currentBannerIndex + 1) % static_cast<int>(purchasableBanners.size());
  Show(true);
}

void Popup_Full_Ad_Banner::Down() {
  if (purchasableBanners.empty()) return;
  Show(false);
  // Zero needs its own case, because in C++ (0 - 1) % 3 is -1 and not 2. With three banners 0 goes
  // to 2.
  currentBannerIndex = currentBannerIndex == 0 ? static_cast<int>(purchasableBanners.size()) - 1 : currentBannerIndex - 1;
  Show(true);
}

void Popup_Full_Ad_Banner::Build(engine::GameObject& go) {
  auto& rect = static_cast<engine::RectTransform&>(go.transform());
  rect.SetSizeDelta({1920, 1080});
  UiBuilder::Panel(&rect, engine::Color{0, 0, 0, 0.8f});
  auto* frame = UiBuilder::Place("Frame", &rect, AnchorPreset::MiddleCenter, PivotPreset::MiddleCenter, {1300, 760}, {0, 0});
  UiBuilder::Panel(frame, engine::Color{0.1f, 0.11f, 0.18f, 1});
  // The object is switched off while it is built and gets its former state back at the end. The
  // popup's OnEnable reads the banners list, which is filled only in the loop below.
  const bool active = go.activeSelf();
  go.SetActive(false);
  auto* popup = go.AddComponent<Popup_Full_Ad_Banner>();
  const engine::Color colors[] = {{0.55f, 0.3f, 0.6f, 1}, {0.3f, 0.45f, 0.7f, 1}, {0.75f, 0.5f, 0.15f, 1},
                                  {0.25f, 0.55f, 0.45f, 1}, {0.6f, 0.25f, 0.3f, 1}};
  size_t i = 0;
  for (const BannerOffer& offer : Offers()) {
    auto* card = UiBuilder::Place("Slot_Banner_" + std::to_string(i), frame, AnchorPreset::StretchAll, PivotPreset::MiddleCenter,
                                  {-40, -40}, {0, 0});
    // The remainder keeps the index inside the colour array: a sixth offer, with i = 5, would
    // reuse the first colour.
    UiBuilder::Panel(card, colors[i % std::size(colors)]);
    auto* caption = UiBuilder::Place("Caption", card, AnchorPreset::HorStretchTop, PivotPreset::TopCenter, {0, 300}, {0, -120});
    UiBuilder::Caption(caption, offer.ko, offer.en, 84)->SetBold(true);
    engine::Button* move = UiBuilder::Button(card, "Btn_Shop", TableLanguage::IsEnglish() ? "Buy now" : "구매하러 가기",
                                             AnchorPreset::BottonCenter, {480, 120}, {0, 110},
                                             engine::Color{0.2f, 0.6f, 0.35f, 1}, 0.4f);
    // Because the popup is inactive, the card's OnEnable waits until the offer's fields and the
    // button below are set.
    auto* banner = card->gameObject()->AddComponent<Slot_Banner>();
    banner->bannerType = offer.bannerType;
    banner->characterCostume = offer.characterCostume;
    banner->swordCostume = offer.swordCostume;
    banner->shopProductType = offer.shopProductType;
    banner->shopBtn = move;
    popup->banners.emplace_back(banner);
    ++i;
  }
  engine::Button* down = UiBuilder::Button(&rect, "Btn_Down", "<", AnchorPreset::MiddleCenter, {110, 160}, {-720, 0},
                                           engine::Color{0.25f, 0.28f, 0.4f, 1}, 0.6f);
  engine::Button* up = UiBuilder::Button(&rect, "Btn_Up", ">", AnchorPreset::MiddleCenter, {110, 160}, {720, 0},
                                         engine::Color{0.25f, 0.28f, 0.4f, 1}, 0.6f);
  // The bare pointer suffices because both buttons are children of the popup's own object and go
  // when it goes.
  down->onClick.AddPersistentListener([popup] { popup->Down(); });
  up->onClick.AddPersistentListener([popup] { popup->Up(); });
  UiBuilder::CloseButton(&rect, go);
  ::AddUiPooling(go);
  go.SetActive(active);
}

// ---- the manager

void BannerManager::Awake() { StartCoroutine(IeInit(), "IeInit"); }

engine::Routine BannerManager::IeInit() {
  co_await Admin::WaitFirstStart();
  // Passes when the clock is ready, when there is none, and when it has stopped trying, so a
  // failed clock does not hold the banner back for ever. The alarm is read only after this wait.
  co_await engine::WaitUntil([] {
    const TimeManager* clock = TimeManager::Instance();
    return !clock || clock->IsInitialized || !clock->IsInitializing;
  });
  isAlarm = MidnightAlarmChecker::IsMidnightAlarmTimePassed(kAlarmName);
  // Subscribes after the alarm is known; mission events before that are not seen. The test of
  // mission_ prevents a second subscription.
  if (EventManager* events = EventManager::Instance(); events && !mission_)
    mission_ = events->onMissionReceived.AddListener(this, [this] { OnMission(); });
}

bool BannerManager::ShopUnlocked() {
  const TableManager* tables = TableManager::Instance();
  const MissionManager* missions = MissionManager::Instance();
  if (!tables || !tables->entityMission || !missions) return false;
  // Missing tables, or a mission table without a Shop entry, count as locked. If the entry's index
  // is 12, level 11 is too low and 12 is enough; an index of 0 is valid, as the test below asks
  // whether a value exists.
  const std::optional<int> index = tables->entityMission->GetMissionIndexByContentType(static_cast<int>(Dev::ContentType::Shop));
  return index && missions->Lv() >= *index;
}

void BannerManager::OnMission() {
  // The day's banner waits for the shop: a mission event before its unlock keeps it due.
  if (!isAlarm || !ShopUnlocked()) return;
  // Lowered before the popup opens, so later mission events do not open it again.
  isAlarm = false;
  OpenBanner();
}

void BannerManager::OpenBanner() {
  if (Popup_Full_Ad_Banner::AllBought()) return;
  if (!MenuOpener::CreateMenu(Popup_Full_Ad_Banner::kTemplate)) return;
  // Reached only once the popup exists: when all offers are bought or the menu could not be
  // created, the alarm call is skipped.
  MidnightAlarmChecker::CheckAndTriggerMidnightAlarm(kAlarmName);
  isAlarm = false;
}

void RegisterBanners() {
  SceneSteps::AddManager<BannerManager>("Game", "BannerManager");
  // Registers the builder under the same key that OpenBanner passes to CreateMenu; the two must
  // stay equal for the popup to be found.
  PoolSoManager::RegisterUiTemplate(Popup_Full_Ad_Banner::kTemplate, &Popup_Full_Ad_Banner::Build);
}

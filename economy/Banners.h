#pragma once
// The daily promotion banners: `BannerManager` opens "Popup_Full_Ad_Banner" once a Korean day at a mission
// event once the shop is unlocked, unless every offer is owned; the popup pages through the unbought
// offers (wrapping both ways); each `Slot_Banner` checks its own offer and leads to where it is bought.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"
#include "foundation/Dev.h"
#include "foundation/EnumNames.h"
#include "foundation/GameEvent.h"
#include "foundation/ShopProductType.h"
#include "foundation/Singleton.h"

GAME_ENUM(BannerType, Costume, Sword, Shop, AllPass)

// One promotion: what it offers and its caption.
struct BannerOffer {
  BannerType bannerType = BannerType::Shop;
  Dev::CharacterCostume characterCostume = Dev::CharacterCostume::cha_costume_1000;
  Dev::SwordCostume swordCostume = Dev::SwordCostume::cha_sword_1000;
  ShopProductType shopProductType = ShopProductType::package_cat_ur_001;
  const char* ko = "";
  const char* en = "";
};

class Slot_Banner : public engine::Component {
 public:
  BannerType bannerType = BannerType::Shop;
  Dev::CharacterCostume characterCostume = Dev::CharacterCostume::cha_costume_1000;
  Dev::SwordCostume swordCostume = Dev::SwordCostume::cha_sword_1000;
  ShopProductType shopProductType = ShopProductType::package_cat_ur_001;
  engine::Ref<engine::Button> shopBtn;
  bool isPurchase = false;
  bool isEventInit = false;

  void OnEnable() override;  // the button bound once, then isPurchase
  bool IsPurchase() const;
  void ShopMove();           // the costume window, or the shop on the package or pass tab
  static bool IsPurchase(const BannerOffer& offer);
};

class Popup_Full_Ad_Banner : public engine::Component {
 public:
  static constexpr const char* kTemplate = "Popup_Full_Ad_Banner";
  std::vector<engine::Ref<Slot_Banner>> banners;  // in display order
  std::vector<engine::Ref<Slot_Banner>> purchasableBanners;
  int currentBannerIndex = 0;

  void OnEnable() override;   // hides every banner, then shows the first unbought one
  void OnDisable() override;  // the list empties
  void Up();
  void Down();
  Slot_Banner* Current() const;  // the banner shown; null with none

  static const std::vector<BannerOffer>& Offers();  // every banner, in display order
  static bool AllBought();                          // every offer owned, swords too
  static void Build(engine::GameObject& go);

 private:
  void Show(bool on);
};

class BannerManager : public Singleton<BannerManager> {
 public:
  static constexpr const char* kAlarmName = "DailyBanner";
  bool isAlarm = false;  // the day's banner is due

  void Awake() override;  // waits for the first start and the clock, then listens to mission events
  void OpenBanner();      // unless everything is owned; records the day's opening
  static bool ShopUnlocked();

 private:
  engine::Routine IeInit();
  void OnMission();
  EventSubscription mission_;
};

void RegisterBanners();  // the manager and the popup's template

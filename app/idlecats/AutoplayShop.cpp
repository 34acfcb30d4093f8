// The headless player's shop visit and the day's banner popup.

#include "app/idlecats/Autoplay.h"

#include "economy/Banners.h"
#include "economy/PopUp_Full_Shop.h"
#include "engine/core/GameObject.h"
#include "engine/core/LiveObjects.h"
#include "engine/core/Time.h"
#include "engine/ui/UiSystem.h"
#include "foundation/GoodsManager.h"
#include "foundation/tables/TableManager.h"
#include "growth/PopUp_Full_Upgrade.h"
#include "growth/Popup_Full_Costume.h"
#include "hud/GameScreen.h"

namespace {
using autoplay::OpenPopup;

engine::Button* CloseOf(engine::Component* popup) {
  engine::Transform* close = popup ? popup->transform().Find("Btn_Close") : nullptr;
  return close && close->gameObject()->activeInHierarchy() ? close->gameObject()->GetComponent<engine::Button>() : nullptr;
}

// The gems an 11-cat draw costs (0 without the row).
double ElevenCatsGems() {
  const TableManager* tables = TableManager::Instance();
  if (!tables || !tables->entityGachaDataCat || tables->entityGachaDataCat->sheets.empty()) return 0;
  for (const auto& row : tables->entityGachaDataCat->sheets[0].list)
    if (row.gachaNumber == 11) return row.pay;
  return 0;
}

bool Sellable(const Slot_shop& slot) {
  const engine::GameObject* cover = slot.purchaseGo.get();
  const engine::Button* buy = slot.buyBtn.get();
  return slot.gameObject()->activeInHierarchy() && !slot.disabled && !slot.isInitRunning && !slot.isProcessing &&
         buy && buy->interactable() && !(cover && cover->activeSelf());
}

// The cheapest gem card the player can pay and still draw eleven cats; the first of equal prices.
Slot_shop* CheapestGemCard(const PopUp_Full_Shop& shop) {
  const GoodsManager* goods = GoodsManager::Instance();
  if (!goods) return nullptr;
  const double spare = goods->GetGoodsValue(Dev::RewardType::Gem).ToDouble() - ElevenCatsGems();
  Slot_shop* best = nullptr;
  for (const auto& ref : shop.slots) {
    Slot_shop* slot = ref.get();
    if (!slot || slot->shopPayType != ShopPayType::Gem || !Sellable(*slot) || slot->price > spare) continue;
    if (!best || slot->price < best->price) best = slot;
  }
  return best;
}
}  // namespace

void Autoplay::ShopStep() {
  if (!shopSeeded_) {
    // Its own sequence from the run's seed, so the game's own draws never see a shop visit.
    shopRandom_.Seed(shopRandom_.Next() ^ 0x5A0B5A0Bull);
    shopSeeded_ = true;
  }
  if (!openMenu.empty()) return;  // a run that shows a menu leaves the screen as it is
  if (Popup_Full_Ad_Banner* banner = OpenPopup<Popup_Full_Ad_Banner>())
    if (engine::Button* close = CloseOf(banner)) {
      engine::EventSystem::Click(*close);
      ++clicks_;
      return;
    }
  PopUp_Full_Shop* shop = OpenPopup<PopUp_Full_Shop>();
  const float now = engine::Time::time();
  switch (shopVisit_) {
    case ShopVisit::None: {
      if (!OnNormalStage()) return;
      if (shopAt_ < 0) {
        shopAt_ = now + shopRandom_.Range(kMinShopSeconds, kMaxShopSeconds);
        return;
      }
      if (now < shopAt_) return;
      engine::GameObject* go = GameScreen::FindMenuButton("Btn_Shop");
      engine::Button* button = go && go->activeInHierarchy() ? go->GetComponent<engine::Button>() : nullptr;
      if (!button || !InSight(*button)) return;
      engine::EventSystem::Click(*button);
      ++clicks_;
      shopVisit_ = ShopVisit::Opening;
      shopAt_ = now + kShopCardsSeconds;
      return;
    }
    case ShopVisit::Opening:
      if (now < shopAt_) return;
      shopVisit_ = shop ? ShopVisit::Buying : ShopVisit::None;  // refused (offline, a dungeon): the next visit
      if (!shop) shopAt_ = -1;
      return;
    case ShopVisit::Buying:
    case ShopVisit::Store: {
      if (!shop) {
        shopVisit_ = ShopVisit::None;
        shopAt_ = -1;
        return;
      }
      // One purchase at a time: the pressed card finishes first.
      for (const auto& ref : shop->slots)
        if (ref.get() == shopPressed_ && ref->isProcessing) return;
      shopPressed_ = nullptr;
      Slot_shop* card = shopVisit_ == ShopVisit::Buying ? CheapestGemCard(*shop) : nullptr;
      if (shopVisit_ == ShopVisit::Store && !storeBought_) {
        storeBought_ = true;
        card = shop->Slot(ShopProductType::gem_001);
        if (card && !Sellable(*card)) card = nullptr;
      }
      shopVisit_ = shopVisit_ == ShopVisit::Buying ? ShopVisit::Store : ShopVisit::Leaving;
      if (card) {
        // Its tab to the front, as a player would see the card.
        for (size_t t = 0; t < shop->pages.size(); ++t)
          if (card->transform().parent() && card->transform().parent()->parent() == shop->pages[t].get())
            shop->Init(static_cast<Shop_Menu>(t));
        card->buyBtn->onClick.Invoke();
        ++clicks_;
        shopPressed_ = card;
      }
      return;
    }
    case ShopVisit::Leaving: {
      if (!shop) {  // closed: the next visit
        shopPressed_ = nullptr;
        shopVisit_ = ShopVisit::None;
        shopAt_ = now + shopRandom_.Range(kMinShopSeconds, kMaxShopSeconds);
        return;
      }
      for (const auto& ref : shop->slots)
        if (ref.get() == shopPressed_ && ref->isProcessing) return;
      // A bought card keeps its blackout over the screen while it refreshes: a tap then lands on the blackout.
      engine::Button* close = CloseOf(shop);
      if (!close || !autoplay::Reachable(*close)) return;
      engine::EventSystem::Click(*close);
      ++clicks_;
      return;
    }
  }
}

// The costume window has no button of its own on the growth screen: it opens there as the death advice and
// the costume banners open it.
void Autoplay::CostumeWindowStep() {
  if (costumeShown_ || !menuOpened_ || openMenu != Popup_Full_Costume::kMenuName) return;
  PopUp_Full_Upgrade* screen = engine::FindLiveObjectOfType<PopUp_Full_Upgrade>();
  if (!screen || !screen->gameObject()->activeInHierarchy()) return;
  screen->ChaCostumeWindow();
  costumeShown_ = true;
}

/*
 * Runs one shop card from its product row to a finished purchase. Enabling writes the texts and
 * starts the countdown; Start runs the set-up, which copies the product's purchase record,
 * restarts a lapsed day count and decides the cover. The countdown calls Tick once a second and
 * starts the set-up again when the limit has lapsed, and a successful purchase ends in the same
 * set-up. The flags isInitRunning, isProcessing and disabled keep these routines apart. The
 * blackout raised by a set-up or a press has to be lowered on whichever path ends it.
 */
#include "economy/Slot_shop.h"

// Sections: texts, set-up, countdown, purchase, building

#include <memory>

#include "economy/ShopManager.h"
#include "economy/ShopSlotTexts.h"
#include "engine/base/Log.h"
#include "engine/base/TextFormat.h"
#include "foundation/DebugUtil.h"
#include "foundation/KeyUtil.h"
#include "foundation/TimeManager.h"
#include "foundation/tables/TableLanguage.h"
#include "rewards/PlayFabInventory.h"
#include "server/NetworkUtil.h"
#include "ui/BlackoutPanel.h"
#include "ui/UiBuilder.h"

using engine::AnchorPreset;
using engine::PivotPreset;

namespace {
// Integer division drops the started second: 1.9 seconds left counts as 1.
int64_t WholeSeconds(int64_t ticks) { return ticks / engine::DateTime::kTicksPerSecond; }
void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
  if (engine::Text* t = text.get()) t->SetText(value);
}
void SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
  // Skips a call that would change nothing, so an object already in the wanted state is not
  // switched again.
  if (engine::GameObject* g = go.get(); g && g->activeSelf() != on) g->SetActive(on);
}
}  // namespace

// ---- texts

void Slot_shop::TextData() {
  // shopProductType defaults to gem_001, so a card whose id matched no product would otherwise
  // show and sell that one. An empty id skips the check.
  if (!productId.empty() && productId != EnumToString(shopProductType)) {
    Disable("no shop product " + productId);
    return;
  }
  const Entity_ShopPackage::Param* row = ShopPurchase::Row(shopProductType);
  if (!row) {
    Disable("no package row for " + EnumToString(shopProductType));
    return;
  }
  // Copied out of the row because the set-up, Tick and Press branch on these types later without
  // reading the row again.
  shopBuyType = static_cast<ShopBuyType>(row->buyType);
  shopPayType = static_cast<ShopPayType>(row->payType);
  price = row->priceWon;
  limitCount = row->buyTypeCount;
  SetText(titleTmp, row->Kname());
  SetText(descTmp, row->Desc());
  const bool en = TableLanguage::IsEnglish();
  switch (shopPayType) {
    case ShopPayType::Ads: SetText(buyBtnTmp, en ? "View Ad" : "광고보기"); break;
    case ShopPayType::Gem: SetText(buyBtnTmp, engine::Format("<sprite name={0}>x{1}", "Gem", price)); break;
    case ShopPayType::Price:
      // Without a store (a development run) the row's price in won; a store that does not know it: "error".
      if (!ShopPurchase::storePriceText) SetText(buyBtnTmp, engine::Format(en ? "₩{0}" : "{0}원", price));
      else if (std::string text = ShopPurchase::storePriceText(shopProductType); !text.empty()) SetText(buyBtnTmp, text);
      else SetText(buyBtnTmp, "error");
      break;
    default:
      // Event rewards are handed out elsewhere; a card never sells one.
      Disable(EnumToString(shopProductType) + " has pay type " + EnumToString(shopPayType) + ", not sold in the shop");
      return;
  }
  const bool sale = row->discount > 0;
  SetActive(isSaleGo, sale);
  // discount is a fraction: 0.3 * 100 + 0.5 = 30.5, cut to 30. The added half keeps a float
  // product just under a whole number from losing one percent.
  if (sale) SetText(saleTmp, engine::Format("{0}%", static_cast<int>(row->discount * 100 + 0.5f)));
}

void Slot_shop::Disable(const std::string& why) {
  // TextData runs on each enable and each set-up, so the flag limits the log to the first reason.
  // The cover goes up with no text; the reason appears in the log alone.
  if (!disabled) engine::Log::Error("[Shop] " + why);
  disabled = true;
  if (engine::Button* button = buyBtn.get()) button->SetInteractable(false);
  SetActive(purchaseGo, true);
  SetText(purchaseTmp, "");
}

const ServerDataEntry* Slot_shop::Entry() const {
  // The pointer aims into the card's own map and dies when the set-up clears it, so fetch it anew
  // instead of keeping it across a wait.
  auto it = ServerPurchaseData.find(EnumToString(shopProductType));
  return it == ServerPurchaseData.end() ? nullptr : &it->second;
}

// ---- set-up

void Slot_shop::Awake() {
  SetActive(purchaseGo, false);
  if (engine::Button* button = buyBtn.get()) button->onClick.AddPersistentListener([this] { Press(); });
}

void Slot_shop::OnEnable() {
  TextData();
  // Stopped first, so that a card enabled again has one countdown. Until the set-up has copied an
  // entry, Tick finds nothing to count and just lets it go on.
  StopCoroutine(kRemainTime);
  StartCoroutine(IeRemainTime(), kRemainTime);
}

void Slot_shop::OnDisable() { StopCoroutine(kRemainTime); }

void Slot_shop::Start() { Init(); }

void Slot_shop::Init() {
  StopAllCoroutines();
  // A set-up stopped halfway leaves this flag raised, and the new IeInit would then return at its
  // first line.
  isInitRunning = false;
  StartCoroutine(IeInit(), "IeInit");
}

engine::Routine Slot_shop::IeInit() {
  if (isInitRunning) co_return;
  isInitRunning = true;
  korean_ = !TableLanguage::IsEnglish();
  BlackoutPanel::Show(true);
  co_await engine::WaitUntil([] {
    const TimeManager* clock = TimeManager::Instance();
    // Also passes when there is no clock or its start has ended without success; waiting for
    // IsInitialized alone could keep the blackout up for good.
    return !clock || clock->IsInitialized || !clock->IsInitializing;
  });
  TextData();
  if (disabled) {
    isInitRunning = false;
    BlackoutPanel::Show(false);
    co_return;
  }
  // Reached only by a card that can be sold, since the disabled case returned above.
  if (engine::Button* button = buyBtn.get()) button->SetInteractable(true);
  const std::string key = EnumToString(shopProductType);
  // The card works on a copy: the day reset below edits this map and not the shop's own record.
  ServerPurchaseData.clear();
  if (const ShopManager* shop = ShopManager::Instance())
    if (auto it = shop->ShopServerData.find(key); it != shop->ShopServerData.end()) ServerPurchaseData[key] = it->second;

  const engine::DateTime now = ShopManager::Now();
  if (shopBuyType == ShopBuyType::dayCount) {
    if (auto it = ServerPurchaseData.find(key); it != ServerPurchaseData.end()) {
      if (std::optional<engine::DateTime> last = ShopManager::ShopTime(it->second.lastTime)) {
        // With a last purchase at 23:50 and the time now 00:10, last lies before today's start and
        // the count restarts. A purchase at 00:05 today goes to the cover text instead.
        if (last->ticks < TimeManager::StartOfDayTicks(now)) {
          // Bought before today: the day's count starts again, on the server too.
          it->second.value = 0;
          // With the time moved to now, Tick no longer sees a purchase from an earlier day and
          // does not start the set-up over again.
          it->second.lastTime = engine::FormatDateTime(TimeManager::Instance() ? TimeManager::Instance()->GetUtc()
                                                                               : TimeManager::DeviceUtcNow(),
                                                       "o");
          SetText(purchaseTmp, "");
          engine::Routine reset = IeDayReset(it->second);
          co_await std::move(reset);
        } else {
          // Start of day plus one day minus now: at 21:00 that leaves 3 hours, 10800 seconds.
          const int64_t toMidnight = TimeManager::StartOfDayTicks(now) + engine::DateTime::kTicksPerDay - now.ticks;
          SetText(purchaseTmp, DayLimitCover(WholeSeconds(toMidnight), korean_, false));
        }
      }
    }
  }
  // Looked up after the day reset, so that the limit is judged on the restarted count of 0.
  const ServerDataEntry* entry = Entry();
  const std::optional<engine::DateTime> expiry = entry ? ShopManager::ShopTime(entry->expireTime) : std::nullopt;
  // Strictly later than now, matching Tick, which treats an expiry equal to now as lapsed. If the
  // two disagreed, that instant would count as running here and as over there.
  const bool running = expiry && expiry->ticks > now.ticks;
  const ShopLimitView view = LimitView(shopBuyType, limitCount, entry, running, korean_);
  SetText(buyCountTmp, view.countText);
  SetText(infoTmp, view.infoText);
  switch (view.cover) {
    // DeactivateSlotDueToLimit stops this very routine and does its closing work itself, so
    // nothing may follow but the return.
    case ShopCover::Removed: DeactivateSlotDueToLimit(); co_return;
    case ShopCover::Shown: SetActive(purchaseGo, true); break;
    case ShopCover::Hidden: SetActive(purchaseGo, false); break;
    case ShopCover::Unchanged: break;
  }
  if (shopBuyType == ShopBuyType::expire && running)
    SetText(purchaseTmp, ExpiryCover(WholeSeconds(expiry->ticks - now.ticks), korean_, false));
  // Init stopped the countdown along with the other routines, and OnEnable may have started one
  // since; stopping by name first leaves exactly one.
  StopCoroutine(kRemainTime);
  StartCoroutine(IeRemainTime(), kRemainTime);
  // The blackout stays for another second, and the countdown skips Tick until the flag falls.
  co_await engine::WaitForSeconds(1);
  isInitRunning = false;
  BlackoutPanel::Show(false);
}

// The entry is taken by value because the routine is suspended during the save, when a reference
// into ServerPurchaseData could outlive its element.
engine::Routine Slot_shop::IeDayReset(ServerDataEntry entry) {
  // Starts as a failure, so a save that never reports back counts as failed. The callback shares
  // ownership and can still write here if it comes late.
  auto result = std::make_shared<ServerSaveResult>(ServerSaveResult::ServerSaveFail);
  {
    PlayFabUtil util;
    engine::Routine save = util.IeSaveShopServerData(KeyUtil::ShopKEY, EnumToString(shopProductType),
                                                     PlayFabUtil::DataUpdateMode::Overwrite, entry.value,
                                                     ShopPurchase::Row(shopProductType),
                                                     [result](ServerSaveResult r) { *result = r; });
    co_await std::move(save);
  }
  // A failed save is only logged; the set-up goes on with the count already restarted on the card.
  if (*result != ServerSaveResult::Success) engine::Log::Warning("❌ dayCount 초기화 저장 실패");
}

void Slot_shop::DeactivateSlotDueToLimit() {
  StopAllCoroutines();
  if (engine::Button* button = buyBtn.get()) button->SetInteractable(false);
  SetActive(purchaseGo, true);
  BlackoutPanel::Show(false);
  isInitRunning = false;
  // Last, because it triggers OnDisable. The blackout and the flag are settled before it, as the
  // set-up that called this does not reach its own end.
  gameObject()->SetActive(false);
}

// ---- countdown

bool Slot_shop::Tick() {
  const ServerDataEntry* entry = Entry();
  // True means keep counting, also when there is no entry or no readable time; false is kept for a
  // limit that has lapsed.
  if (!entry) return true;
  const engine::DateTime now = ShopManager::Now();
  if (shopBuyType == ShopBuyType::expire) {
    const std::optional<engine::DateTime> expiry = ShopManager::ShopTime(entry->expireTime);
    if (!expiry) return true;
    if (now.ticks >= expiry->ticks) return false;
    SetText(purchaseTmp, ExpiryCover(WholeSeconds(expiry->ticks - now.ticks), korean_, true));
  } else if (shopBuyType == ShopBuyType::dayCount) {
    const std::optional<engine::DateTime> last = ShopManager::ShopTime(entry->lastTime);
    if (!last) return true;
    const int64_t midnight = TimeManager::StartOfDayTicks(now);
    // At midnight the start of day jumps forward, so a purchase made at 23:59 falls behind it on
    // the next tick and the set-up restarts the count.
    if (last->ticks < midnight) return false;
    SetText(purchaseTmp, DayLimitCover(WholeSeconds(midnight + engine::DateTime::kTicksPerDay - now.ticks), korean_, true));
  }
  return true;
}

engine::Routine Slot_shop::IeRemainTime() {
  co_await engine::WaitUntil([] {
    const TimeManager* clock = TimeManager::Instance();
    return !clock || clock->IsInitialized || !clock->IsInitializing;
  });
  if (shopBuyType != ShopBuyType::expire && shopBuyType != ShopBuyType::dayCount) co_return;
  for (;;) {
    // Tick is skipped during a set-up, which may be replacing the entry. After a lapse this
    // routine ends, and the set-up starts a new countdown if the card stays.
    if (!isInitRunning && !Tick()) {
      StartCoroutine(IeInit(), "IeInit");
      co_return;
    }
    co_await engine::WaitForSeconds(1);
  }
}

// ---- purchase

void Slot_shop::Press() {
  if (isProcessing || disabled) return;
  BlackoutPanel::Show(true);
  // Raised before the routine starts, so a second press cannot begin another purchase; every early
  // exit of IePurchase lowers it.
  isProcessing = true;
  if (shopPayType == ShopPayType::Price) DebugUtil::AlertMessage(DebugUtil::AlertType::ProcessingPayment);
  StartCoroutine(IePurchase(), "IePurchase");
}

engine::Routine Slot_shop::IePurchase() {
  if (!NetworkUtil::IsConnected()) {
    engine::Log::Warning("네트워크애러.");
    BlackoutPanel::Show(false);
    isProcessing = false;
    co_return;
  }
  // Cancelled until the purchase reports, so one that ends without a report is treated as not
  // bought and refreshes nothing.
  auto outcome = std::make_shared<ShopPurchase::Outcome>(ShopPurchase::Outcome::Cancelled);
  {
    engine::Routine purchase = ShopPurchase::IePurchase(shopProductType, [outcome](ShopPurchase::Outcome o) { *outcome = o; });
    co_await std::move(purchase);
  }
  lastOutcome = *outcome;
  if (*outcome != ShopPurchase::Outcome::Bought) {
    BlackoutPanel::Show(false);
    isProcessing = false;
    co_return;
  }
  co_await engine::WaitForSeconds(kPurchaseSettleSeconds);
  // Lowered before Init, which stops this routine too. The blackout is left up through both
  // one-second waits; the set-up started by Init lowers it.
  isProcessing = false;
  co_await engine::WaitForSeconds(kPurchaseSettleSeconds);
  if (PlayFabInventory* inventory = PlayFabInventory::Instance()) inventory->ReGetUserInventory();
  // Has to stay the last step, because Init stops all of the card's routines, this one included.
  Init();
}

// ---- building

void Slot_shop::Build(engine::GameObject& go) {
  // The cast is unchecked: the object passed in must already have a RectTransform.
  auto& rect = static_cast<engine::RectTransform&>(go.transform());
  rect.SetSizeDelta({kWidth, kHeight});
  UiBuilder::Panel(&rect, engine::Color{0.16f, 0.19f, 0.29f, 1});
  auto place = [&rect](const char* name, engine::Vector2 size, engine::Vector2 at, AnchorPreset anchor = AnchorPreset::TopCenter) {
    // Top parts hang from the upper edge with negative y, others stand on the lower edge with
    // positive y. The title starts at -8 and is 56 high, so the info line follows at -64.
    return UiBuilder::Place(name, &rect, anchor, anchor == AnchorPreset::TopCenter ? PivotPreset::TopCenter
                                                                                  : PivotPreset::BottomCenter,
                            size, at);
  };
  engine::Text* title = UiBuilder::Label(place("Title", {kWidth - 20, 56}, {0, -8}), "", 34, engine::TextAlign::Center, 4);
  title->SetBold(true);
  engine::Text* info = UiBuilder::Label(place("Info", {kWidth - 20, 36}, {0, -64}), "", 26, engine::TextAlign::Center, 2);
  engine::Text* desc = UiBuilder::Label(place("Desc", {kWidth - 30, 100}, {0, -102}), "", 26, engine::TextAlign::Center, 2);
  engine::Text* count =
      UiBuilder::Label(place("BuyCount", {kWidth - 20, 36}, {0, 116}, AnchorPreset::BottonCenter), "", 26,
                       engine::TextAlign::Center, 2);
  engine::Text* buyLabel = nullptr;
  engine::Button* buy = UiBuilder::Button(&rect, "Btn_Buy", "", AnchorPreset::BottonCenter, {kWidth - 80, 90}, {0, 60},
                                          engine::Color{0.22f, 0.55f, 0.35f, 1}, 0.4f, &buyLabel);
  auto* sale = UiBuilder::Place("Sale", &rect, AnchorPreset::TopLeft, PivotPreset::TopLeft, {96, 40}, {8, -64});
  UiBuilder::Panel(sale, engine::Color{0.85f, 0.2f, 0.25f, 1})->SetRaycastTarget(false);
  engine::Text* saleText = UiBuilder::Label(sale, "", 26, engine::TextAlign::Center, 2);
  saleText->SetBold(true);
  // Built after the other parts and stretched over the card, so it lies above the buy button.
  auto* cover = UiBuilder::Place("Purchase", &rect, AnchorPreset::StretchAll, PivotPreset::MiddleCenter, {0, 0}, {0, 0});
  UiBuilder::Panel(cover, engine::Color{0, 0, 0, 0.72f});  // takes the presses while shown
  engine::Text* coverText = UiBuilder::Label(cover, "", 30, engine::TextAlign::Center, 8);
  const bool active = go.activeSelf();
  // Inactive while the component is added, so Awake and OnEnable run after the fields below are
  // set; Awake would otherwise find no button to bind. The object's earlier state is then
  // restored, so an inactive card stays inactive.
  go.SetActive(false);
  auto* slot = go.AddComponent<Slot_shop>();
  slot->titleTmp = title;
  slot->infoTmp = info;
  slot->descTmp = desc;
  slot->buyCountTmp = count;
  slot->buyBtnTmp = buyLabel;
  slot->buyBtn = buy;
  slot->saleTmp = saleText;
  slot->isSaleGo = sale->gameObject();
  slot->purchaseGo = cover->gameObject();
  slot->purchaseTmp = coverText;
  go.SetActive(active);
}

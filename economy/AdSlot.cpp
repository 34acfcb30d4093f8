/*
 * Shows one ad product as a slot and passes its button's presses on to AdManager. BuildAdSlot
 * assembles the object while it is inactive, so the wake-up calls meet a slot whose fields are
 * set. Enabling it subscribes to the manager's events and fills in the texts; when a purchase
 * changes something, the manager calls back into IeInit. IeInit and GetAdBuff both write the lock
 * cover, the first from the day's claims and counts, the second from the running buff, and for a
 * buff GetAdBuff has the last word.
 */
#include "economy/AdSlot.h"

#include <cmath>

#include "economy/AdManager.h"
#include "engine/base/Log.h"
#include "engine/base/TextFormat.h"
#include "foundation/ObscuredPrefsManager.h"
#include "foundation/ShopBuyType.h"
#include "foundation/tables/TableLanguage.h"
#include "server/NetworkUtil.h"
#include "ui/BlackoutPanel.h"
#include "ui/UiBuilder.h"

namespace {
// The language is read at each call, so a text already on screen changes only when its setter runs
// again.
const char* Lang(const char* ko, const char* en) { return TableLanguage::IsEnglish() ? en : ko; }

// An empty Ref is skipped. Slots that are no buff rely on this, since their timeGo and
// angelAllBuffDesc are never filled.
void SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
  if (engine::GameObject* g = go.get()) g->SetActive(on);
}
void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
  if (engine::Text* t = text.get()) t->SetText(value);
}
}  // namespace

// Until a set-up succeeds the player sees just the loading sheet. It stays up when IeInit finds no
// manager, because that exit comes before the line that hides it.
void AdSlot::Awake() {
  SetActive(loadingGo, true);
  SetActive(lockGo, false);
  SetActive(btnGo, false);
}

void AdSlot::OnEnable() {
  // The flag outlives a disable, so enabling the slot again adds no second listener; with two, one
  // press would start two purchases.
  if (!buttonWired_ && buyBtn) {
    buyBtn->onClick.AddListener([this] { Purchase(); });
    buttonWired_ = true;
  }
  AdManager* ads = AdManager::Instance();
  if (ads) {
    // Looked up at each enable and dropped at each disable. It is null for a product that is no
    // buff, and GetAdBuff then treats the slot as not running.
    cachedAdData = ads->GetAdDataByType(adProductType);
    if (cachedAdData) buffSub_ = cachedAdData->adBuffEvent.AddListener(this, [this](bool) { GetAdBuff(); });
    allBuffSub_ = ads->angelBuffEvent.AddListener(this, [this] { GetAdBuff(); });
    // A claim-all changes the lock of the goods slots, so its end calls for the whole set-up and
    // not just the buff state.
    allRewardSub_ = ads->getAllReward.AddListener(this, [this] { IeInit(); });
  }
  GetAdBuff();
  IeInit();
}

void AdSlot::OnDisable() {
  AdManager* ads = AdManager::Instance();
  // The records live inside the manager, so the cached pointer is compared with the manager's
  // present record before it is dereferenced. A slot that outlives the manager skips the removal.
  if (ads && cachedAdData && ads->GetAdDataByType(adProductType) == cachedAdData) cachedAdData->adBuffEvent.RemoveListener(buffSub_);
  if (ads) {
    ads->angelBuffEvent.RemoveListener(allBuffSub_);
    ads->getAllReward.RemoveListener(allRewardSub_);
  }
  buffSub_ = allBuffSub_ = allRewardSub_ = {};
  cachedAdData = nullptr;
}

// Draws a buff slot from two sources: its own record says whether it runs, the manager says
// whether all three do. The events' arguments are ignored and the state is read again, so a call
// at another moment gives the same result.
void AdSlot::GetAdBuff() {
  if (!AdManager::IsBuff(adProductType)) return;
  AdManager* ads = AdManager::Instance();
  const bool runs = cachedAdData && cachedAdData->IsAdTime();
  SetActive(lockGo, runs);
  SetActive(timeGo, runs);
  if (runs) SetText(lockTmp, Lang("실행중", "Active"));
  // Button and cover are opposites here: a running buff cannot be started again from its slot.
  SetActive(btnGo, !runs);
  const bool all = ads && ads->IsAngelAllBuff();
  SetActive(angelAllBuffDesc, all);
  if (all) SetText(angelAllBuffDescTmp, engine::Format("{0}%", AdManager::AngelAllBuffValue()));
  SetActive(loadingGo, false);
}

// Works only while the time object is active, which GetAdBuff allows just for a running buff;
// other slots leave at the first test.
void AdSlot::LateUpdate() {
  engine::GameObject* time = timeGo.get();
  if (!time || !time->activeSelf() || !cachedAdData) return;
  const AdManager* ads = AdManager::Instance();
  // Rounded to the nearest second: 59.6 shows as 60 and 0.4 as 0. With the blessing the buffs
  // never end, so a word replaces the number.
  SetText(timeTmp, ads && ads->hasPackageBlessAD ? std::string(Lang("무제한", "Unlimited"))
                                                   : std::to_string(static_cast<long>(std::lround(cachedAdData->SaveTime()))));
}

// Can be called repeatedly: at an enable, after a purchase and after a claim-all. The claim-all
// test comes first and returns, so the day count below cannot replace its lock text.
void AdSlot::IeInit() {
  AdManager* ads = AdManager::Instance();
  if (!ads) return;
  // Undoes the block set further down, so a slot locked by one day's claim-all can be pressed
  // again after a set-up on a later day.
  if (buyBtn) buyBtn->SetInteractable(true);
  if (!AdManager::IsBuff(adProductType) && ads->ClaimedToday()) {
    SetActive(lockGo, true);
    SetText(lockTmp, Lang("오늘 보상 완료", "Rewarded Today"));
    if (buyBtn) buyBtn->SetInteractable(false);
    SetActive(btnGo, false);
    SetActive(loadingGo, false);
    return;
  }
  const Entity_Ad::Param* row = AdManager::Row(adProductType);
  if (!row) {
    SetActive(lockGo, true);
    SetText(lockTmp, Lang("오류", "Error"));
    engine::Log::Error("[AdSlot] no ad row for " + EnumToString(adProductType));
    return;
  }
  SetText(titleTmp, row->Kname());
  SetText(descTmp, row->Desc());
  SetText(buyBtnTmp, Lang("광고보기", "Watch Ad"));
  // A buff's button is left to GetAdBuff, which knows whether the buff runs.
  if (!AdManager::IsBuff(adProductType)) SetActive(btnGo, true);
  if (row->buyType == static_cast<int>(ShopBuyType::dayCount)) {
    const std::optional<int> count = ads->TodayCount(adProductType);
    const std::string limit = std::to_string(row->buyTypeCount);
    // With a limit of 3, no entry shows "0/3", two uses show "2/3", and the third use brings the
    // cover with the limit text. The number is uses made, not uses left.
    if (!count) {
      SetActive(lockGo, false);
      SetText(buyCountTmp, Lang("구매가능 0/", "Purchasable: 0/") + limit);
    } else if (*count < row->buyTypeCount) {
      SetActive(lockGo, false);
      SetText(buyCountTmp, std::string(Lang("구매가능 ", "Purchasable: ")) + std::to_string(*count) + "/" + limit);
    } else {
      const char* text = Lang("구매제한 (내일 00:00 초기화)", "Purchase Limit (Resets Daily at 00:00)");
      SetActive(lockGo, true);
      SetText(buyCountTmp, text);
      SetText(lockTmp, text);
    }
  }
  // Must follow the "Watch Ad" label above, which it replaces. The free try counts as used as soon
  // as its key exists; the stored value is not read here.
  if (isOnceFree && !ObscuredPrefsManager::HasKey(AdManager::FreeKey(adProductType)))
    SetText(buyBtnTmp, Lang("1회 무료", "One-Time Free"));
  GetAdBuff();  // a running buff keeps its cover
  SetActive(loadingGo, false);
}

void AdSlot::Purchase() {
  if (!NetworkUtil::IsConnected()) return;
  AdManager* ads = AdManager::Instance();
  if (!ads || !ads->isInit) return;
  // Raised after the checks, so a refused press leaves the screen as it was. This method does not
  // lower it; a failed viewing does so in AdUtil::ViewRewardedAdOrSay.
  BlackoutPanel::Show(true);
  // The purchase runs on the manager and can outlast the slot, so the callback holds a Ref and not
  // the bare pointer. A hidden slot is skipped too, as its next OnEnable sets it up anyway.
  engine::Ref<AdSlot> self(this);
  ads->StartPurchase(adProductType, [self] {
    if (AdSlot* slot = self.get(); slot && slot->gameObject()->activeInHierarchy()) slot->IeInit();
  });
}

// ---- the slot's look

AdSlot* BuildAdSlot(engine::Transform* parent, AdProductType type, engine::Vector2 size, engine::Vector2 position,
                    bool isOnceFree) {
  using engine::AnchorPreset;
  using engine::PivotPreset;
  const bool buff = AdManager::IsBuff(type);
  engine::RectTransform* rect = UiBuilder::Place("Slot_" + EnumToString(type), parent, AnchorPreset::MiddleCenter,
                                                 PivotPreset::MiddleCenter, size, position);
  engine::GameObject& go = *rect->gameObject();
  go.SetActive(false);  // every value is set before it wakes
  UiBuilder::Panel(rect, engine::Color{0.18f, 0.22f, 0.36f, 1})->SetRaycastTarget(false);
  const float w = size.x, h = size.y;
  const Entity_Ad::Param* row = AdManager::Row(type);
  // Most sizes are shares of the slot's height. At h = 300 the icon is 102 square, and the title
  // starts at 118 with a width of w - 122, ending 4 before the right edge.
  auto* pictureRect = UiBuilder::Place("Icon", rect, AnchorPreset::TopLeft, PivotPreset::TopLeft, {h * 0.34f, h * 0.34f},
                                       {10, -10});
  engine::Image* picture = UiBuilder::Panel(pictureRect, engine::Color::white());
  // Without an ad row the type's name serves as the sprite name.
  picture->SetSprite(row ? row->icon : EnumToString(type));
  picture->showLabel = false;
  picture->SetRaycastTarget(false);
  auto* titleRect = UiBuilder::Place("Title", rect, AnchorPreset::TopLeft, PivotPreset::TopLeft,
                                     {w - h * 0.34f - 20, h * 0.2f}, {h * 0.34f + 16, -6});
  engine::Text* title = UiBuilder::Label(titleRect, "", h * 0.085f, engine::TextAlign::Left, 2);
  title->SetBold(true);
  auto* descRect = UiBuilder::Place("Desc", rect, AnchorPreset::TopLeft, PivotPreset::TopLeft,
                                    {w - h * 0.34f - 20, h * 0.17f}, {h * 0.34f + 16, -8 - h * 0.2f});
  engine::Text* desc = UiBuilder::Label(descRect, "", h * 0.07f, engine::TextAlign::Left, 2);
  auto* countRect = UiBuilder::Place("BuyCount", rect, AnchorPreset::TopCenter, PivotPreset::TopCenter,
                                     {w - 20, h * 0.14f}, {0, -h * 0.42f});
  engine::Text* count = UiBuilder::Label(countRect, "", h * 0.09f, engine::TextAlign::Center, 2);
  engine::Text* buyLabel = nullptr;
  engine::Button* buy = UiBuilder::Button(rect, "Btn_Buy", "", AnchorPreset::BottonCenter, {w * 0.8f, h * 0.24f},
                                          {0, h * 0.16f + 8}, engine::Color{0.25f, 0.6f, 0.35f, 1}, 0.42f, &buyLabel);
  auto* slot = go.AddComponent<AdSlot>();
  slot->adProductType = type;
  slot->isOnceFree = isOnceFree;
  slot->titleTmp = title;
  slot->descTmp = desc;
  slot->buyCountTmp = count;
  slot->buyBtn = buy;
  slot->buyBtnTmp = buyLabel;
  slot->btnGo = buy->gameObject();
  // The cover: over the button area, with its reason.
  auto* lockRect = UiBuilder::Place("Lock", rect, AnchorPreset::HorStretchBottom, PivotPreset::BottomCenter,
                                    {0, h * 0.42f}, {0, buff ? h * 0.2f + 10 : 0});
  UiBuilder::Panel(lockRect, engine::Color{0.05f, 0.05f, 0.08f, 0.82f});
  slot->lockTmp = UiBuilder::Label(lockRect, "", h * 0.09f);
  slot->lockGo = lockRect->gameObject();
  if (buff) {
    auto* timeRect = UiBuilder::Place("Time", rect, AnchorPreset::BottonCenter, PivotPreset::BottomCenter,
                                      {w * 0.8f, h * 0.2f}, {0, 10});
    engine::Text* time = UiBuilder::Label(timeRect, "", h * 0.12f);
    time->SetBold(true);
    slot->timeTmp = time;
    slot->timeGo = timeRect->gameObject();
    auto* allRect = UiBuilder::Place("AngelAllBuffDesc", rect, AnchorPreset::TopRight, PivotPreset::TopRight,
                                     {w * 0.3f, h * 0.14f}, {-8, -h * 0.40f});
    UiBuilder::Panel(allRect, engine::Color{0.85f, 0.65f, 0.15f, 1})->SetRaycastTarget(false);
    slot->angelAllBuffDescTmp = UiBuilder::Label(allRect, "", h * 0.08f);
    slot->angelAllBuffDesc = allRect->gameObject();
  }
  auto* loadingRect = UiBuilder::Place("Loading", rect, AnchorPreset::StretchAll, PivotPreset::MiddleCenter, {0, 0}, {0, 0});
  UiBuilder::Panel(loadingRect, engine::Color{0.1f, 0.1f, 0.14f, 0.9f})->SetRaycastTarget(false);
  UiBuilder::Label(loadingRect, "...", h * 0.12f);
  slot->loadingGo = loadingRect->gameObject();
  // Awake and OnEnable need buyBtn, adProductType and the sheets, so this must stay after the last
  // assignment.
  go.SetActive(true);
  return slot;
}

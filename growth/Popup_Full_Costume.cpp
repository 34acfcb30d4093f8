/*
 * Shows the costume and sword rows, sells and equips their items, and builds the window that holds
 * them. A row reads its item's table entry and its CostumeManager record, and Init turns the two
 * into one CostumeBtnType state that decides which button face is visible. Equipping raises the
 * shared PlayerCostume event, which makes each listening row work out its state again. Buying runs
 * as a coroutine on a shared host, and the row is redrawn at its end if it still exists.
 * ChaCostumeWindow builds the window once under the growth screen, then finds it by name and shows
 * it again.
 */
#include "growth/Popup_Full_Costume.h"

#include <memory>
#include <set>

#include "economy/AdmobManager.h"
#include "economy/StorePurchase.h"
#include "engine/base/DateTime.h"
#include "engine/base/Log.h"
#include "foundation/CoroutineRunner.h"
#include "foundation/DebugUtil.h"
#include "foundation/ShopPayType.h"
#include "foundation/TimeManager.h"
#include "engine/base/TextFormat.h"
#include "growth/GrowthSlotUtil.h"
#include "growth/LvManager.h"
#include "server/MessageSender.h"
#include "server/PlayFabLogin.h"
#include "ui/BlackoutPanel.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "foundation/EventManager.h"
#include "foundation/FormatHelper.h"
#include "foundation/MissionUtil.h"
#include "foundation/tables/TableManager.h"
#include "growth/CostumeManager.h"
#include "ui/ScreenPalette.h"
#include "growth/BtnSetAsLastSibling_Growth.h"
#include "ui/LocalizationManager.h"
#include "ui/LocalizationUtil.h"
#include "ui/LocalizedText.h"
#include "ui/UiBuilder.h"

using engine::AnchorPreset;
using engine::Color;
using engine::PivotPreset;
using engine::RectTransform;
using engine::Transform;

namespace {
// Anything but En takes the Korean wording wherever a text is picked through this.
bool English() { return LocalizationManager::Language() == LanguageType::En; }

// Swords are read from sheet 1 of the costume table, the other item type from sheet 0. Row relies
// on this, because both enums start at the same small numbers and would otherwise land on each
// other's rows.
template <class T>
constexpr long long kSheet = std::is_same_v<T, Dev::SwordCostume> ? 1 : 0;

// Null when the table manager, the costume table or the row itself is absent, so callers need a
// fallback for each field they read.
template <class T>
const Entity_Costumes::Param* Row(T type) {
  const TableManager* tables = TableManager::Instance();
  const Entity_Costumes* table = tables ? tables->entityCostumes.get() : nullptr;
  return table ? table->TryRow(kSheet<T>, static_cast<long long>(type)) : nullptr;
}

// The enum value is the index into the manager's vector. A value past the end gives null, and a
// negative one does too, since the cast to size_t makes it huge. The pointer goes straight into
// that vector, so use it at once and don't keep it.
template <class T>
const OwnedCostume<T>* Record(const CostumeManager& costumes, T type) {
  const auto index = static_cast<size_t>(type);
  if constexpr (std::is_same_v<T, Dev::SwordCostume>)
    return index < costumes._swordData.size() ? &costumes._swordData[index] : nullptr;
  else
    return index < costumes._costumeData.size() ? &costumes._costumeData[index] : nullptr;
}

template <class T>
T Worn(const CostumeManager& costumes) {
  if constexpr (std::is_same_v<T, Dev::SwordCostume>) return costumes.SwordType();
  else return costumes.CostumeType();
}
}  // namespace

// ---- the rows

CostumeWindow CostumeWindowAt(const std::string& startDay, const std::string& endDay, const engine::DateTime& nowKst) {
  // "None" as the start day alone means no time limit; the end day is not even parsed then.
  if (startDay == "None") return CostumeWindow::Always;
  const auto start = engine::ParseDateTime(startDay, "yyyy-MM-dd");
  const auto end = engine::ParseDateTime(endDay, "yyyy-MM-dd");
  if (!start || !end) {
    // Logged once a text: the rows are refreshed on every costume event.
    static std::set<std::string> logged;
    if (logged.insert(startDay + "~" + endDay).second)
      engine::Log::Warning("[Costume] a sale window that does not read locks its item: " + startDay + " ~ " + endDay);
    return CostumeWindow::Unreadable;
  }
  // Wall-clock ticks of the Korean day: the window takes in the whole of its end day.
  const std::int64_t now = nowKst.ticks;
  // The start is inclusive, and one day is added to the end because the parsed end day is its
  // midnight. A window from the 1st to the 3rd opens at 00:00 on the 1st, is still open at 23:59
  // on the 3rd and closes at 00:00 on the 4th.
  return now >= start->ticks && now < end->ticks + engine::DateTime::kTicksPerDay ? CostumeWindow::Open
                                                                                : CostumeWindow::Closed;
}

// Each listener is removed before it is added, so enabling the row twice can't make one press buy
// or equip twice. The texts of Desc depend on the table and language only and are written here
// once; Init is what the costume event repeats.
template <class T>
void Slot_Costume<T>::OnEnable() {
  if (purchaseBtn) {
    purchaseBtn->onClick.RemoveListener(purchaseListener_);
    purchaseListener_ = purchaseBtn->onClick.AddListener([this] { Purchase(); });
  }
  if (activeBtn) {
    activeBtn->onClick.RemoveListener(activeListener_);
    activeListener_ = activeBtn->onClick.AddListener([this] { ChangeCostume(); });
  }
  if (EventManager* bus = EventManager::Instance()) {
    bus->PlayerCostume.RemoveListener(costumeEvent_);
    costumeEvent_ = bus->PlayerCostume.AddListener(this, [this] { Init(); });
  }
  Desc();
  Init();
}

// The listeners capture this row, and the event manager is shared, so they must be gone before the
// row can go away. A purchase already running is not stopped here.
template <class T>
void Slot_Costume<T>::OnDisable() {
  if (purchaseBtn) purchaseBtn->onClick.RemoveListener(purchaseListener_);
  if (activeBtn) activeBtn->onClick.RemoveListener(activeListener_);
  if (EventManager* bus = EventManager::Instance()) bus->PlayerCostume.RemoveListener(costumeEvent_);
}

// Writes the texts that don't change with ownership. Without a table row the labels are emptied
// instead of keeping an old text, and the time label is filled only for items with a sale window.
template <class T>
void Slot_Costume<T>::Desc() {
  const Entity_Costumes::Param* row = Row(costumeType);
  if (titleTmp) titleTmp->SetText(row ? row->Kname() : std::string());
  if (timeTmp) {
    std::string window;
    if (row && row->startDay != "None")
      window = engine::Format(std::is_same_v<T, Dev::SwordCostume> && English() ? "Limited Duration\n{0} ~ {1}" : "기간제한\n{0}~{1}",
                              row->startDay, row->endDay);
    timeTmp->SetText(window);
  }
  if (descTmp) descTmp->SetText(row ? row->Desc() : std::string());
  if (statTmp) statTmp->SetText(StatText(costumeType));
}

// Joins both stat dictionaries of the row into one line per stat. Values are stored as fractions,
// so 0.15 is shown as 15 percent. Keys whose enum name is "None" are skipped, and an item left
// with no lines gets the "no stats" sentence, as does one without a table row.
template <class T>
std::string Slot_Costume<T>::StatText(T type) {
  std::string lines;
  if (const Entity_Costumes::Param* row = Row(type))
    for (const auto* stats : {&row->Stat01Dictionary(), &row->Stat02Dictionary()})
      for (const auto& [key, value] : *stats) {
        const auto stat = static_cast<Dev::CostumeStatType>(key);
        if (EnumToString(stat) == "None") continue;
        const std::string name = engine::Format("<sprite name={0}>  {1}", EnumToString(stat), LocalizationUtil::GetKoreanStatName(stat));
        lines += engine::Format("{0}: {1}%\n", name, FormatHelper::Format(BigDouble(value * 100.0), 2, true));
      }
  if (lines.empty()) return English() ? "No Stat Info" : "추가되는 능력치가 없습니다.";
  return lines;
}

// Starts from locked and lifts the lock only on the last line, so a missing row, an unreadable or
// closed sale window, a missing level manager and a level that is too low all end locked.
template <class T>
void Slot_Costume<T>::LockCheck() {
  if (!lockGo) return;
  lockGo->SetActive(true);
  const Entity_Costumes::Param* row = Row(costumeType);
  if (!row) return;
  const TimeManager* clock = TimeManager::Instance();
  // Without the time manager the device's UTC clock is converted to game time, so the window is
  // still compared in the same time zone.
  const engine::DateTime now = clock ? clock->GetNow() : TimeManager::ToGameTime(TimeManager::DeviceUtcNow());
  const CostumeWindow window = CostumeWindowAt(row->startDay, row->endDay, now);
  if (window == CostumeWindow::Closed || window == CostumeWindow::Unreadable) {
    if (lockGoTmp) lockGoTmp->SetText(English() ? "Time Limit" : "시간 제한");
    return;
  }
  const LvManager* levels = LvManager::Instance();
  // The opening level itself is enough: with openChaLv 10, level 9 stays locked and level 10
  // opens. A level that is too low returns before the caption is touched, which leaves the "Lv.10"
  // that BuildPage wrote.
  if (!levels || levels->Lv < row->openChaLv) return;
  if (lockGoTmp) lockGoTmp->SetText(engine::Format("{0} open", row->openChaLv));
  lockGo->SetActive(false);
}

// Works out the lock and the button state afresh from the manager's data, so it can be called at
// any time and as often as needed. The lock is handled first because it doesn't depend on the
// costume manager, which may be missing.
template <class T>
void Slot_Costume<T>::Init() {
  LockCheck();
  const CostumeManager* costumes = CostumeManager::Instance();
  if (!costumes) return;
  const OwnedCostume<T>* record = Record(*costumes, costumeType);
  const bool owned = record && record->IsPurchase();
  const bool listed = costumes->ServerData().count(EnumToString(costumeType)) > 0;
  // Item 0 of either type can be worn without being in the server data; others must be listed
  // there as well as owned.
  const bool wearable = static_cast<int>(costumeType) == 0 || listed;
  const Entity_Costumes::Param* row = Row(costumeType);
  const auto pay = static_cast<ShopPayType>(row ? row->payType : 0);
  const bool eventOnly = pay == ShopPayType::EventReward;
  // An owned item that can be worn shows Equipped or Equip, depending on what is worn now. One
  // that is owned but not listed shows a face without a button, so it can't be put on from here.
  if (owned) {
    if (wearable) state_ = Worn<T>(*costumes) == costumeType ? CostumeBtnType::Equipped : CostumeBtnType::Equip;
    else state_ = std::is_same_v<T, Dev::SwordCostume> && eventOnly ? CostumeBtnType::EventReward : CostumeBtnType::Purchase;
  } else if (eventOnly) {
    state_ = CostumeBtnType::EventReward;
  } else {
    state_ = CostumeBtnType::UnPurchase;
    std::string cost;
    // A gem price of 300 ends in "x300" after the gem sprite. The row is tested too, because a
    // missing row falls back to pay type 0 and has no price to read.
    if (pay == ShopPayType::Gem && row) cost = engine::Format("<sprite name={0}> x{1}", "Gem", row->priceValue);
    else if (pay == ShopPayType::Ads && std::is_same_v<T, Dev::SwordCostume>) cost = English() ? "View Ad" : "광고보기";
    if (purchaseBtnTmp) purchaseBtnTmp->SetText(cost);
  }
  // The state's number is the index of the face, so exactly one face shows as long as btnTypeGos
  // keeps the enum's order.
  for (size_t i = 0; i < btnTypeGos.size(); ++i)
    if (btnTypeGos[i]) btnTypeGos[i]->SetActive(static_cast<int>(i) == static_cast<int>(state_));
}

// Checks neither ownership nor the lock. It relies on Init showing the equip button only for an
// owned item that can be worn, so any new caller has to make that check itself.
template <class T>
void Slot_Costume<T>::ChangeCostume() {
  CostumeManager* costumes = CostumeManager::Instance();
  if (!costumes) return;
  if constexpr (std::is_same_v<T, Dev::SwordCostume>) costumes->SetSwordType(costumeType);
  else costumes->SetCostumeType(costumeType);
  // Raised after the new type is set, so that the row worn before goes back to Equip and this one
  // turns to Equipped in the same pass.
  if (EventManager* bus = EventManager::Instance()) bus->PlayerCostume.Invoke();
}

// The entry from the buy button. buying_ refuses a second press while the first purchase is still
// waiting, and the coroutine clears it at its end. The state test refuses items already owned or
// given by events.
template <class T>
void Slot_Costume<T>::Purchase() {
  if (buying_ || Locked() || state_ != CostumeBtnType::UnPurchase) return;
  buying_ = true;
  BlackoutPanel::Show(true);
  // On the shared host, so a purchase paid for ends even when the window closes meanwhile.
  CoroutineRunner::Instance()->RunCoroutine(IePurchase(engine::Ref<Slot_Costume>(this), costumeType, {}));
}

// Works on its own copy of the type and reaches the row only through slot, because the row may be
// destroyed during any co_await. Each branch leaves by break, not by returning, so that the steps
// after the switch lift the blackout, free the row and report the result.
template <class T>
engine::Routine Slot_Costume<T>::IePurchase(engine::Ref<Slot_Costume> slot, T type, std::function<void(bool)> onComplete) {
  const Entity_Costumes::Param* row = Row(type);
  const std::string key = EnumToString(type);
  // A missing row counts as EventReward, which sells nothing. The branches that sell therefore
  // have a row, and the Gem branch can read productID without a test.
  const auto pay = static_cast<ShopPayType>(row ? row->payType : static_cast<int>(ShopPayType::EventReward));
  const int price = row ? row->priceValue : 0;
  // Shared between this coroutine and the callback it hands out. It stays false unless a grant
  // reports success, so refusals and failures need no code of their own.
  auto granted = std::make_shared<bool>(false);
  auto grant = [granted](bool ok) { *granted = ok; };
  bool paidGems = false;
  BlackoutPanel::Show(true);
  switch (pay) {
    case ShopPayType::Gem: {
      GoodsData* gems = GrowthSlotUtil::Goods(Dev::RewardType::Gem);
      if (!gems || gems->Value() < BigDouble(price)) {
        DebugUtil::AlertMessage(DebugUtil::AlertType::NotEnoughCurrency);
        break;
      }
      // Taken before the save is awaited, so the same gems can't be spent elsewhere in the
      // meantime. With 1000 gems and a price of 300 the wallet holds 700 while the grant runs.
      gems->SetValue(gems->Value() - BigDouble(price));
      paidGems = true;
      if constexpr (std::is_same_v<T, Dev::SwordCostume>) {
        const PlayFabLogin* login = PlayFabLogin::Instance();
        MessageSender::SendMsg((login ? login->displayId : std::string()) + "/" + row->productID + " 구매",
                               WebHookType::Purchase);
      }
      engine::Routine save = CostumeManager::IeGrant(key, true, grant);
      co_await std::move(save);
      break;
    }
    case ShopPayType::Ads: {
      auto earned = std::make_shared<bool>(false);
      engine::Routine view = AdUtil::ViewRewardedAd([earned](bool e) { *earned = e; });
      co_await std::move(view);
      // An ad that doesn't report its reward leaves this false, and nothing is granted.
      if (*earned) {
        engine::Routine save = CostumeManager::IeGrant(key, true, grant);
        co_await std::move(save);
      }
      break;
    }
    case ShopPayType::Price: {
      // The server counts it from the store's receipt; the grant then waits for the record to own it.
      auto bought = std::make_shared<bool>(false);
      if (StorePurchase* store = StorePurchase::Instance()) {
        engine::Routine buy = store->IeBuy(key, [bought](ShopPurchase::Outcome o) { *bought = o == ShopPurchase::Outcome::Bought; });
        co_await std::move(buy);
      }
      if (*bought) {
        engine::Routine owned = CostumeManager::IeGrant(key, false, grant);
        co_await std::move(owned);
      }
      break;
    }
    case ShopPayType::EventReward: break;  // given by events only
  }
  // The wallet is looked up again and the price added to its present value, not the old balance
  // written back. If 700 grew to 750 during the wait, a refund of 300 gives 1050 and keeps the 50
  // earned.
  if (paidGems && !*granted)
    // Not owned, so not bought: the gems go back.
    if (GoodsData* wallet = GrowthSlotUtil::Goods(Dev::RewardType::Gem)) wallet->SetValue(wallet->Value() + BigDouble(price));
  BlackoutPanel::Show(false);
  if (Slot_Costume* self = slot.get()) {
    // Freed before the redraw, on success and failure alike; otherwise the row would refuse every
    // later press.
    self->buying_ = false;
    self->Init();
  }
  // Called even when the row is gone, with false for whatever did not end in a grant.
  if (onComplete) onComplete(*granted);
}

// The member definitions live in this .cpp, so code elsewhere can link only against the types
// instantiated here. A further item type needs its own line, and its own case in kSheet, Record
// and Worn.
template class Slot_Costume<Dev::CharacterCostume>;
template class Slot_Costume<Dev::SwordCostume>;

// ---- the window

void Popup_Full_Costume::OnEnable() {
  // Removing first keeps a single subscription however often the window is enabled. The summary is
  // also refreshed directly below, since the event may have been raised before the window
  // listened.
  if (CostumeManager* costumes = CostumeManager::Instance()) {
    costumes->costumeInitEvent.RemoveListener(initEvent_);
    initEvent_ = costumes->costumeInitEvent.AddListener(this, [this] { Refresh(); });
    isEventInit = true;
  }
  Refresh();
  // Counts one for the costume mission each time the window is enabled, not once per session.
  MissionUtil::IncreaseMissionCount(Dev::MissionType::Costume, 1);
}

void Popup_Full_Costume::OnDisable() {
  if (CostumeManager* costumes = CostumeManager::Instance()) costumes->costumeInitEvent.RemoveListener(initEvent_);
  isEventInit = false;
}

void Popup_Full_Costume::Refresh() {
  if (costumeStatTmp) costumeStatTmp->SetText(StatSummary());
}

// Lists three fixed stats in a fixed order. A stat missing from the totals is shown as zero, so
// there are three lines even when nothing is owned or the manager is absent.
std::string Popup_Full_Costume::StatSummary() {
  const CostumeManager* costumes = CostumeManager::Instance();
  const auto stats = costumes ? costumes->GetTotalPurchasedStats() : std::map<Dev::CostumeStatType, float>{};
  const Dev::CostumeStatType shown[] = {Dev::CostumeStatType::AtkRatio, Dev::CostumeStatType::HpRatio,
                                        Dev::CostumeStatType::GoldObtain};
  std::string text;
  for (size_t i = 0; i < std::size(shown); ++i) {
    const auto it = stats.find(shown[i]);
    std::string value = FormatHelper::Format(BigDouble(it == stats.end() ? 0.0 : it->second * 100.0), 2, true);
    // Pads a one-character number with a space in front, so "5" becomes " 5" and takes as many
    // characters as "15".
    if (value.size() < 2) value.insert(0, 2 - value.size(), ' ');
    text += FormatHelper::FormatSpriteName(EnumToString(shown[i])) + " :" +
            LocalizationUtil::GetKoreanStatName(shown[i]) + ":" + value + "%";
    if (i + 1 < std::size(shown)) text += "\n";
  }
  return text;
}

// ---- the template

namespace {
constexpr Color kBack{palette::kScreenBack.r, palette::kScreenBack.g, palette::kScreenBack.b, 1};  // opaque
constexpr Color kTab{0.3f, 0.32f, 0.42f, 1};
constexpr float kRowW = 740, kRowH = 150, kGap = 12;

// The five button faces of a row, in CostumeBtnType order, on one spot at its right.
template <class T>
void BuildFaces(RectTransform* row, Slot_Costume<T>* slot) {
  struct Face {
    const char* name;
    const char* ko;
    const char* en;
    Color color;
  } faces[] = {{"Btn_Purchase", "구매", "Buy", palette::kSpend},
               {"Owned", "보유", "Owned", palette::kOff},
               {"Btn_Equip", "착용", "Wear", Color{0.25f, 0.45f, 0.8f, 1}},
               {"Equipped", "착용중", "Worn", palette::kOn},
               {"EventReward", "이벤트 보상", "Event reward", palette::kSpecial}};
  for (const Face& face : faces) {
    // All five faces take the same 200 by 84 spot, 10 in from the row's right edge, so showing two
    // at once would lay one over the other.
    RectTransform* at = UiBuilder::Place(face.name, row, AnchorPreset::MiddleRight, PivotPreset::MiddleRight,
                                         {200, 84}, {-10, 0});
    UiBuilder::Panel(at, face.color);
    slot->btnTypeGos.push_back(at->gameObject());
    // Compares pointers, not text. It works because face is a reference into faces, so its name is
    // the very same pointer; a copy of the text from elsewhere might not match.
    if (face.name == faces[0].name) {
      slot->purchaseBtn = at->gameObject()->AddComponent<engine::Button>();
      RectTransform* top = UiBuilder::Place("Caption", at, AnchorPreset::HorStretchTop, PivotPreset::TopCenter, {0, 44}, {0, 0});
      UiBuilder::Caption(top, face.ko, face.en, 28);
      RectTransform* cost = UiBuilder::Place("Cost", at, AnchorPreset::HorStretchBottom, PivotPreset::BottomCenter, {0, 40}, {0, 0});
      slot->purchaseBtnTmp = UiBuilder::RichLabel(cost, "", 24);
    } else {
      // Of the remaining faces only the third, Equip, gets a button; the others are plain labels.
      if (face.name == faces[2].name) slot->activeBtn = at->gameObject()->AddComponent<engine::Button>();
      UiBuilder::Caption(at, face.ko, face.en, 30);
    }
    // Hidden until the row's Init picks the face for its state.
    at->gameObject()->SetActive(false);
  }
}

// A page of rows, two columns, below the tabs; rows past its foot scroll into view, and none reaches out of
// it (where it would lie over the other page and take its taps).
template <class T>
RectTransform* BuildPage(RectTransform* window, const char* name) {
  // The page is 170 shorter than the window and its centre sits 85 lower, so its foot meets the
  // window's foot and the top 170 stay free. The tabs end at 150 and fit above it.
  RectTransform* page = UiBuilder::Place(name, window, AnchorPreset::StretchAll, PivotPreset::MiddleCenter, {0, -170}, {0, -85});
  UiBuilder::Panel(page, kBack);
  page->gameObject()->AddComponent<engine::Mask>();
  auto* scroll = page->gameObject()->AddComponent<engine::ScrollRect>();
  scroll->movementType = engine::ScrollRect::MovementType::Clamped;
  // Rounds up so that an odd last item gets a line of its own: 7 items make 4 lines, and the
  // content is 10 + 4 * 162 = 658 high.
  const int lines = (EnumCount<T>() + 1) / 2;
  RectTransform* content = UiBuilder::Place("Content", page, AnchorPreset::HorStretchTop, PivotPreset::TopCenter,
                                            {0, 10 + static_cast<float>(lines) * (kRowH + kGap)}, {0, 0});
  scroll->content = content;
  // Takes the enum's values as running from 0 without gaps, as the row lookups do.
  for (int i = 0; i < EnumCount<T>(); ++i) {
    const int column = i % 2, line = i / 2;
    const float x = (static_cast<float>(column) - 0.5f) * (kRowW + kGap);
    RectTransform* row = UiBuilder::Place("Slot_" + EnumToString(static_cast<T>(i)), content, AnchorPreset::TopCenter,
                                          PivotPreset::TopCenter, {kRowW, kRowH},
                                          {x, -10 - static_cast<float>(line) * (kRowH + kGap)});
    UiBuilder::Panel(row, palette::kRow)->SetRaycastTarget(false);
    // Switched off while it is put together, so that OnEnable can't run before costumeType, the
    // labels and the buttons are set. It is switched on again as the last step of the loop.
    row->gameObject()->SetActive(false);
    auto* slot = row->gameObject()->AddComponent<Slot_Costume<T>>();
    slot->costumeType = static_cast<T>(i);
    RectTransform* picture = UiBuilder::Place("Picture", row, AnchorPreset::MiddleLeft, PivotPreset::MiddleLeft, {120, 120}, {8, 0});
    slot->charImg = UiBuilder::Panel(picture, Color::white());
    // Its own picture; a named box until there is art for it.
    slot->charImg->SetSprite("Icon_" + EnumToString(static_cast<T>(i)));
    slot->charImg->SetRaycastTarget(false);
    // Text starts at 138, 10 past the picture's right edge at 128, and ends at 528, just short of
    // the button faces at 530. Widening either side makes them overlap.
    auto label = [&](const char* name, float y, float h, int size, engine::TextAlign align = engine::TextAlign::Left) {
      RectTransform* at = UiBuilder::Place(name, row, AnchorPreset::TopLeft, PivotPreset::TopLeft, {390, h}, {138, y});
      return UiBuilder::RichLabel(at, "", size, align);
    };
    // Title and time share one strip, the title aligned left and the time right, so a long title
    // can run into the sale window's text.
    slot->titleTmp = label("Title", -6, 40, 28);
    slot->timeTmp = label("Time", -6, 40, 16, engine::TextAlign::Right);
    slot->descTmp = label("Desc", -46, 30, 18);
    slot->statTmp = label("Stats", -78, 68, 18);
    BuildFaces(row, slot);
    // The lock over the whole row: the level it opens at, or the closed sale window.
    RectTransform* lock = UiBuilder::Place("Lock", row, AnchorPreset::StretchAll, PivotPreset::MiddleCenter, {0, 0}, {0, 0});
    // A shade only: the buy button refuses a locked row, and an owned item stays wearable.
    UiBuilder::Panel(lock, Color{0, 0, 0, 0.6f})->SetRaycastTarget(false);
    slot->lockGo = lock->gameObject();
    if (const Entity_Costumes::Param* r = Row(static_cast<T>(i)))
      slot->lockGoTmp = UiBuilder::RichLabel(lock, engine::Format("Lv.{0}", r->openChaLv), 30);
    else
      slot->lockGoTmp = UiBuilder::RichLabel(lock, "", 30);
    row->gameObject()->SetActive(true);
  }
  return page;
}

// Ties a tab to its page and to the bar that marks it as active. The tabs are 220 wide, so the
// second one at x = 270 starts 20 after the first, which runs from 30 to 250.
void BuildTab(RectTransform* window, CostumeMenu menu, const char* ko, const char* en, float x, RectTransform* page) {
  RectTransform* tab = UiBuilder::Place("Btn_" + EnumToString(menu), window, AnchorPreset::TopLeft, PivotPreset::TopLeft,
                                        {220, 70}, {x, -80});
  UiBuilder::Panel(tab, kTab);
  tab->gameObject()->AddComponent<engine::Button>();
  UiBuilder::Caption(tab, ko, en, 30);
  RectTransform* mark = UiBuilder::Place("Active", tab, AnchorPreset::HorStretchBottom, PivotPreset::BottomCenter, {0, 8}, {0, 0});
  UiBuilder::Panel(mark, palette::kOn)->SetRaycastTarget(false);
  auto* button = tab->gameObject()->AddComponent<BtnSetAsLastSibling_Costume_Active>();
  button->costumeMenu = menu;
  button->activeMenuGo = mark->gameObject();
  button->targetTran = page;
}

Popup_Full_Costume* Build(engine::GameObject& growthScreen) {
  RectTransform* window = UiBuilder::Place(Popup_Full_Costume::kWindowName, &growthScreen.transform(),
                                           AnchorPreset::StretchAll, PivotPreset::MiddleCenter, {0, 0}, {0, 0});
  // Inactive until ChaCostumeWindow shows it, so OnEnable, with its subscription and mission
  // count, doesn't run on a half-built window.
  window->gameObject()->SetActive(false);
  UiBuilder::Panel(window, kBack);  // covers the growth rows and catches their taps
  RectTransform* title = UiBuilder::Place("Title", window, AnchorPreset::TopLeft, PivotPreset::TopLeft, {400, 80}, {30, -6});
  UiBuilder::Caption(title, "코스튬", "Costumes", 48, engine::TextAlign::Left)->SetBold(true);
  RectTransform* summary = UiBuilder::Place("Stats", window, AnchorPreset::TopCenter, PivotPreset::TopLeft, {520, 140}, {80, -6});
  auto* popup = window->gameObject()->AddComponent<Popup_Full_Costume>();
  popup->costumeStatTmp = UiBuilder::RichLabel(summary, "", 26, engine::TextAlign::Left);
  RectTransform* swords = BuildPage<Dev::SwordCostume>(window, "Page_Sword");
  RectTransform* costumes = BuildPage<Dev::CharacterCostume>(window, "Page_Costume");  // in front at first
  BuildTab(window, CostumeMenu::Costume, "코스튬", "Costumes", 30, costumes);
  BuildTab(window, CostumeMenu::Sword, "무기", "Swords", 270, swords);
  // Back to the growth rows.
  RectTransform* back = UiBuilder::Place("Btn_Back", window, AnchorPreset::TopRight, PivotPreset::TopRight, {90, 90}, {-120, -14});
  UiBuilder::Panel(back, palette::kOff);
  auto* backButton = back->gameObject()->AddComponent<engine::Button>();
  UiBuilder::RichLabel(back, "<", 48);
  // The listener holds a Ref and tests it, so a press after the window has been destroyed does
  // nothing.
  engine::Ref<engine::GameObject> self = window->gameObject();
  backButton->onClick.AddPersistentListener([self] {
    // Hides the window without destroying it, which is why the next opening finds it by name and
    // keeps its rows.
    if (self) self->SetActive(false);
  });
  return popup;
}
}  // namespace

// Returns null only when an object of that name exists but doesn't carry the window component; it
// doesn't build a second one beside it.
Popup_Full_Costume* Popup_Full_Costume::ChaCostumeWindow(engine::GameObject& growthScreen) {
  Transform* found = growthScreen.transform().Find(kWindowName);
  Popup_Full_Costume* window = found ? found->gameObject()->GetComponent<Popup_Full_Costume>() : Build(growthScreen);
  if (!window) return nullptr;
  // Moved to the end of the siblings on each showing, so that it lies over whatever the growth
  // screen has added since.
  window->transform().SetAsLastSibling();
  window->gameObject()->SetActive(true);
  for (auto* tab : window->gameObject()->GetComponentsInChildren<BtnSetAsLastSibling_Costume_Active>()) tab->GetBtn();
  return window;
}

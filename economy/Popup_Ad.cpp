/*
 * Builds the goods-ad popup, the buff popup and the game screen's buff badges in code, and runs
 * them while they are shown. Each popup's Build lays out the children, then adds the component
 * while the object is inactive, so OnEnable first runs with its references filled in. At run time
 * the badges and the buff popup subscribe to AdManager's events and redraw from its state, and
 * both cope with a manager that does not exist. What ShopManager reports as owned decides whether
 * the ad-remover offer and the shop button show.
 */
#include "economy/Popup_Ad.h"

// Sections: the goods popup, the badge, the buff popup, the game screen's badges

#include <cmath>

#include "economy/AdManager.h"
#include "economy/AdSlot.h"
#include "economy/ShopManager.h"
#include "engine/base/TextFormat.h"
#include "foundation/MissionUtil.h"
#include "foundation/Pooling.h"
#include "foundation/tables/TableLanguage.h"
#include "ui/BtnCloseSystem.h"
#include "ui/LocalizedText.h"
#include "ui/MenuOpener.h"
#include "ui/UiBuilder.h"

using engine::AnchorPreset;
using engine::PivotPreset;

namespace {
// The dark full sheet, its title and the close button every ad popup has.
engine::RectTransform* Sheet(engine::GameObject& go, const char* ko, const char* en) {
  // The cast is unchecked, so the caller must pass an object whose transform is a RectTransform.
  auto& rect = static_cast<engine::RectTransform&>(go.transform());
  rect.SetSizeDelta({1920, 1080});
  UiBuilder::Panel(&rect, engine::Color{0.06f, 0.07f, 0.12f, 0.97f});
  auto* title = UiBuilder::Place("Title", &rect, AnchorPreset::HorStretchTop, PivotPreset::TopCenter, {0, 110}, {0, -10});
  UiBuilder::Caption(title, ko, en, 56)->SetBold(true);
  UiBuilder::CloseButton(&rect, go);
  return &rect;
}

::Pooling* PoolAsUi(engine::GameObject& go) {
  auto* pooling = go.AddComponent<::Pooling>();
  pooling->poolingDirectoryType = PoolingDirectoryType::UI;  // closes with every popup
  return pooling;
}
}  // namespace

// ---- the goods popup

void Popup_Ad::OnEnable() {
  if (!AdManager::Instance()) return;  // a template built outside the game
  MissionUtil::IncreaseMissionCount(Dev::MissionType::Ad, 1);
  engine::GameObject* offer = adRemoverOffer.get();
  const ShopManager* shop = ShopManager::Instance();
  // Checked on enable, so a purchase made while the popup is open hides the offer here at the next
  // opening. Without a ShopManager the offer stays as it is.
  if (offer && offer->activeSelf() && shop && shop->HasAdRemover()) offer->SetActive(false);
}

void Popup_Ad::Build(engine::GameObject& go) {
  engine::RectTransform* rect = Sheet(go, "광고 보상", "Ad rewards");
  const std::vector<AdProductType>& order = AdManager::ClaimAllOrder();
  constexpr int kColumns = 6;
  constexpr engine::Vector2 kSlot{292, 262};
  for (size_t i = 0; i < order.size(); ++i) {
    const int column = static_cast<int>(i) % kColumns, line = static_cast<int>(i) / kColumns;
    BuildAdSlot(rect, order[i], kSlot,
                {(static_cast<float>(column) - (kColumns - 1) / 2.0f) * (kSlot.x + 12),
                 270 - static_cast<float>(line) * (kSlot.y + 12)},
                false);
  }
  auto* offer = UiBuilder::Place("AdRemoverOffer", rect, AnchorPreset::BottonCenter, PivotPreset::BottomCenter,
                                 {1400, 90}, {0, 12});
  UiBuilder::Panel(offer, engine::Color{0.45f, 0.3f, 0.65f, 1})->SetRaycastTarget(false);
  UiBuilder::Caption(offer, "광고 제거 패키지: 광고 없이 바로 보상을 받으세요",
                     "Ad remover package: get every reward without watching", 36);
  // On an active object AddComponent could run OnEnable before adRemoverOffer is set. The object
  // is switched off for the wiring and then gets back the state it came with.
  const bool active = go.activeSelf();
  go.SetActive(false);
  auto* popup = go.AddComponent<Popup_Ad>();
  popup->adRemoverOffer = offer->gameObject();
  PoolAsUi(go);
  go.SetActive(active);
}

// ---- the badge

void BuffListener::Start() {
  // Hiding comes first because Follow shows the badge again when its buff is already running; the
  // other order would hide a running buff.
  if (engine::GameObject* ui = targetUi.get()) ui->SetActive(false);
  Follow();
}

void BuffListener::Follow() {
  AdManager* ads = AdManager::Instance();
  // The id check makes a repeated call for the same manager do nothing, so no second listener is
  // added.
  if (!ads || ads->id() == followed_) return;
  followed_ = ads->id();
  // The event carries the buff type, and each badge drops the types that are not its own.
  ads->AdBuffEvent.AddListener(this, [this](bool on, AdProductType type) {
    if (type != adProductType) return;
    if (engine::GameObject* ui = targetUi.get()) ui->SetActive(on);
  });
  // A buff that already runs (started before this badge listened) shows at once.
  if (const AdData* data = ads->GetAdDataByType(adProductType); data && data->IsAdTime())
    if (engine::GameObject* ui = targetUi.get()) ui->SetActive(true);
}

void BuffListener::Update() {
  // Start may come before the manager exists; until one has been followed, each frame tries again.
  if (followed_ == engine::ObjectId{}) Follow();
  engine::GameObject* ui = targetUi.get();
  // Once isBlessMode is set the text is final, and a hidden badge needs no countdown, so both
  // cases leave early.
  if (isBlessMode || !ui || !ui->activeSelf()) return;
  const AdManager* ads = AdManager::Instance();
  engine::Text* time = timeTmp.get();
  if (!ads || !time) return;
  if (ads->hasPackageBlessAD) {
    time->SetText("무제한");
    isBlessMode = true;
    return;
  }
  // lround goes to the nearest second: 12.4 shows as 12, 12.5 as 13, and anything under half a
  // second as 0.
  if (const AdData* data = const_cast<AdManager*>(ads)->GetAdDataByType(adProductType))
    time->SetText(std::to_string(static_cast<long>(std::lround(data->SaveTime()))));
}

// ---- the buff popup

void Popup_full_Buff::OnEnable() {
  AdManager* ads = AdManager::Instance();
  if (!ads) return;  // a template built outside the game
  // -1 marks the manager's own event; the other entries hold a position in AdDatas. OnDisable uses
  // it to find the event a subscription belongs to, so AdDatas must keep its order while the popup
  // is enabled.
  subs_.push_back({-1, ads->angelBuffEvent.AddListener(this, [this] { UpdateAllBuff(); })});
  int index = 0;
  for (AdData& data : ads->AdDatas)
    subs_.push_back({index++, data.adBuffEvent.AddListener(this, [this](bool) {
                       // AngelAllBuff runs before the redraw, so the line shows the state that
                       // call leaves behind.
                       if (AdManager* m = AdManager::Instance()) m->AngelAllBuff();
                       UpdateAllBuff();
                     })});
  MissionUtil::IncreaseMissionCount(Dev::MissionType::AngelBuff, 1);
  // The events report later changes only, so the current state is drawn once here.
  UpdateAllBuff();
  const ShopManager* shop = ShopManager::Instance();
  // A missing ShopManager counts as not owning the package, so the button shows.
  if (engine::GameObject* shopGo = shopBtnGo.get()) shopGo->SetActive(!(shop && shop->HasBlessAdRemover()));
}

void Popup_full_Buff::OnDisable() {
  AdManager* ads = AdManager::Instance();
  for (auto& [index, sub] : subs_) {
    // With the manager gone there is nothing to unsubscribe from; the list is still cleared, so
    // the next OnEnable starts empty.
    if (!ads) break;
    if (index < 0) ads->angelBuffEvent.RemoveListener(sub);
    else if (static_cast<size_t>(index) < ads->AdDatas.size()) ads->AdDatas[static_cast<size_t>(index)].adBuffEvent.RemoveListener(sub);
  }
  subs_.clear();
}

void Popup_full_Buff::UpdateAllBuff() {
  const AdManager* ads = AdManager::Instance();
  // No manager counts as not all active: the glow is off and the line tells what the bonus would
  // be. With a value of 20 the English text is "All buff stats +20%" when active and "All buffs
  // active: +20%" otherwise.
  const bool all = ads && ads->IsAngelAllBuff();
  if (engine::GameObject* go = allAngelBuffGo.get()) go->SetActive(all);
  const std::string value = engine::Format("{0}", AdManager::AngelAllBuffValue());
  const bool en = TableLanguage::IsEnglish();
  if (engine::Text* text = allAngelBuffTmp.get())
    text->SetText(all ? (en ? "All buff stats +" + value + "%" : "모든 버프 능력치 " + value + "% 추가")
                      : (en ? "All buffs active: +" + value + "%" : "모든 버프 활성시 " + value + "% 추가"));
}

void Popup_full_Buff::GotoShop() {
  if (MenuOpener::CreateMenu("PopUp_Full_Shop")) {
    if (ShopManager* shop = ShopManager::Instance()) {
      // The tab is set before menuChange fires, because the event passes no argument and a
      // listener has to read the tab from the manager.
      shop->shopMenu = Shop_Menu::Package;
      shop->menuChange.Invoke();
    }
  }
  // Outside the check above, so the popup closes even when the shop menu could not be created.
  if (::Pooling* link = pooling.get()) link->SetPooling();
}

void Popup_full_Buff::Build(engine::GameObject& go) {
  engine::RectTransform* rect = Sheet(go, "버프", "Buffs");
  constexpr engine::Vector2 kSlot{500, 470};
  const AdProductType buffs[] = {AdProductType::AD_GoldUp, AdProductType::AD_AtkUp, AdProductType::AD_DefUp};
  // The centres fall at x = -540, 0 and 540: slots 500 wide with 40 between them.
  for (int i = 0; i < 3; ++i) BuildAdSlot(rect, buffs[i], kSlot, {(static_cast<float>(i) - 1) * (kSlot.x + 40), 60}, true);
  // The all-buff line: always written, its glow shown while all three run.
  auto* line = UiBuilder::Place("AllAngelBuff", rect, AnchorPreset::BottonCenter, PivotPreset::BottomCenter, {1100, 90},
                                {-200, 150});
  auto* glowRect = UiBuilder::Place("Glow", line, AnchorPreset::StretchAll, PivotPreset::MiddleCenter, {0, 0}, {0, 0});
  UiBuilder::Panel(glowRect, engine::Color{0.85f, 0.65f, 0.15f, 1})->SetRaycastTarget(false);
  engine::Text* lineText = UiBuilder::Label(line, "", 40);
  auto* shopRect = UiBuilder::Place("Btn_Shop", rect, AnchorPreset::BottonCenter, PivotPreset::BottomCenter, {320, 100},
                                    {560, 145});
  UiBuilder::Panel(shopRect, engine::Color{0.45f, 0.3f, 0.65f, 1});
  auto* shopButton = shopRect->gameObject()->AddComponent<engine::Button>();
  UiBuilder::Caption(shopRect, "상점", "Shop", 42);
  const bool active = go.activeSelf();
  go.SetActive(false);
  auto* popup = go.AddComponent<Popup_full_Buff>();
  popup->allAngelBuffGo = glowRect->gameObject();
  popup->allAngelBuffTmp = lineText;
  popup->shopBtnGo = shopRect->gameObject();
  popup->pooling = PoolAsUi(go);
  go.SetActive(active);
  shopButton->onClick.AddPersistentListener([popup] { popup->GotoShop(); });
}

// ---- the game screen's badges

void BuildBuffBadges(engine::Transform* parent) {
  struct Badge {
    AdProductType type;
    const char* label;
    engine::Color color;
  };
  const Badge badges[] = {{AdProductType::AD_GoldUp, "G", {0.85f, 0.7f, 0.15f, 1}},
                          {AdProductType::AD_AtkUp, "A", {0.8f, 0.25f, 0.2f, 1}},
                          {AdProductType::AD_DefUp, "D", {0.25f, 0.45f, 0.8f, 1}}};
  for (int i = 0; i < 3; ++i) {
    auto* holder = UiBuilder::Place("BuffListener_" + EnumToString(badges[i].type), parent, AnchorPreset::TopLeft,
                                    PivotPreset::TopLeft, {150, 56}, {static_cast<float>(i) * 158, 0});
    // The badge is a child of the object that holds the listener. Hiding the listener's own object
    // would stop its Update, and with it the retry that looks for a manager.
    auto* badge = UiBuilder::Place("Badge", holder, AnchorPreset::StretchAll, PivotPreset::MiddleCenter, {0, 0}, {0, 0});
    UiBuilder::Panel(badge, badges[i].color)->SetRaycastTarget(false);
    auto* tagRect = UiBuilder::Place("Tag", badge, AnchorPreset::MiddleLeft, PivotPreset::MiddleLeft, {44, 56}, {4, 0});
    UiBuilder::Label(tagRect, badges[i].label, 32, engine::TextAlign::Center, 0)->SetBold(true);
    // On a stretched rect the size is added to the parent's: 150 - 50 leaves 100, and the shift of
    // 22 moves it right to make room for the tag.
    auto* timeRect = UiBuilder::Place("Time", badge, AnchorPreset::StretchAll, PivotPreset::MiddleCenter, {-50, 0}, {22, 0});
    engine::Text* time = UiBuilder::Label(timeRect, "", 28, engine::TextAlign::Center, 0);
    auto* listener = holder->gameObject()->AddComponent<BuffListener>();
    listener->adProductType = badges[i].type;
    listener->targetUi = badge->gameObject();
    listener->timeTmp = time;
  }
}

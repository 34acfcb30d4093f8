#include "growth/Popup_Full_Costume.h"

#include "combat/CombatModels.h"
#include "foundation/ShopPayType.h"
#include "engine/base/TextFormat.h"
#include "engine/core/GameObject.h"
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
#include "ui/MenuOpener.h"
#include "ui/UiBuilder.h"

using engine::AnchorPreset;
using engine::Color;
using engine::PivotPreset;
using engine::RectTransform;
using engine::Transform;

namespace {
bool English() { return LocalizationManager::Language() == LanguageType::En; }

template <class T>
constexpr long long kSheet = std::is_same_v<T, Dev::SwordCostume> ? 1 : 0;

template <class T>
const Entity_Costumes::Param* Row(T type) {
  const TableManager* tables = TableManager::Instance();
  const Entity_Costumes* table = tables ? tables->entityCostumes.get() : nullptr;
  return table ? table->TryRow(kSheet<T>, static_cast<long long>(type)) : nullptr;
}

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

template <class T>
void Slot_Costume<T>::OnEnable() {
  if (purchaseBtn) {
    purchaseBtn->onClick.RemoveListener(purchaseListener_);
    // Buying comes with the shop: until then the button says so, as the menu openers do.
    purchaseListener_ = purchaseBtn->onClick.AddListener([] { MenuOpener::CreateMenu("Popup_CostumePurchase"); });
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

template <class T>
void Slot_Costume<T>::OnDisable() {
  if (purchaseBtn) purchaseBtn->onClick.RemoveListener(purchaseListener_);
  if (activeBtn) activeBtn->onClick.RemoveListener(activeListener_);
  if (EventManager* bus = EventManager::Instance()) bus->PlayerCostume.RemoveListener(costumeEvent_);
}

template <class T>
void Slot_Costume<T>::Desc() {
  const Entity_Costumes::Param* row = Row(costumeType);
  if (titleTmp) titleTmp->SetText(row ? row->Kname() : std::string());
}

template <class T>
void Slot_Costume<T>::Init() {
  const CostumeManager* costumes = CostumeManager::Instance();
  if (!costumes) return;
  const OwnedCostume<T>* record = Record(*costumes, costumeType);
  const bool owned = record && record->IsPurchase();
  const bool listed = costumes->ServerData().count(EnumToString(costumeType)) > 0;
  const bool wearable = static_cast<int>(costumeType) == 0 || listed;
  const Entity_Costumes::Param* row = Row(costumeType);
  const auto pay = static_cast<ShopPayType>(row ? row->payType : 0);
  const bool eventOnly = pay == ShopPayType::EventReward;
  if (owned) {
    if (wearable) state_ = Worn<T>(*costumes) == costumeType ? CostumeBtnType::Equipped : CostumeBtnType::Equip;
    else state_ = std::is_same_v<T, Dev::SwordCostume> && eventOnly ? CostumeBtnType::EventReward : CostumeBtnType::Purchase;
  } else if (eventOnly) {
    state_ = CostumeBtnType::EventReward;
  } else {
    state_ = CostumeBtnType::UnPurchase;
    std::string cost;
    if (pay == ShopPayType::Gem && row) cost = engine::Format("<sprite name={0}> x{1}", "Gem", row->priceValue);
    else if (pay == ShopPayType::Ads && std::is_same_v<T, Dev::SwordCostume>) cost = English() ? "View Ad" : "광고보기";
    if (purchaseBtnTmp) purchaseBtnTmp->SetText(cost);
  }
  for (size_t i = 0; i < btnTypeGos.size(); ++i)
    if (btnTypeGos[i]) btnTypeGos[i]->SetActive(static_cast<int>(i) == static_cast<int>(state_));
}

template <class T>
void Slot_Costume<T>::ChangeCostume() {
  CostumeManager* costumes = CostumeManager::Instance();
  if (!costumes) return;
  if constexpr (std::is_same_v<T, Dev::SwordCostume>) costumes->SetSwordType(costumeType);
  else costumes->SetCostumeType(costumeType);
  if (EventManager* bus = EventManager::Instance()) bus->PlayerCostume.Invoke();
}

template class Slot_Costume<Dev::CharacterCostume>;
template class Slot_Costume<Dev::SwordCostume>;

// ---- the window

void Popup_Full_Costume::OnEnable() {
  if (CostumeManager* costumes = CostumeManager::Instance()) {
    costumes->costumeInitEvent.RemoveListener(initEvent_);
    initEvent_ = costumes->costumeInitEvent.AddListener(this, [this] { Refresh(); });
    isEventInit = true;
  }
  Refresh();
  MissionUtil::IncreaseMissionCount(Dev::MissionType::Costume, 1);
}

void Popup_Full_Costume::OnDisable() {
  if (CostumeManager* costumes = CostumeManager::Instance()) costumes->costumeInitEvent.RemoveListener(initEvent_);
  isEventInit = false;
}

void Popup_Full_Costume::Refresh() {
  if (costumeStatTmp) costumeStatTmp->SetText(StatSummary());
}

std::string Popup_Full_Costume::StatSummary() {
  const CostumeManager* costumes = CostumeManager::Instance();
  const auto stats = costumes ? costumes->GetTotalPurchasedStats() : std::map<Dev::CostumeStatType, float>{};
  const Dev::CostumeStatType shown[] = {Dev::CostumeStatType::AtkRatio, Dev::CostumeStatType::HpRatio,
                                        Dev::CostumeStatType::GoldObtain};
  std::string text;
  for (size_t i = 0; i < std::size(shown); ++i) {
    const auto it = stats.find(shown[i]);
    std::string value = FormatHelper::Format(BigDouble(it == stats.end() ? 0.0 : it->second * 100.0), 2, true);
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
constexpr float kRowW = 740, kRowH = 104, kGap = 12;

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
    RectTransform* at = UiBuilder::Place(face.name, row, AnchorPreset::MiddleRight, PivotPreset::MiddleRight,
                                         {200, 84}, {-10, 0});
    UiBuilder::Panel(at, face.color);
    slot->btnTypeGos.push_back(at->gameObject());
    if (face.name == faces[0].name) {
      slot->purchaseBtn = at->gameObject()->AddComponent<engine::Button>();
      RectTransform* top = UiBuilder::Place("Caption", at, AnchorPreset::HorStretchTop, PivotPreset::TopCenter, {0, 44}, {0, 0});
      UiBuilder::Caption(top, face.ko, face.en, 28);
      RectTransform* cost = UiBuilder::Place("Cost", at, AnchorPreset::HorStretchBottom, PivotPreset::BottomCenter, {0, 40}, {0, 0});
      slot->purchaseBtnTmp = UiBuilder::RichLabel(cost, "", 24);
    } else {
      if (face.name == faces[2].name) slot->activeBtn = at->gameObject()->AddComponent<engine::Button>();
      UiBuilder::Caption(at, face.ko, face.en, 30);
    }
    at->gameObject()->SetActive(false);
  }
}

// A page of rows, two columns, below the tabs.
template <class T>
RectTransform* BuildPage(RectTransform* window, const char* name) {
  RectTransform* page = UiBuilder::Place(name, window, AnchorPreset::StretchAll, PivotPreset::MiddleCenter, {0, -170}, {0, -85});
  UiBuilder::Panel(page, kBack);
  for (int i = 0; i < EnumCount<T>(); ++i) {
    const int column = i % 2, line = i / 2;
    const float x = (static_cast<float>(column) - 0.5f) * (kRowW + kGap);
    RectTransform* row = UiBuilder::Place("Slot_" + EnumToString(static_cast<T>(i)), page, AnchorPreset::TopCenter,
                                          PivotPreset::TopCenter, {kRowW, kRowH},
                                          {x, -10 - static_cast<float>(line) * (kRowH + kGap)});
    UiBuilder::Panel(row, palette::kRow)->SetRaycastTarget(false);
    row->gameObject()->SetActive(false);
    auto* slot = row->gameObject()->AddComponent<Slot_Costume<T>>();
    slot->costumeType = static_cast<T>(i);
    RectTransform* picture = UiBuilder::Place("Picture", row, AnchorPreset::MiddleLeft, PivotPreset::MiddleLeft, {90, 90}, {8, 0});
    slot->charImg = UiBuilder::Panel(picture, Color::white());
    if (const CombatModel* model = CombatModels::Find(EnumToString(static_cast<T>(i))))
      slot->charImg->SetSprite(model->picture);
    slot->charImg->showLabel = false;
    slot->charImg->SetRaycastTarget(false);
    RectTransform* title = UiBuilder::Place("Title", row, AnchorPreset::MiddleLeft, PivotPreset::MiddleLeft, {400, 80}, {110, 0});
    slot->titleTmp = UiBuilder::RichLabel(title, "", 30, engine::TextAlign::Left);
    BuildFaces(row, slot);
    row->gameObject()->SetActive(true);
  }
  return page;
}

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
  engine::Ref<engine::GameObject> self = window->gameObject();
  backButton->onClick.AddPersistentListener([self] {
    if (self) self->SetActive(false);
  });
  return popup;
}
}  // namespace

Popup_Full_Costume* Popup_Full_Costume::ChaCostumeWindow(engine::GameObject& growthScreen) {
  Transform* found = growthScreen.transform().Find(kWindowName);
  Popup_Full_Costume* window = found ? found->gameObject()->GetComponent<Popup_Full_Costume>() : Build(growthScreen);
  if (!window) return nullptr;
  window->transform().SetAsLastSibling();
  window->gameObject()->SetActive(true);
  for (auto* tab : window->gameObject()->GetComponentsInChildren<BtnSetAsLastSibling_Costume_Active>()) tab->GetBtn();
  return window;
}

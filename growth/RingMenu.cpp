/*
 * Draws and runs the ring window from the state held by RingManager, and builds its widgets in
 * code. Enabling binds the buttons and the stone level-up event, then Init redraws everything for
 * the current ring and the selected stone. A select press changes _ringStoneType and redraws. A
 * buy press checks both goods, pays, and raises the level through the stone's setter, whose event
 * leads back to Init. The ring upgrade is a coroutine that changes the ring and the stones first
 * and calls Init partway through its effect.
 */
#include "growth/RingMenu.h"

#include "engine/core/Routine.h"
#include "foundation/EnumNames.h"
#include "foundation/EventManager.h"
#include "foundation/FormatHelper.h"
#include "foundation/GoodsManager.h"
#include "foundation/ObjectCreator.h"
#include "growth/GrowthSlotUtil.h"
#include "growth/RingManager.h"
#include "growth/RingStonesInfoReceiver.h"
#include "ui/AlarmPopup.h"
#include "ui/CanvasSystem.h"
#include "ui/LocalizationManager.h"
#include "ui/LocalizationUtil.h"
#include "ui/ScreenPalette.h"
#include "ui/UiBuilder.h"

using engine::AnchorPreset;
using engine::Color;
using engine::PivotPreset;
using engine::RectTransform;
using Stone = Dev::RingStoneType;

namespace {
// Init and Build cast the indices 0 to 3 straight to the stone type, while Bind lists its select
// handlers by hand as attack, gold, recovery, lucky box. The enum has to keep that order, or a
// button would show one stone and select another.
constexpr int kStones = 4;

// A reference that gives null is skipped, here and in Show, so a refresh works with only some of
// the widgets assigned.
void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
  if (engine::Text* t = label.get()) t->SetText(text);
}

void Show(const engine::Ref<engine::GameObject>& go, bool on) {
  if (engine::GameObject* g = go.get()) g->SetActive(on);
}

// Without a manager the first refresh still needs some ring for the name, the picture and the
// price, so RING_CLAW stands in.
Dev::RingType CurrentRing() {
  const RingManager* rings = RingManager::Instance();
  return rings ? rings->ringType : Dev::RingType::RING_CLAW;
}

bool Korean() { return LocalizationManager::Language() == LanguageType::Ko; }

std::string Amount(const BigDouble& price) { return FormatHelper::Format(price, 2, true); }
}  // namespace

// ---- enabling

void RingMenu::OnEnable() {
  Bind(true);
  MaxCheck();
  SetText(stoneDescTmp, LocalizationUtil::GetRingStoneDescName(_ringStoneType));
  Init();
}

void RingMenu::OnDisable() {
  Bind(false);
  // The "+1" effects hang under the canvas, not under this window, so hiding the window would
  // leave them on screen. An effect that is already gone gives null and is just dropped from the
  // list.
  for (engine::Ref<engine::GameObject>& fx : fxTrashs)
    if (engine::GameObject* go = fx.get()) engine::GameObject::Destroy(go);
  fxTrashs.clear();
}

// Takes the old listeners off before adding any, so calling it twice with true still leaves one
// listener per button. The ids in _clicks match the buttons by position, which is why the button
// list is built in the same order on each call.
void RingMenu::Bind(bool on) {
  std::vector<engine::Button*> buttons = {ringUpgradeBtn.get(), stonesUpgradeBtn.get()};
  for (const auto& select : stoneSelectBtns) buttons.push_back(select.get());
  // On the first call _clicks is empty and nothing is removed.
  for (size_t i = 0; i < _clicks.size() && i < buttons.size(); ++i)
    if (buttons[i]) buttons[i]->onClick.RemoveListener(_clicks[i]);
  _clicks.clear();
  EventManager* bus = EventManager::Instance();
  if (bus && _stoneUp) bus->event_RingStoneUpEvent.RemoveListener(_stoneUp);
  _stoneUp = {};
  if (!on) return;
  // Same order as the button list: 0 is the ring upgrade, 1 the stone purchase, 2 to 5 the four
  // selects. The loop below indexes this array by the button count (2 + 4 = 6), so a new button
  // needs a handler at the same position.
  const std::function<void()> handlers[] = {[this] { RingUpgrade(); },         [this] { Upgrade(); },
                                            [this] { Select_AttackStone(); },  [this] { Select_GoldStone(); },
                                            [this] { Select_RecoveryStone(); }, [this] { Select_LuckyBoxStone(); }};
  // A missing button stores 0 as a filler, so the ids after it keep their positions for the next
  // removal.
  for (size_t i = 0; i < buttons.size(); ++i) _clicks.push_back(buttons[i] ? buttons[i]->onClick.AddListener(handlers[i]) : 0);
  // Whatever raises this event redraws the window, not only a purchase made here.
  if (bus) _stoneUp = bus->event_RingStoneUpEvent.AddListener(this, [this] { Init(); });
}

// ---- the refresh

int RingMenu::Lv(Stone type) const {
  const RingManager* rings = RingManager::Instance();
  const StoneData* stone = rings ? rings->Stone(type) : nullptr;
  // A stone the manager does not return reads as level 1, so the labels and the price still have a
  // level to work with.
  return stone ? stone->lv : 1;
}

// Tests and shows in one call. It only turns the marker on, never off, and Init uses the result to
// choose between the marker and the upgrade button.
bool RingMenu::MaxCheck() {
  const RingManager* rings = RingManager::Instance();
  if (!rings || rings->ringType != Dev::RingType::RING_HEAVEN || !rings->AllStonesAtMax()) return false;
  Show(maxBtnGo, true);
  return true;
}

void RingMenu::Init() {
  const RingManager* rings = RingManager::Instance();
  // This is a copy for display. PriceLabels and Upgrade ask the manager for the ring again, so a
  // price does not depend on when the window was last drawn.
  ringType = CurrentRing();
  SetText(ringnameTmp, LocalizationUtil::GetKoreanStatName(ringType));
  SetText(stoneDescTmp, LocalizationUtil::GetRingStoneDescName(_ringStoneType));
  for (int i = 0; i < kStones; ++i) {
    const auto stone = static_cast<Stone>(i);
    // The size checks matter when these lists hold fewer than four entries; the remaining stones
    // are then skipped.
    if (static_cast<size_t>(i) < stoneBtnImgs.size())
      if (engine::Image* image = stoneBtnImgs[static_cast<size_t>(i)].get()) image->SetSprite(EnumToString(stone));
    if (static_cast<size_t>(i) < ringStonesBtnTmp.size()) SetText(ringStonesBtnTmp[static_cast<size_t>(i)], FormatHelper::FormatLevel(Lv(stone)));
  }
  const int lv = Lv(_ringStoneType);
  // The cast comes before the division, because an integer division would give 0 for each level
  // below the maximum. Level 3 with a maximum of 10 fills 0.3 of the bar.
  if (engine::Image* fill = ringUpgradeFillImg.get()) fill->SetFillAmount(static_cast<float>(lv) / StoneData::kMaxLv);
  // The slider runs from 0 to 100, so level 3 sets 30. The value is set without notifying, as this
  // is a redraw and not input from the player.
  if (engine::Slider* slider = sliderLabelValue.get()) slider->SetValueWithoutNotify(static_cast<float>(lv * 10));
  // The ring upgrade is offered once every stone is full, except on the last ring (the max marker).
  const bool full = rings && rings->AllStonesAtMax();
  // When the stones are full on the last ring, MaxCheck shows the marker and returns true, and the
  // upgrade button is left as it was.
  if (!full) Show(ringUpgradeBtnGo, false);
  else if (!MaxCheck()) Show(ringUpgradeBtnGo, true);
  if (engine::Image* ring = mainRingImg.get()) ring->SetSprite(EnumToString(ringType));
  SetText(stonenameTmp, LocalizationUtil::GetKoreanStatName(_ringStoneType));
  SetText(stoneEstatTmp, EnumToString(_ringStoneType));
  // The value now and at the next level ("Lv.3 2.00% → 2.50%"); a full stone shows its value alone.
  const StoneData* stone = rings ? rings->Stone(_ringStoneType) : nullptr;
  // ValueTextAt is asked for the next level only below the maximum, so it gets no level above
  // kMaxLv from here.
  if (stone)
    SetText(stoneDetailTmp, FormatHelper::FormatLevel(lv) + " " + stone->valueText +
                                (lv < StoneData::kMaxLv ? " → " + stone->ValueTextAt(lv + 1) : std::string()));
  if (engine::Image* picture = stoneImg.get()) picture->SetSprite(EnumToString(_ringStoneType));
  PriceLabels(_ringStoneType);
}

void RingMenu::PriceLabels(Stone type) {
  const auto [stones, powder] = RingManager::Price(CurrentRing(), type, Lv(type));  // throws past the four
  // If either price is zero or less, both labels keep their earlier text. Upgrade refuses the
  // purchase in the same case.
  if (stones <= BigDouble(0) || powder <= BigDouble(0)) return;
  SetText(needStoneTmp, FormatHelper::FormatGoodsAmount(RingManager::Currency(type), Amount(stones)));
  SetText(needMagicPowderTmp, FormatHelper::FormatGoodsAmount(Dev::RewardType::MagicPowder, Amount(powder)));
}

void RingMenu::SelectStone(Stone type) {
  _ringStoneType = type;
  // A type past the four throws here, before any other part of the window is redrawn. Init sets
  // the same price labels again as its last step.
  PriceLabels(type);
  Init();
}

// ---- buying

bool RingMenu::Upgrade() {
  RingManager* rings = RingManager::Instance();
  StoneData* stone = rings ? rings->Stone(_ringStoneType) : nullptr;
  if (!stone) return false;
  // The level before the purchase. The price is taken for this level, and a successful purchase
  // sets exactly a + 1.
  const int a = stone->lv;
  // Tested before the price is asked for, so a full stone never reaches Price from here.
  if (a >= StoneData::kMaxLv) {
    AlarmPopup::Show(kMaxLevelText, AlarmPopupType::Temporary, 2);
    return false;
  }
  const auto [stones, powder] = RingManager::Price(rings->ringType, _ringStoneType, a);
  // Puts the bar at the level before the purchase: 40 for level 4. The redraw that follows a
  // purchase moves it to 50.
  if (engine::Slider* slider = sliderLabelValue.get()) slider->SetValueWithoutNotify(static_cast<float>(a * 10));
  if (stones <= BigDouble(0) || powder <= BigDouble(0)) return false;
  GoodsData* stoneGoods = GrowthSlotUtil::Goods(RingManager::Currency(_ringStoneType));
  GoodsData* powderGoods = GrowthSlotUtil::Goods(Dev::RewardType::MagicPowder);
  // Both goods are checked before either is touched, so a refused purchase takes nothing.
  if (!stoneGoods || !powderGoods || stoneGoods->Value() < stones || powderGoods->Value() < powder) return false;
  // Both payments come before SetLv, so the listeners of its level-up event already see the
  // reduced amounts.
  stoneGoods->SetValue((stoneGoods->Value() - stones).Round());
  powderGoods->SetValue((powderGoods->Value() - powder).Round());
  // The setter saves, counts the stone mission once and raises the level-up event, which redraws this window.
  stone->SetLv(a + 1);
  SpawnStoneFx(_ringStoneType);
  ObjectCreator::PlaySound({"Special & Powerup (1)"}, 0);
  // PriceLabels reads the level again, so this shows the price of the level after the one just
  // bought.
  PriceLabels(_ringStoneType);
  return true;
}

// The purchase is already complete when this runs, so a missing start point or canvas only skips
// the effect.
void RingMenu::SpawnStoneFx(Stone type) {
  const auto i = static_cast<size_t>(type);
  RectTransform* from = i < stoneAnimationGo.size() ? stoneAnimationGo[i].get() : nullptr;
  const CanvasSystem* canvases = CanvasSystem::Instance();
  engine::Transform* canvas = canvases ? canvases->canvas.get() : nullptr;
  if (!from || !canvas) return;
  RectTransform* fx = UiBuilder::Place("StoneUpFx_" + EnumToString(type), canvas, AnchorPreset::MiddleCenter,
                                       PivotPreset::MiddleCenter, {120, 60}, {0, 0});
  // The effect and the stone's picture have different parents, so the position is copied over
  // instead of being given as an anchored offset.
  fx->SetPosition(from->position());
  UiBuilder::RichLabel(fx, "+1", 40, engine::TextAlign::Center)->SetColor(palette::kGoldText);
  // OnDisable destroys what is listed here. This class empties the list nowhere else, so it gains
  // one entry per purchase while the window stays open.
  fxTrashs.emplace_back(fx->gameObject());
}

// ---- the ring upgrade

void RingMenu::RingUpgrade() { StartCoroutine(IeRingUpgrade(), "IeRingUpgrade"); }

// The ring and the stones change before the first wait; only the effect and the calls to Init and
// MaxCheck are spread over time. With the default change time Init runs after 0.5 s and the effect
// ends 0.7 s later.
engine::Routine RingMenu::IeRingUpgrade() {
  RingManager* rings = RingManager::Instance();
  if (!rings || !rings->AllStonesAtMax()) co_return;  // offered only then; a stale press does nothing
  // Hidden at once, so the button cannot be pressed again while the effect plays.
  Show(ringUpgradeBtnGo, false);
  rings->Upgrade();
  rings->ResetStoneLv();
  Show(fx_classup_animation, true);
  co_await engine::WaitForSeconds(fx_classup_animation_ChangeTime);
  Init();
  MaxCheck();
  // The remainder of the whole effect: 1.2 - 0.5 = 0.7 s by default. The change time has to stay
  // below kClassUpTime for the total to hold.
  co_await engine::WaitForSeconds(kClassUpTime - fx_classup_animation_ChangeTime);
  Show(fx_classup_animation, false);
}

// ---- the window as an editor would have laid it out

RingMenu* RingMenu::Build(engine::Transform* window) {
  // The ring on the left (picture, name, the upgrade or max marker), the stones and the selected stone right.
  RectTransform* rect = UiBuilder::Place("RingMenu", window, AnchorPreset::TopCenter, PivotPreset::TopCenter, {1500, 720}, {0, -130});
  engine::GameObject& go = *rect->gameObject();
  go.SetActive(false);  // every value is set before it first wakes
  // Backgrounds and pictures are not raycast targets, so they do not take presses meant for the
  // buttons.
  UiBuilder::Panel(rect, palette::kRow)->SetRaycastTarget(false);
  auto* menu = go.AddComponent<RingMenu>();

  RectTransform* frame = UiBuilder::Place("Frame", rect, AnchorPreset::TopLeft, PivotPreset::TopLeft, {300, 300}, {40, -30});
  UiBuilder::Panel(frame, Color{0.28f, 0.24f, 0.16f, 1})->SetRaycastTarget(false);
  RectTransform* picture = UiBuilder::Place("RingImg", frame, AnchorPreset::MiddleCenter, PivotPreset::MiddleCenter, {260, 260}, {0, 0});
  engine::Image* image = UiBuilder::Panel(picture, Color::white());
  image->showLabel = false;
  image->SetRaycastTarget(false);
  menu->mainRingImg = image;
  // A half transparent cover stretched over the ring's frame, hidden until IeRingUpgrade shows it.
  RectTransform* classUp = UiBuilder::Place("Fx_ClassUp", frame, AnchorPreset::StretchAll, PivotPreset::MiddleCenter, {0, 0}, {0, 0});
  UiBuilder::Panel(classUp, Color{1, 0.9f, 0.5f, 0.5f})->SetRaycastTarget(false);
  UiBuilder::Caption(classUp, "링 업그레이드!", "Ring up!", 40)->SetColor(palette::kGoldText);
  classUp->gameObject()->SetActive(false);
  menu->fx_classup_animation = classUp->gameObject();
  RectTransform* name = UiBuilder::Place("RingName", rect, AnchorPreset::TopLeft, PivotPreset::TopLeft, {360, 110}, {10, -345});
  menu->ringnameTmp = UiBuilder::RichLabel(name, "", 34, engine::TextAlign::Center);
  menu->ringnameTmp->SetColor(palette::kGoldText);
  // This holder is what gets shown and hidden; the button sits inside it.
  RectTransform* ringUp = UiBuilder::Place("RingUpgradeBtnGo", rect, AnchorPreset::TopLeft, PivotPreset::TopLeft, {320, 100}, {30, -480});
  menu->ringUpgradeBtn = UiBuilder::Button(ringUp, "Btn_RingUpgrade", Korean() ? "링 업그레이드" : "Ring upgrade", AnchorPreset::MiddleCenter,
                                           {320, 100}, {0, 0}, palette::kSpecial, 0.36f);
  ringUp->gameObject()->SetActive(false);
  menu->ringUpgradeBtnGo = ringUp->gameObject();
  // Same place and size as the ring upgrade holder, so the two must not show together. Init shows
  // one or the other.
  RectTransform* max = UiBuilder::Place("MaxBtnGo", rect, AnchorPreset::TopLeft, PivotPreset::TopLeft, {320, 100}, {30, -480});
  UiBuilder::Panel(max, palette::kOff)->SetRaycastTarget(false);
  UiBuilder::Caption(max, "MAX", "MAX", 48)->SetColor(palette::kGoldText);
  max->gameObject()->SetActive(false);
  menu->maxBtnGo = max->gameObject();

  // The four stones' select buttons, each with its picture and level, and its value under it.
  for (int i = 0; i < kStones; ++i) {
    const auto stone = static_cast<Stone>(i);
    // The columns start at 390, 662, 934 and 1206. A step of 272 with buttons 252 wide leaves gaps
    // of 20, and the last one ends at 1458, inside the window's 1500.
    const float x = 390 + 272.0f * static_cast<float>(i);
    RectTransform* b = UiBuilder::Place("Btn_Select_" + EnumToString(stone), rect, AnchorPreset::TopLeft, PivotPreset::TopLeft,
                                        {252, 190}, {x, -30});
    UiBuilder::Panel(b, Color{0.13f, 0.15f, 0.24f, 1});
    menu->stoneSelectBtns[static_cast<size_t>(i)] = b->gameObject()->AddComponent<engine::Button>();
    RectTransform* pic = UiBuilder::Place("StoneImg", b, AnchorPreset::TopCenter, PivotPreset::TopCenter, {100, 100}, {0, -10});
    engine::Image* stoneImage = UiBuilder::Panel(pic, Color::white());
    stoneImage->showLabel = false;
    stoneImage->SetRaycastTarget(false);
    // This list and the two below are later indexed by stone type, so each pass has to append
    // exactly one entry to each of them.
    menu->stoneBtnImgs.emplace_back(stoneImage);
    menu->stoneAnimationGo.emplace_back(pic);
    RectTransform* caption = UiBuilder::Place("StoneName", b, AnchorPreset::BottonCenter, PivotPreset::BottomCenter, {240, 40}, {0, 40});
    UiBuilder::RichLabel(caption, LocalizationUtil::GetKoreanStatName(stone), 28, engine::TextAlign::Center);
    RectTransform* level = UiBuilder::Place("StoneLv", b, AnchorPreset::BottonCenter, PivotPreset::BottomCenter, {240, 36}, {0, 4});
    menu->ringStonesBtnTmp.emplace_back(UiBuilder::RichLabel(level, "", 28, engine::TextAlign::Center));
    menu->ringStonesBtnTmp.back()->SetColor(palette::kGoldText);
    RectTransform* value = UiBuilder::Place("StoneValue", rect, AnchorPreset::TopLeft, PivotPreset::TopLeft, {252, 44}, {x, -226});
    // This label refreshes itself through its own subscription; Init does not write it and the
    // menu keeps no reference to it. Its type and text are set while the window is still inactive.
    auto* receiver = value->gameObject()->AddComponent<RingStonesInfoReceiver>();
    receiver->_ringStoneType = stone;
    receiver->thisTmp = UiBuilder::RichLabel(value, "", 30, engine::TextAlign::Center);
  }

  // The selected stone: picture, name and type, value now and next, description, level bar, price, buy.
  RectTransform* panel = UiBuilder::Place("StonePanel", rect, AnchorPreset::TopLeft, PivotPreset::TopLeft, {1088, 410}, {390, -290});
  UiBuilder::Panel(panel, Color{0.13f, 0.15f, 0.24f, 1})->SetRaycastTarget(false);
  RectTransform* selected = UiBuilder::Place("SelectedStoneImg", panel, AnchorPreset::TopLeft, PivotPreset::TopLeft, {140, 140}, {24, -24});
  engine::Image* selectedImage = UiBuilder::Panel(selected, Color::white());
  selectedImage->showLabel = false;
  selectedImage->SetRaycastTarget(false);
  menu->stoneImg = selectedImage;
  // Sizes and offsets are relative to the panel's top left corner, with negative y going down. The
  // texts start empty and are filled by Init.
  auto label = [&](const char* n, engine::Vector2 size, engine::Vector2 at, float font) {
    RectTransform* r = UiBuilder::Place(n, panel, AnchorPreset::TopLeft, PivotPreset::TopLeft, size, at);
    return UiBuilder::RichLabel(r, "", font, engine::TextAlign::Left);
  };
  menu->stonenameTmp = label("StoneName", {560, 52}, {190, -20}, 38);
  menu->stoneEstatTmp = label("StoneStat", {300, 40}, {760, -26}, 26);
  menu->stoneDetailTmp = label("StoneDetail", {880, 48}, {190, -76}, 34);
  menu->stoneDetailTmp->SetColor(palette::kGoldText);
  menu->stoneDescTmp = label("StoneDesc", {880, 44}, {190, -128}, 28);
  RectTransform* bar = UiBuilder::Place("LevelBar", panel, AnchorPreset::TopLeft, PivotPreset::TopLeft, {1040, 26}, {24, -190});
  engine::Slider* slider = UiBuilder::Bar(bar, Color{0.08f, 0.09f, 0.14f, 1}, palette::kOn);
  // Matches the level x 10 written by Init and Upgrade, so a stone at level 10 fills the bar. A
  // different maximum level would need this range or that factor changed.
  slider->SetRange(0, 100);
  menu->sliderLabelValue = slider;
  RectTransform* fill = UiBuilder::Place("LevelFill", panel, AnchorPreset::TopLeft, PivotPreset::TopLeft, {1040, 8}, {24, -222});
  engine::Image* fillImage = UiBuilder::Panel(fill, palette::kGoldText);
  // The filled type is what lets the fill amount set by Init show as the length of the bar.
  fillImage->SetType(engine::ImageType::Filled);
  fillImage->SetRaycastTarget(false);
  menu->ringUpgradeFillImg = fillImage;
  menu->needStoneTmp = label("NeedStone", {300, 50}, {24, -260}, 34);
  menu->needMagicPowderTmp = label("NeedMagicPowder", {300, 50}, {24, -320}, 34);
  menu->stonesUpgradeBtn = UiBuilder::Button(panel, "Btn_StoneUpgrade", Korean() ? "강화" : "Upgrade", AnchorPreset::BottomRight,
                                             {420, 120}, {-234, 84}, palette::kSpend, 0.4f);
  // Activated last, so that OnEnable finds the buttons, labels and images in place when it binds
  // and draws them.
  go.SetActive(true);
  return menu;
}

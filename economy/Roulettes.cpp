/*
 * Runs the prize wheels: a shared turn animation, a goods wheel paid from the wallet, an ad wheel
 * that yields a multiplier, and the menu holding three goods wheels. The result is drawn first:
 * Spin picks segment k, Turn only animates towards it, and OnTurnEnd(k) hands out the reward.
 * isSpinning blocks a second spin and, on the goods wheel, also marks a paid spin whose prize is
 * still owed. The Build functions create the objects and fill in the references the wheels use.
 */
#include "economy/Roulettes.h"

// Sections: the turn, goods wheel, ad wheel, menu, templates

#include <algorithm>
#include <cmath>
#include <memory>

#include "economy/Gacha.h"
#include "engine/base/Random.h"
#include "engine/base/TextFormat.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "foundation/UiPooling.h"
#include "foundation/EnumNames.h"
#include "foundation/EventManager.h"
#include "foundation/GoodsManager.h"
#include "foundation/ItemResultData.h"
#include "foundation/Pooling.h"
#include "foundation/PoolSoManager.h"
#include "foundation/tables/TableManager.h"
#include "rewards/RewardDropData.h"
#include "ui/AlarmPopup.h"
#include "ui/LocalizationManager.h"
#include "ui/UiBuilder.h"

using engine::AnchorPreset;
using engine::Color;
using engine::PivotPreset;
using engine::RectTransform;

// ---- the turn

void RouletteWheel::SetWheel(float angle) {
  wheelAngle_ = angle;
  if (engine::Transform* w = wheel.get()) w->SetLocalEulerAngles({0, 0, angle});
}

void RouletteWheel::Turn(int k) {
  // Remembered so that a goods wheel closed in mid-turn can still tell which segment it owes.
  turningTo_ = k;
  StartCoroutine(IeWobble(), "IeWobble");
  StartCoroutine(IeTurn(k), "IeTurn");
}

void RouletteWheel::StopTurn() {
  // Both coroutines are stopped by the names Turn started them under, so the strings must match.
  // The drawn segment is forgotten here; a caller that needs it must read turningTo() first.
  StopCoroutine("IeTurn");
  StopCoroutine("IeWobble");
  turningTo_ = -1;
}

engine::Routine RouletteWheel::IeTurn(int k) {
  targetAngle = 360 - (360.0f / static_cast<float>(std::max(1, segmentCount))) * static_cast<float>(k);
  extraTurns_ = engine::Random::Global().Range(3, 5);
  const float end = -(targetAngle + static_cast<float>(extraTurns_) * 360);
  // Each turn starts from angle 0, wherever the last one came to rest.
  SetWheel(0);
  // A quartic ease-out by hand over whole turns: a rotation tween would take the short way.
  const float start = engine::Time::time();
  while (engine::Time::time() - start < kTurnSeconds) {
    // u is the share of time left, and 1 - u^4 the share of the way done: at half time u = 0.5, so
    // 0.9375 of the angle is already behind and the rest runs out slowly.
    const float u = 1 - std::min(1.0f, (engine::Time::time() - start) / kTurnSeconds);
    SetWheel(end * (1 - u * u * u * u));
    co_await engine::WaitForNextFrame{};
  }
  // The last frame of the loop falls short of the end, so the exact angle is set here.
  SetWheel(end);
  turningTo_ = -1;
  // Must stay the last step: the ad wheel destroys its own object in OnTurnEnd.
  OnTurnEnd(k);
}

engine::Routine RouletteWheel::IeWobble() {
  for (int i = 0; i < kWobbleSteps; ++i) {
    engine::Transform* hand = spinHand.get();
    if (!hand) co_return;
    // Each kick throws the hand to 40 degrees and lets it spring back to 0, a little slower each
    // time: 0.03 s, 0.05 s, 0.07 s and so on.
    const float seconds = 0.03f + 0.02f * static_cast<float>(i);
    // The tween's getter and setter share this value and may outlive this pass of the loop, so it
    // is on the heap. The hand is held by a Ref for the same reason and is checked before use.
    auto angle = std::make_shared<float>(40.0f);
    hand->SetLocalEulerAngles({0, 0, 40});
    engine::Ref<engine::Transform> handRef = hand;
    engine::Tweens::To([angle] { return *angle; },
                       [angle, handRef](float a) {
                         *angle = a;
                         if (engine::Transform* h = handRef.get()) h->SetLocalEulerAngles({0, 0, a});
                       },
                       0.0f, seconds, gameObject())
        .SetEase(engine::Ease::OutBack);
    co_await engine::WaitForSeconds(seconds);
  }
}

// ---- goods wheel

const Entity_Roulette::Sheet* PopUp_Full_CommonRulette::Sheet() const {
  const TableManager* tables = TableManager::Instance();
  // The enum value is the sheet's position, so RuletteType and the table's sheets must keep the
  // same order.
  const auto i = static_cast<size_t>(ruletteType);
  return tables && tables->entityRoulette && i < tables->entityRoulette->sheets.size() ? &tables->entityRoulette->sheets[i] : nullptr;
}

int PopUp_Full_CommonRulette::Segments() const {
  const Entity_Roulette::Sheet* sheet = Sheet();
  // The smaller of the wheel's segments and the sheet's rows: 8 segments with 6 rows give 6.
  // FillSegments blanks the rest and Spin cannot draw them.
  return sheet ? std::min(segmentCount, static_cast<int>(sheet->list.size())) : 0;
}

std::string PopUp_Full_CommonRulette::ShortText(Dev::RewardType type) {
  return engine::Format("{0} 부족", EnumToString(type));
}

void PopUp_Full_CommonRulette::FillSegments() {
  const Entity_Roulette::Sheet* sheet = Sheet();
  for (size_t i = 0; i < rewardValueTmp.size(); ++i) {
    engine::Text* label = rewardValueTmp[i].get();
    if (!label) continue;
    if (!sheet || static_cast<int>(i) >= Segments()) {
      label->SetText("");
      continue;
    }
    const RewardTypeValueData& prize = sheet->list[i].rewardTypeValueData;
    // A prize of 2 RouletteGemTicket shows the sprite of that name with "x2" on the line below.
    label->SetText(engine::Format("<sprite name={0}>\n", EnumToString(static_cast<Dev::RewardType>(prize.type))) +
                   engine::Format("x{0}", prize.count));
  }
}

void PopUp_Full_CommonRulette::Start() {
  if (engine::Button* button = spinButton.get()) button->onClick.AddListener([this] { Spin(); });
  FillSegments();
  ShowTitle();
  // Only the title and description are redrawn on a language change; the segments hold just
  // sprites and counts.
  LocalizationManager::Follow(this, _language, [this] { ShowTitle(); });
}

void PopUp_Full_CommonRulette::ShowTitle() {
  const Entity_Roulette::Sheet* sheet = Sheet();
  // The first row carries the name, the description and the price for the whole wheel.
  const bool rows = sheet && !sheet->list.empty();
  // The table holds the Korean texts only; the texts sheet gives their English.
  if (engine::Text* name = nameTmp.get()) name->SetText(rows ? LocalizationManager::Translate(sheet->list[0].kname) : "");
  if (engine::Text* desc = descTmp.get()) desc->SetText(rows ? LocalizationManager::Translate(sheet->list[0].desc) : "");
}

bool PopUp_Full_CommonRulette::CanPay() const {
  const Entity_Roulette::Sheet* sheet = Sheet();
  const GoodsManager* goods = GoodsManager::Instance();
  if (!sheet || sheet->list.empty() || !goods) return false;
  const RewardTypeValueData& price = sheet->list[0].roulettePayData;
  const auto slot = static_cast<size_t>(price.type);
  // An unknown goods type fails the bounds check and counts as unable to pay. Spin relies on this:
  // it indexes goodsDatas with the same slot only after CanPay has returned true.
  return slot < goods->goodsDatas.size() && goods->goodsDatas[slot].Value() >= BigDouble(price.count);
}

void PopUp_Full_CommonRulette::Spin() {
  if (isSpinning) return;
  const Entity_Roulette::Sheet* sheet = Sheet();
  GoodsManager* goods = GoodsManager::Instance();
  if (!sheet || sheet->list.empty() || !goods) return;
  const RewardTypeValueData& price = sheet->list[0].roulettePayData;
  const auto slot = static_cast<size_t>(price.type);
  if (!CanPay()) {
    AlarmPopup::Show(ShortText(static_cast<Dev::RewardType>(price.type)), AlarmPopupType::Temporary, 2);
    return;
  }
  // Only the segments the sheet has rows for can be drawn.
  std::vector<float> weights = sheet->gachaProbability;
  // The min only ever shortens the list: 8 weights for 6 segments become 6, while a shorter list
  // is not padded with zeros.
  weights.resize(std::min(weights.size(), static_cast<size_t>(Segments())));
  const int k = GameLogic::Gacha::RuletteInit(weights);
  if (k < 0) return;  // no weights: nothing charged
  // Charged before the turn starts. From here on the prize is owed, which isSpinning records for
  // OnDisable.
  goods->goodsDatas[slot].SetValue(goods->goodsDatas[slot].Value() - BigDouble(price.count));
  isSpinning = true;
  if (engine::Button* button = spinButton.get()) button->SetInteractable(false);
  Turn(k);
}

void PopUp_Full_CommonRulette::OnTurnEnd(int k) {
  // Cleared before the reward is given, so if the wheel is disabled because of it, OnDisable finds
  // nothing owed and does not pay twice.
  isSpinning = false;
  if (engine::Button* button = spinButton.get()) button->SetInteractable(true);
  const Entity_Roulette::Sheet* sheet = Sheet();
  // The sheet is looked up again rather than kept from Spin, so the row is checked again too.
  if (!sheet || k < 0 || k >= static_cast<int>(sheet->list.size())) return;
  const RewardTypeValueData& prize = sheet->list[static_cast<size_t>(k)].rewardTypeValueData;
  RewardDropData(std::make_shared<ItemResultData>(static_cast<Dev::RewardType>(prize.type), BigDouble(prize.count)),
                 RewardPopupType::Popup_Reward);
}

void PopUp_Full_CommonRulette::OnDisable() {
  // The spin was paid: a wheel closed before it stopped still pays its segment.
  if (!isSpinning) return;
  // Read before StopTurn, which resets it to -1; the other order would lose the prize.
  const int k = turningTo();
  StopTurn();
  if (!gameObject()->isDestroying()) {
    OnTurnEnd(k);
    return;
  }
  // Going down with its scene (the game quitting): the reward window may be going too, so the prize goes
  // straight to the wallet.
  isSpinning = false;
  const Entity_Roulette::Sheet* sheet = Sheet();
  if (!sheet || k < 0 || k >= static_cast<int>(sheet->list.size())) return;
  const RewardTypeValueData& prize = sheet->list[static_cast<size_t>(k)].rewardTypeValueData;
  ItemResultData item(static_cast<Dev::RewardType>(prize.type), BigDouble(prize.count));
  // Applies the reward directly, without the popup that OnTurnEnd asks for.
  RewardDropData::ProcessReward(item);
}

// ---- ad wheel

void PopUp_Full_adRulette::Start() {
  if (engine::Button* button = spinButton.get()) button->onClick.AddListener([this] { Spin(); });
}

void PopUp_Full_adRulette::Spin() {
  if (isSpinning) return;
  isSpinning = true;
  if (engine::Button* button = spinButton.get()) button->SetInteractable(false);
  // Nothing is charged and no weights are used. The max keeps the range from being empty when
  // segmentCount is 0.
  Turn(engine::Random::Global().Range(0, std::max(1, segmentCount)));
}

void PopUp_Full_adRulette::OnTurnEnd(int k) {
  isSpinning = false;
  if (engine::Button* button = spinButton.get()) button->SetInteractable(true);
  // A segment without a multiplier of its own pays the plain reward, x1.
  const float multiplier = k >= 0 && k < static_cast<int>(rewardMultipliers.size()) ? rewardMultipliers[static_cast<size_t>(k)] : 1;
  // The callback runs before Destroy, while the wheel still exists. One turn uses the wheel up.
  if (rewardCallback) rewardCallback(multiplier);
  if (engine::Text* text = resultText.get()) text->SetText(engine::Format("보상 배율: x {0}", multiplier));
  engine::GameObject::Destroy(gameObject());
}

// ---- menu

bool Popup_full_Roulette::HasTicket() {
  const GoodsManager* goods = GoodsManager::Instance();
  if (!goods) return false;
  // One ticket of any of the three kinds is enough.
  for (Dev::RewardType type : {Dev::RewardType::RouletteGemTicket, Dev::RewardType::RouletteRewardTicket,
                               Dev::RewardType::RouletteSlotMachineCoinTicket})
    if (goods->GetGoodsValue(type) >= BigDouble(1)) return true;
  return false;
}

void Popup_full_Roulette::OnDisable() {
  // Sent on closing, because spins made while the menu was open may have used up the last ticket.
  if (EventManager* bus = EventManager::Instance()) bus->RedDot.Invoke(RedDotType::Rulette, HasTicket());
}

// ---- templates

namespace {

constexpr Color kSheet{0.06f, 0.07f, 0.12f, 0.97f};
constexpr Color kWheel{0.2f, 0.22f, 0.34f, 1};
constexpr Color kButton{0.85f, 0.55f, 0.12f, 1};
constexpr float kPi = 3.14159265f;

// A wheel with its segment labels, a hand above it and a spin button below, on `parent` at `at`.
void BuildWheel(RectTransform* parent, RouletteWheel& wheel, std::vector<engine::Ref<engine::Text>>* labels, engine::Vector2 at,
                float size) {
  auto* wheelRect = UiBuilder::Place("Wheel", parent, AnchorPreset::MiddleCenter, PivotPreset::MiddleCenter, {size, size}, at);
  UiBuilder::Panel(wheelRect, kWheel)->SetRaycastTarget(false);
  for (int i = 0; i < wheel.segmentCount; ++i) {
    const float a = kPi / 2 + 2 * kPi * static_cast<float>(i) / static_cast<float>(wheel.segmentCount);
    // Cells are children of the wheel, so they turn with it; the hand and the button hang on the
    // parent and stay still.
    auto* cell = UiBuilder::Place("Segment" + std::to_string(i), wheelRect, AnchorPreset::MiddleCenter, PivotPreset::MiddleCenter,
                                  {size * 0.3f, size * 0.2f}, {std::cos(a) * size * 0.36f, std::sin(a) * size * 0.36f});
    engine::Text* label = UiBuilder::RichLabel(cell, labels ? "" : "", 24);
    // Pushed in segment order, because the callers use position i in this list as segment i.
    if (labels) labels->push_back(label);
  }
  // The hand's pivot is its bottom end, set 30 inside the wheel's top edge; of its 70 height, 40
  // stand out above.
  auto* hand = UiBuilder::Place("SpinHand", parent, AnchorPreset::MiddleCenter, PivotPreset::BottomCenter, {24, 70},
                                {at.x, at.y + size / 2 - 30});
  UiBuilder::Panel(hand, Color{0.95f, 0.3f, 0.25f, 1})->SetRaycastTarget(false);
  wheel.wheel = &wheelRect->transform();
  wheel.spinHand = &hand->transform();
  wheel.spinButton = UiBuilder::Button(parent, "Btn_Spin", "", AnchorPreset::MiddleCenter, {260, 90}, {at.x, at.y - size / 2 - 70},
                                       kButton, 0.4f);
  UiBuilder::Caption(&wheel.spinButton->transform(), "돌리기", "Spin", 38);
}

}  // namespace

void Popup_full_Roulette::Build(engine::GameObject& go) {
  auto& rect = static_cast<RectTransform&>(go.transform());
  rect.SetSizeDelta({1920, 1080});
  UiBuilder::Panel(&rect, kSheet);
  auto* title = UiBuilder::Place("Title", &rect, AnchorPreset::HorStretchTop, PivotPreset::TopCenter, {0, 110}, {0, -10});
  UiBuilder::Caption(title, "룰렛", "Roulette", 56)->SetBold(true);
  UiBuilder::CloseButton(&rect, go);
  const bool active = go.activeSelf();
  go.SetActive(false);
  for (int i = 0; i < 3; ++i) {
    // Pages sit at x = -600, 0 and 600; at 580 wide they leave gaps of 20.
    const float x = (static_cast<float>(i) - 1) * 600;
    auto* page = UiBuilder::Place("PopUp_Full_CommonRulette_" + std::to_string(i), &rect, AnchorPreset::MiddleCenter,
                                  PivotPreset::MiddleCenter, {580, 860}, {x, -40});
    auto* wheel = page->gameObject()->AddComponent<PopUp_Full_CommonRulette>();
    // Page i shows sheet i of the table, through the enum value.
    wheel->ruletteType = static_cast<RuletteType>(i);
    auto* name = UiBuilder::Place("Name", page, AnchorPreset::HorStretchTop, PivotPreset::TopCenter, {0, 60}, {0, 0});
    wheel->nameTmp = UiBuilder::Label(name, "", 38);
    auto* desc = UiBuilder::Place("Desc", page, AnchorPreset::HorStretchTop, PivotPreset::TopCenter, {0, 50}, {0, -60});
    wheel->descTmp = UiBuilder::Label(desc, "", 28);
    // Filled in while the menu is inactive, so Start finds the button and the labels in place.
    BuildWheel(page, *wheel, &wheel->rewardValueTmp, {0, 40}, 480);
  }
  go.AddComponent<Popup_full_Roulette>();
  ::AddUiPooling(go);
  go.SetActive(active);
}

void PopUp_Full_adRulette::Build(engine::GameObject& go) {
  auto& rect = static_cast<RectTransform&>(go.transform());
  rect.SetSizeDelta({900, 900});
  UiBuilder::Panel(&rect, kSheet);
  const bool active = go.activeSelf();
  go.SetActive(false);
  auto* wheel = go.AddComponent<PopUp_Full_adRulette>();
  std::vector<engine::Ref<engine::Text>> labels;
  BuildWheel(&rect, *wheel, &labels, {0, 60}, 560);
  // Segments beyond the multipliers keep an empty label, and OnTurnEnd pays them x1.
  for (size_t i = 0; i < labels.size() && i < wheel->rewardMultipliers.size(); ++i)
    labels[i]->SetText(engine::Format("x{0}", wheel->rewardMultipliers[i]));
  auto* result = UiBuilder::Place("Result", &rect, AnchorPreset::HorStretchTop, PivotPreset::TopCenter, {0, 60}, {0, -10});
  wheel->resultText = UiBuilder::Label(result, "", 36);
  go.SetActive(active);
}

void RegisterRoulettes() {
  // The goods wheel has no entry of its own here: the menu's Build creates its three.
  PoolSoManager::RegisterUiTemplate(Popup_full_Roulette::kTemplate, &Popup_full_Roulette::Build);
  PoolSoManager::RegisterUiTemplate(PopUp_Full_adRulette::kTemplate, &PopUp_Full_adRulette::Build);
}

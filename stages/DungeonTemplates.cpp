/*
 * Assembles the dungeons' menu, popups, gauges and monster bases in code and registers a builder
 * for each under its key. A UI builder receives the root object, adds the behaviour component and
 * the widgets, and stores the widgets in the component's fields; most texts and button actions are
 * left to that component. The menu builder makes one card per row of a settings table, and the
 * gauges share one function template. Monster bases are put together while inactive and switched
 * on last, so their components are already linked when they wake.
 */
#include "stages/DungeonTemplates.h"

// Sections: helpers · dungeon menu · result popup · exit popup · fast track · gauges · monster bases

#include <functional>
#include <type_traits>

#include "combat/CombatModels.h"
#include "combat/MonsterAttackManager.h"
#include "combat/MoveToTarget.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "foundation/FxManager.h"
#include "foundation/KeyUtil.h"
#include "foundation/PoolSoManager.h"
#include "foundation/Pooling.h"
#include "stages/DungeonMenuSlot.h"
#include "stages/Monster_DungeonCandy.h"
#include "stages/Monster_DungeonDefence.h"
// ---- class dungeon
#include "stages/Monster_DungeonClass.h"
// ----
#include "stages/Monster_DungeonGold.h"
#include "stages/Monster_DungeonRank.h"
#include "stages/Monster_DungeonSlotMachineCoin.h"
#include "stages/TimeGauge_DungeonCandy.h"
#include "stages/TimeGauge_DungeonDamageRank.h"
#include "stages/TimeGauge_DungeonDefence.h"
#include "stages/TimeGauge_DungeonGold.h"
#include "stages/TimeGauge_DungeonRouletteCoin.h"
#include "stages/Ui_Popup_dungeon_exit.h"
#include "stages/Ui_popup_Dungeon_fastTrack.h"
#include "stages/ui_Popup_DungeonReward.h"
#include "ui/ScreenPalette.h"
#include "ui/UiBuilder.h"

using engine::AnchorPreset;
using engine::Color;
using engine::GameObject;
using engine::PivotPreset;
using engine::RectTransform;

namespace {

// ---- helpers

constexpr Color kBackdrop{0.03f, 0.03f, 0.07f, 0.88f};
constexpr Color kCard{0.13f, 0.15f, 0.26f, 0.97f};
constexpr Color kPlay{0.22f, 0.6f, 0.3f, 1};
constexpr Color kPlain{0.24f, 0.42f, 0.78f, 1};
constexpr Color kClose{0.62f, 0.2f, 0.2f, 1};

// The cast is unchecked: it holds only for UI objects, whose transform is a RectTransform. Never
// pass a monster base.
RectTransform& Rect(GameObject& go) { return static_cast<RectTransform&>(go.transform()); }

// `label` receives the caption's Text for callers whose caption changes at run time; the others
// leave it null.
engine::Button* Button(engine::Transform* parent, const std::string& name, const std::string& caption,
                       AnchorPreset anchor, engine::Vector2 size, engine::Vector2 position, Color color,
                       engine::Text** label = nullptr) {
  return UiBuilder::Button(parent, name, caption, anchor, size, position, color, 0.42f, label);
}

engine::Text* Text(engine::Transform* parent, const std::string& name, const std::string& text, float size,
                   AnchorPreset anchor, engine::Vector2 box, engine::Vector2 position) {
  // The pivot is the middle of the box, so a position names the box's centre. A title 90 high at
  // -70 from the top edge covers 25 to 115 below that edge.
  RectTransform* rect = UiBuilder::Place(name, parent, anchor, PivotPreset::MiddleCenter, box, position);
  return UiBuilder::Label(rect, text, size, engine::TextAlign::Center, 0);
}

// A label showing a localization key's text.
engine::Text* Localized(engine::Transform* parent, const std::string& name, const std::string& key, float size,
                        AnchorPreset anchor, engine::Vector2 box, engine::Vector2 position) {
  return UiBuilder::Localize(Text(parent, name, "", size, anchor, box, position), key);
}

engine::Image* Picture(engine::Transform* parent, const std::string& sprite, engine::Vector2 size,
                       engine::Vector2 position) {
  // Here the pivot is the top edge, unlike Text: a picture 240 high at -110 covers 110 to 350
  // below the top of the card.
  RectTransform* rect = UiBuilder::Place("picture", parent, AnchorPreset::TopCenter, PivotPreset::TopCenter, size,
                                         position);
  // White leaves the sprite's own colours untinted. The raycast is switched off below so that the
  // picture does not catch presses.
  engine::Image* image = UiBuilder::Panel(rect, Color::white());
  image->SetSprite(sprite);
  image->SetRaycastTarget(false);
  image->showLabel = false;
  return image;
}

Pooling* UiPooling(GameObject& go) {
  auto* pooling = go.AddComponent<Pooling>();
  // Marks the object as belonging to the UI pool directory. The component is returned because
  // popups, gauges and cards keep it to close themselves.
  pooling->poolingDirectoryType = PoolingDirectoryType::UI;
  return pooling;
}

// ---- dungeon menu

struct SlotSettings {
  // BuildSlot copies the first four fields into the card's component; the picture and the tint
  // only affect how the card looks.
  Dev::StageType stageType;
  Dev::StageFlowType flow;
  Dev::RewardType ticket;
  Dev::RewardType reward;
  const char* picture;
  Color tint;
};

// The order here is the order of the cards from left to right. A type added to the table must also
// be accepted by DungeonMenuSlot's NameLine and RewardOf, which throw for types they do not list;
// DungeonClass, for one, is refused by NameLine.
const SlotSettings kSlots[] = {
    {Dev::StageType::DungeonCandy, Dev::StageFlowType::DungeonCandy, Dev::RewardType::CandyDungeonTicket,
     Dev::RewardType::Candy, "Candy", Color{0.85f, 0.35f, 0.6f, 1}},
    {Dev::StageType::DungeonSlotMachineCoin, Dev::StageFlowType::DungeonSlotMachineCoin,
     Dev::RewardType::SlotMachineCoinDungeonTicket, Dev::RewardType::SlotMachineCoin, "SlotMachineCoin",
     Color{0.3f, 0.55f, 0.9f, 1}},
    {Dev::StageType::DungeonGold, Dev::StageFlowType::DungeonGold, Dev::RewardType::GoldDungeonTicket,
     Dev::RewardType::Gold, "Gold", Color{0.9f, 0.7f, 0.2f, 1}},
    // The damage-rank and defence slots: the ranking pays nothing, the defence pays gold.
    {Dev::StageType::DungeonDamageRank, Dev::StageFlowType::DungeonDamageRank, Dev::RewardType::DamageRankDungeonTicket,
     Dev::RewardType::Gold, "Atk", Color{0.75f, 0.25f, 0.3f, 1}},
    {Dev::StageType::DungeonDefence, Dev::StageFlowType::DungeonDefence, Dev::RewardType::RankDungeonTicket,
     Dev::RewardType::Gold, "Def", Color{0.35f, 0.7f, 0.45f, 1}},
};
constexpr int kSlotCount = static_cast<int>(std::size(kSlots));

void BuildSlot(engine::Transform* parent, const SlotSettings& s, int index, Pooling* menuPooling) {
  // One row of cards centred on the screen.
  constexpr float kWidth = 340, kStep = 365;
  // Offsets are counted from the middle card. With five cards, index 0 gives (0 - 2) * 365 = -730,
  // index 2 gives 0 and index 4 gives 730; a step of 365 against a width of 340 leaves a gap of
  // 25. Another row in the table recentres the whole line by itself.
  const float x = (static_cast<float>(index) - static_cast<float>(kSlotCount - 1) / 2) * kStep;
  RectTransform* card = UiBuilder::Place(std::string("Slot_") + Dev::ToString(s.stageType), parent,
                                         AnchorPreset::MiddleCenter, PivotPreset::MiddleCenter, {kWidth, 720},
                                         {x, -30});
  GameObject& go = *card->gameObject();
  // Kept inactive while it is filled. DungeonMenuSlot reads its kinds and widgets in OnEnable, and
  // an earlier enable would find the default gold settings and empty references.
  go.SetActive(false);
  UiBuilder::Panel(card, kCard);
  // Stretched across the card, so the width of 0 means no difference from the card's width; only
  // the height of 16 is a real size.
  RectTransform* band = UiBuilder::Place("band", card, AnchorPreset::HorStretchTop, PivotPreset::TopCenter, {0, 16},
                                         {0, 0});
  UiBuilder::Panel(band, s.tint)->SetRaycastTarget(false);
  auto* slot = go.AddComponent<DungeonMenuSlot>();
  slot->stageType = s.stageType;
  slot->stageFlowType = s.flow;
  slot->ticketType = s.ticket;
  slot->getRewardType = s.reward;
  // Every card holds the menu's one Pooling, so starting any dungeon closes the whole menu and not
  // just its card.
  slot->_pooling = menuPooling;
  slot->stageNameText = Text(card, "stageNameText", "", 38, AnchorPreset::TopCenter, {kWidth - 20, 70}, {0, -60});
  slot->stageNameText->SetColor(palette::kGoldText);
  Picture(card, s.picture, {240, 240}, {0, -110});
  slot->rewardsText = Text(card, "rewardsText", "", 28, AnchorPreset::TopCenter, {kWidth - 20, 60}, {0, -400});
  // Taken through a plain pointer because the field is an engine::Ref and cannot be passed as the
  // output argument. The caption stays empty until the slot's GoodCheck writes the ticket count.
  engine::Text* start = nullptr;
  slot->newStageBtn =
      Button(card, "newStageBtn", "", AnchorPreset::BottonCenter, {kWidth - 40, 100}, {0, 190}, kPlay, &start);
  slot->btnText = start;
  slot->fastTrackBtn =
      UiBuilder::Localize(Button(card, "fastTrackBtn", "", AnchorPreset::BottonCenter, {kWidth - 40, 90}, {0, 70}, kPlain),
                          "Dungeon_FastTrack");
  // The kinds, texts and buttons are all set by now, so OnEnable can wire and fill the card.
  go.SetActive(true);
}

void BuildMenu(GameObject& go) {
  RectTransform& rect = Rect(go);
  // Anchors on opposite corners with a zero size delta make the menu fill its parent at any
  // resolution.
  rect.SetAnchors({0, 0}, {1, 1});
  rect.SetSizeDelta({0, 0});
  UiBuilder::Panel(&rect, kBackdrop);
  // Made before the cards, since each of them stores this pointer.
  Pooling* pooling = UiPooling(go);
  Localized(&rect, "title", "Dungeon_MenuTitle", 64, AnchorPreset::TopCenter, {800, 100}, {0, -80})->SetColor(palette::kGoldText);
  for (int i = 0; i < kSlotCount; ++i) BuildSlot(&rect, kSlots[i], i, pooling);
  engine::Button* close = Button(&rect, "closeBtn", "X", AnchorPreset::TopRight, {100, 100}, {-80, -80}, kClose);
  // No component rewires this button, so its action is attached once as a persistent listener. The
  // card buttons differ: their slot clears and adds the listeners on each enable. The captured
  // pointer belongs to the same menu object as the button.
  close->onClick.AddPersistentListener([pooling] { pooling->SetPooling(); });
}

// ---- result popup

void BuildResult(GameObject& go) {
  RectTransform& rect = Rect(go);
  rect.SetSizeDelta({1000, 700});
  UiBuilder::Panel(&rect, kCard);
  auto* popup = go.AddComponent<ui_Popup_DungeonReward>();
  popup->pooling = UiPooling(go);
  Localized(&rect, "title", "Dungeon_RewardTitle", 60, AnchorPreset::TopCenter, {900, 90}, {0, -70})->SetColor(palette::kGoldText);
  // Built empty and handed to the popup as its content folder. The layout group centres whatever
  // is put in, be it one entry or several.
  RectTransform* content = UiBuilder::Place("contentFolder", &rect, AnchorPreset::MiddleCenter,
                                            PivotPreset::MiddleCenter, {900, 240}, {0, 40});
  auto* row = content->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
  row->childAlignment = engine::TextAnchor::MiddleCenter;
  popup->contentFolder = content;
  popup->closeBtn = UiBuilder::Localize(
      Button(&rect, "closeBtn", "", AnchorPreset::BottonCenter, {260, 100}, {-320, 90}, kClose), "Common_Close");
  engine::Text* next = nullptr;
  popup->nextStageBtn =
      Button(&rect, "nextStageBtn", "", AnchorPreset::BottonCenter, {320, 100}, {0, 90}, kPlay, &next);
  // The next button has no localization key; its caption is exposed so that the popup can write
  // it.
  popup->nextTmp = next;
  popup->autoBtn = UiBuilder::Localize(
      Button(&rect, "autoBtn", "", AnchorPreset::BottonCenter, {260, 100}, {320, 90}, kPlain), "Dungeon_Auto");
  // A child of the auto button, so it moves and hides with it. Neither the box nor the mark takes
  // raycasts, so a press on them still reaches the button.
  RectTransform* box = UiBuilder::Place("checkBox", &popup->autoBtn->transform(), AnchorPreset::MiddleLeft,
                                        PivotPreset::MiddleCenter, {50, 50}, {45, 0});
  UiBuilder::Panel(box, Color{0.05f, 0.05f, 0.1f, 1})->SetRaycastTarget(false);
  RectTransform* check = UiBuilder::Place("checkGo", box, AnchorPreset::MiddleCenter, PivotPreset::MiddleCenter,
                                          {34, 34}, {0, 0});
  UiBuilder::Panel(check, palette::kGoldText)->SetRaycastTarget(false);
  // The mark's whole object is stored, not its image, which lets the popup switch it on and off.
  // It is active as built.
  popup->checkGo = check->gameObject();
}

// ---- exit popup

void BuildExit(GameObject& go) {
  RectTransform& rect = Rect(go);
  rect.SetSizeDelta({800, 420});
  UiBuilder::Panel(&rect, kCard);
  auto* popup = go.AddComponent<Ui_Popup_dungeon_exit>();
  popup->pooling = UiPooling(go);
  Localized(&rect, "title", "Dungeon_ExitQuestion", 46, AnchorPreset::TopCenter, {760, 120}, {0, -110});
  // No press is wired here; the builder only stores the two buttons in the popup. At -170 and 170
  // with a width of 280 they stay 60 apart.
  popup->exitBtn = UiBuilder::Localize(
      Button(&rect, "exitBtn", "", AnchorPreset::BottonCenter, {280, 100}, {-170, 80}, kClose), "Dungeon_Exit");
  popup->cancleBtn = UiBuilder::Localize(
      Button(&rect, "cancleBtn", "", AnchorPreset::BottonCenter, {280, 100}, {170, 80}, kPlain), "Common_Cancel");
}

// ---- fast track

void BuildFastTrack(GameObject& go) {
  RectTransform& rect = Rect(go);
  rect.SetSizeDelta({860, 600});
  UiBuilder::Panel(&rect, kCard);
  auto* popup = go.AddComponent<Ui_popup_Dungeon_fastTrack>();
  popup->pooling = UiPooling(go);
  Localized(&rect, "title", "Dungeon_FastTrack", 56, AnchorPreset::TopCenter, {800, 90}, {0, -60})->SetColor(palette::kGoldText);
  Localized(&rect, "ownedCaption", "Dungeon_Owned", 34, AnchorPreset::TopCenter, {300, 60}, {-200, -160});
  // This text and the used count are built empty; DungeonMenuSlot calls Init on the popup after
  // creating it and passes the record.
  popup->totalCountText = Text(&rect, "totalCountText", "", 40, AnchorPreset::TopCenter, {360, 60}, {160, -160});
  // The minus button, the count and the plus button form one row: the buttons' inner edges lie at
  // 205 from the middle and the count's box ends at 180, so a long number has 25 to spare on
  // either side.
  popup->downCountBtn = Button(&rect, "downCountBtn", "-", AnchorPreset::MiddleCenter, {110, 100}, {-260, -20}, kPlain);
  popup->usedCountText = Text(&rect, "usedCountText", "", 56, AnchorPreset::MiddleCenter, {360, 100}, {0, -20});
  popup->upCountBtn = Button(&rect, "upCountBtn", "+", AnchorPreset::MiddleCenter, {110, 100}, {260, -20}, kPlain);
  popup->fastTrackBtn =
      UiBuilder::Localize(Button(&rect, "fastTrackBtn", "", AnchorPreset::BottonCenter, {300, 100}, {-170, 80}, kPlay),
                          "Dungeon_FastTrackGo");
  popup->cancleBtn = UiBuilder::Localize(
      Button(&rect, "cancleBtn", "", AnchorPreset::BottonCenter, {300, 100}, {170, 80}, kClose), "Common_Cancel");
}

// ---- gauges

// A dungeon gauge: the countdown bar, its caption, the exit button and a label under the bar.
template <class T>
T* BuildGauge(GameObject& go, TimeGaugeType type, engine::Text** under) {
  // T must offer the caption, timeSlider, pooling and exitBtn fields. The root object is itself
  // the countdown bar, and the other widgets hang from it, so moving the root moves the whole
  // gauge.
  RectTransform& rect = Rect(go);
  rect.SetSizeDelta({620, 40});
  engine::Slider* slider = UiBuilder::Bar(&rect, Color{0.12f, 0.1f, 0.1f, 0.9f}, Color{0.95f, 0.75f, 0.2f, 1});
  // The bar starts full.
  slider->SetValue(1);
  engine::Text* caption =
      UiBuilder::Localize(UiBuilder::Label(&rect, "", 24, engine::TextAlign::Center, 2), TimeGauge::CaptionKey(type));
  auto* gauge = go.AddComponent<T>();
  gauge->caption = caption;
  gauge->timeSlider = slider;
  gauge->pooling = UiPooling(go);
  // Its centre lies 80 beyond the bar's right end and it is 130 wide, so it begins 15 clear of the
  // bar.
  gauge->exitBtn = UiBuilder::Localize(Button(&rect, "exitBtn", "", AnchorPreset::MiddleRight, {130, 56}, {80, 0}, kClose),
                                       "Dungeon_Exit");
  // A gauge that passes null gets no label and can use the space below the bar for something else.
  // The label covers 8 to 52 below the bar.
  if (under) *under = Text(&rect, "damageText", "", 30, AnchorPreset::BottonCenter, {600, 44}, {0, -30});
  return gauge;
}

// ---- monster bases

// A base without a walk (walks false) is never moved by an approach or a knock-back.
template <class M, class A>
void RegisterMonsterBase(const std::string& key, void (*dress)(GameObject&) = nullptr, bool walks = true) {
  // The lambda captures by value because it is kept by the registry and runs after this function,
  // and its key argument, are gone.
  engine::TemplateRegistry::Register(key, [key, dress, walks](engine::Transform* parent) {
    GameObject* base = GameObject::Create(key, parent);
    // Inactive until the references below are set; otherwise the components could wake without
    // their monster, collider or pool.
    base->SetActive(false);
    auto* monster = base->AddComponent<M>();
    if constexpr (!std::is_void_v<A>) {  // void: a monster that never strikes
      // Linked both ways: the monster reaches its attack and the attack its owner. With A void the
      // whole step is compiled out and the monster's field stays as constructed.
      monster->monsterAttackManager = base->AddComponent<A>();
      monster->monsterAttackManager->monster = monster;
    }
    // With walks false no MoveToTarget is added and the monster's reference to it stays unset, so
    // code that moves monsters has to allow for that.
    if (walks) {
      monster->_moveToTarget = base->AddComponent<MoveToTarget>();
      monster->_moveToTarget->monster = monster;
    }
    // A sphere of 0.9 centred 0.8 above the base's origin reaches from -0.1 to 1.7 in height. As a
    // trigger it reports overlaps without pushing bodies apart.
    auto* trigger = base->AddComponent<engine::SphereCollider>(0.9f);
    trigger->isTrigger = true;
    trigger->SetCenter({0, 0.8f, 0});
    monster->_sphereCollider = trigger;
    monster->pooling = base->AddComponent<Pooling>();
    // Runs after all components exist and before activation, so the extra children are in place
    // when the base wakes.
    if (dress) dress(*base);
    base->SetActive(true);
    return base;
  });
}

// The candy boss's blow, found by its attack before the model's own settings: a flash at the boss, a
// swing from its front and a burst on the hero.
void CandyBlowEffects(GameObject& base) {
  GameObject* settings = GameObject::Create("FxManager", &base.transform());
  // The swing's origin is a child of the settings object, shifted 1.4 along negative x and 1.2 up.
  // It follows the boss because the settings object is a child of the base.
  GameObject* front = GameObject::Create("FxRoot", &settings->transform());
  front->transform().SetLocalPosition({-1.4f, 1.2f, 0});
  auto* fx = settings->AddComponent<FxManager>();
  fx->castFxKey = "fx_Master_cast_basic";
  fx->castFx_Position_offset = {0, 1.4f, 0};
  fx->atkFxKey = CombatModels::kHeroAtkFx;
  fx->fxRootBone = &front->transform();
  fx->atkHitFxKey = CombatModels::kHitFx;
  fx->offset = {0, 0.8f, 0};
}

}  // namespace

void DungeonTemplates::Register() {
  // Keys taken from a popup's kTemplate are the ones its opener uses, as DungeonMenuSlot does for
  // the fast track, so both sides change together.
  PoolSoManager::RegisterUiTemplate(kMenu, BuildMenu);
  PoolSoManager::RegisterUiTemplate(ui_Popup_DungeonReward::kTemplate, BuildResult);
  PoolSoManager::RegisterUiTemplate(Ui_Popup_dungeon_exit::kTemplate, BuildExit);
  PoolSoManager::RegisterUiTemplate(Ui_popup_Dungeon_fastTrack::kTemplate, BuildFastTrack);
  PoolSoManager::RegisterUiTemplate("TimeGauge_DungeonGold", [](GameObject& go) {
    engine::Text* under = nullptr;
    auto* gauge = BuildGauge<TimeGauge_DungeonGold>(go, TimeGaugeType::DungeonGold, &under);
    gauge->damageText = under;  // apart: the right side of one assignment is read before the left is built
  });
  PoolSoManager::RegisterUiTemplate("TimeGauge_DungeonCandy", [](GameObject& go) {
    engine::Text* under = nullptr;
    auto* gauge = BuildGauge<TimeGauge_DungeonCandy>(go, TimeGaugeType::DungeonCandy, &under);
    gauge->damageText = under;  // apart: the right side of one assignment is read before the left is built
  });
  PoolSoManager::RegisterUiTemplate("TimeGauge_DungeonRouletteCoin", [](GameObject& go) {
    // Null skips the label below the bar, because this gauge puts a hit point bar there instead.
    auto* gauge = BuildGauge<TimeGauge_DungeonRouletteCoin>(go, TimeGaugeType::DungeonRouletteCoin, nullptr);
    // Hung by its top edge 8 below the countdown bar and 26 high, so it covers 8 to 34 below it.
    RectTransform* hp = UiBuilder::Place("hpSlider", &go.transform(), AnchorPreset::BottonCenter,
                                         PivotPreset::TopCenter, {600, 26}, {0, -8});
    gauge->hpSlider = UiBuilder::Bar(hp, Color{0.2f, 0.05f, 0.05f, 0.9f}, Color{0.85f, 0.2f, 0.25f, 1});
  });
  // ---- the damage-rank and defence dungeons
  PoolSoManager::RegisterUiTemplate("TimeGauge_DungeonDamageRank", [](GameObject& go) {
    engine::Text* under = nullptr;
    auto* gauge = BuildGauge<TimeGauge_DungeonDamageRank>(go, TimeGaugeType::DungeonDamageRank, &under);
    gauge->damageText = under;
    // The top ten to the upper left, over the sky: the hero and the boss stay in view.
    RectTransform* board = UiBuilder::Place("rankText", &go.transform(), AnchorPreset::MiddleCenter,
                                            PivotPreset::MiddleCenter, {520, 260}, {-680, 40});
    // Mostly opaque to keep the text readable over the scene. The board's right edge is at -420
    // and the countdown bar starts at -310, so the two do not overlap.
    UiBuilder::Panel(board, Color{0.03f, 0.03f, 0.07f, 0.6f})->SetRaycastTarget(false);
    gauge->rankText = UiBuilder::Label(board, "", 21, engine::TextAlign::Left, 10);
  });
  PoolSoManager::RegisterUiTemplate("TimeGauge_DungeonDefence", [](GameObject& go) {
    engine::Text* under = nullptr;
    auto* gauge = BuildGauge<TimeGauge_DungeonDefence>(go, TimeGaugeType::DungeonDefence, &under);
    gauge->damageText = under;  // apart: the right side of one assignment is read before the left is built
  });
  // Void as the attack type gives this monster no attack manager; it still gets the walking
  // component.
  RegisterMonsterBase<Monster_DungeonRank, void>(KeyUtil::DungeonRankKey);
  RegisterMonsterBase<Monster_DungeonDefence, MonsterAttack_Defence>(KeyUtil::DungeonDefenceKey);
  RegisterMonsterBase<Monster_DungeonGold, MonsterAttack_Normal>(KeyUtil::DungeonGoldKey);
  RegisterMonsterBase<Monster_DungeonSlotMachineCoin, MonsterAttack_DungeonRouletteCoin>(KeyUtil::DungeonSlotCoinKey);
  // The only base with a dress step, which adds the effect settings for its blow.
  RegisterMonsterBase<Monster_DungeonCandy, MonsterAttack_Candy>(KeyUtil::DungeonCandyKey, CandyBlowEffects);
  // The null stands for "no dress step" and is needed to reach the last argument, which leaves
  // this monster without a walk.
  RegisterMonsterBase<Monster_DungeonClass, MonsterAttackManager>(KeyUtil::DungeonClassKey, nullptr, false);  // ---- class dungeon
}

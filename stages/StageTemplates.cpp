/*
 * Builds the stage HUD, the time gauge, the move-stage popup and the scrolling grounds in code.
 * Register files the gauge, popup and ground builders under names, so those objects are made
 * later, on demand; BuildHud makes its five parts at once on the shared canvas. A builder lays out
 * its objects, adds the component that runs them and fills that component's fields with what it
 * has just made. The HUD parts and the grounds stay inactive until those fields are set. Register
 * has to run before the popup can be opened by its name.
 */
#include "stages/StageTemplates.h"

// Sections: helpers · stage HUD · time gauge · move-stage popup · grounds

#include <algorithm>
#include <functional>

#include "engine/assets/TemplateRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"
#include "foundation/ObjectCreator.h"
#include "foundation/PoolSoManager.h"
#include "foundation/Pooling.h"
#include "stages/BossAlarmInfo.h"
#include "stages/HUD_Stage.h"
#include "stages/MoveStagePopup.h"
#include "stages/ScrollingGround.h"
#include "stages/StageHandler.h"
#include "stages/StagePannel.h"
#include "stages/StageRepect.h"
#include "stages/TimeGauge.h"
#include "ui/CanvasSystem.h"
#include "ui/UiBuilder.h"

using engine::AnchorPreset;
using engine::Color;
using engine::GameObject;
using engine::PivotPreset;
using engine::RectTransform;

namespace {

// ---- helpers

const Color kPanel{0.08f, 0.09f, 0.14f, 0.82f};
const Color kButton{0.24f, 0.42f, 0.78f, 1};
const Color kGold{0.98f, 0.78f, 0.22f, 1};
const Color kStrip{0.12f, 0.13f, 0.2f, 0.9f};
// The stage display and the mode strip under it form one block at the top centre.
constexpr float kHudWidth = 600, kStripTop = -170, kStripHeight = 64;
// The two 100-wide buttons and the 80-wide boss button leave 10 between neighbours: measured from
// the strip's right edge they cover -310 to -210, -200 to -100 and -90 to -10. Changing a width or
// a centre means moving the others too.
constexpr float kStripButton = 100, kStripButtonHeight = 50;
constexpr float kBreakthroughX = -260, kSwitchX = -150;  // button centres from the strip's right edge

// Valid only for UI objects: the cast is unchecked, so an object with a plain transform, such as a
// ground, must not be passed.
RectTransform& Rect(GameObject& go) { return static_cast<RectTransform&>(go.transform()); }

engine::Button* Button(engine::Transform* parent, const std::string& name, const std::string& caption,
                       AnchorPreset anchor, engine::Vector2 size, engine::Vector2 position, Color color = kButton) {
  return UiBuilder::Button(parent, name, caption, anchor, size, position, color, 0.45f);
}

// Hands the object back so that a field can be assigned and its first visibility set in one
// expression.
GameObject* Shown(GameObject* go, bool on) {
  go->SetActive(on);
  return go;
}

// ---- stage HUD

void BuildStageDisplay(engine::Transform* canvas) {
  // 150 tall and 20 below the canvas top, so it ends at -170, which is kStripTop; a new height or
  // offset here has to be carried over to that constant.
  RectTransform* root = UiBuilder::Place("HUD_Stage", canvas, AnchorPreset::TopCenter, PivotPreset::TopCenter,
                                         {kHudWidth, 150}, {0, -20});
  GameObject& go = *root->gameObject();
  // An active object wakes a component as soon as it is added, before the fields below are set.
  // The other HUD builders switch their root off and on again for the same reason.
  go.SetActive(false);
  UiBuilder::Panel(root, kPanel);
  auto* hud = go.AddComponent<HUD_Stage>();
  RectTransform* number = UiBuilder::Place("stageNumText", root, AnchorPreset::TopCenter, PivotPreset::TopCenter,
                                           {500, 70}, {0, -4});
  hud->stageNumText = UiBuilder::Label(number, "STAGE\n", 28, engine::TextAlign::Center, 0);
  RectTransform* name = UiBuilder::Place("stageName", root, AnchorPreset::TopCenter, PivotPreset::TopCenter,
                                         {500, 34}, {0, -74});
  hud->stageName = UiBuilder::Label(name, "", 24, engine::TextAlign::Center, 0);
  // The rows fill the 150 from the top: number 4 to 74, name 74 to 108, bar 116 to 138.
  RectTransform* bar = UiBuilder::Place("stageBarImg", root, AnchorPreset::BottonCenter, PivotPreset::BottomCenter,
                                        {460, 22}, {0, 12});
  UiBuilder::Panel(bar, Color{0.2f, 0.2f, 0.25f, 1})->SetRaycastTarget(false);
  // Stretched with no size of its own, the fill covers the whole bar; how much of it shows is set
  // by the fill amount alone, which starts at 0 for an empty gauge.
  RectTransform* fill = UiBuilder::Place("Fill", bar, AnchorPreset::StretchAll, PivotPreset::MiddleCenter, {0, 0}, {0, 0});
  engine::Image* fillImage = UiBuilder::Panel(fill, kGold);
  fillImage->SetType(engine::ImageType::Filled);
  fillImage->SetFillAmount(0);
  // The bar and its fill take no taps, which leaves them to the button on the display's root.
  fillImage->SetRaycastTarget(false);
  hud->stageBarImg = fillImage;
  // A tap on the stage display opens the move-stage popup.
  root->gameObject()->AddComponent<engine::Button>()->onClick.AddListener(&StageTemplates::OpenMoveStagePopup);
  go.SetActive(true);
}

// The mode strip hangs under the stage display, one HUD block with it: the battle icon, the mode text, the
// breakthrough button, the mode switch (placed over its slot by BuildModeSwitch) and the boss button.
void BuildModeDisplay(engine::Transform* canvas) {
  RectTransform* root = UiBuilder::Place("StageHandler", canvas, AnchorPreset::TopCenter, PivotPreset::TopCenter,
                                         {kHudWidth, kStripHeight}, {0, kStripTop});
  GameObject& go = *root->gameObject();
  go.SetActive(false);
  UiBuilder::Panel(root, kStrip)->SetRaycastTarget(false);
  auto* handler = go.AddComponent<StageHandler>();
  // Makes one mode text and returns its object. The three texts share the same place, so only one
  // may be shown at a time; the looping text is the one visible at first. They run from 62 to 282
  // from the left, and the highlight of the breakthrough button begins at 285.
  auto text = [root](const char* name, const char* key, Color color) {
    RectTransform* r = UiBuilder::Place(name, root, AnchorPreset::MiddleLeft, PivotPreset::MiddleLeft, {220, 50},
                                        {62, 0});
    // The label is made empty because its caption comes from the localization key.
    UiBuilder::Localize(UiBuilder::Label(r, "", 24, engine::TextAlign::Left, 0), key)->SetColor(color);
    return r->gameObject();
  };
  handler->loopingTextGo = text("loopingTextGo", "Stage_Looping", Color{0.8f, 0.9f, 1, 1});
  handler->clearableTextGo = Shown(text("clearableTextGo", "Stage_Clearable", kGold), false);
  handler->breakthroughInProgressTextGo =
      Shown(text("breakthroughInProgressTextGo", "Stage_BreakthroughInProgress", Color{1, 0.5f, 0.4f, 1}), false);
  // The highlight is made before the button and with the same centre, so it lies behind it; being
  // 110 by 60 against 100 by 50, it shows as a rim of 5 on each side. It starts hidden.
  handler->breakthroughOnGo = Shown(
      UiBuilder::Place("breakthroughOnGo", root, AnchorPreset::MiddleRight, PivotPreset::MiddleCenter,
                       {kStripButton + 10, kStripHeight - 4}, {kBreakthroughX, 0})->gameObject(), false);
  UiBuilder::Panel(static_cast<RectTransform*>(&handler->breakthroughOnGo->transform()), Color{1, 0.4f, 0.2f, 0.35f})
      ->SetRaycastTarget(false);
  // Whole-pixel captions (24 px): a fractional size drops thin strokes of Hangul.
  engine::Text* breakthroughCaption = nullptr;
  handler->breakthroughBtn = UiBuilder::Button(root, "breakthroughBtn", "", AnchorPreset::MiddleRight,
                                               {kStripButton, kStripButtonHeight}, {kBreakthroughX, 0}, kButton, 0.48f,
                                               &breakthroughCaption);
  UiBuilder::Localize(breakthroughCaption, "Stage_Breakthrough");
  handler->bossBtn = UiBuilder::Button(root, "bossBtn", "BOSS", AnchorPreset::MiddleRight, {80, kStripButtonHeight},
                                       {-50, 0}, Color{0.7f, 0.15f, 0.15f, 1}, 0.48f);
  // The normal and boss icons share one slot, 10 to 54 from the left, so the boss icon is switched
  // off below and the strip starts with the normal one.
  RectTransform* normal = UiBuilder::Place("battleNormalImg", root, AnchorPreset::MiddleLeft, PivotPreset::MiddleLeft,
                                           {44, 44}, {10, 0});
  handler->battleNormalImg = UiBuilder::Panel(normal, Color{0.3f, 0.7f, 0.4f, 1});
  RectTransform* boss = UiBuilder::Place("battleBossImg", root, AnchorPreset::MiddleLeft, PivotPreset::MiddleLeft,
                                         {44, 44}, {10, 0});
  handler->battleBossImg = UiBuilder::Panel(boss, Color{0.85f, 0.2f, 0.2f, 1});
  boss->gameObject()->SetActive(false);
  // The boss-ready call-out is a tab under the strip, not a banner over the field.
  RectTransform* ready = UiBuilder::Place("bossReadyGo", canvas, AnchorPreset::TopCenter, PivotPreset::TopCenter,
                                          {420, 44}, {0, kStripTop - kStripHeight});
  UiBuilder::Panel(ready, Color{0.6f, 0.1f, 0.1f, 0.9f});
  UiBuilder::Localize(UiBuilder::Label(ready, "", 22, engine::TextAlign::Center, 4), "Stage_BossReady");
  handler->bossReadyGo = Shown(ready->gameObject(), false);
  go.SetActive(true);
}

// The repeat / breakthrough switch, in its slot of the mode strip between the breakthrough and boss buttons.
void BuildModeSwitch(engine::Transform* canvas) {
  // The switch is a child of the canvas, so its slot is worked out from the canvas's top centre: x
  // is 300 - 150 = 150 and y is -170 - 32 = -202, the middle of the strip.
  RectTransform* root = UiBuilder::Place("StageRepect", canvas, AnchorPreset::TopCenter, PivotPreset::MiddleCenter,
                                         {kStripButton, kStripButtonHeight},
                                         {kHudWidth / 2 + kSwitchX, kStripTop - kStripHeight / 2});
  GameObject& go = *root->gameObject();
  go.SetActive(false);
  auto* repect = go.AddComponent<StageRepect>();
  // Both pictures fill the whole switch and each carries its own button. The second lies over the
  // first, so while both are active the upper one takes the taps.
  RectTransform* on = UiBuilder::Place("onRepectImg", root, AnchorPreset::StretchAll, PivotPreset::MiddleCenter,
                                       {0, 0}, {0, 0});
  repect->onRepectImg = UiBuilder::Panel(on, Color{0.85f, 0.35f, 0.2f, 1});
  repect->stageLoopOnBtn = on->gameObject()->AddComponent<engine::Button>();
  RectTransform* off = UiBuilder::Place("nonRepectImg", root, AnchorPreset::StretchAll, PivotPreset::MiddleCenter,
                                        {0, 0}, {0, 0});
  repect->nonRepectImg = UiBuilder::Panel(off, Color{0.25f, 0.55f, 0.35f, 1});
  repect->stageLoopOffBtn = off->gameObject()->AddComponent<engine::Button>();
  // With a stretched anchor the size is added to the parent's: 100 by 50 becomes 108 by 58, a glow
  // of 4 on each side. It lies over both buttons, so it must not catch taps.
  RectTransform* fx = UiBuilder::Place("repectFx", root, AnchorPreset::StretchAll, PivotPreset::MiddleCenter,
                                       {8, 8}, {0, 0});
  UiBuilder::Panel(fx, Color{1, 0.8f, 0.3f, 0.3f})->SetRaycastTarget(false);
  repect->repectFx = fx->gameObject();
  repect->thisTmp = UiBuilder::Label(root, "", 24, engine::TextAlign::Center, 4);
  go.SetActive(true);
}

// Puts the component on a root of no size and the visible part in a child box, so the box can be
// hidden while the component stays active.
void BuildBanner(engine::Transform* canvas) {
  RectTransform* root = UiBuilder::Place("StagePannel", canvas, AnchorPreset::MiddleCenter, PivotPreset::MiddleCenter,
                                         {0, 0}, {0, 170});
  GameObject& go = *root->gameObject();
  go.SetActive(false);
  auto* banner = go.AddComponent<StagePannel>();
  RectTransform* box = UiBuilder::Place("_thisGo", root, AnchorPreset::MiddleCenter, PivotPreset::MiddleCenter,
                                        {760, 150}, {0, 0});
  UiBuilder::Panel(box, Color{0, 0, 0, 0.55f})->SetRaycastTarget(false);
  // Title and subtitle fit the box closely: 6 + 80 from the top and 56 + 6 from the bottom take
  // 148 of its 150, so a taller line would make them overlap.
  RectTransform* title = UiBuilder::Place("_stageTmps", box, AnchorPreset::TopCenter, PivotPreset::TopCenter,
                                          {740, 80}, {0, -6});
  banner->_stageTmps = UiBuilder::Label(title, "", 52, engine::TextAlign::Center, 0);
  RectTransform* sub = UiBuilder::Place("_subTmps", box, AnchorPreset::BottonCenter, PivotPreset::BottomCenter,
                                        {740, 56}, {0, 6});
  banner->_subTmps = UiBuilder::Label(sub, "", 34, engine::TextAlign::Center, 0);
  banner->_thisGo = box->gameObject();
  go.SetActive(true);
}

// Same split as the banner: an active root of no size with the visible box below it. The box
// reaches from 10 below the canvas centre to 130 above and the banner's begins at 95, so the two
// share a band, where the alarm, built later, is on top.
void BuildBossAlarm(engine::Transform* canvas) {
  RectTransform* root = UiBuilder::Place("BossAlarmInfo", canvas, AnchorPreset::MiddleCenter,
                                         PivotPreset::MiddleCenter, {0, 0}, {0, 60});
  GameObject& go = *root->gameObject();
  go.SetActive(false);
  auto* alarm = go.AddComponent<BossAlarmInfo>();
  RectTransform* box = UiBuilder::Place("BossAlarmAnim", root, AnchorPreset::MiddleCenter, PivotPreset::MiddleCenter,
                                        {1920, 140}, {0, 0});
  // The box is 1920 wide across the middle of the field, so it lets taps through.
  UiBuilder::Panel(box, Color{0.55f, 0.05f, 0.05f, 0.75f})->SetRaycastTarget(false);
  UiBuilder::Label(box, "WARNING! BOSS", 80)->SetColor(Color{1, 0.9f, 0.3f, 1});
  alarm->BossAlarmAnim = box->gameObject();
  go.SetActive(true);
}

// ---- time gauge

void BuildTimeGauge(GameObject& go) {
  RectTransform& rect = Rect(go);
  rect.SetSizeDelta({620, 40});
  engine::Slider* slider = UiBuilder::Bar(&rect, Color{0.15f, 0.1f, 0.1f, 0.9f}, Color{0.9f, 0.25f, 0.2f, 1});
  // The gauge starts full.
  slider->SetValue(1);
  UiBuilder::Label(&rect, "BOSS TIME", 24, engine::TextAlign::Center, 2);
  auto* gauge = go.AddComponent<TimeGauge>();
  gauge->timeSlider = slider;
  // The pooling component is marked as UI and given to the gauge, which keeps the pointer; the
  // move-stage popup is set up in the same way.
  auto* pooling = go.AddComponent<Pooling>();
  pooling->poolingDirectoryType = PoolingDirectoryType::UI;
  gauge->pooling = pooling;
}

// ---- move-stage popup

void BuildMoveStagePopup(GameObject& go) {
  RectTransform& rect = Rect(go);
  rect.SetSizeDelta({900, 560});
  UiBuilder::Panel(&rect, Color{0.1f, 0.12f, 0.2f, 0.96f});
  auto* popup = go.AddComponent<MoveStagePopup>();
  RectTransform* title = UiBuilder::Place("title", &rect, AnchorPreset::TopCenter, PivotPreset::TopCenter, {860, 70},
                                          {0, -10});
  UiBuilder::Localize(UiBuilder::Label(title, "", 40), "Stage_MoveTitle")->SetColor(kGold);
  // Each arrow pair below is centred on its row: the chapter row starts at -110 and is 70 tall, so
  // its buttons sit at -145; the stage row starts at -220 and is 90 tall, giving -265. Moving a
  // row means moving its two buttons.
  RectTransform* chapter = UiBuilder::Place("chapterTmp", &rect, AnchorPreset::TopCenter, PivotPreset::TopCenter,
                                            {560, 70}, {0, -110});
  popup->chapterTmp = UiBuilder::Label(chapter, "", 38);
  RectTransform* stage = UiBuilder::Place("stageTmp", &rect, AnchorPreset::TopCenter, PivotPreset::TopCenter,
                                          {560, 90}, {0, -220});
  UiBuilder::Panel(stage, Color{0, 0, 0, 0.4f})->SetRaycastTarget(false);
  popup->stageTmp = UiBuilder::Label(stage, "", 56);
  popup->chapterDownBtn = Button(&rect, "chapterDownBtn", "<<", AnchorPreset::TopCenter, {110, 70}, {-370, -145});
  popup->chapterUpBtn = Button(&rect, "chapterUpBtn", ">>", AnchorPreset::TopCenter, {110, 70}, {370, -145});
  popup->stageDownBtn = Button(&rect, "stageDownBtn", "<", AnchorPreset::TopCenter, {110, 80}, {-370, -265});
  popup->stageUpBtn = Button(&rect, "stageUpBtn", ">", AnchorPreset::TopCenter, {110, 80}, {370, -265});
  // The two bottom buttons are 300 wide with centres 170 either side of the middle, which leaves a
  // gap of 40.
  popup->moveLastStageBtn =
      UiBuilder::Localize(Button(&rect, "moveLastStageBtn", "", AnchorPreset::BottonCenter, {300, 90}, {-170, 60}),
                          "Stage_MoveBest");
  popup->moveStageBtn = UiBuilder::Localize(
      Button(&rect, "moveStageBtn", "", AnchorPreset::BottonCenter, {300, 90}, {170, 60}, Color{0.2f, 0.6f, 0.3f, 1}),
      "Stage_MoveGo");
  popup->poolBtn = Button(&rect, "poolBtn", "X", AnchorPreset::TopRight, {70, 70}, {-45, -45},
                          Color{0.6f, 0.2f, 0.2f, 1});
  auto* pooling = go.AddComponent<Pooling>();
  pooling->poolingDirectoryType = PoolingDirectoryType::UI;
  popup->pooling = pooling;
}

// ---- grounds

// A field template (a plain transform at its root), built inactive so every field is set before its
// components first wake, and listed for the pools.
void RegisterFieldTemplate(const std::string& name, const std::function<void(GameObject&)>& build) {
  // The builder runs later, once for each object made, so the name and the build function are
  // captured by value; references would dangle after this call.
  engine::TemplateRegistry::Register(name, [name, build](engine::Transform* parent) {
    GameObject* go = GameObject::Create(name, parent);
    go->SetActive(false);
    build(*go);
    go->SetActive(true);
    return go;
  });
  PoolSO& holder = *PoolSoManager::Load(PoolSoManager::kPath);
  // The name is listed only if absent, so registering the same key again adds no second entry.
  if (std::find(holder.gameObjects.begin(), holder.gameObjects.end(), name) == holder.gameObjects.end())
    holder.gameObjects.push_back(name);
}


// The picture standing on each ground tile, by ground key; a tile without art is the named box.
const char* GroundArt(const std::string& key) {
  // The table holds string literals, so the returned pointer stays valid for the whole run.
  static const std::pair<const char*, const char*> kArt[] = {
      {"Stage_Meadow", "ground_meadow"},   {"Stage_Woods", "ground_woods"},   {"Stage_Marsh", "ground_marsh"},
      {"Stage_Dunes", "ground_dunes"},     {"Stage_Canyon", "ground_canyon"}, {"Stage_Snowfield", "ground_snowfield"},
      {"Stage_Cave", "ground_cave"},       {"Stage_Ruins", "ground_ruins"},   {"Stage_Volcano", "ground_volcano"},
      {"Stage_Sky", "ground_sky"},         {"DamageRankMap01", "ground_rank"}};
  for (const auto& [k, art] : kArt)
    if (key == k) return art;
  // The keys that start with Stage_Dungeon have no row above and all get this picture: Stage_Cave
  // gives ground_cave, Stage_DungeonGold gives ground_dungeon. A new field key without a row ends
  // up here as well.
  return "ground_dungeon";
}

// Lays the tiles side by side and lists them in the component from left to right. The key only
// picks the picture; size, collider and soil are the same for every ground.
void BuildGround(GameObject& go, const std::string& key) {
  auto* ground = go.AddComponent<ScrollingGround>();
  const float w = StageTemplates::kTileWidth;
  for (int i = 0; i < StageTemplates::kTilesPerGround; ++i) {
    GameObject* tile = GameObject::Create("Tile" + std::to_string(i), &go.transform());
    // Tile 0 stands one width left of the root, tile 1 on it and tile 2 one width to the right, so
    // the tiles meet edge to edge.
    tile->transform().SetLocalPosition({(static_cast<float>(i) - 1) * w, 0, 9});
    tile->AddComponent<engine::BoxCollider>(engine::Vector3{w, 1, 4});
    auto* art = tile->AddComponent<engine::SpriteRenderer>();
    art->sprite = GroundArt(key);
    // Sized as a share of the tile: a width of 10 would give a picture of 3.6 by 3.
    art->size = {w * 0.36f, w * 0.3f};
    art->sortingOrder = -10;  // scenery behind the fighters
    // The grass under the fighters' feet: from the back of the field down past the bottom of the screen.
    GameObject* soil = GameObject::Create("Soil", &tile->transform());
    soil->transform().SetLocalPosition({0, 0, 0});
    auto* grass = soil->AddComponent<engine::SpriteRenderer>();
    grass->sprite = "ground_grass";
    // Each strip is 0.3 wider than its tile, so neighbours overlap by that much and no gap shows
    // at the seam.
    grass->size = {w + 0.3f, 6.5f};
    // The pivot is the middle of the top edge, so the grass hangs 6.5 down from the tile's origin.
    grass->pivot = {0.5f, 1.0f};
    // Below the picture's -10, so the scenery is drawn over the grass.
    grass->sortingOrder = -15;
    ground->children.push_back(&tile->transform());
  }
  auto* pooling = go.AddComponent<Pooling>();
  ground->pooling = pooling;
}

}  // namespace

// The key is both the template's name and what BuildGround picks the art by, and the lambda keeps
// its own copy of it.
void StageTemplates::RegisterGround(const std::string& key) {
  RegisterFieldTemplate(key, [key](GameObject& go) { BuildGround(go, key); });
}

// Register makes one template per key listed here. A new ground needs its key in this list, and a
// row in GroundArt if it isn't to have the dungeon picture.
std::vector<std::string> StageTemplates::GroundKeys() {
  return {"Stage_Meadow",       "Stage_Woods",       "Stage_Marsh",
          "Stage_Dunes",        "Stage_Canyon",      "Stage_Snowfield",
          "Stage_Cave",         "Stage_Ruins",       "Stage_Volcano",
          "Stage_Sky",          "Stage_DungeonCandy", "Stage_DungeonSlotMachineCoin",
          "Stage_DungeonGold",  "Stage_DungeonClass", "Stage_DungeonDamageRank",
          "Stage_DungeonDefence", "DamageRankMap01"};
}


void StageTemplates::Register() {
  PoolSoManager::RegisterUiTemplate("TimeGauge", BuildTimeGauge);
  // The constant is also what OpenMoveStagePopup asks for, so the two can't drift apart.
  PoolSoManager::RegisterUiTemplate(kMoveStagePopup, BuildMoveStagePopup);
  for (const std::string& key : GroundKeys()) RegisterGround(key);
}

void StageTemplates::BuildHud() {
  CanvasSystem* canvases = CanvasSystem::Instance();
  engine::Transform* canvas = canvases ? canvases->canvas.get() : nullptr;
  // Without a canvas nothing is built, and nothing here tries again, so the CanvasSystem has to be
  // up first.
  if (!canvas) return;
  BuildStageDisplay(canvas);
  BuildModeDisplay(canvas);
  // Follows the mode display because the switch lies over the strip: later children of the canvas
  // are drawn on top. Built earlier, it would be covered by the strip.
  BuildModeSwitch(canvas);
  BuildBanner(canvas);
  BuildBossAlarm(canvas);
}

// Static and without parameters, so it can be passed straight to the stage display's click
// listener.
void StageTemplates::OpenMoveStagePopup() {
  CanvasSystem* canvases = CanvasSystem::Instance();
  ObjectCreator::CreateUiWithAction<MoveStagePopup>(kMoveStagePopup, canvases ? canvases->canvas.get() : nullptr,
                                                    engine::Vector3::zero(), engine::Vector3::one());
}

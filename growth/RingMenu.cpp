#include "growth/RingMenu.h"

#include "engine/base/TextFormat.h"
#include "engine/core/GameObject.h"
#include "foundation/EnumNames.h"
#include "growth/RingManager.h"
#include "ui/LocalizationUtil.h"
#include "ui/ScreenPalette.h"
#include "ui/UiBuilder.h"

using engine::AnchorPreset;
using engine::Color;
using engine::PivotPreset;
using engine::RectTransform;

void RingMenu::OnEnable() { Refresh(); }

void RingMenu::Refresh() {
  const RingManager* rings = RingManager::Instance();
  const Dev::RingType ring = rings ? rings->ringType : Dev::RingType::RING_CLAW;
  if (engine::Text* name = ringNameTmp.get()) name->SetText(LocalizationUtil::GetKoreanStatName(ring));
  if (engine::Image* picture = ringImg.get()) picture->SetSprite(EnumToString(ring));
  for (size_t i = 0; i < stoneTmps.size(); ++i) {
    engine::Text* label = stoneTmps[i].get();
    if (!label) continue;
    const auto stone = static_cast<Dev::RingStoneType>(i);
    int lv = 1;
    if (rings)
      for (const StoneData& s : rings->stoneData)
        if (s.ringStoneType == stone) lv = s.lv;
    label->SetText(LocalizationUtil::GetKoreanStatName(stone) + "  <color=#FFD966>lv." + std::to_string(lv) + "</color>");
  }
}

RingMenu* RingMenu::Build(engine::Transform* window) {
  RectTransform* rect = UiBuilder::Place("RingMenu", window, AnchorPreset::TopCenter, PivotPreset::TopCenter, {1100, 640}, {0, -130});
  engine::GameObject& go = *rect->gameObject();
  go.SetActive(false);  // every value is set before it first wakes
  UiBuilder::Panel(rect, palette::kRow)->SetRaycastTarget(false);
  auto* menu = go.AddComponent<RingMenu>();
  RectTransform* frame = UiBuilder::Place("Frame", rect, AnchorPreset::MiddleLeft, PivotPreset::MiddleLeft, {300, 300}, {40, 40});
  UiBuilder::Panel(frame, Color{0.28f, 0.24f, 0.16f, 1})->SetRaycastTarget(false);
  RectTransform* picture = UiBuilder::Place("RingImg", frame, AnchorPreset::MiddleCenter, PivotPreset::MiddleCenter, {260, 260}, {0, 0});
  engine::Image* image = UiBuilder::Panel(picture, Color::white());
  image->showLabel = false;
  image->SetRaycastTarget(false);
  menu->ringImg = image;
  RectTransform* name = UiBuilder::Place("RingName", rect, AnchorPreset::BottomLeft, PivotPreset::BottomLeft, {300, 80}, {40, 60});
  menu->ringNameTmp = UiBuilder::RichLabel(name, "", 36, engine::TextAlign::Center);
  menu->ringNameTmp->SetColor(palette::kGoldText);
  for (int i = 0; i < Dev::GetEnumCount<Dev::RingStoneType>(); ++i) {
    RectTransform* stone = UiBuilder::Place("Stone_" + EnumToString(static_cast<Dev::RingStoneType>(i)), rect,
                                            AnchorPreset::TopLeft, PivotPreset::TopLeft, {640, 110},
                                            {400, -60 - 140.0f * static_cast<float>(i)});
    UiBuilder::Panel(stone, Color{0.13f, 0.15f, 0.24f, 1})->SetRaycastTarget(false);
    menu->stoneTmps.emplace_back(UiBuilder::RichLabel(stone, "", 34, engine::TextAlign::Left, 24));
  }
  go.SetActive(true);
  return menu;
}

/*
 * Registers builder functions for the battle's pooled screen objects under string keys. Nothing is
 * built here: each builder later receives a bare object, adds its label or gauge, wires the
 * component fields by hand and attaches a Pooling that decides how the object goes back. Texts
 * return by their own delay, while the HP bar waits to be returned.
 */
#include "combat/CombatTemplates.h"

#include <functional>
#include <string>

#include "combat/DamageText.h"
#include "combat/MonsterHpBar.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/Pooling.h"
#include "foundation/PoolSoManager.h"
#include "ui/UiBuilder.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;

// Valid only for an object created with a RectTransform, since the cast is unchecked.
RectTransform& Rect(GameObject& go) { return static_cast<RectTransform&>(go.transform()); }

// The delay sits in the template, so whoever takes the text need not return it.
Pooling* ReturnAfter(GameObject& go, float seconds) {
  auto* pooling = go.AddComponent<Pooling>();
  pooling->poolingType = Pooling::PoolingType::Self;
  pooling->nextActTime = seconds;
  return pooling;
}

engine::Text* Label(GameObject& go, float fontSize, Color color) {
  Rect(go).SetSizeDelta({360, 80});
  auto* text = go.AddComponent<engine::Text>();
  text->SetFontSize(fontSize);
  text->SetAlignment(engine::TextAlign::Center);
  text->SetColor(color);
  return text;
}

// One damage-number look: its size and colour grow with the critical tier.
template <class Look>
void DamageLook(const char* key, float fontSize, Color color) {
  // Size and colour are captured by value because the builder runs after this function has
  // returned.
  PoolSoManager::RegisterUiTemplate(key, [fontSize, color](GameObject& go) {
    auto* look = go.AddComponent<Look>();
    // DamageTextUI::Init writes through this reference and does nothing while it is empty.
    look->thisTmpPro = Label(go, fontSize, color);
    ReturnAfter(go, 0.6f);
  });
}

}  // namespace

void CombatTemplates::Register() {
  // Each key must equal DamageText's prefix plus the name of a damage kind, or the lookup finds no
  // template.
  DamageLook<DamageTextUI_Normal>("DamageTextUI_Normal", 34, Color{1, 1, 1, 1});
  DamageLook<DamageTextUI_Cri>("DamageTextUI_Cri", 40, Color{1, 0.85f, 0.2f, 1});
  DamageLook<DamageTextUI_SCri>("DamageTextUI_SCri", 46, Color{1, 0.45f, 0.1f, 1});
  DamageLook<DamageTextUI_SSCri>("DamageTextUI_SSCri", 54, Color{0.85f, 0.3f, 1, 1});
  PoolSoManager::RegisterUiTemplate("DamageInstantDeath", [](GameObject& go) {
    // The wording is fixed by a localization key, so this mark carries no look component to
    // receive a value.
    UiBuilder::Localize(Label(go, 48, Color{1, 0.15f, 0.15f, 1}), "Combat_InstantDeath");
    ReturnAfter(go, 0.8f);
  });
  for (const char* key : {"StatusTextUI_LifeSteal", "StatusTextUI_Evade"}) {
    // Compared as a string because comparing two char pointers would compare addresses, not text.
    const bool heal = std::string(key) == "StatusTextUI_LifeSteal";
    PoolSoManager::RegisterUiTemplate(key, [heal](GameObject& go) {
      auto* status = go.AddComponent<StatusTextUI>();
      status->thisTmp = Label(go, 36, heal ? Color{0.4f, 1, 0.4f, 1} : Color{0.6f, 0.85f, 1, 1});
      status->pooling = ReturnAfter(go, 0.7f);
    });
  }
  PoolSoManager::RegisterUiTemplate(MonsterHpBar::kKey, [](GameObject& go) {
    Rect(go).SetSizeDelta({120, 14});
    go.AddComponent<engine::Image>()->SetColor(Color{0.1f, 0.1f, 0.1f, 0.85f});
    // The fill is a child 4 units smaller than its 120 x 14 parent both ways, so the dark backing
    // shows around it.
    GameObject* fill = GameObject::Create<RectTransform>("gaugeImg", &go.transform());
    Rect(*fill).SetSizeDelta({116, 10});
    auto* image = fill->AddComponent<engine::Image>();
    image->SetType(engine::ImageType::Filled);
    image->SetColor(Color{0.9f, 0.15f, 0.15f, 1});
    auto* bar = go.AddComponent<MonsterHpBar>();
    bar->gaugeImg = image;
    auto* pooling = go.AddComponent<Pooling>();
    pooling->poolingType = Pooling::PoolingType::ReceiveType;  // the monster returns it
    bar->Pooling = pooling;
  });
}

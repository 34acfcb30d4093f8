#include "hud/HudRegistration.h"

#include "engine/assets/TemplateRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "foundation/PoolSoManager.h"
#include "growth/EquipScreens.h"
#include "hud/Fx_indicatePointer.h"
#include "hud/GameScreen.h"
#include "hud/MenuOpeners.h"
#include "hud/RedDotListener.h"
#include "hud/StatInfoReceivers.h"
#include "hud/OneTimeTutorial.h"
#include "hud/Popup_Full_DeathOption.h"
#include "hud/Ui_DialogueBox.h"
#ifdef IDLECATS_DEV_TOOLS
#include "hud/dev/Popup_full_Dev.h"
#endif
#include "foundation/SceneSteps.h"
#include "ui/GameScreenHooks.h"
#include "ui/UiBuilder.h"
#include "ui/UiRegistration.h"

namespace {
// The stage rank badge (made by the rankings' own step before this one) opens the ranking popup and shows
// the daily ranking reward's dot.
void WireRankButton(engine::Scene&) {
  engine::GameObject* go = engine::GameObject::Find("Btn_Rank");
  if (!go || go->GetComponent<MenuOpener>()) return;
  auto* rect = static_cast<engine::RectTransform*>(&go->transform());
  engine::RectTransform* dot = UiBuilder::Place("RedDot", rect, engine::AnchorPreset::TopRight, engine::PivotPreset::MiddleCenter,
                                                {30, 30}, {-12, -12});
  UiBuilder::Panel(dot, engine::Color{0.9f, 0.12f, 0.12f, 1})->SetRaycastTarget(false);
  const bool active = go->activeSelf();
  go->SetActive(false);  // every value is set before the opener first wakes
  auto* listener = go->AddComponent<RedDotListener>();
  listener->redDotType = RedDotType::RankReward;
  listener->redDotGo = dot->gameObject();
  auto* opener = go->AddComponent<MenuOpener_RedDot>();
  opener->redDotType = RedDotType::Rank;
  opener->menuName = "Popup_Full_Rank";
  opener->menuBtn = go->GetComponent<engine::Button>();
  opener->beforeCloseUi = true;
  go->SetActive(active);
}
}  // namespace

void RegisterHudTemplates() {
  PoolSoManager::RegisterUiTemplate(Popup_Full_DeathOption::kTemplate, Popup_Full_DeathOption::Build);
  PoolSoManager::RegisterUiTemplate(Fx_indicatePointer::kTemplate, Fx_indicatePointer::Build);
  // The equipment menu is growth's; the game screen adds its column of the worn totals, a line a stat.
  PoolSoManager::RegisterUiTemplate(PopUP_ItemMain::kTemplate, [](engine::GameObject& go) {
    PopUP_ItemMain::Build(go);
    EquipTypeInfoReceiver::BuildTotalLines(go);
  });
}

void RegisterHud() {
  RegisterHudTemplates();
  GameScreen::RegisterTemplates();  // the game screen's popups
  // ---- tutorials
  TutorialOverlays::Register();
  // ---- dialogue and news
  engine::TemplateRegistry::Register(NewManager::kTemplate, [](engine::Transform* parent) {
    engine::GameObject* go = engine::GameObject::Create<engine::RectTransform>(NewManager::kTemplate, parent);
    NewManager::BuildNews(*go);
    return go;
  });
  // ---- the shell's "Game" step makes these in their place
  GameScreenSteps::addManagers = [] {
    engine::GameObject::Create("TutorialManager")->AddComponent<TutorialManager>();
    engine::GameObject::Create("NewManager")->AddComponent<NewManager>();  // dialogue and news
  };
  // ---- the cat screen's buff line is one of the game screen's stat lines
  GameScreenHooks::showCatBuffLine = [](engine::Text& label) {
    auto* line = label.gameObject()->GetComponent<CatTypeInfoReceiver>();
    if (!line) {
      line = label.gameObject()->AddComponent<CatTypeInfoReceiver>();
      line->thisTmp = &label;
    }
    line->SetTmp();
  };
  SceneSteps::Add("Game", WireRankButton);
  GameScreenSteps::build = [](engine::Transform* canvas) {
    GameScreen::Build(canvas);
    Ui_DialogueBox::Build(canvas);  // dialogue and news
  };
#ifdef IDLECATS_DEV_TOOLS
  RegisterDevTools();  // the developer panel and its button
#endif
}

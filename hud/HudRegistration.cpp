#include "hud/HudRegistration.h"

#include "engine/assets/TemplateRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "foundation/PoolSoManager.h"
#include "hud/Fx_indicatePointer.h"
#include "hud/GameScreen.h"
#include "hud/OneTimeTutorial.h"
#include "hud/Popup_Full_DeathOption.h"
#include "hud/Ui_DialogueBox.h"
#include "ui/UiRegistration.h"

void RegisterHudTemplates() {
  PoolSoManager::RegisterUiTemplate(Popup_Full_DeathOption::kTemplate, Popup_Full_DeathOption::Build);
  PoolSoManager::RegisterUiTemplate(Fx_indicatePointer::kTemplate, Fx_indicatePointer::Build);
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
  GameScreenSteps::build = [](engine::Transform* canvas) {
    GameScreen::Build(canvas);
    Ui_DialogueBox::Build(canvas);  // dialogue and news
  };
}

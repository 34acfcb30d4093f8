#pragma once
// A small game scene for the popup tests: a store, the bus, the canvas with its anchors, the pools with the
// shell's templates, and a runtime on a fixed 0.02 s step. The engine's quit handler is caught.

#include <gtest/gtest.h>

#include "../foundation/ObscuredPrefsTestFixture.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "foundation/EventManager.h"
#include "hud/HudRegistration.h"
#include "foundation/PoolSoManager.h"
#include "foundation/PoolingSystem.h"
#include "ui/AlarmPopup.h"
#include "ui/CanvasSystem.h"
#include "ui/UiTemplates.h"

class PopupScene : public SaveLayerTest {
 protected:
  void SetUp() override {
    SaveLayerTest::SetUp();
    engine::Screen::SetResolution(1920, 1080);
    engine::GameObject* managers = engine::GameObject::Create("Managers");
    bus = managers->AddComponent<EventManager>();
    canvases = managers->AddComponent<CanvasSystem>();
    engine::GameObject* canvasObject = engine::GameObject::Create<engine::RectTransform>("Canvas");
    canvases->Canvas = canvasObject->AddComponent<engine::Canvas>();
    canvases->canvas = &canvasObject->transform();
    canvases->TopTextAnchor = &engine::GameObject::Create<engine::RectTransform>("TopTextAnchor", canvases->canvas.get())->transform();
    pools = engine::GameObject::Create("PoolingSystem")->AddComponent<PoolingSystem>();
    pools->uiPoolTransform = &engine::GameObject::Create("UiPools")->transform();
    UiTemplates::Register();
    RegisterHudTemplates();  // the game screen's popups (death advice, pointer) beside the shell's
    PoolSoManager::Load(PoolSoManager::kPath)->Initialization();
    engine::Application::SetQuitHandler([this] { ++quits; });
    AlarmPopup::ClearLastShown();
  }
  void TearDown() override {
    engine::Application::SetQuitHandler({});
    engine::Time::SetTimeScale(1);
    SaveLayerTest::TearDown();
  }

  void Seconds(double s) { rt_->TickFor(s); }

  EventManager* bus = nullptr;
  CanvasSystem* canvases = nullptr;
  PoolingSystem* pools = nullptr;
  int quits = 0;
};

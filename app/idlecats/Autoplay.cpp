#include "app/idlecats/Autoplay.h"

#include "engine/base/Random.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/UiSystem.h"
#include "foundation/LoadingManager.h"
#include "ui/Popup_Prologue.h"
// ---- stages
#include "foundation/KeyUtil.h"
#include "foundation/ObscuredPrefsManager.h"
#include "stages/StageFlowManager.h"
#include "stages/StageHandler.h"
#include "stages/StageManager.h"
// ---- opening a menu
#include "engine/base/Log.h"
#include "foundation/Admin.h"
#include "ui/GameScreen.h"

namespace {
// The prologue while it is on screen; only the loading scene ever shows it.
Popup_Prologue* VisiblePrologue() {
  if (!engine::SceneManager::GetSceneByName("Loading")) return nullptr;
  const LoadingManager* loading = LoadingManager::Instance();
  engine::GameObject* screen = loading ? loading->prologue.get() : nullptr;
  if (!screen || !screen->activeInHierarchy()) return nullptr;
  return screen->GetComponent<Popup_Prologue>();
}
}  // namespace

Autoplay* Autoplay::Attach() {
  if (Autoplay* existing = engine::FindObjectOfType<Autoplay>()) return existing;
  engine::GameObject* go = engine::GameObject::Create("Autoplay");
  engine::GameObject::DontDestroyOnLoad(go);
  return go->AddComponent<Autoplay>();
}

void Autoplay::Update() {
  StagesStep();
  OpenMenuStep();
  Popup_Prologue* prologue = VisiblePrologue();
  if (!prologue) {
    readUntil_ = -1;
    return;
  }
  if (readUntil_ < 0) {
    readUntil_ = engine::Time::time() + engine::Random::Global().Range(kMinReadSeconds, kMaxReadSeconds);
    return;
  }
  if (engine::Time::time() < readUntil_) return;
  if (engine::Button* close = prologue->closeBtn.get()) {
    engine::EventSystem::Click(*close);
    ++clicks_;
  }
  readUntil_ = -1;
}

// ---- stages: keeps breakthrough on while a normal stage is played in repeat mode (every start of the
// game scene and every death fall back to repeat mode); it never opens a dungeon.
void Autoplay::StagesStep() {
  const StageManager* stages = StageManager::Instance();
  const StageFlowManager* flow = StageFlowManager::Instance();
  StageHandler* handler = StageHandler::Instance();
  engine::Button* button = handler ? handler->breakthroughBtn.get() : nullptr;
  const bool due = stages && flow && button && Dev::IsPlay && !flow->IsProcessingFlow() &&
                   stages->CurrentStageType() == Dev::StageType::Normal && button->gameObject()->activeInHierarchy() &&
                   !ObscuredPrefsManager::Get(KeyUtil::BossbreakthroughKey, false);
  if (!due) {
    breakthroughAt_ = -1;
    return;
  }
  if (breakthroughAt_ < 0) {
    breakthroughAt_ = engine::Time::time() +
                      engine::Random::Global().Range(kMinBreakthroughSeconds, kMaxBreakthroughSeconds);
    return;
  }
  if (engine::Time::time() < breakthroughAt_) return;
  engine::EventSystem::Click(*button);
  ++clicks_;
  breakthroughAt_ = -1;
}

// ---- opening a menu
// Once the first start is complete and the loading scene (with its prologue) has gone, the named menu
// button is tapped once, through the pointer, as a player would.
void Autoplay::OpenMenuStep() {
  if (openMenu.empty() || menuOpened_) return;
  const Admin* admin = Admin::Instance();
  if (!admin || !admin->isFirstStartCompleted || engine::SceneManager::GetSceneByName("Loading")) {
    openMenuAt_ = -1;
    return;
  }
  if (openMenuAt_ < 0) {
    openMenuAt_ = engine::Time::time() + kOpenMenuDelaySeconds;
    return;
  }
  if (engine::Time::time() < openMenuAt_) return;
  menuOpened_ = true;
  engine::GameObject* go = GameScreen::FindMenuButton(openMenu);
  engine::Button* button = go ? go->GetComponent<engine::Button>() : nullptr;
  if (!button) {
    engine::Log::Warning("autoplay: no menu button " + openMenu);
    return;
  }
  engine::EventSystem::Click(*button);
  ++clicks_;
}

#include "app/idlecats/Autoplay.h"

#include "engine/base/Random.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/UiSystem.h"
#include "foundation/LoadingManager.h"
#include "ui/Popup_Prologue.h"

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

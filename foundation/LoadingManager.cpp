/*
 * Runs the passage from the loading scene to the game. LoadScene stores the target in a static,
 * which outlives the scene change; Start then launches a routine that loads that scene additively
 * with activation held back, fills the bar, activates the scene, waits for Admin's first start and
 * shows the prologue if it was never finished. Last, it unloads the loading scene and calls
 * GameStart.
 */
#include "foundation/LoadingManager.h"

#include <algorithm>

#include "engine/base/PlayerPrefs.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "foundation/Admin.h"
#include "foundation/CachedYields.h"
#include "foundation/DebugUtil.h"
#include "foundation/KeyUtil.h"

using namespace engine;

namespace {
bool IsActive(const GameObject* go) { return go && go->activeInHierarchy(); }

// Blends with timer as the weight: from 0.2 to 0.6 at timer 0.25 gives 0.3, and from timer 1 on
// the result is the target.
float MoveToward(float from, float to, float timer) { return from + (to - from) * std::clamp(timer, 0.0f, 1.0f); }
}  // namespace

void LoadingManager::LoadScene(std::string sceneName) {
  nextScene = std::move(sceneName);
  SceneManager::LoadScene("Loading", LoadSceneMode::Single);
}

void LoadingManager::Start() { StartCoroutine(StartLoadingScene(), "StartLoadingScene"); }

void LoadingManager::SetDesc(const std::string& text) {
  if (Text* label = desc.get()) label->SetText(text);
  if (onDescShown) onDescShown(text);
}

Routine LoadingManager::StartLoadingScene() {
  co_await WaitForNextFrame{};
  const std::shared_ptr<SceneLoadOperation> op = SceneManager::LoadSceneAsync(nextScene, LoadSceneMode::Additive);
  op->allowSceneActivation = false;
  float timer = 0;
  while (!op->isDone()) {
    co_await WaitForNextFrame{};
    timer += Time::deltaTime();
    Slider* bar = loadingBar.get();
    const float value = bar ? bar->value() : 0.0f;
    const float progress = op->progress();
    if (progress < 0.9f) {
      const float moved = MoveToward(value, progress, timer);
      if (bar) bar->SetValueWithoutNotify(moved);
      // The bar has caught up, so the next rise in progress starts from a small weight again
      // instead of jumping.
      if (moved >= progress) timer = 0;
    } else {
      const float moved = MoveToward(value, 1.0f, timer);
      if (bar) bar->SetValueWithoutNotify(moved);
      if (moved >= 0.99f) {
        DebugUtil::DebugText("로딩 완료", DebugUtil::LogType::Log);
        break;
      }
    }
  }
  co_await CachedYields::OneSecond;
  op->allowSceneActivation = true;
  // Objects made from now on (the hero, the cats) belong to the game scene, which outlives this one.
  co_await WaitUntil([op = op.get()] { return op->isDone(); });
  if (Scene* next = SceneManager::GetSceneByName(nextScene)) SceneManager::SetActiveScene(next);

  co_await Admin::WaitFirstStart();
  co_await CachedYields::HalfSecond;
  if (!PlayerPrefs::HasKey(KeyUtil::PrologueKEY)) {
    if (GameObject* screen = prologue.get()) screen->SetActive(true);
    co_await CachedYields::OneSecond;
    const Ref<GameObject> screen = prologue;
    // A missing screen counts as inactive, so the wait ends and the start-up goes on.
    co_await WaitWhile([screen] { return IsActive(screen.get()); });
    co_await CachedYields::TwoSeconds;
    // Stored only after the screen has closed, so quitting midway shows the prologue again next
    // time.
    PlayerPrefs::SetBool(KeyUtil::PrologueKEY, true);
  }
  SceneManager::UnloadSceneAsync("Loading");
  if (Admin* admin = Admin::Instance()) admin->GameStart();
}

/*
 * Finds or creates the one host and starts routines on it. The callback variant wraps the given
 * routine in a second one, which awaits the first and then calls back.
 */
#include "foundation/CoroutineRunner.h"

#include "engine/core/GameObject.h"

CoroutineRunner* CoroutineRunner::Instance() {
  if (CoroutineRunner* host = _instance.get()) return host;
  engine::GameObject* go = engine::GameObject::Create("CoroutineRunner");
  _instance = go->AddComponent<CoroutineRunner>();
  engine::GameObject::DontDestroyOnLoad(go);
  return _instance.get();
}

void CoroutineRunner::RunCoroutine(engine::Routine routine) { StartCoroutine(std::move(routine)); }

engine::Coroutine CoroutineRunner::RunCoroutineAndWait(engine::Routine routine) {
  return StartCoroutine(std::move(routine));
}

void CoroutineRunner::RunCoroutineWithCallback(engine::Routine routine, std::function<void()> onComplete) {
  // Both arguments move into the wrapper's by-value parameters, which its coroutine frame keeps
  // alive until the callback has run.
  StartCoroutine(IeRunWithCallback(std::move(routine), std::move(onComplete)));
}

engine::Routine CoroutineRunner::IeRunWithCallback(engine::Routine routine, std::function<void()> onComplete) {
  co_await StartCoroutine(std::move(routine));
  if (onComplete) onComplete();
}

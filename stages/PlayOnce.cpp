/*
 * Switching off first makes even a visible object show afresh; it is looked up again after the
 * wait, as it may be destroyed.
 */
#include "stages/PlayOnce.h"

engine::Routine IePlayOnce(engine::Ref<engine::GameObject> target, float seconds) {
  engine::GameObject* go = target.get();
  if (!go) co_return;
  go->SetActive(false);
  go->SetActive(true);
  co_await engine::WaitForSeconds(seconds);
  if (engine::GameObject* still = target.get()) still->SetActive(false);
}

/*
 * Checks the animator's layer 0 each frame and disables it on reaching the named state; a missing
 * animator ends the watch.
 */
#include "ui/CloseAnimator.h"

void CloseAnimator::Start() { StartCoroutine(IeWatch()); }

engine::Routine CloseAnimator::IeWatch() {
  while (true) {
    engine::Animator* watched = animator.get();
    if (!watched) co_return;
    if (watched->GetCurrentAnimatorStateInfo(0).IsName(closeAniName)) {
      watched->SetEnabled(false);
      co_return;
    }
    co_await engine::WaitForNextFrame{};
  }
}

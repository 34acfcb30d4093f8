/*
 * Rotates the live priority through a list of virtual cameras, with one endless routine started at
 * each enable.
 */
#include "ui/CameraSwitcher.h"

#include "engine/base/Random.h"

void CameraSwitcher::SetPriority(int index, int priority) {
  if (index < 0 || index >= static_cast<int>(cameras.size())) return;
  if (engine::VirtualCamera* cam = cameras[static_cast<size_t>(index)].get()) cam->SetPriority(priority);
}

void CameraSwitcher::OnEnable() {
  // Ends the routine of an earlier enable, so two never advance the index together.
  StopAllCoroutines();
  for (int i = 0; i < static_cast<int>(cameras.size()); ++i) SetPriority(i, 0);
  if (cameras.empty()) return;
  if (currentCameraIndex < 0 || currentCameraIndex >= static_cast<int>(cameras.size())) currentCameraIndex = 0;
  SetPriority(currentCameraIndex, kLivePriority);
  StartCoroutine(IeSwitch(), "IeSwitch");
}

engine::Routine CameraSwitcher::IeSwitch() {
  while (true) {
    co_await engine::WaitForSeconds(engine::Random::Global().Range(minswitchInterval, maxswitchInterval));
    SetPriority(currentCameraIndex, 0);
    // With three cameras, index 2 gives 3 % 3 = 0. OnEnable starts no routine for an empty list,
    // and the list must stay filled while this runs, or the modulo divides by zero.
    currentCameraIndex = (currentCameraIndex + 1) % static_cast<int>(cameras.size());
    SetPriority(currentCameraIndex, kLivePriority);
  }
}

#pragma once
// Cycles the live camera among several virtual cameras: the current one gets the live priority, and after
// a random wait (game time) the next one in order takes over, wrapping after the last.

#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Component.h"

class CameraSwitcher : public engine::Component {
 public:
  static constexpr int kLivePriority = 12;

  std::vector<engine::Ref<engine::VirtualCamera>> cameras;
  float minswitchInterval = 3;  // seconds
  float maxswitchInterval = 7;
  int currentCameraIndex = 0;

  void OnEnable() override;  // every camera to 0, the current one live, then the switching routine

 private:
  engine::Routine IeSwitch();
  void SetPriority(int index, int priority);
};

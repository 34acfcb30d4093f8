#pragma once
// Stops an animator once it reaches its closing state, so a closed screen's animation does not run on.

#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"

class CloseAnimator : public engine::Component {
 public:
  engine::Ref<engine::Animator> animator;
  std::string closeAniName;  // the closing state of layer 0

  void Start() override;  // watches the animator once a frame

 private:
  engine::Routine IeWatch();
};

#pragma once
// Easing functions of the tween library: progress in [0, 1] to eased progress (back and bounce leave
// the range on the way).

namespace engine {

class AnimationCurve;

enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InBounce, OutBounce, InOutBounce,
  Custom,  // a curve given with the ease
};

float EaseValue(Ease ease, float t);                        // Custom reads as Linear here
float EaseValue(const AnimationCurve& curve, float t);      // the curve sampled at t

}  // namespace engine

#pragma once
// A clip: sprite frames shown in turn and/or property curves over its length. Property names
// "localPosition.x|y|z", "localScale.x|y|z" and "localEulerAngles.x|y|z" drive the transform; any
// other name goes to the player's property callback (alpha, flash, tint of a sprite and the like).

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/motion/AnimationCurve.h"

namespace engine {

class Transform;

struct AnimationClip {
  std::string name;
  float length = 1;    // seconds
  bool loop = true;
  std::vector<std::string> frames;  // sprite names, evenly spread over the length
  struct Curve {
    std::string property;
    AnimationCurve curve;  // over seconds
  };
  std::vector<Curve> curves;
};

using PropertySink = std::function<void(std::string_view property, float value)>;

// Applies the clip at `seconds` (wrapped or held at the end); returns the sprite frame shown, or empty.
std::string_view SampleClip(const AnimationClip& clip, float seconds, Transform& transform, const PropertySink& sink);

}  // namespace engine

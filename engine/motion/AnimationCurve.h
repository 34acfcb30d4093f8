#pragma once
// A curve over time made of keys joined by cubic Hermite segments: custom eases, clip property curves
// and the over-lifetime settings of particles. Outside its keys the curve holds the end values.

#include <vector>

namespace engine {

struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;   // slope arriving at the key
  float outTangent = 0;  // slope leaving the key
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> keys);  // keys are sorted by time
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);     // a straight segment
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);  // flat at both ends
  static AnimationCurve Constant(float t0, float t1, float value);

  float Evaluate(float time) const;  // 0 for a curve without keys
  void AddKey(Keyframe key);
  const std::vector<Keyframe>& keys() const { return keys_; }
  int length() const { return static_cast<int>(keys_.size()); }
  bool empty() const { return keys_.empty(); }

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace engine

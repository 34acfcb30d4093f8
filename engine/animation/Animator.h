#pragma once
// A state machine of clips driven by parameters. States and transitions are data: a transition leaves
// a state (or any state) when all its conditions hold and, if it has one, the exit time is reached; a
// trigger is consumed by the transition it fires. Play jumps at once. A state's normalized time counts
// loops (1.5 = half way through the second loop); a clip that does not loop holds its last pose while
// its normalized time goes on past 1. The animator advances in its own Update on scaled time.

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/core/Component.h"

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorCondition {
  enum Mode { If, IfNot, Greater, Less, Equals, NotEqual } mode = If;  // If / IfNot: bools and triggers
  std::string parameter;
  float threshold = 0;
};

struct AnimatorTransition {
  std::string from;  // empty: from any state (never into the state it is already in)
  std::string to;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1;  // normalized time of `from` at which it may leave
};

struct AnimatorState {
  std::string name;
  std::shared_ptr<AnimationClip> clip;
  float speed = 1;
};

struct AnimatorLayer {
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;  // checked in order; the first that holds is taken
  std::string defaultState;                     // empty: the first state
};

struct AnimatorController {
  std::vector<std::pair<std::string, AnimatorParameterType>> parameters;
  std::vector<AnimatorLayer> layers;
};

struct AnimatorStateInfo {
  int shortNameHash = 0;
  float normalizedTime = 0;
  float length = 0;
  bool loop = false;
  bool IsName(std::string_view name) const;
};

class Animator : public Component {
 public:
  static int StringToHash(std::string_view name);  // stable 32-bit hash of a state or parameter name

  void SetController(std::shared_ptr<const AnimatorController> controller);  // enters the default states
  float speed = 1;
  PropertySink onProperty;  // receives clip curves that are not transform properties

  void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
  void SetTrigger(int hash);
  void ResetTrigger(std::string_view name);
  void SetBool(std::string_view name, bool v) { SetValue(StringToHash(name), v ? 1.0f : 0.0f); }
  void SetBool(int hash, bool v) { SetValue(hash, v ? 1.0f : 0.0f); }
  bool GetBool(std::string_view name) const { return GetValue(StringToHash(name)) != 0; }
  void SetInteger(std::string_view name, int v) { SetValue(StringToHash(name), static_cast<float>(v)); }
  void SetInteger(int hash, int v) { SetValue(hash, static_cast<float>(v)); }
  int GetInteger(std::string_view name) const { return static_cast<int>(GetValue(StringToHash(name))); }
  void SetFloat(std::string_view name, float v) { SetValue(StringToHash(name), v); }
  void SetFloat(int hash, float v) { SetValue(hash, v); }
  float GetFloat(std::string_view name) const { return GetValue(StringToHash(name)); }

  void Play(std::string_view state, int layer = 0, float normalizedTime = 0);  // at once
  bool HasState(int layer, int stateHash) const;
  bool HasState(int layer, std::string_view state) const { return HasState(layer, StringToHash(state)); }
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
  std::string_view currentFrame(int layer = 0) const;  // sprite frame of the layer's clip, or empty

  void Update() override;
  void Step(float dt);  // advance by dt seconds (Update uses the frame's scaled time)

 private:
  struct Param {
    AnimatorParameterType type;
    float value = 0;
  };
  struct LayerState {
    int state = -1;
    float normalizedTime = 0;
    std::string frame;
  };
  void SetValue(int hash, float v);
  float GetValue(int hash) const;
  int FindState(int layer, int hash) const;
  void Enter(int layer, int state, float normalizedTime);
  void Apply(int layer);
  bool Holds(const AnimatorTransition& t, const LayerState& ls, std::vector<int>& usedTriggers) const;

  std::shared_ptr<const AnimatorController> controller_;
  std::unordered_map<int, Param> params_;
  std::vector<LayerState> layers_;
};

// The clip player of older models: named clips played one at a time.
class Animation : public Component {
 public:
  std::shared_ptr<AnimationClip> clip;  // the default clip
  void AddClip(std::shared_ptr<AnimationClip> c);
  AnimationClip* GetClip(std::string_view name) const;
  bool Play();                           // the default clip; false without one
  bool Play(std::string_view name);
  void Rewind();                         // back to the start of the playing clip
  void Stop();
  bool isPlaying() const { return playing_ != nullptr; }
  PropertySink onProperty;
  void Update() override;

 private:
  std::vector<std::shared_ptr<AnimationClip>> clips_;
  AnimationClip* playing_ = nullptr;
  float time_ = 0;
};

}  // namespace engine

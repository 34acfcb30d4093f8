// Sections: clip sampling, parameters, states and transitions, legacy clip player
#include "engine/animation/Animator.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

// ---- clip sampling
std::string_view SampleClip(const AnimationClip& clip, float seconds, Transform& transform, const PropertySink& sink) {
  // With no positive length the time is neither wrapped nor held: curves are evaluated at the raw
  // seconds and no frame is returned.
  float len = clip.length > 0 ? clip.length : 0;
  float t = seconds;
  // At 2.5 seconds a looping clip of length 1 is sampled at 0.5, a held one at 1. Negative times
  // count as 0.
  if (len > 0) t = clip.loop ? std::fmod(std::max(0.0f, seconds), len) : std::min(std::max(0.0f, seconds), len);
  for (const auto& c : clip.curves) {
    float v = c.curve.Evaluate(t);
    std::string_view p = c.property;
    // Replaces the one component named by the last letter and keeps the others, so separate x and
    // y curves add up to one vector. A letter other than x or y writes z.
    auto axis = [&](Vector3 vec) {
      char a = p.back();
      (a == 'x' ? vec.x : a == 'y' ? vec.y : vec.z) = v;
      return vec;
    };
    if (p.starts_with("localPosition.")) transform.SetLocalPosition(axis(transform.localPosition()));
    else if (p.starts_with("localScale.")) transform.SetLocalScale(axis(transform.localScale()));
    else if (p.starts_with("localEulerAngles.")) transform.SetLocalEulerAngles(axis(transform.localEulerAngles()));
    else if (sink) sink(p, v);
  }
  if (clip.frames.empty() || len <= 0) return {};
  size_t n = clip.frames.size();
  // Four frames over 2 seconds show index 2 at 1 second. A held clip at its end would give index
  // 4, so the minimum keeps it at 3. The returned view points into the clip and needs it alive.
  size_t i = std::min(n - 1, static_cast<size_t>(t / len * static_cast<float>(n)));
  return clip.frames[i];
}

// ---- parameters
int Animator::StringToHash(std::string_view name) {
  uint32_t h = 2166136261u;  // FNV-1a
  for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  // The hash may come out negative, so a negative value does not mean "not found".
  return static_cast<int>(h);
}

bool AnimatorStateInfo::IsName(std::string_view name) const { return Animator::StringToHash(name) == shortNameHash; }

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  // Parameter values and layer states do not carry over, even when the same controller is set
  // again.
  params_.clear();
  layers_.clear();
  if (!controller_) return;
  for (const auto& [name, type] : controller_->parameters) params_[StringToHash(name)] = {type, 0};
  layers_.resize(controller_->layers.size());
  for (size_t l = 0; l < layers_.size(); ++l) {
    const auto& layer = controller_->layers[l];
    // An unnamed default means the first state. A layer without states, or with a default name
    // that matches none, is not entered here.
    int s = layer.defaultState.empty() ? (layer.states.empty() ? -1 : 0)
                                       : FindState(static_cast<int>(l), StringToHash(layer.defaultState));
    if (s >= 0) Enter(static_cast<int>(l), s, 0);
  }
}

void Animator::SetValue(int hash, float v) {
  // A parameter the controller does not declare is ignored; reading one gives 0.
  if (auto it = params_.find(hash); it != params_.end()) it->second.value = v;
}
float Animator::GetValue(int hash) const {
  auto it = params_.find(hash);
  return it == params_.end() ? 0.0f : it->second.value;
}
// All parameter types share one float, so a set trigger is simply 1 until a transition uses it or
// ResetTrigger clears it.
void Animator::SetTrigger(int hash) { SetValue(hash, 1); }
void Animator::ResetTrigger(std::string_view name) { SetValue(StringToHash(name), 0); }

// ---- states and transitions
int Animator::FindState(int layer, int hash) const {
  // This range check is what lets Play and HasState take any layer number. Among states of equal
  // name the first is found.
  if (!controller_ || layer < 0 || layer >= static_cast<int>(controller_->layers.size())) return -1;
  const auto& states = controller_->layers[static_cast<size_t>(layer)].states;
  for (size_t i = 0; i < states.size(); ++i)
    if (StringToHash(states[i].name) == hash) return static_cast<int>(i);
  return -1;
}

bool Animator::HasState(int layer, int stateHash) const { return FindState(layer, stateHash) >= 0; }

void Animator::Enter(int layer, int state, float normalizedTime) {
  // Layer and state must be valid indices here. Entering the current state again restarts it, and
  // the pose is applied at once instead of at the next Update.
  LayerState& ls = layers_[static_cast<size_t>(layer)];
  ls.state = state;
  ls.normalizedTime = normalizedTime;
  Apply(layer);
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
  int s = FindState(layer, StringToHash(state));
  if (s >= 0) Enter(layer, s, normalizedTime);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  AnimatorStateInfo info;
  // A bad layer or one without a state yields the default-constructed info.
  if (layer < 0 || layer >= static_cast<int>(layers_.size())) return info;
  const LayerState& ls = layers_[static_cast<size_t>(layer)];
  if (ls.state < 0) return info;
  const AnimatorState& st = controller_->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(ls.state)];
  info.shortNameHash = StringToHash(st.name);
  // Not wrapped: 2.5 means halfway through the third pass of a looping clip.
  info.normalizedTime = ls.normalizedTime;
  info.length = st.clip ? st.clip->length : 0;
  info.loop = st.clip && st.clip->loop;
  return info;
}

std::string_view Animator::currentFrame(int layer) const {
  if (layer < 0 || layer >= static_cast<int>(layers_.size())) return {};
  // The view points into the layer's own string, which the next Apply rewrites; copy it to keep
  // it.
  return layers_[static_cast<size_t>(layer)].frame;
}

void Animator::Apply(int layer) {
  LayerState& ls = layers_[static_cast<size_t>(layer)];
  const AnimatorState& st = controller_->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(ls.state)];
  if (!st.clip) {
    ls.frame.clear();
    return;
  }
  // Normalized time turns into seconds here: 0.5 of a 2-second clip samples at 1 second. The frame
  // name is copied, so it does not depend on the clip's storage.
  ls.frame = std::string(SampleClip(*st.clip, ls.normalizedTime * st.clip->length, transform(), onProperty));
}

bool Animator::Holds(const AnimatorTransition& t, const LayerState& ls, std::vector<int>& usedTriggers) const {
  // Exit time is in clip lengths: 0.75 on a 2-second clip holds the transition back until 1.5
  // seconds.
  if (t.hasExitTime && ls.normalizedTime < t.exitTime) return false;
  for (const auto& c : t.conditions) {
    int h = StringToHash(c.parameter);
    auto it = params_.find(h);
    // A condition on an undeclared parameter blocks its transition.
    if (it == params_.end()) return false;
    float v = it->second.value;
    bool ok = false;
    switch (c.mode) {
      case AnimatorCondition::If: ok = v != 0; break;
      case AnimatorCondition::IfNot: ok = v == 0; break;
      case AnimatorCondition::Greater: ok = v > c.threshold; break;
      case AnimatorCondition::Less: ok = v < c.threshold; break;
      case AnimatorCondition::Equals: ok = v == c.threshold; break;
      case AnimatorCondition::NotEqual: ok = v != c.threshold; break;
    }
    if (!ok) return false;
    // Triggers are only collected, as a later condition may still fail; Step clears them once the
    // whole transition holds.
    if (it->second.type == AnimatorParameterType::Trigger) usedTriggers.push_back(h);
  }
  // All conditions must hold, so a transition with none and no exit time passes immediately.
  return true;
}

void Animator::Update() { Step(Time::deltaTime()); }

void Animator::Step(float dt) {
  if (!controller_) return;
  for (size_t l = 0; l < layers_.size(); ++l) {
    LayerState& ls = layers_[l];
    if (ls.state < 0) continue;
    const AnimatorLayer& layer = controller_->layers[l];
    const AnimatorState& st = layer.states[static_cast<size_t>(ls.state)];
    // A state without a clip, or with one of no positive length, advances as if it lasted 1
    // second, so exit times still work.
    float len = st.clip && st.clip->length > 0 ? st.clip->length : 1.0f;
    // A step of 0.1 at state speed 2 on a 0.5-second clip adds 0.4, with the animator's own speed
    // at 1.
    ls.normalizedTime += dt * speed * st.speed / len;
    const std::string& current = st.name;
    for (const auto& t : layer.transitions) {
      // An empty source matches any state except the target itself; otherwise such a transition
      // could restart its own state on every step.
      if (!t.from.empty() ? t.from != current : t.to == current) continue;
      std::vector<int> used;
      if (!Holds(t, ls, used)) continue;
      // Cleared for the whole animator, so layers handled later in this step no longer see the
      // trigger.
      for (int h : used) SetValue(h, 0);
      int next = FindState(static_cast<int>(l), StringToHash(t.to));
      if (next >= 0) {
        Enter(static_cast<int>(l), next, 0);
        // The first transition in list order that can be entered wins, and a layer changes state
        // at most once per step.
        break;
      }
    }
    // Layers are applied in order, so a later one overwrites a property that both drive.
    if (ls.state >= 0) Apply(static_cast<int>(l));
  }
}

// ---- legacy clip player
void Animation::AddClip(std::shared_ptr<AnimationClip> c) {
  if (c) clips_.push_back(std::move(c));
}
AnimationClip* Animation::GetClip(std::string_view name) const {
  // Added clips are searched before the default one, and the first of equal name wins.
  for (const auto& c : clips_)
    if (c->name == name) return c.get();
  if (clip && clip->name == name) return clip.get();
  return nullptr;
}
bool Animation::Play() {
  if (!clip) return false;
  playing_ = clip.get();
  time_ = 0;
  return true;
}
bool Animation::Play(std::string_view name) {
  AnimationClip* c = GetClip(name);
  if (!c) return false;
  // Takes the bare pointer, so the clip must stay owned elsewhere while it plays. An unknown name
  // returns earlier and leaves the current playback running.
  playing_ = c;
  time_ = 0;
  return true;
}
void Animation::Rewind() {
  time_ = 0;
  // Shows the first pose at once; after Stop only the time is reset.
  if (playing_) SampleClip(*playing_, 0, transform(), onProperty);
}
// The transform keeps its last pose, since nothing is sampled here.
void Animation::Stop() { playing_ = nullptr; }
void Animation::Update() {
  if (!playing_) return;
  time_ += Time::deltaTime();
  SampleClip(*playing_, time_, transform(), onProperty);
  // Checked after sampling, so a clip that does not loop shows its end pose before it stops.
  // Looping clips let time_ grow and rely on SampleClip to wrap it.
  if (!playing_->loop && time_ >= playing_->length) playing_ = nullptr;
}

}  // namespace engine

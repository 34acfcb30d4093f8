// Sections: tween state, typed tweens, path and text tweens, sequences, the manager, handles, factory
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/base/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace engine {

// ---- tween state
struct TweenCore {
  virtual ~TweenCore() = default;

  // duration is the length of one loop, without the delay.
  float duration = 0, delay = 0;
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  Ease ease = Ease::OutQuad;
  // When set, it takes the place of ease in Eased.
  std::shared_ptr<AnimationCurve> curve;
  bool autoKill = true, unscaled = false;
  std::string id;
  // An unset id ties the tween to no object, and TargetAlive then holds.
  ObjectId target;
  std::function<void()> onStart, onUpdate, onPause, onComplete;

  float elapsed = 0;  // delay included
  // A completed tween ignores Advance but can be restarted. A killed one is final, and the manager
  // drops it at the end of its pass.
  bool playing = true, startFired = false, captured = false, completed = false, killed = false;
  // Set by SequenceTween::Add: the parent then drives this tween's time and the manager lets go of
  // it.
  bool inSequence = false;

  virtual void Capture() {}             // read start values from the target
  virtual void Apply(float /*p*/) {}    // write values at eased progress p
  virtual void Rewind() {}              // sequences put their children back
  virtual bool SupportsRewindApply() const { return true; }

  bool TargetAlive() const { return !target || ObjectTable::Resolve(target) != nullptr; }
  float FullDuration() const {
    // A delay of 1 and three loops of 2 give 7.
    return loops < 0 ? std::numeric_limits<float>::infinity() : delay + duration * static_cast<float>(loops);
  }
  float Eased(float p) const { return curve ? curve->Evaluate(p) : EaseValue(ease, p); }

  static void Fire(const std::function<void()>& fn) {
    if (fn) {
      auto copy = fn;  // a callback may replace itself
      copy();
    }
  }

  // Puts the tween at time t (delay included) and runs what that passes. Returns false once it is dead.
  bool SetTime(float t) {
    if (killed) return false;
    // A destroyed target kills the tween before any setter can touch it.
    if (!TargetAlive()) {
      killed = true;
      return false;
    }
    elapsed = t;
    // Nothing is read or written during the delay, so start values are those the target has when
    // the delay ends.
    if (t < delay) return true;
    // Runs once per tween. From and ChangeStartValue set captured themselves, so the start they
    // give is not overwritten here.
    if (!captured) {
      captured = true;
      Capture();
    }
    if (!startFired) {
      startFired = true;
      Fire(onStart);
      // onStart may kill this tween or destroy its target, so both are checked again before a
      // value is written.
      if (killed || !TargetAlive()) return !killed;
    }
    float local = t - delay;
    // Any time at or past the end counts as done, so a long frame still lands on the exact final
    // value.
    bool done = loops >= 0 && local >= duration * static_cast<float>(loops);
    float p;
    if (done) {
      // Yoyo with an even loop count ends where it began: two loops go out and back, three finish
      // at the end value.
      p = (loopType == LoopType::Yoyo && loops % 2 == 0) ? 0.0f : 1.0f;
    } else if (duration <= 0) {
      // Reached by endless tweens of zero length, since a counted one is already done; it also
      // keeps the division below away from zero.
      p = 1.0f;
    } else {
      // With duration 2, local 2.5 gives n 1.25: the second loop, a quarter in. Under Yoyo odd
      // loops are flipped, so p becomes 0.75. The flip comes before easing, so the way back
      // retraces the same eased curve.
      float n = local / duration;
      float whole = std::floor(n);
      p = n - whole;
      if (loopType == LoopType::Yoyo && static_cast<long long>(whole) % 2 == 1) p = 1.0f - p;
    }
    Apply(Eased(p));
    Fire(onUpdate);
    // onUpdate may have killed the tween, hence the second look at killed; completed keeps a
    // repeated step at the end from firing onComplete twice.
    if (done && !completed && !killed) {
      completed = true;
      playing = false;
      Fire(onComplete);
      // autoKill is read after onComplete, so that callback can still turn it off and keep the
      // tween. A kept tween reports onPause instead, and a sequence child gets neither, as its
      // parent may replay it.
      if (autoKill && !inSequence) {
        killed = true;
      } else if (!killed && !inSequence) {
        Fire(onPause);
      }
    }
    return !killed;
  }

  void Advance(float dt) {
    if (!playing || completed || killed) return;
    SetTime(elapsed + dt);
  }

  void RestartNow(bool includeDelay) {
    if (killed) return;
    if (!TargetAlive()) {
      killed = true;
      return;
    }
    Rewind();
    // A tween that has not captured yet has no start value to write back.
    if (captured && SupportsRewindApply()) Apply(Eased(0.0f));
    completed = false;
    playing = true;
    elapsed = includeDelay ? 0.0f : delay;
    // Without the delay the clock starts right at its end and the first step is applied at once.
    // startFired stays set through a restart, so onStart does not fire a second time.
    if (!includeDelay) SetTime(elapsed);
  }

  void CompleteNow() {
    if (killed || completed) return;
    if (loops < 0) {
      // An endless tween has no end: it stops where a single loop ends.
      if (TargetAlive()) {
        if (!captured) {
          captured = true;
          Capture();
        }
        Apply(Eased(1.0f));
      }
      completed = true;
      playing = false;
      Fire(onComplete);
      if (autoKill) killed = true;
      return;
    }
    // Takes the normal path to the end: Capture and onStart still run if they had not, then the
    // final value is written and onComplete fires.
    SetTime(FullDuration());
  }
};

namespace {

// ---- typed tweens
template <class T>
T LerpValue(const T& a, const T& b, float p) {
  // p is not clamped, so an ease that overshoots 1 carries the value past b.
  return a + (b - a) * p;
}
template <>
Color LerpValue(const Color& a, const Color& b, float p) {
  return {a.r + (b.r - a.r) * p, a.g + (b.g - a.g) * p, a.b + (b.b - a.b) * p, a.a + (b.a - a.a) * p};
}

template <class T>
struct ValueTween final : TweenCore {
  std::function<T()> get;
  std::function<void(T)> set;
  T start{}, end{};
  // True when start was given through From or ChangeStartValue rather than read from the target.
  bool hasStart = false;

  void Capture() override {
    if (!hasStart) start = get();
  }
  void Apply(float p) override { set(LerpValue(start, end, p)); }
};

// ---- path and text tweens
Vector3 CatmullRom(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
  // The curve passes through p1 and p2: at t 0 only p1 * 2 * 0.5 is left, and at t 1 the terms add
  // up to p2. The outer points p0 and p3 just shape the bend.
  float t2 = t * t, t3 = t2 * t;
  return (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
          (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
         0.5f;
}

struct PathTween final : TweenCore {
  std::function<Vector3()> get;
  std::function<void(Vector3)> set;
  std::vector<Vector3> waypoints, points;
  PathType type = PathType::CatmullRom;
  // Samples per segment for the length table; values below 1 are treated as 1.
  int resolution = 10;
  std::vector<float> lengths;  // cumulative length at each sample, points.size()-1 segments × resolution

  Vector3 Segment(size_t i, float t) const {
    if (type == PathType::Linear) return Vector3::LerpUnclamped(points[i], points[i + 1], t);
    size_t n = points.size();
    Vector3 p1 = points[i], p2 = points[i + 1];
    // The first and last segments lack an outer neighbour, so one is mirrored: from p1 at 0 and p2
    // at 3, p0 becomes -3.
    Vector3 p0 = i > 0 ? points[i - 1] : p1 * 2.0f - p2;
    Vector3 p3 = i + 2 < n ? points[i + 2] : p2 * 2.0f - p1;
    return CatmullRom(p0, p1, p2, p3, t);
  }

  void Capture() override {
    points.clear();
    // The path begins where the target is now, so waypoints list the stops after it.
    points.push_back(get());
    for (const Vector3& w : waypoints) points.push_back(w);
    // One zero entry for the first point, then one per sample: three points at resolution 10 make
    // 21 entries.
    lengths.assign(1, 0.0f);
    if (points.size() < 2) return;
    int res = std::max(1, resolution);
    Vector3 prev = points[0];
    for (size_t s = 0; s + 1 < points.size(); ++s)
      for (int k = 1; k <= res; ++k) {
        Vector3 p = Segment(s, static_cast<float>(k) / static_cast<float>(res));
        lengths.push_back(lengths.back() + Vector3::Distance(prev, p));
        prev = p;
      }
  }

  void Apply(float p) override {
    if (points.empty()) return;
    if (points.size() < 2) {
      set(points[0]);
      return;
    }
    // An overshooting ease is held at the ends, since the path has no points beyond them.
    p = Mathf::Clamp01(p);
    int res = std::max(1, resolution);
    float total = lengths.back();
    size_t samples = lengths.size() - 1;
    float u;  // sample index with fraction
    if (total <= 0) {
      // All samples coincide, so there is no length to measure by; progress is spread evenly over
      // the samples.
      u = p * static_cast<float>(samples);
    } else {
      // Progress is measured as distance, which keeps the speed even over long and short segments.
      // With lengths 0, 1, 4 and p 0.5, d is 2, k is 2, f is 1/3 and u is about 1.33.
      float d = p * total;
      auto it = std::lower_bound(lengths.begin(), lengths.end(), d);
      // At d 0 the search lands on index 0; raising it to 1 keeps lengths[k - 1] valid, and the
      // min below does the same for the upper end.
      size_t k = static_cast<size_t>(std::max<std::ptrdiff_t>(1, it - lengths.begin()));
      k = std::min(k, samples);
      float a = lengths[k - 1], b = lengths[k];
      float f = b > a ? (d - a) / (b - a) : 0.0f;
      u = static_cast<float>(k - 1) + f;
    }
    // At resolution 10, u 13 is segment 1 with t 0.3. At the very end of three points u is 20; the
    // min holds seg at 1, so t comes out as 1.
    size_t seg = std::min(static_cast<size_t>(u / static_cast<float>(res)), points.size() - 2);
    float t = u / static_cast<float>(res) - static_cast<float>(seg);
    set(p >= 1.0f ? points.back() : Segment(seg, Mathf::Clamp01(t)));
  }
};

// One piece of rich text: a tag written whole, or a visible unit (a UTF-8 character or an inline sprite).
struct TextPiece {
  // Byte offsets into the source text, end exclusive.
  size_t begin, end;
  bool visible;
};

std::vector<TextPiece> SplitRichText(std::string_view s) {
  std::vector<TextPiece> out;
  size_t i = 0;
  while (i < s.size()) {
    if (s[i] == '<') {
      size_t close = s.find('>', i + 1);
      size_t nextOpen = s.find('<', i + 1);
      // A '<' opens a tag only if a '>' follows before the next '<' with something in between;
      // otherwise, as in "a < b" or "<>", it is shown as an ordinary character.
      if (close != std::string_view::npos && close > i + 1 && (nextOpen == std::string_view::npos || close < nextOpen)) {
        bool sprite = s.substr(i + 1, 6) == "sprite";
        out.push_back({i, close + 1, sprite});
        i = close + 1;
        continue;
      }
    }
    size_t len = 1;
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c >= 0xF0) len = 4;
    else if (c >= 0xE0) len = 3;
    else if (c >= 0xC0) len = 2;
    // Keeps a text cut off in the middle of a character from reading past its end.
    len = std::min(len, s.size() - i);
    out.push_back({i, i + len, true});
    i += len;
  }
  return out;
}

std::string Reveal(std::string_view s, const std::vector<TextPiece>& pieces, int visible) {
  std::string out;
  out.reserve(s.size());
  int shown = 0;
  for (const auto& p : pieces) {
    if (p.visible) {
      // Visible pieces past the limit are dropped, but the loop goes on so that later tags are
      // still written and opened tags stay closed: "<b>ab</b>" with one visible unit gives
      // "<b>a</b>".
      if (shown >= visible) continue;
      ++shown;
    }
    out.append(s.substr(p.begin, p.end - p.begin));
  }
  return out;
}

struct TextTween final : TweenCore {
  std::function<void(const std::string&)> set;
  std::string text;
  std::vector<TextPiece> pieces;
  int visibleTotal = 0;
  // Units in the last text written; -1 makes the next Apply write even when the count is 0.
  int shown = -1;

  void Apply(float p) override {
    // The small addition absorbs float rounding: a product of 2.99999 still shows 3 units.
    int n = static_cast<int>(std::floor(Mathf::Clamp01(p) * static_cast<float>(visibleTotal) + 1e-4f));
    if (n == shown) return;
    shown = n;
    set(Reveal(text, pieces, n));
  }
  void Rewind() override { shown = -1; }
};

// ---- sequences
struct SequenceTween final : TweenCore {
  struct Item {
    float at;
    std::shared_ptr<TweenCore> tween;  // or a callback
    std::function<void()> callback;
  };
  std::vector<Item> items;
  // Start of the latest Append or AppendInterval, where Join places its tween.
  float lastAppendAt = 0;
  float lastTime = -1;  // sequence-local time of the last step; -1 before the first

  float End() const {
    float end = 0;
    for (const auto& it : items) end = std::max(end, it.at + (it.tween ? it.tween->FullDuration() : 0.0f));
    return end;
  }

  void Apply(float p) override {
    // NewSequence sets a linear ease, so by default this is plain time: p 0.25 of 8 seconds is 2.
    float now = p * duration;
    for (size_t i = 0; i < items.size(); ++i) {
      Item& it = items[i];
      if (it.callback) {
        // Fires on the step that crosses the callback's time. lastTime starts at -1, so a callback
        // at 0 fires on the first step.
        if (lastTime < it.at && now >= it.at) TweenCore::Fire(it.callback);
        continue;
      }
      TweenCore* t = it.tween.get();
      // A child is untouched until its time comes, so it captures its start value after earlier
      // children have moved the target.
      if (t->killed || now < it.at) continue;
      // A finished child is left alone; applying it again would overwrite a later child that
      // drives the same property.
      if (t->completed && now >= it.at + t->FullDuration()) continue;
      // Capped at the child's full length, so a long step lands on its end and completes it.
      t->SetTime(std::min(now - it.at, t->FullDuration()));
    }
    lastTime = now;
  }

  void Rewind() override {
    // Goes from last to first: when several children drive one property, the earliest child's
    // start value is written last and stays.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
      TweenCore* t = it->tween.get();
      if (!t || t->killed) continue;
      t->Rewind();
      if (t->captured && t->TargetAlive()) t->Apply(t->Eased(0.0f));
      t->completed = false;
      t->elapsed = 0;
    }
    lastTime = -1;
  }

  // Apply at 0 would fire callbacks placed at 0 during the restart itself, ahead of any delay, so
  // RestartNow stops at Rewind.
  bool SupportsRewindApply() const override { return false; }

  void Add(float at, std::shared_ptr<TweenCore> t) {
    // The child gives up its own clock. Its shared pointer in items keeps it alive once the
    // manager lets go, and autoKill goes off so that it can play again after a restart.
    t->inSequence = true;
    t->playing = true;
    t->autoKill = false;
    items.push_back({at, std::move(t), nullptr});
    // The length is measured here, so set a child's delay and loops before adding it.
    duration = End();
  }
};

// ---- the manager
class TweenManager {
 public:
  static TweenManager& Get();
  void Add(std::shared_ptr<TweenCore> t) { tweens_.push_back(std::move(t)); }
  void Update() {
    float dt = Time::deltaTime(), udt = Time::unscaledDeltaTime();
    const size_t n = tweens_.size();  // tweens made during this pass wait for the next frame
    // Walks by index because callbacks may add tweens and reallocate the vector, which would break
    // iterators.
    for (size_t i = 0; i < n; ++i) {
      TweenCore* t = tweens_[i].get();
      if (t->killed || t->inSequence) continue;
      t->Advance(t->unscaled ? udt : dt);
    }
    // Removal waits until the pass is over so that the indices above stay valid.
    std::erase_if(tweens_, [](const std::shared_ptr<TweenCore>& t) { return t->killed || t->inSequence; });
  }
  std::vector<std::shared_ptr<TweenCore>>& tweens() { return tweens_; }

 private:
  std::vector<std::shared_ptr<TweenCore>> tweens_;
};

TweenManager& TweenManager::Get() {
  // The runtime's hook owns its manager, so a destroyed runtime takes its tweens with it; a new runtime
  // (even at the same address) finds the old entry expired and gets a fresh manager.
  static std::vector<std::pair<Runtime*, std::weak_ptr<TweenManager>>> managers;
  Runtime* rt = Runtime::current();
  if (!rt) {
    static TweenManager detached;  // no frame loop: tweens are kept but never advance
    return detached;
  }
  std::erase_if(managers, [](const auto& e) { return e.second.expired(); });
  for (auto& [owner, weak] : managers)
    if (owner == rt)
      if (auto m = weak.lock()) return *m;
  auto m = std::make_shared<TweenManager>();
  rt->AddHook(Phase::AfterLateUpdate, [m] { m->Update(); });
  managers.emplace_back(rt, m);
  return *m;
}

}  // namespace

// ---- handles
bool Tween::IsActive() const {
  auto c = lock();
  return c && !c->killed;
}
bool Tween::IsPlaying() const {
  auto c = lock();
  return c && !c->killed && c->playing && !c->completed;
}
bool Tween::IsComplete() const {
  auto c = lock();
  // killed is not tested here: a tween that auto-killed itself at its end still reads as complete
  // while its core exists.
  return c && c->completed;
}
float Tween::Duration() const {
  auto c = lock();
  return c ? c->duration : 0.0f;
}
float Tween::Elapsed() const {
  auto c = lock();
  return c ? c->elapsed : 0.0f;
}
bool Tween::operator==(const Tween& o) const { return lock() == o.lock(); }

// Setters act on a live tween and otherwise do nothing, returning the handle either way so that
// chains go on. The body is a single macro argument, so its commas must sit inside parentheses.
#define IDLECATS_TWEEN_SET(body) \
  if (auto c = lock(); c && !c->killed) { body; } \
  return *this

// Drops any curve, which would otherwise win over the named ease.
Tween& Tween::SetEase(Ease ease) { IDLECATS_TWEEN_SET(c->ease = ease; c->curve.reset()); }
Tween& Tween::SetEase(AnimationCurve curve) {
  IDLECATS_TWEEN_SET(c->ease = Ease::Custom; c->curve = std::make_shared<AnimationCurve>(std::move(curve)));
}
Tween& Tween::SetDelay(float seconds) { IDLECATS_TWEEN_SET(c->delay = std::max(0.0f, seconds)); }
Tween& Tween::SetLoops(int loops, LoopType type) {
  // Any negative count means endless and is stored as -1; 0 is raised to 1.
  IDLECATS_TWEEN_SET(c->loops = loops < 0 ? -1 : std::max(1, loops); c->loopType = type);
}
Tween& Tween::SetAutoKill(bool autoKill) { IDLECATS_TWEEN_SET(c->autoKill = autoKill); }
Tween& Tween::SetUpdate(bool ignoreTimeScale) { IDLECATS_TWEEN_SET(c->unscaled = ignoreTimeScale); }
Tween& Tween::SetId(std::string id) { IDLECATS_TWEEN_SET(c->id = std::move(id)); }

namespace {
template <class T>
ValueTween<T>* AsValue(TweenCore* c) {
  // Null when the tween animates another type, which makes the typed helpers below leave it
  // unchanged.
  return dynamic_cast<ValueTween<T>*>(c);
}
template <class T>
void FromValue(TweenCore* c, T start) {
  if (auto* v = AsValue<T>(c)) {
    v->start = start;
    v->hasStart = true;
    v->captured = true;
    // Written at once, so the target shows the start value even while the delay runs.
    if (v->TargetAlive()) v->Apply(v->Eased(0.0f));
  }
}
template <class T>
bool SwapFrom(TweenCore* c) {
  auto* v = AsValue<T>(c);
  if (!v) return false;
  // Swaps direction: a target now at 5 with end 2 jumps to 2 and animates back to 5.
  v->start = v->end;
  v->end = v->get();
  v->hasStart = true;
  v->captured = true;
  if (v->TargetAlive()) v->Apply(v->Eased(0.0f));
  return true;
}
}  // namespace

Tween& Tween::From() {
  // The || chain stops at the first type that matches; path, text and sequence tweens match none
  // and stay as they are.
  IDLECATS_TWEEN_SET(SwapFrom<float>(c.get()) || SwapFrom<Vector2>(c.get()) || SwapFrom<Vector3>(c.get()) ||
                     SwapFrom<Color>(c.get()));
}
Tween& Tween::From(float start) { IDLECATS_TWEEN_SET(FromValue(c.get(), start)); }
Tween& Tween::From(Vector2 start) { IDLECATS_TWEEN_SET(FromValue(c.get(), start)); }
Tween& Tween::From(Vector3 start) { IDLECATS_TWEEN_SET(FromValue(c.get(), start)); }
Tween& Tween::From(Color start) { IDLECATS_TWEEN_SET(FromValue(c.get(), start)); }

Tween& Tween::OnStart(std::function<void()> fn) { IDLECATS_TWEEN_SET(c->onStart = std::move(fn)); }
Tween& Tween::OnUpdate(std::function<void()> fn) { IDLECATS_TWEEN_SET(c->onUpdate = std::move(fn)); }
Tween& Tween::OnPause(std::function<void()> fn) { IDLECATS_TWEEN_SET(c->onPause = std::move(fn)); }
Tween& Tween::OnComplete(std::function<void()> fn) { IDLECATS_TWEEN_SET(c->onComplete = std::move(fn)); }

// A completed tween is not resumed by this; Restart is the way to run it again.
Tween& Tween::Play() { IDLECATS_TWEEN_SET(if (!c->completed) c->playing = true); }
Tween& Tween::Pause() {
  // onPause fires only on a real change from playing to paused, not on repeated calls.
  IDLECATS_TWEEN_SET(if (c->playing && !c->completed) {
    c->playing = false;
    TweenCore::Fire(c->onPause);
  });
}
Tween& Tween::Restart(bool includeDelay) { IDLECATS_TWEEN_SET(c->RestartNow(includeDelay)); }
void Tween::Kill(bool complete) {
  if (auto c = lock(); c && !c->killed) {
    if (complete) c->CompleteNow();
    // Comes after CompleteNow, which does nothing on a killed tween.
    c->killed = true;
  }
}
void Tween::Complete() {
  if (auto c = lock(); c && !c->killed) c->CompleteNow();
}

namespace {
template <class T>
void SetStart(TweenCore* c, T v) {
  if (auto* t = AsValue<T>(c)) {
    // Unlike FromValue this writes nothing to the target; the new start shows at the tween's next
    // step.
    t->start = v;
    t->hasStart = true;
    t->captured = true;
  }
}
template <class T>
void SetEnd(TweenCore* c, T v) {
  if (auto* t = AsValue<T>(c)) t->end = v;
}
}  // namespace

Tween& Tween::ChangeStartValue(float v) { IDLECATS_TWEEN_SET(SetStart(c.get(), v)); }
Tween& Tween::ChangeStartValue(Vector3 v) { IDLECATS_TWEEN_SET(SetStart(c.get(), v)); }
Tween& Tween::ChangeStartValue(Color v) { IDLECATS_TWEEN_SET(SetStart(c.get(), v)); }
Tween& Tween::ChangeEndValue(float v) { IDLECATS_TWEEN_SET(SetEnd(c.get(), v)); }
Tween& Tween::ChangeEndValue(Vector3 v) { IDLECATS_TWEEN_SET(SetEnd(c.get(), v)); }
Tween& Tween::ChangeEndValue(Color v) { IDLECATS_TWEEN_SET(SetEnd(c.get(), v)); }
Tween& Tween::ChangeValues(Vector3 start, Vector3 end) {
  IDLECATS_TWEEN_SET(SetStart(c.get(), start); SetEnd(c.get(), end));
}

// ---- sequence building
namespace {
SequenceTween* AsSequence(const std::shared_ptr<TweenCore>& c) {
  return c && !c->killed ? dynamic_cast<SequenceTween*>(c.get()) : nullptr;
}
}  // namespace

Sequence& Sequence::Append(Tween t) {
  auto c = lock();
  auto child = t.lock();
  // The child != c test keeps a sequence from containing itself. Appending tweens of 2 and 3
  // seconds starts them at 0 and 2.
  if (auto* s = AsSequence(c); s && child && !child->killed && child != c) {
    float at = s->End();
    s->lastAppendAt = at;
    s->Add(at, child);
  }
  return *this;
}
Sequence& Sequence::Join(Tween t) {
  auto c = lock();
  auto child = t.lock();
  // Starts together with the latest appended item, or at 0 if nothing was appended yet.
  if (auto* s = AsSequence(c); s && child && !child->killed && child != c) s->Add(s->lastAppendAt, child);
  return *this;
}
Sequence& Sequence::Insert(float at, Tween t) {
  auto c = lock();
  auto child = t.lock();
  // lastAppendAt is left as it was, so a following Join still lines up with the latest append.
  if (auto* s = AsSequence(c); s && child && !child->killed && child != c) s->Add(std::max(0.0f, at), child);
  return *this;
}
Sequence& Sequence::AppendInterval(float seconds) {
  if (auto* s = AsSequence(lock())) {
    // A plain core writes no values, so it serves as a stretch of empty time.
    auto gap = std::make_shared<TweenCore>();
    gap->duration = std::max(0.0f, seconds);
    gap->ease = Ease::Linear;
    float at = s->End();
    s->lastAppendAt = at;
    s->Add(at, gap);
  }
  return *this;
}
Sequence& Sequence::AppendCallback(std::function<void()> fn) {
  // A callback has no length, so the end and the duration stay as they are.
  if (auto* s = AsSequence(lock())) s->items.push_back({s->End(), nullptr, std::move(fn)});
  return *this;
}
Sequence& Sequence::InsertCallback(float at, std::function<void()> fn) {
  if (auto* s = AsSequence(lock())) {
    s->items.push_back({std::max(0.0f, at), nullptr, std::move(fn)});
    // A callback placed past the last tween lengthens the sequence so that its time is reached.
    s->duration = s->End();
  }
  return *this;
}

// ---- factory
namespace {
template <class T>
std::shared_ptr<TweenCore> MakeValue(std::function<T()> get, std::function<void(T)> set, T end) {
  auto c = std::make_shared<ValueTween<T>>();
  c->get = std::move(get);
  c->set = std::move(set);
  c->end = end;
  return c;
}
}  // namespace

Tween Tweens::Adopt(std::shared_ptr<TweenCore> c, float duration, const Object* target) {
  c->duration = std::max(0.0f, duration);
  // Without a target the tween does not stop by itself when an object it writes to is destroyed.
  if (target) c->target = target->id();
  // The manager's own pointer keeps the tween running after the caller drops the handle.
  TweenManager::Get().Add(c);
  return Tween(std::move(c));
}

Tween Tweens::To(std::function<float()> get, std::function<void(float)> set, float end, float duration,
                 const Object* target) {
  return Adopt(MakeValue(std::move(get), std::move(set), end), duration, target);
}
Tween Tweens::To(std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 end, float duration,
                 const Object* target) {
  return Adopt(MakeValue(std::move(get), std::move(set), end), duration, target);
}
Tween Tweens::To(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 end, float duration,
                 const Object* target) {
  return Adopt(MakeValue(std::move(get), std::move(set), end), duration, target);
}
Tween Tweens::To(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration,
                 const Object* target) {
  return Adopt(MakeValue(std::move(get), std::move(set), end), duration, target);
}

Tween Tweens::Path(std::function<Vector3()> get, std::function<void(Vector3)> set, std::vector<Vector3> waypoints,
                   float duration, PathType type, int resolution, const Object* target) {
  auto c = std::make_shared<PathTween>();
  c->get = std::move(get);
  c->set = std::move(set);
  c->waypoints = std::move(waypoints);
  c->type = type;
  c->resolution = resolution;
  return Adopt(c, duration, target);
}

Tween Tweens::Text(std::function<void(const std::string&)> set, std::string richText, float duration,
                   const Object* target) {
  auto c = std::make_shared<TextTween>();
  c->set = std::move(set);
  c->text = std::move(richText);
  // The pieces are offsets into c->text, so that text must not change afterwards.
  c->pieces = SplitRichText(c->text);
  for (const auto& p : c->pieces) c->visibleTotal += p.visible ? 1 : 0;
  c->ease = Ease::Linear;
  return Adopt(c, duration, target);
}

Tween Tweens::Delay(float duration, const Object* target) {
  auto c = std::make_shared<TweenCore>();
  c->ease = Ease::Linear;
  return Adopt(c, duration, target);
}

Sequence Tweens::NewSequence(const Object* target) {
  auto c = std::make_shared<SequenceTween>();
  c->ease = Ease::Linear;
  // The length starts at 0 and grows as items are added. A sequence left empty completes on its
  // first manager pass, so fill it before then.
  Adopt(c, 0.0f, target);
  return Sequence(c);
}

namespace {
template <class Match>
int KillWhere(Match match, bool complete) {
  int count = 0;
  auto& all = TweenManager::Get().tweens();
  std::vector<std::shared_ptr<TweenCore>> hit;
  for (auto& t : all)
    if (!t->killed && !t->inSequence && match(*t)) hit.push_back(t);
  // Matches are gathered first because CompleteNow runs callbacks that may add tweens to the
  // manager's vector or kill others in the list, which the next check skips.
  for (auto& t : hit) {
    if (t->killed) continue;
    if (complete) t->CompleteNow();
    t->killed = true;
    ++count;
  }
  return count;
}
}  // namespace

int Tweens::Kill(const Object* target, bool complete) {
  // A null target kills nothing, rather than matching the tweens that have no target.
  if (!target) return 0;
  ObjectId id = target->id();
  return KillWhere([id](const TweenCore& t) { return t.target == id; }, complete);
}
int Tweens::Kill(std::string_view id, bool complete) {
  return KillWhere([id](const TweenCore& t) { return t.id == id; }, complete);
}
void Tweens::KillAll() {
  KillWhere([](const TweenCore&) { return true; }, false);
}
int Tweens::ActiveCount() {
  int n = 0;
  // A sequence counts as one tween, however many children it holds.
  for (auto& t : TweenManager::Get().tweens()) n += (!t->killed && !t->inSequence) ? 1 : 0;
  return n;
}

std::string RevealRichText(std::string_view richText, int visible) {
  return Reveal(richText, SplitRichText(richText), visible);
}
int VisibleCharacterCount(std::string_view richText) {
  int n = 0;
  // Uses the same split as Reveal, so passing this count to RevealRichText shows the whole text.
  for (const auto& p : SplitRichText(richText)) n += p.visible ? 1 : 0;
  return n;
}

}  // namespace engine

#pragma once
// The tween library: values that move over time, driven once a frame after LateUpdate by one manager
// per runtime. A Tween is a weak handle: once its tween is killed (or completes with auto-kill on) the
// handle reads as inactive and every call on it does nothing. A tween bound to a target object stops
// without touching it once the target is destroyed.
//
// Defaults: ease OutQuad, one loop, auto-kill on, scaled time, playing. A tween reads its start value
// when it starts (after its delay) unless a start was given with From() or ChangeStartValue().
// OnStart fires once in a tween's life; OnPause fires on Pause() of a playing tween and, for a tween
// kept after completion (auto-kill off), at its completion too.
//
// Sections: Tween handle, Sequence, Tweens (factory and queries)

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/motion/AnimationCurve.h"
#include "engine/motion/Ease.h"

namespace engine {

class Object;
struct TweenCore;

enum class LoopType { Restart, Yoyo };
enum class PathType { Linear, CatmullRom };

// ---- Tween handle
class Tween {
 public:
  Tween() = default;
  bool IsActive() const;    // made and not killed
  bool IsPlaying() const;   // active, not paused and not complete
  bool IsComplete() const;  // reached its end (kept tweens stay active)
  float Duration() const;   // one loop, without the delay
  float Elapsed() const;    // seconds since it began, delay included
  explicit operator bool() const { return IsActive(); }
  bool operator==(const Tween& o) const;

  // ---- settings (chainable)
  Tween& SetEase(Ease ease);
  Tween& SetEase(AnimationCurve curve);           // a custom curve over [0, 1]
  Tween& SetDelay(float seconds);
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);  // -1 loops for ever
  Tween& SetAutoKill(bool autoKill);              // false keeps the tween after completion for Restart
  Tween& SetUpdate(bool ignoreTimeScale);         // true runs on unscaled time
  Tween& SetId(std::string id);
  Tween& From();                                  // swaps: runs from the given end to the current value
  Tween& From(float start);                       // an explicit start, applied at once
  Tween& From(Vector2 start);
  Tween& From(Vector3 start);
  Tween& From(Color start);

  // ---- callbacks (each replaces the previous one)
  Tween& OnStart(std::function<void()> fn);       // once, when the delay has passed
  Tween& OnUpdate(std::function<void()> fn);      // after every applied step
  Tween& OnPause(std::function<void()> fn);
  Tween& OnComplete(std::function<void()> fn);

  // ---- control
  Tween& Play();
  Tween& Pause();
  Tween& Restart(bool includeDelay = true);       // back to the start values and playing
  void Kill(bool complete = false);               // complete: jump to the end (OnComplete fires) first
  void Complete();                                // jump to the end; killed when auto-kill is on
  Tween& ChangeStartValue(float v);               // a kept tween's start (typed: ignored on a mismatch)
  Tween& ChangeStartValue(Vector3 v);
  Tween& ChangeStartValue(Color v);
  Tween& ChangeEndValue(float v);
  Tween& ChangeEndValue(Vector3 v);
  Tween& ChangeEndValue(Color v);
  Tween& ChangeValues(Vector3 start, Vector3 end);

 protected:
  friend class Tweens;
  friend class Sequence;
  explicit Tween(std::shared_ptr<TweenCore> core) : core_(core) {}
  std::shared_ptr<TweenCore> lock() const { return core_.lock(); }
  std::weak_ptr<TweenCore> core_;
};

// ---- Sequence: tweens and callbacks placed on one timeline; its children belong to it.
class Sequence : public Tween {
 public:
  Sequence() = default;
  Sequence& Append(Tween t);                         // after everything so far
  Sequence& Join(Tween t);                           // at the start of the last appended item
  Sequence& Insert(float at, Tween t);               // at a time
  Sequence& AppendInterval(float seconds);           // an empty gap
  Sequence& AppendCallback(std::function<void()> fn);
  Sequence& InsertCallback(float at, std::function<void()> fn);

 private:
  friend class Tweens;
  explicit Sequence(std::shared_ptr<TweenCore> core) : Tween(std::move(core)) {}
};

// ---- Tweens: making tweens and reaching all of them
class Tweens {
 public:
  // Value tweens: `get` reads the current value at start, `set` writes each step. `target` (optional)
  // binds the tween's life to an object: once it is destroyed the tween stops without calling `set`.
  static Tween To(std::function<float()> get, std::function<void(float)> set, float end, float duration,
                  const Object* target = nullptr);
  static Tween To(std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 end, float duration,
                  const Object* target = nullptr);
  static Tween To(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 end, float duration,
                  const Object* target = nullptr);
  static Tween To(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration,
                  const Object* target = nullptr);
  // Through waypoints from the current value; constant speed along the curve (`resolution` samples a segment).
  static Tween Path(std::function<Vector3()> get, std::function<void(Vector3)> set, std::vector<Vector3> waypoints,
                    float duration, PathType type = PathType::CatmullRom, int resolution = 10,
                    const Object* target = nullptr);
  // Reveals rich text one visible character at a time; tags are always written whole.
  static Tween Text(std::function<void(const std::string&)> set, std::string richText, float duration,
                    const Object* target = nullptr);
  // A tween that changes nothing: a timer with callbacks.
  static Tween Delay(float duration, const Object* target = nullptr);
  static Sequence NewSequence(const Object* target = nullptr);

  static int Kill(const Object* target, bool complete = false);  // tweens bound to target; returns the count
  static int Kill(std::string_view id, bool complete = false);
  static void KillAll();
  static int ActiveCount();   // live top-level tweens (sequences count once)

 private:
  static Tween Adopt(std::shared_ptr<TweenCore> core, float duration, const Object* target);
};

// The text a typewriter shows with `visible` characters revealed (an inline sprite counts as one).
std::string RevealRichText(std::string_view richText, int visible);
int VisibleCharacterCount(std::string_view richText);

}  // namespace engine

#pragma once
// Game time. One snapshot per frame that every wait, timer and feature reads. The clock source is
// injected: real monotonic time in a window, a fixed step per frame headless and in tests, so a seeded
// run repeats exactly and a headless hour is an hour of game time.

#include <atomic>
#include <cstdint>

namespace engine {

// Where elapsed time comes from. Seconds() may be read from any thread (the embedded server reads it).
class ClockSource {
 public:
  virtual ~ClockSource() = default;
  virtual double Seconds() const = 0;  // monotonic seconds since the source began
  virtual void OnFrame() {}            // called once at the start of each frame
};

// Real time: CLOCK_BOOTTIME, monotonic and counting suspend.
class MonotonicClock final : public ClockSource {
 public:
  MonotonicClock();
  double Seconds() const override;

 private:
  double start_;
};

// Advances by a fixed step at every frame: headless runs and tests.
class FixedStepClock final : public ClockSource {
 public:
  explicit FixedStepClock(double step = 1.0 / 60.0) : step_(step) {}
  double Seconds() const override { return now_.load(std::memory_order_acquire); }
  void OnFrame() override { now_.store(now_.load(std::memory_order_relaxed) + step_, std::memory_order_release); }
  void Advance(double seconds) { now_.store(now_.load() + seconds); }  // a jump, e.g. a long frame in a test
  void SetStep(double step) { step_ = step; }
  double step() const { return step_; }

 private:
  std::atomic<double> now_{0.0};
  double step_;
};

// The frame's time snapshot, read through static accessors like the game expects.
class Time {
 public:
  static float deltaTime();             // scaled seconds of this frame (the fixed step inside FixedUpdate)
  static float unscaledDeltaTime();
  static float timeScale();
  static void SetTimeScale(float scale);  // 0 freezes scaled time; unscaled waits go on
  static float time();                  // scaled seconds since start
  static double timeAsDouble();
  static float unscaledTime();
  static double unscaledTimeAsDouble();
  static float realtimeSinceStartup();  // the clock source, read now
  static float fixedDeltaTime();        // 0.02 s
  static float fixedTime();
  static uint64_t frameCount();
  static float maximumDeltaTime();      // scaled frame time is clamped to this (long stalls)

  struct Snapshot {
    double time = 0, unscaledTime = 0, fixedTime = 0, realStart = 0;
    float deltaTime = 0, unscaledDeltaTime = 0, timeScale = 1;
    float fixedDeltaTime = 0.02f, maximumDeltaTime = 1.0f / 3.0f;
    uint64_t frameCount = 0;
    bool inFixedStep = false;
  };
  static Snapshot& Current();  // the runtime's snapshot (the runtime writes it)
};

}  // namespace engine

/*
 * Runs tweens on a Runtime whose clock advances 0.1 s per frame and compares values and callback
 * logs at known frames. Tweens belong to the runtime that is current when they are made, take
 * their first step on the frame after that and are dropped along with the runtime. A finished
 * tween is killed by itself unless SetAutoKill(false) keeps it for a restart.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenShortcuts.h"

using namespace engine;

namespace {

// 0.1 s frames make every timing below land on a frame boundary.
struct Field {
  // Declared first, so that the runtime exists before GameObject::Create runs and goes away after
  // the other members.
  Runtime rt{std::make_unique<FixedStepClock>(0.1)};
  GameObject* go = GameObject::Create("box");
  Transform& tf = go->transform();
  std::vector<std::string> log;
  auto Note(std::string what) {
    // Stamps an event with the time in tenths of a second, so start@5 means 0.5 s. Adding 0.5
    // rounds to the nearest frame before the cast cuts the fraction.
    return [this, what] { log.push_back(what + "@" + std::to_string(static_cast<int>(Time::time() * 10 + 0.5))); };
  }
};

struct TweenFixture : ::testing::Test, Field {};

}  // namespace

TEST(Ease, FixedPoints) {
  struct Case {
    Ease ease;
    float t, want;
  } cases[] = {
      {Ease::Linear, 0.25f, 0.25f},   {Ease::InQuad, 0.5f, 0.25f},    {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InCubic, 0.5f, 0.125f}, {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InSine, 1.0f, 1.0f},     {Ease::OutSine, 0.5f, 0.70710677f}, {Ease::InOutSine, 0.5f, 0.5f},
      {Ease::InCirc, 0.6f, 0.2f},     {Ease::OutCirc, 0.4f, 0.8f},    {Ease::OutBounce, 1.0f, 1.0f},
      {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::InBounce, 0.5f, 0.234375f}, {Ease::OutBack, 0.0f, 0.0f},
      {Ease::OutBack, 1.0f, 1.0f},    {Ease::InBack, 0.5f, -0.0876975f},
  };
  // In and Out forms mirror each other: InBounce at 0.5 is 1 minus OutBounce at 0.5, 1 - 0.765625
  // = 0.234375.
  for (const auto& c : cases) EXPECT_NEAR(EaseValue(c.ease, c.t), c.want, 1e-5f) << static_cast<int>(c.ease) << " at " << c.t;
  // Out-back overshoots past the end before settling.
  EXPECT_GT(EaseValue(Ease::OutBack, 0.7f), 1.0f);
  EXPECT_NEAR(EaseValue(AnimationCurve::Linear(0, 0, 1, 2), 0.5f), 1.0f, 1e-6f);
  EXPECT_NEAR(EaseValue(AnimationCurve::EaseInOut(0, 0, 1, 1), 0.5f), 0.5f, 1e-6f);
}

TEST_F(TweenFixture, MoveReadsStartWhenDelayEndsAndLandsExactly) {
  auto t = DOMove(tf, {10, 0, 0}, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f).OnStart(Note("start")).OnComplete(Note("done"));
  rt.TickFrames(3);                         // 0.3 s: still in the delay
  tf.SetPosition({2, 0, 0});                // moved before the start: the tween starts from here
  rt.TickFrames(2);                         // 0.5 s: started, progress 0
  EXPECT_NEAR(tf.position().x, 2.0f, 1e-4f);
  rt.TickFrames(5);                         // 1.0 s: half way
  EXPECT_NEAR(tf.position().x, 6.0f, 1e-3f);
  rt.TickFrames(5);
  EXPECT_FLOAT_EQ(tf.position().x, 10.0f);
  EXPECT_EQ(log, (std::vector<std::string>{"start@5", "done@15"}));
  EXPECT_FALSE(t.IsActive());  // auto-killed: the handle reads inactive
  t.Restart();                 // and does nothing
  rt.TickFrames(3);
  EXPECT_FLOAT_EQ(tf.position().x, 10.0f);
}

// The table: what happens to a kept tween on pause, restart, kill and a destroyed target.
TEST(TweenControl, Cases) {
  struct Case {
    const char* name;
    void (*act)(Field&, Tween&);
    // A negative value marks the case that destroys the target, whose scale must not be read
    // afterwards.
    float wantY;          // scale y after the whole run
    bool wantActive;
    std::vector<std::string> wantLog;
  };
  // Times follow from the setup below: the first step at 0.2 s brings progress to 0.1, so the 1 s
  // tween is done at 1.1 s. A kept tween raises pause after done when it reaches the end. A plain
  // kill raises neither, while Kill(true) raises both at once. Restart doesn't log a second start.
  const Case cases[] = {
      {"runs to the end and is kept", [](Field& f, Tween&) { f.rt.TickFrames(12); }, 1.0f, true,
       {"start@2", "done@11", "pause@11"}},
      {"pause holds the value", [](Field& f, Tween& t) {
         f.rt.TickFrames(5);
         t.Pause();
         f.rt.TickFrames(20);
       }, 0.5f, true, {"start@2", "pause@6"}},
      {"restart goes back to the start value at once", [](Field& f, Tween& t) {
         f.rt.TickFrames(12);
         t.Restart();
         EXPECT_FLOAT_EQ(f.tf.localScale().y, 0.0f);
         f.rt.TickFrames(5);
       }, 0.5f, true, {"start@2", "done@11", "pause@11"}},
      {"kill leaves the value where it is", [](Field& f, Tween& t) {
         f.rt.TickFrames(3);
         t.Kill();
         f.rt.TickFrames(10);
       }, 0.3f, false, {"start@2"}},
      {"kill with completion jumps to the end", [](Field& f, Tween& t) {
         f.rt.TickFrames(3);
         t.Kill(true);
         f.rt.TickFrames(10);
       }, 1.0f, false, {"start@2", "done@4", "pause@4"}},
      {"a destroyed target stops the tween untouched", [](Field& f, Tween&) {
         f.rt.TickFrames(3);
         GameObject::Destroy(f.go);
         f.rt.TickFrames(10);
       }, -1.0f, false, {"start@2"}},
      {"kill by target", [](Field& f, Tween&) {
         f.rt.TickFrames(2);
         EXPECT_EQ(Tweens::Kill(&f.tf), 1);
         f.rt.TickFrames(10);
       }, 0.2f, false, {"start@2"}},
      {"kill by id", [](Field& f, Tween&) {
         f.rt.TickFrames(4);
         EXPECT_EQ(Tweens::Kill("pop"), 1);
         f.rt.TickFrames(10);
       }, 0.4f, false, {"start@2"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Field f;
    f.rt.Tick();  // made at 0.1: its first step (and start) comes with the next frame, at 0.2
    auto t = DOScaleY(f.tf, 1.0f, 1.0f).From(0.0f).SetEase(Ease::Linear).SetAutoKill(false).SetId("pop");
    t.OnStart(f.Note("start")).OnComplete(f.Note("done")).OnPause(f.Note("pause"));
    EXPECT_FLOAT_EQ(f.tf.localScale().y, 0.0f);  // the start is applied at once
    bool alive = true;
    // Taken before act runs: it turns false once the object is destroyed, which the raw pointer
    // can't show.
    Ref<GameObject> ref(f.go);
    c.act(f, t);
    alive = static_cast<bool>(ref);
    if (c.wantY >= 0) EXPECT_NEAR(f.tf.localScale().y, c.wantY, 1e-4f);
    else EXPECT_FALSE(alive);
    EXPECT_EQ(t.IsActive(), c.wantActive);
    EXPECT_EQ(f.log, c.wantLog);
  }
}

TEST_F(TweenFixture, SequenceTimingWithCallbacks) {
  auto* other = GameObject::Create("other");
  auto seq = Tweens::NewSequence();
  // Append places a step at the end so far, Join starts together with the step before it, and
  // InsertCallback takes a time from the start of the sequence. The move and the scale both start
  // at 0 and the scale ends at 1.0; the gap ends at 1.3; the last move waits 0.1 and ends at 1.6.
  seq.AppendCallback(Note("begin"))
      .Append(DOLocalMoveX(tf, 1.0f, 0.5f).SetEase(Ease::Linear).OnComplete(Note("moved")))
      .Join(DOScale(other->transform(), 2.0f, 1.0f).SetEase(Ease::Linear))
      .AppendInterval(0.3f)
      .AppendCallback(Note("after gap"))
      .Append(DOLocalMoveX(tf, 0.0f, 0.2f).SetEase(Ease::Linear).SetDelay(0.1f))
      .InsertCallback(0.2f, Note("inserted"))
      .OnComplete(Note("seq done"));
  EXPECT_NEAR(seq.Duration(), 1.6f, 1e-5f);  // 1.0 (joined scale) + 0.3 + 0.1 + 0.2
  rt.TickFrames(5);  // a tween's first step comes with the frame after it is made: local 0.5
  EXPECT_NEAR(tf.localPosition().x, 1.0f, 1e-4f);
  EXPECT_NEAR(other->transform().localScale().x, 1.5f, 1e-4f);
  rt.TickFrames(20);
  EXPECT_NEAR(tf.localPosition().x, 0.0f, 1e-4f);
  // Callbacks run in order of time, not of the calls above. The one at time 0 comes with the first
  // step, at 0.1 s.
  EXPECT_EQ(log, (std::vector<std::string>{"begin@1", "inserted@2", "moved@5", "after gap@13", "seq done@16"}));
  EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenFixture, KeptSequenceRestartsWithNewValuesAndUnscaledTime) {
  auto t = DOMove(tf, {5, 0, 0}, 0.5f).SetEase(Ease::Linear).SetAutoKill(false).Pause().SetUpdate(true);
  Time::SetTimeScale(0);  // scaled time frozen: an unscaled tween still runs
  // The first target of 5 is replaced before the tween plays. Restart also sets a paused tween
  // going.
  t.ChangeValues({1, 0, 0}, {3, 0, 0}).Restart();
  rt.TickFrames(5);
  EXPECT_NEAR(tf.position().x, 3.0f, 1e-4f);
  t.ChangeStartValue(Vector3{10, 0, 0}).ChangeEndValue(Vector3{0, 0, 0}).Restart();
  rt.TickFrames(1);
  // One frame is 0.1 of 0.5 s, a fifth of the way from 10 to 0.
  EXPECT_NEAR(tf.position().x, 8.0f, 1e-4f);
  Time::SetTimeScale(1);
}

TEST_F(TweenFixture, YoyoLoopsAndValueTweensWithUpdates) {
  float v = 0;
  int updates = 0;
  auto t = Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 0.5f)
               .SetEase(Ease::Linear)
               .SetLoops(2, LoopType::Yoyo)
               .OnUpdate([&] { ++updates; });
  rt.TickFrames(3);  // 0.3 into the first loop
  EXPECT_NEAR(v, 0.6f, 1e-4f);
  rt.TickFrames(5);  // 0.3 into the way back
  EXPECT_NEAR(v, 0.4f, 1e-4f);
  rt.TickFrames(5);
  EXPECT_NEAR(v, 0.0f, 1e-4f);
  // Two loops of 0.5 s take 10 frames; the last 3 of the 13 run after the tween is done.
  EXPECT_EQ(updates, 10);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenFixture, PathPassesThroughEveryWaypoint) {
  tf.SetPosition({0, 0, 0});
  std::vector<Vector3> points{{1, 1, 0}, {2, 0, 0}, {3, 1, 0}, {4, 0, 1}};
  std::vector<Vector3> seen;
  auto t = DOPath(tf, points, 4.0f, PathType::CatmullRom, 40).SetEase(Ease::Linear).OnUpdate([&] {
    seen.push_back(tf.position());
  });
  rt.TickFor(4.5);
  EXPECT_FLOAT_EQ(tf.position().x, 4.0f);
  EXPECT_FLOAT_EQ(tf.position().z, 1.0f);
  for (const Vector3& w : points) {
    float best = 1e9f;
    for (const Vector3& s : seen) best = std::min(best, Vector3::Distance(s, w));
    // The straight legs add up to about 5.97 units, so 40 frames move about 0.15 each on average.
    // The nearest sample can miss a waypoint by around half of that, which 0.08 allows for.
    EXPECT_LT(best, 0.08f) << w.x;
  }
  (void)t;
}

TEST(Typewriter, RevealsVisibleCharactersAndKeepsTagsWhole) {
  const std::string text = "a<color=red>bc</color>d<sprite=0>é";
  // The sprite tag counts as one character, and so does é, although it takes two bytes in UTF-8.
  EXPECT_EQ(VisibleCharacterCount(text), 6);
  // Style tags stay even when their text is hidden, so the markup remains balanced while it is
  // being revealed.
  EXPECT_EQ(RevealRichText(text, 0), "<color=red></color>");
  EXPECT_EQ(RevealRichText(text, 2), "a<color=red>b</color>");
  EXPECT_EQ(RevealRichText(text, 5), "a<color=red>bc</color>d<sprite=0>");
  EXPECT_EQ(RevealRichText(text, 6), text);

  Runtime rt{std::make_unique<FixedStepClock>(0.1)};
  auto* owner = GameObject::Create("label")->AddComponent<Component>();
  std::vector<std::string> shown;
  DOText(*owner, [&](const std::string& s) { shown.push_back(s); }, "x<b>yz</b>", 0.3f);
  rt.TickFrames(5);
  // Three visible characters in 0.3 s are one per frame. The two frames after the end call
  // nothing.
  EXPECT_EQ(shown, (std::vector<std::string>{"x<b></b>", "x<b>y</b>", "x<b>yz</b>"}));
}

TEST(TweenRuntime, EachRuntimeHasItsOwnTweensAndDropsThemWhenDestroyed) {
  float v = 0;
  {
    Runtime rt{std::make_unique<FixedStepClock>(0.1)};
    Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 10.0f);
    rt.TickFrames(2);
    EXPECT_EQ(Tweens::ActiveCount(), 1);
  }
  Runtime rt2{std::make_unique<FixedStepClock>(0.1)};
  EXPECT_EQ(Tweens::ActiveCount(), 0);
  float before = v;
  rt2.TickFrames(3);
  // A tween left over from the first runtime would have most of its 10 s still to run and would
  // change v here.
  EXPECT_EQ(v, before);
}

/*
 * Builds a small scene in which a coroutine on the field sends waves of sprites along +x, each
 * destroying itself past the far end. Between waves the same coroutine drives the gauge of the
 * demo UI. Two file-level counters, changed as walkers awake and are destroyed and reset with each
 * build, feed the progress line.
 */
#include "app/idlecats/Demo.h"

#include <algorithm>

#include "app/idlecats/DemoUi.h"
#include "engine/render/SpriteRenderer.h"

#include "engine/base/Random.h"
#include "engine/base/TextFormat.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/motion/MotionDemo.h"

using namespace engine;

namespace {
int walkersAlive = 0;
int walkersDone = 0;

// Walks along +x and leaves the field at its end.
struct Walker : Component {
  float speed = 1;
  void Awake() override { ++walkersAlive; }
  void OnDestroy() override {
    --walkersAlive;
    ++walkersDone;
  }
  void Update() override {
    transform().Translate({speed * Time::deltaTime(), 0, 0});
    // From x 0, a walker at speed 1 takes about 20 seconds to get here, one at speed 3 about 7, so
    // waves can overlap.
    if (transform().position().x > 20) GameObject::Destroy(gameObject());
  }
};

// Sends a wave of walkers, then waits a random time.
struct WaveSpawner : Component {
  void Start() override { StartCoroutine(IeWaves(), "IeWaves"); }
  Routine IeWaves() {
    for (;;) {
      int count = Random::Global().Range(3, 8);
      for (int i = 0; i < count; ++i) {
        GameObject* go = GameObject::Create("Walker", &transform());
        go->transform().SetLocalPosition({0, 0, Random::Global().Range(-2.0f, 2.0f)});
        go->AddComponent<Walker>()->speed = Random::Global().Range(1.0f, 3.0f);
        auto* sprite = go->AddComponent<SpriteRenderer>();
        sprite->sprite = i % 2 ? "Monster_Slime" : "Monster_Bat";
        sprite->size = {1.2f, 1.2f};
        co_await WaitForSeconds(0.2f);
      }
      float rest = Random::Global().Range(2.0f, 5.0f);
      // The rest is cut into steps of at most half a second so the gauge moves while waiting. A
      // rest of 2.2 gives four steps of 0.5 and one of 0.2, showing 0, 0.23, 0.45, 0.68 and 0.91
      // before the final 1.
      for (float waited = 0; waited < rest;) {
        UpdateDemoGauge(waited / rest);
        float step = std::min(0.5f, rest - waited);
        co_await WaitForSeconds(step);
        waited += step;
      }
      UpdateDemoGauge(1);
    }
  }
};
}  // namespace

void BuildDemoScene(Scene& scene) {
  // Reset before any object exists, so the new walkers are counted from zero.
  walkersAlive = 0;
  walkersDone = 0;
  GameObject* field = GameObject::Create("Field");
  field->AddComponent<WaveSpawner>();
  GameObject* hero = GameObject::Create("Hero", &field->transform());
  hero->transform().SetLocalPosition({8, 0, 0});
  auto* heroSprite = hero->AddComponent<SpriteRenderer>();
  heroSprite->sprite = "Hero_Cat";
  heroSprite->size = {1.6f, 2.0f};
  heroSprite->sortingOrder = 1;
  BuildDemoUi();
  BuildMotionDemo(scene);
}

std::string DemoProgressLine() {
  return Format("walkers {0}, crossed {1}, routines {2}", walkersAlive, walkersDone,
                Runtime::current()->scheduler().RunningCount());
}

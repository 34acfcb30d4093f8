/*
 * Builds a small looping showcase: a walker on a path, two virtual cameras following it, a trigger
 * gate and a popup. The walker's collider entering the gate starts the sparks and the chime and
 * raises the close-up camera's priority. The popup runs on its own sequence, independent of the
 * gate.
 */
#include "engine/motion/MotionDemo.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Log.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/tween/TweenShortcuts.h"

namespace engine {
namespace {

// When the walker reaches the gate: a burst of sparks, a chime and a switch to the close-up camera.
class DemoGate : public Component {
 public:
  ParticleSystem* sparks = nullptr;
  AudioSource* chime = nullptr;
  VirtualCamera* closeUp = nullptr;
  // Reacts to any collider, not just the walker, and each target may be left null. Nothing here
  // lowers the priority again, so later passes replay the effects but leave the camera choice as
  // it is.
  void OnTriggerEnter(Collider& other) override {
    Log::Info("demo: " + other.gameObject()->name() + " passed the gate");
    if (sparks) sparks->Play();
    if (chime) chime->Play();
    if (closeUp) closeUp->SetPriority(20);
  }
};

}  // namespace

void BuildMotionDemo(Scene& /*scene*/) {
  // Cameras: a wide one and a close-up that takes over by priority when the gate fires.
  auto* cam = GameObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  cam->AddComponent<Camera>();
  cam->AddComponent<CameraBrain>();

  auto* walker = GameObject::Create("Walker");
  auto* anim = walker->AddComponent<Animator>();
  auto ctl = std::make_shared<AnimatorController>();
  auto walk = std::make_shared<AnimationClip>();
  walk->name = "walk";
  walk->length = 0.6f;
  walk->frames = {"cat_walk_0", "cat_walk_1", "cat_walk_2"};
  ctl->layers.push_back({{{"Movement", walk, 1}}, {}, "Movement"});
  anim->SetController(ctl);
  walker->AddComponent<SphereCollider>(0.4f);
  // The path crosses the gate at x 5 between its points at x 4 and 6, and the yoyo loop brings the
  // walker back through it.
  DOPath(walker->transform(), {{2, 0, 1}, {4, 0, -1}, {6, 0, 0}, {8, 0, 0}}, 4.0f).SetEase(Ease::Linear)
      .SetLoops(-1, LoopType::Yoyo);

  auto* wide = GameObject::Create("Wide")->AddComponent<VirtualCamera>();
  wide->transform().SetLocalRotation(Quaternion::Euler(30, 0, 0));
  wide->gameObject()->AddComponent<FramingTransposer>()->cameraDistance = 20;
  wide->follow = &walker->transform();
  auto* close = GameObject::Create("CloseUp")->AddComponent<VirtualCamera>();
  close->transform().SetLocalRotation(Quaternion::Euler(15, 20, 0));
  close->gameObject()->AddComponent<FramingTransposer>()->cameraDistance = 8;
  close->follow = &walker->transform();
  // A low starting priority; the gate later raises it to 20.
  close->SetPriority(5);

  auto* gate = GameObject::Create("Gate");
  gate->transform().SetPosition({5, 0, 0});
  // It must be a trigger for DemoGate's OnTriggerEnter to be called, and it is deep enough in z to
  // cover the path's swing between 1 and -1.
  gate->AddComponent<BoxCollider>(Vector3{0.5f, 3, 6})->isTrigger = true;
  auto* sparks = GameObject::Create("Sparks", &gate->transform())->AddComponent<ParticleSystem>();
  // With no play on awake and a zero emission rate, particles come only from the burst after the
  // gate calls Play.
  sparks->playOnAwake = false;
  sparks->looping = false;
  sparks->duration = 0.3f;
  sparks->rateOverTime = 0;
  sparks->bursts = {{0, 40}};
  sparks->shapeRadius = 0.3f;
  sparks->startSpeedMin = 2;
  sparks->startSpeedMax = 4;
  sparks->gravityModifier = 0.5f;
  sparks->colorOverLifetimeEnabled = true;
  auto* d = gate->AddComponent<DemoGate>();
  d->sparks = sparks;
  d->chime = gate->AddComponent<AudioSource>(AudioClip::Silent("chime", 0.5f), false);
  d->closeUp = close;

  // A popup that pops in, waits and slides away, over and over.
  auto* popup = GameObject::Create("Popup");
  popup->transform().SetLocalPosition({0, 3, 0});
  // One round lasts 0.25 + 1.0 + 0.4 = 1.65 seconds. Scaling starts explicitly from zero, so the
  // popup grows from nothing, and OutBack carries it slightly past full size before it settles.
  Tweens::NewSequence(popup)
      .Append(DOScale(popup->transform(), 1.0f, 0.25f).From(Vector3{0, 0, 0}).SetEase(Ease::OutBack))
      .AppendInterval(1.0f)
      .Append(DOLocalMoveX(popup->transform(), 3.0f, 0.4f).SetEase(Ease::InCubic))
      .AppendCallback([] { Log::Info("demo: popup sequence done"); })
      .SetLoops(-1);
}

}  // namespace engine

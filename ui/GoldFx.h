#pragma once
// The coin burst of a kill: the coins scatter where the monster fell and, after two seconds, fly one per
// frame along a curve into the HUD's gold amount (the inline coin of the label registered "GoldPosTmp"),
// following the label if it moves. Each coin rides a pooled "ParticleProxy" while it flies.
//
// Sections: the templates, the target point, the flight

#include <vector>

#include "engine/base/Random.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class Camera;
class Text;
}

class GoldFx : public engine::Component {
 public:
  static constexpr const char* kTemplate = "GoldFx";
  static constexpr const char* kProxyTemplate = "ParticleProxy";
  static constexpr const char* kGoldLabelKey = "GoldPosTmp";
  static constexpr float kFlyDelaySeconds = 2;
  static inline int coinsPerBurst = 14;  // the template's burst size (read when a burst object is built)

  engine::Ref<engine::ParticleSystem> ps;
  engine::Ref<engine::RectTransform> targetUI;  // none: the canvas holder's gold counter
  engine::Ref<engine::Transform> canvas;        // none: the main canvas
  engine::Ref<engine::Camera> _mainCamera;      // none: the camera holder's main camera

  static void RegisterTemplates();  // "GoldFx" and "ParticleProxy"
  // A burst object named `name` under `parent`, its coins flown by the component `addFx` adds.
  static engine::GameObject* BuildBurst(engine::Transform* parent, const char* name, GoldFx* (*addFx)(engine::GameObject&));

  void OnEnable() override;  // fills the references, finds the target and starts the flight
  void Update() override;    // the target again (the label may move)
  engine::Vector3 currentTarget() const { return _currentTargetWorldPosition; }
  int launched() const { return launched_; }  // coins sent on their way
  bool landed() const { return flown_ && inFlight_ == 0; }  // every coin sent and arrived

  // ---- the target point
  // The screen point of the gold label's inline coin (U+E000), else of targetUI; false when neither exists.
  static bool FindTargetScreenPoint(engine::RectTransform* fallback, engine::Vector2& screen);
  static inline engine::Vector2 _sharedFindSpritePositionResult;  // the last target point found

 protected:
  float flyDelaySeconds = kFlyDelaySeconds;  // the burst's own scatter before the coins fly
  bool launchTogether = false;               // all coins at once, else one a frame
  engine::Random* flightRandom = nullptr;    // none: the engine's seeded source
  // The curve's middle point between a coin and the target.
  virtual engine::Vector3 ControlPoint(engine::Vector3 start, engine::Vector3 target, engine::Random& random) const;

 private:
  static bool FindTargetScreenPointNow(engine::Text* label, bool shown, engine::RectTransform* fallback,
                                       engine::Vector2& screen);
  void RefreshTarget();
  engine::Routine Fly();
  void Launch(int index);
  bool flown_ = false;
  int inFlight_ = 0;
  std::vector<engine::Particle> _particles;
  engine::Vector3 _currentTargetWorldPosition;
  int launched_ = 0;
  float depth_ = 10;  // distance of the burst in front of the camera: the coins stay on that plane's depth
};

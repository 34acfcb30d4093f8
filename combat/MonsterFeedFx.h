#pragma once
// The hit flashes of a monster model: MonsterFeedFx follows one hit event of its monster and either flashes
// the materials named "FeedAtk" (Normal) or pulses a crystal material's power (Cristal); FeedColorMat
// replays a fade of its first material's "_NegativeAmount" from 1 to 0.

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "foundation/EnumNames.h"
#include "foundation/GameEvents.h"

GAME_ENUM(FeedFxType, Normal, Cristal, None)

class MonsterFeedFx : public engine::Component {
 public:
  FeedFxType _feedFxType = FeedFxType::Normal;
  engine::Ref<engine::SpriteRenderer> meshRenderer;
  engine::Ref<engine::SpriteRenderer> skinnedMeshRenderer;
  FeedAtkEvent* _registeredEvent = nullptr;  // the hit event followed (kept after disable)
  std::string shaderProperty = "_Final_Power";
  float initialShaderValue = 40;
  std::optional<engine::Tween> currentTween;

  // Moves to that event (owned by eventOwner, whose end drops it): the previous one is left.
  void SetEvent(FeedAtkEvent* eventToListen, engine::Object* eventOwner = nullptr);
  void OnEnable() override;
  void OnDisable() override;
  void SetFeedFx();
  void NomalFeedFx();
  void CristalFeedFx();

 private:
  bool EventAlive() const;
  engine::ObjectId _eventOwner{};
  EventSubscription _subscription;
};

class FeedColorMat : public engine::Component {
 public:
  engine::Ref<engine::SpriteRenderer> thisMat;  // the renderer whose first material fades
  std::optional<engine::Tween> _feedColorTween;

  void Start() override { FeedColorTween(); }
  void FeedColorTween();  // the first call builds the reusable fade; every call replays it
  void ChangeMat() { FeedColorTween(); }
};

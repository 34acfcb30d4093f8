#pragma once
// The floating texts over the battle: damage numbers in four looks by damage kind, the instant-death mark
// and the hero's status texts (evade, life steal). Each is a pooled screen object whose template carries the
// components below and returns itself through its Pooling delay.

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "foundation/Dev.h"

class Pooling;

// Takes damage-number objects from the pools by the key of their kind.
class DamageText {
 public:
  static constexpr std::string_view _prefix = "DamageTextUI_";
  // "DamageTextUI_" + the kind's name (the number's digits outside the enum); the object named after the
  // key, or none when no template has the key.
  static engine::GameObject* GetDamageTextObject(int damageType);
  static const std::string& Key(int damageType);  // built in one reused buffer
};

// The number label of a damage-number template.
class DamageTextUI : public engine::Component {
 public:
  engine::Ref<engine::Text> thisTmpPro;
  void Init(const std::string& value);  // the text, and the label enabled
};
// The four looks; they only mark their templates.
class DamageTextUI_Normal : public DamageTextUI {};
class DamageTextUI_Cri : public DamageTextUI {};
class DamageTextUI_SCri : public DamageTextUI {};
class DamageTextUI_SSCri : public DamageTextUI {};

// Takes a status-text object ("StatusTextUI_" + the type's name) from the pools.
class StatusText {
 public:
  explicit StatusText(Dev::StatusType statusType);
  engine::GameObject* GetDamageTextObject() const { return _statusTextObject.get(); }  // none without a template

 private:
  engine::Ref<engine::GameObject> _statusTextObject;
};

// The label of a status-text template.
class StatusTextUI : public engine::Component {
 public:
  engine::Ref<Pooling> pooling;
  engine::Ref<engine::Text> thisTmp;
  void Init() { ResetState(); }
  virtual void ResetState();  // scale 1 and opaque white
};

// A floating attack text: after 1 s it turns red and pops in, fades out, then returns to its pool; every
// enable replays it from the start.
class AtkTmpSystem : public engine::Component {
 public:
  engine::Ref<engine::Text> thisTmp;
  engine::Ref<Pooling> pooling;
  engine::Sequence mySequence;

  void Awake() override;
  void Start() override;
  void OnEnable() override;

 private:
  void Build();
};

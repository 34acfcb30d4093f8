/*
 * Builds a template key from a damage or status kind and takes the matching object from the pools,
 * and drives the components those objects carry. A missing pooling system gives a null object, so
 * callers must check before using one. AtkTmpSystem keeps one tween sequence for its whole life
 * and replays it on later enables.
 */
#include "combat/DamageText.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TweenShortcuts.h"
#include "foundation/Pooling.h"
#include "foundation/PoolingSystem.h"

namespace {
engine::GameObject* Take(const std::string& key) {
  PoolingSystem* pools = PoolingSystem::Instance();
  engine::GameObject* go = pools ? pools->UiInstantiate(key) : nullptr;
  if (go) go->SetName(key);
  return go;
}
}  // namespace

// The returned reference points at the shared buffer, so the next call overwrites it; copy the
// string to keep it. Reusing the buffer spares a new string for each hit.
const std::string& DamageText::Key(int damageType) {
  static std::string key;  // one buffer for every hit
  key.assign(_prefix);
  key += Dev::DamageTypeNames::GetName(static_cast<Dev::DamageType>(damageType));  // digits outside the enum
  return key;
}

engine::GameObject* DamageText::GetDamageTextObject(int damageType) { return Take(Key(damageType)); }

void DamageTextUI::Init(const std::string& value) {
  if (engine::Text* label = thisTmpPro.get()) {
    label->SetText(value);
    label->SetEnabled(true);
  }
}

StatusText::StatusText(Dev::StatusType statusType)
    : _statusTextObject(Take("StatusTextUI_" + Dev::ToString(statusType))) {}

void StatusTextUI::ResetState() {
  transform().SetLocalScale(engine::Vector3::one());
  if (engine::Text* label = thisTmp.get()) label->SetColor(engine::Color{1, 1, 1, 1});
}

// A Pooling assigned beforehand is kept; the lookup only fills an empty field.
void AtkTmpSystem::Awake() {
  if (!pooling) pooling = GetComponent<Pooling>();
}

void AtkTmpSystem::Start() {
  if (!mySequence.IsActive()) Build();
}

// Does nothing until Build has made the sequence, so the first play comes from Start and later
// ones from here.
void AtkTmpSystem::OnEnable() {
  if (mySequence.IsActive()) mySequence.Restart(true);
}

void AtkTmpSystem::Build() {
  engine::Text* label = thisTmp.get();
  // Zero scale hides the text during the delay before the sequence begins.
  transform().SetLocalScale(engine::Vector3::zero());
  mySequence = engine::Tweens::NewSequence(this);
  if (label) {
    // The tween's lambdas hold a Ref instead of the raw pointer, so a label destroyed in mid-tween
    // is skipped.
    engine::Ref<engine::Text> ref = label;
    mySequence.Append(engine::Tweens::To([ref] { return ref ? ref->color() : engine::Color{}; },
                                         [ref](engine::Color c) {
                                           if (ref) ref->SetColor(c);
                                         },
                                         engine::Color{1, 0, 0, 0}, 0.5f, this));
  }
  // Joined to the fade, so both begin together: the pop takes 0.3 s of the fade's 0.5 s.
  mySequence.Join(engine::DOScale(transform(), engine::Vector3::one(), 0.3f).From(engine::Vector3::zero()).SetEase(engine::Ease::OutBounce));
  // Without SetAutoKill(false) the finished sequence would be dropped and OnEnable would have
  // nothing to restart.
  mySequence.SetDelay(1).SetAutoKill(false);
  mySequence.OnStart([this] {
    if (engine::Text* t = thisTmp.get()) t->SetColor(engine::Color{1, 0, 0, 1});
    transform().SetLocalScale(engine::Vector3::one());
  });
  mySequence.OnComplete([this] {
    if (Pooling* p = pooling.get()) p->SetPooling();
  });
}

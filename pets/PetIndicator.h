#pragma once
// A deck slot on the battle screen: locked (with the stage that opens it), open and empty, or showing its
// cat's portrait with the attack cool-down filling it, a small bounce at each attack and the cat's red
// dot. A tap opens the cat's detail panel in set mode; a tap on the lock counts a mission step.

#include <memory>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/AttackEventData.h"
#include "foundation/GameEvent.h"
#include "foundation/GameEvents.h"
#include "foundation/PetSlotData.h"
#include "pets/PetListeners.h"

class PetIndicator : public engine::Component {
 public:
  static constexpr const char* kFirstOpenKey = "PetIndicator_firstOpen";  // + the slot index
  static constexpr int kSlots = 6;

  engine::Ref<engine::GameObject> portImgGo, lockGo, openLvGo, openGo, redDot, firstGo;
  engine::Ref<engine::Button> lockBtn, petMainPopupOpenBtn;
  engine::Ref<engine::Image> portImg, fillImg;
  int slotIdx = 0;  // the deck slot, 0 to 5
  engine::Ref<engine::Text> lockLvText;
  engine::Ref<engine::Animator> animator;  // may be absent
  PetSlotData petItem{0, Dev::PetGradeType::None};  // the cat shown; grade None: none
  int lockStage = 0;
  int bounces = 0;  // attack bounces played, for what watches the indicator

  void Awake() override;  // the listeners, the bounce, the first look and the start routine
  void OnDestroy() override;
  bool UpdateLockState();  // true while locked
  void OnPetSetSlot();     // (re)starts the display routine
  void OnPetUnSlot(const PetSlotData& cat);
  void ClearSlotState();
  void HandleAttackIndicator(const AttackEventData& data);
  void OnRedDot(RedDotType type);
  void OpenDetail();  // the detail panel of the cat shown, in set mode; nothing on an empty slot
  void OnLockBtn();

  // The six indicators on the battle screen, slot 0 to 5.
  static void BuildAll(engine::Transform* canvas);

 private:
  engine::Routine InitializeIndicatorRoutine();
  engine::Routine UpdateIndicatorDisplayRoutine();
  void SetupAttackIndicatorEvent(const std::shared_ptr<::AttackIndicator>& event);
  void ReleaseAttackEvent();
  PetListeners listeners_;
  EventSubscription _stageTransition, _attack;
  std::weak_ptr<::AttackIndicator> _attackIndicator;
  engine::Tween _atkTween;
  float _restY = 0;
};

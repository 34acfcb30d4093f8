#pragma once
// Tutorials: a feature shows its tutorial once per player. Its screen enables Popup_Tutorial, which loads
// the overlay named after the TutorialType and saves the key as soon as it has loaded (presence decides:
// a stored false counts as shown). The overlay (OneTimeTutorial) darkens everything but a hole over the
// highlighted control of its current step, follows that control every frame and steps on taps.
//
// Sections: the types, the offer, the overlay, the manager, the guide card, the shipped overlays

#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/ui/HighlightOverlay.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/Dev.h"
#include "foundation/EnumNames.h"
#include "foundation/Singleton.h"

class AssetReleaser;
class Pooling;

// ---- the types
GAME_ENUM(TutorialType, TutorialChapter, TutorialCollpet, TutorialEvolve, TutorialEquip, TutorialPet,
          TutorialSlotChooser, TutorialFirstMission, TutorialScout, TutorialRing, None)

// ---- the offer: on a feature screen, disabled until the screen enables it
class Popup_Tutorial : public engine::Component {
 public:
  ::TutorialType tutorialType = ::TutorialType::None;
  ::TutorialType TutorialType() const { return tutorialType; }
  void OnEnable() override;  // the first run after each enabling: loads the overlay unless its key is stored
  void OnDisable() override { ran_ = false; }

  static engine::Routine Load(std::string address, engine::Ref<engine::Transform> parent);

 private:
  bool ran_ = false;
};

// ---- the overlay
class OneTimeTutorial : public engine::Component {
 public:
  static constexpr const char* kHighlightTarget = "HighlightTarget";

  ::TutorialType tutorialType = ::TutorialType::None;
  std::vector<engine::Ref<engine::GameObject>> tutorial;  // the steps, in order
  engine::Ref<engine::HighlightOverlay> mat;              // darkens all but the hole
  std::string maskTexture;
  engine::Ref<AssetReleaser> poolingAssetReleaser;  // gives the overlay back after its last step

  static OneTimeTutorial* Instance() { return _instance.get(); }  // the overlay on screen, or none

  void Awake() override;       // becomes the instance, shows step 0 and cuts its hole
  void OnDestroy() override;
  void LateUpdate() override;  // the hole follows its target
  void NextStep();
  void SetMaskTexture(const std::string& texture) { maskTexture = texture; }
  void ApplyHoleFromTutorial(engine::GameObject* step);
  void SetHoleFromRect(engine::RectTransform* rect);
  int currentStep() const { return _currentStep; }
  engine::Button* CurrentTargetButton() const;  // the highlighted control's button of the current step, if any

 private:
  static inline engine::Ref<OneTimeTutorial> _instance;
  int _currentStep = 0;
  engine::Ref<engine::RectTransform> _currentHoleTarget;
};

// ---- the manager
struct TutorialStruct {
  int index = 0;
  ::TutorialType type = ::TutorialType::None;
  bool isComplete = false;
  void Init(int i);
  void Load();  // isComplete = the stored flag (false when absent)
};

class TutorialManager : public Singleton<TutorialManager> {
 public:
  std::vector<TutorialStruct> tutorialStructs;
  void Awake() override;

 private:
  engine::Routine IeInit();
};

// ---- the guide card
class Tutorial : public engine::Component {
 public:
  static constexpr const char* TutorialNumName = "tutorialNum";
  GAME_NESTED_ENUM(GuideRewardType, Lv, UpgradeLv, SlotOpen, MenuOpen, RecordStageLv)

  GuideRewardType guideRewardType = GuideRewardType::Lv;
  int tutorialNum = 0;
  engine::Ref<engine::Text> descTmp, rewardsTmp;
  engine::Ref<engine::Button> btn;
  engine::Ref<::Pooling> _pooling;
  Dev::RewardType _rewardType = Dev::RewardType::Gold;
  engine::Ref<engine::GameObject> fx;
  engine::Ref<engine::Animator> fxAnim;  // the effect's animator; Fx waits for its state to end
  std::string rewardType;  // a RewardType name
  std::string desc;
  int rewardValue = 0;
  int num = 0;
  bool button = false;

  void Awake() override;  // binds GetBtn unless the template bound the button
  void Initialization();  // the card's texts by its kind; a bad reward name or kind throws
  void GetBtn() { button = false; }
  engine::Routine Fx();   // shows fx until its animation on layer 0 has played through, then hides it
};

// ---- the shipped overlays
namespace TutorialOverlays {
void Register();  // "TutorialFirstMission": one step over the game screen's growth button
}

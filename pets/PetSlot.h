#pragma once
// The cat views: the portrait every cat view shows (picture, grade frame, level, grade mark, lock and the
// in-deck mark), the slot of the cat screen's list (copies bar, option icons, the first-open reward, the tap
// that opens the detail panel), and the small views of a cat inside the deck and the detail panel.
//
// Sections: helpers, portrait, list slot, deck view, detail view

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/Dev.h"
#include "foundation/ObjectCreator.h"
#include "pets/PetListeners.h"
#include "ui/CanvasSystem.h"
#include "ui/FxUtility.h"

class Pooling;
class PetItem;

enum class PetSlotType { normalMode = 0, SetMode = 1 };  // from the cat list, or from a deck slot

// ---- helpers
namespace PetViews {
constexpr int kFirstOpenGems = 10;  // the first-open reward
PetItem* Cat(int species, Dev::PetGradeType grade);  // none outside the table or before the cats exist
// The species' picture and the grade's frame (grade None: the empty frame); a missing picture leaves it.
void ShowCat(engine::Image* portrait, engine::Image* frame, int species, Dev::PetGradeType grade);
std::string LocalText(std::string_view key);  // the current language's text; the key itself without one
// "{count}/{mergeCount}" and the bar at count / mergeCount (0 and the error line for mergeCount <= 0).
void ShowCopies(engine::Text* label, engine::Slider* bar, int count, int mergeCount);
// Opens the detail panel of that cat under the main canvas; false when it could not be made.
bool OpenDetail(int species, PetSlotType type, Dev::PetGradeType grade);
// A screen of the cat screens under the main canvas, `init` run on it once it is active; none when it
// cannot be made.
template <class T>
T* OpenOnCanvas(std::string_view name, std::function<void(T*)> init = {}) {
  CanvasSystem* canvases = CanvasSystem::Instance();
  T* opened = nullptr;
  ObjectCreator::CreateUiWithAction<T>(name, canvases ? canvases->canvas.get() : nullptr, engine::Vector3::zero(),
                                       engine::Vector3::one(), [&](T* screen) {
                                         opened = screen;
                                         if (init) init(screen);
                                       });
  return opened;
}
// The screens' shared pieces: the close button at the top right of `rect` that pools `go`, and the
// return to the pool with the other popups.
void CloseButton(engine::GameObject& go, engine::RectTransform& rect);
::Pooling* PoolAsUi(engine::GameObject& go);
// A "레벨업" / "Level up" button with a red dot at its corner (returned in `dot`).
engine::Button* LevelUpButton(engine::RectTransform* parent, const std::string& name, engine::AnchorPreset anchor,
                              engine::Vector2 size, engine::Vector2 position, engine::Ref<engine::GameObject>& dot);
// A full cat popup on `go`: its back and its title in both languages.
engine::RectTransform& PopupFrame(engine::GameObject& go, const std::string& ko, const std::string& en);
}  // namespace PetViews

// ---- portrait
class PetPortrait : public engine::Component {
 public:
  int groupIdx = 0;
  Dev::PetGradeType petGradeType = Dev::PetGradeType::None;
  engine::Ref<engine::Image> portImg, frameImg;
  engine::Ref<engine::GameObject> stateUi;  // the in-deck mark
  engine::Ref<engine::Text> lvTmp, gradeTmp;
  engine::Ref<engine::GameObject> lockGo, portParentGo;

  void Init(const PetItem& item);
  bool IsLock(const PetItem& item);  // an unowned cat shows only the lock (true)
};

// ---- list slot: one cat of the cat screen
class PetSlot : public engine::Component {
 public:
  static constexpr const char* kTemplate = "PetSlot";
  engine::Ref<PetPortrait> petPortrait;
  engine::Ref<engine::Text> countTmp, estatTmp;
  engine::Ref<engine::Button> thisBtn, firstRewardBtn;
  engine::Ref<engine::Slider> slider;
  engine::Ref<::Pooling> pooling;
  engine::Ref<engine::GameObject> firstGo;  // the first-open reward mark
  engine::Ref<engine::ParticleSystem> upgradePs;  // sparks when the cat merges
  int groupIdx = 0;
  Dev::PetGradeType petGradeType = Dev::PetGradeType::None;
  PetSlotType petSlotType = PetSlotType::normalMode;

  void Awake() override;      // the buttons
  void OnEnable() override;   // listens, and shows its cat again
  void OnDisable() override;  // hears nothing more
  void Init(int species, PetSlotType type, Dev::PetGradeType grade);
  void Refresh() { Init(groupIdx, petSlotType, petGradeType); }
  void FirstOpenReward();  // 10 gems, once
  void LoadCount();
  void EstatTextSetting();  // one icon per option that is not None
  void OnPetSetSlot(const PetSlotData& cat);
  void SetPooling(const PetSlotData& cat);
  void OnDetailSlotOpen();  // the detail panel of an owned cat
  void Merge();             // level up all: copies into levels, mergeCount per level
  void UpgradeFx();         // the sparks, cleared after 2 s

 private:
  void SetEvent();
  PetListeners listeners_;
  TweenSlot _tweenUpgradeFx;
};

// ---- deck view: a cat inside another screen, tapped to open its panel
class PetSlot_DeckSlot : public engine::Component {
 public:
  engine::Ref<PetPortrait> petPortrait;
  engine::Ref<engine::Button> thisBtn;
  engine::Ref<::Pooling> pooling;
  int groupIdx = 0;
  Dev::PetGradeType petGradeType = Dev::PetGradeType::None;
  PetSlotType petSlotType = PetSlotType::SetMode;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Init(int species, PetSlotType type, Dev::PetGradeType grade);
  void OnBtnClick();
  void Upgrade();  // level up all, as the list slot

 private:
  PetListeners listeners_;
};

// ---- detail view: the cat at the top of its detail panel
class PetSlot_DetailSlot : public engine::Component {
 public:
  engine::Ref<PetPortrait> petPortrait;
  engine::Ref<engine::Text> descTmp, countTmp;
  engine::Ref<engine::Slider> slider;
  int groupIdx = 0;
  Dev::PetGradeType petGradeType = Dev::PetGradeType::None;

  void OnEnable() override;
  void Init(int species, Dev::PetGradeType grade);
  void LoadCount();
};

// The copies-into-levels step of level up all, shared by the list slot and the deck view: mergeCount copies
// per level; nothing for mergeCount <= 0 or fewer copies. True when the cat gained levels.
bool LevelUpFromCopies(PetItem& item);

#pragma once
// Single-purpose buttons of the interface: bring a panel to the front, fold the coin list, choose the
// upgrade step, report an upgrade-list scroll, and the base of the merge buttons.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "foundation/Dev.h"
#include "foundation/EnumNames.h"
#include "foundation/GameEvent.h"

class ItemControllerLimited;

class SettingAsLastSibling : public engine::Component {
 public:
  engine::Ref<engine::GameObject> target;
  engine::Ref<engine::Button> btn;
  void Start() override;  // without a template binding, the tap brings the target to the front
};

class CoinListToggle : public engine::Component {
 public:
  static constexpr engine::Vector2 kCollapsed{520, 45}, kExpanded{520, 400};
  engine::Ref<engine::Button> toggleBtn;
  bool isToggle = false;  // expanded
  engine::Ref<engine::RectTransform> rectTransform;
  void Awake() override;  // the tap flips the list between its two sizes
  void Toggle();
};

class ValueChangerButton : public engine::Component {
 public:
  Dev::UpgradeValueType valueType = Dev::UpgradeValueType::A;
  engine::Ref<engine::Button> thisBtn;
  engine::Color onColor = engine::Color::white();
  engine::Color offColor{0.5f, 0.5f, 0.5f, 1};
  bool isEvent = false;  // subscribed

  void OnEnable() override;
  void OnDisable() override;
  void SetValue();     // the shared step becomes this button's, announced
  void ChangeValue();  // on colour when the shared step is this button's

 private:
  EventSubscription _event;
};

GAME_ENUM(ScollType, UpgradeTypeA, UpgradeTypeB, RankType)

class BtnSetScroll : public engine::Component {
 public:
  int scrollMax = 0;
  ScollType scollType = ScollType::UpgradeTypeA;
  engine::Ref<ItemControllerLimited> itemControllerLimited;
  void OnUpdateItem();  // bound on the scene object: the upgrade slots refresh their pooled rows
};

class MergeBtnSystem : public engine::Component {
 public:
  engine::Ref<engine::Button> thisBtn;
  int num = 0;

  void Start() override { Hook(); }
  void OnEnable() override { Hook(); }
  virtual void Initialization() {}
  virtual void Merge() {}

 private:
  void Hook();  // its button, the tap and the slot-upgrade event (each once), then Initialization
  int _tap = 0;
  EventSubscription _slotUpgrade;
};

// Removes every listener of each event member it is given.
class EventListenerUtil {
 public:
  template <class... Events>
  static void RemoveAllListeners(Events&... events) {
    (events.RemoveAllListeners(), ...);
  }
};

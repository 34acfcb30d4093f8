#pragma once
// An on/off control and the group that keeps at most one of its toggles on.

#include <vector>

#include "engine/ui/Selectable.h"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable {
 public:
  bool isOn() const { return isOn_; }
  void SetIsOn(bool on);                   // notifies onValueChanged when it changes
  void SetIsOnWithoutNotify(bool on);
  ToggleGroup* group() const;
  void SetGroup(ToggleGroup* group);
  Graphic* graphic() const { return graphic_.get(); }  // the check mark, shown while on
  void SetGraphic(Graphic* g);
  UiEvent<bool> onValueChanged;

  void OnDestroy() override { SetGroup(nullptr); }

 protected:
  void OnClick(const UiPointerEvent&) override;

 private:
  void Set(bool on, bool notify);
  void ShowGraphic();
  bool isOn_ = false;
  Ref<ToggleGroup> group_;
  Ref<Graphic> graphic_;
};

class ToggleGroup : public Component {
 public:
  bool allowSwitchOff = false;                 // false: the toggle that is on cannot be switched off by a click
  void NotifyToggleOn(Toggle* toggle);         // switches the others off
  bool AnyTogglesOn() const;
  std::vector<Toggle*> ActiveToggles() const;  // the toggles that are on, in registration order
  void SetAllTogglesOff();
  const std::vector<Ref<Toggle>>& toggles() const { return toggles_; }

 private:
  friend class Toggle;
  std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine

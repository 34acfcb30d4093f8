#pragma once
// One row of the settings screen: its label names the switch and its state; a tap flips and saves it.

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/SettingType.h"

class LocalizationManager;
class SettingData;

class Slot_Setting : public engine::Component {
 public:
  SettingType settingType = SettingType::Setting_SfxSound;  // set on the template
  engine::Ref<engine::Button> thisBtn;
  engine::Ref<engine::Text> nameTmp;

  void Awake() override;     // the row's tap flips the switch
  void OnEnable() override;  // GetName, and again on every language switch

  void GetName();        // the label from the switch's state (warning when the switch is missing)
  void ToggleSetting();  // flips the switch, saves it and relabels the row
  // The row text of this row's type for that state; empty (with an error) for a type outside the table.
  std::string ThisTypeName(bool on) const;

 private:
  ::SettingData* Data() const;  // the switch, or none (warned)
  int _tap = 0;
  std::weak_ptr<LocalizationManager> _language;  // the store whose switches relabel the row
};

#pragma once
// A drop-down of the options screen choosing the rendering quality ("Low", "Middle", "High") or the frame
// rate ("30", "45", "60"). Entry 0 of each list is its title and changes nothing. The choice lives in the
// data holder for this run only.

#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Dropdown.h"
#include "foundation/UserData.h"

class QualitySetting : public engine::Component {
 public:
  using SettingType = QualitySettingType;
  static constexpr std::array<const char*, 4> arrayQualityClass = {"퀄리티 셋팅", "Low", "Middle", "High"};
  static constexpr std::array<const char*, 4> arrayFrameClass = {"프레임 셋팅", "30", "45", "60"};

  SettingType settingType = SettingType::Quality;
  engine::Ref<engine::Dropdown> _dropdown;

  void Awake() override;  // the four labels of its kind, then the stored choice applied; the shown value stays
  void OnDestroy() override;
  void OnDropDownEvent(int index) { Setting(index); }
  void Setting(int index);  // stores and applies a choice; 0 does nothing

 private:
  int listener_ = 0;
};

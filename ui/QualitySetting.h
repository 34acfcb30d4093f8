#pragma once
// A drop-down of the options screen choosing the rendering quality ("Low", "Middle", "High") or the frame
// rate ("30", "45", "60"). Entry 0 of each list is its title and changes nothing. The choice lives in the
// data holder for this run only. The title entry reads in the current language and follows its changes.

#include <array>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Dropdown.h"
#include "foundation/UserData.h"

class LocalizationManager;

class QualitySetting : public engine::Component {
 public:
  using SettingType = QualitySettingType;
  static constexpr std::array<const char*, 4> arrayQualityClass = {"퀄리티 셋팅", "Low", "Middle", "High"};
  static constexpr std::array<const char*, 4> arrayFrameClass = {"프레임 셋팅", "30", "45", "60"};

  SettingType settingType = SettingType::Quality;
  engine::Ref<engine::Dropdown> _dropdown;

  void Awake() override;  // the four labels of its kind, then the stored choice applied; the shown value stays
  void OnEnable() override;
  void OnDestroy() override;
  void OnDropDownEvent(int index) { Setting(index); }
  void Setting(int index);  // stores and applies a choice; 0 does nothing

 private:
  void ShowLabels();  // the four labels, the title in the current language; the chosen value is kept

  int listener_ = 0;
  std::weak_ptr<LocalizationManager> heard_;
};

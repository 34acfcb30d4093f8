#pragma once
// The growth panel, the upgrade screen opened by the HUD's growth button: the thirteen stat rows and the
// 1 / 5 / 10 step buttons. Built in code under the template name the button opens.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"

class StatUpgradeSlot;
class ValueChangerButton;

class GrowthPanel : public engine::Component {
 public:
  static constexpr const char* kTemplate = "PopUp_Full_Upgrade";

  std::vector<engine::Ref<StatUpgradeSlot>> slots;          // by stat
  std::vector<engine::Ref<ValueChangerButton>> stepButtons;  // 1, 5, 10
  engine::Ref<engine::Button> closeBtn;

  void OnEnable() override;  // the step buttons show the shared choice

  static void RegisterTemplate();
  static void Build(engine::GameObject& go);
  static std::string PortraitName(int stat);  // the picture of a stat's row: the stat's name
};

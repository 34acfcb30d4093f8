#pragma once
// The slot machine's draw-count chooser: one button per count (1, 2, 3, 5, 10), the chosen one coloured, and
// the automatic-repeat switch with its check mark.

#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Selectable.h"

class Popup_SlotChooser : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Button>> countSelectBtns;  // button i chooses countNum[i]
  int count = 1;
  static constexpr std::array<int, 5> countNum = {1, 2, 3, 5, 10};
  engine::Color selectedColor{1, 0.8f, 0.25f, 1};
  engine::Color defaultColor{1, 1, 1, 1};
  engine::Ref<engine::GameObject> autoCheckImg;

  void Awake() override;     // the current count, the buttons bound (unless the template did), coloured once
  void OnEnable() override;  // counts the chooser mission
  void SelectCount(int chosen);  // the slot machine's draw count
  void SetColor();               // the button of the current count in selectedColor, the others in defaultColor
  void AutoSetting();            // flips automatic repeat; the check mark shows while it is on
};

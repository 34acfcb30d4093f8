#pragma once
// Clips everything below it to its rectangle (on screen, as an axis-aligned box); pointers outside the
// rectangle miss what it clips. Its own graphic draws unless showMaskGraphic is off (it still takes hits).

#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Mask : public Component {
 public:
  bool showMaskGraphic() const { return show_; }
  void SetShowMaskGraphic(bool on) {
    show_ = on;
    MarkUiChanged();
  }
  void OnEnable() override { MarkUiChanged(); }
  void OnDisable() override { MarkUiChanged(); }

 private:
  bool show_ = true;
};

}  // namespace engine

#pragma once
// The sheet a stand-in shows in a window where a phone's own screen would be (the ad placeholder, the store's
// prompt): dark over everything, a title, a line under it and one row of buttons.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

struct StandInButton {
  std::string name;  // the button object's name
  std::string ko, en;
  engine::Color color;
  std::function<void()> press;
};

class StandInSheet : public engine::Component {
 public:
  // Opens the sheet `name` on the main canvas, in place of `sheet`'s, and keeps it in `sheet`; none without a
  // canvas. `onGone` runs when the sheet goes by any other way than Close (a scene taking it along).
  static void Open(engine::Ref<StandInSheet>& sheet, const std::string& name, const std::string& titleKo,
                   const std::string& titleEn, const std::string& line, std::vector<StandInButton> buttons,
                   std::function<void()> onGone = nullptr);
  static void Close(engine::Ref<StandInSheet>& sheet);  // the sheet kept there, when there is one

  void OnDestroy() override;

 private:
  std::function<void()> onGone_;
};

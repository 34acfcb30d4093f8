#pragma once
// A drop-down list: a click opens the options under the control (above it when there is no room), on top
// of the canvas with a transparent blocker behind; choosing an option sets the value and closes the list,
// a click elsewhere only closes it.

#include <string>
#include <vector>

#include "engine/ui/Selectable.h"

namespace engine {

class Text;

class Dropdown : public Selectable {
 public:
  struct OptionData {
    std::string text;
    std::string sprite;  // optional inline sprite before the text
  };

  const std::vector<OptionData>& options() const { return options_; }
  void ClearOptions();                                  // the value is kept
  void AddOptions(const std::vector<std::string>& texts);
  void AddOptions(const std::vector<OptionData>& options);
  int value() const { return value_; }
  void SetValue(int v);                                 // notifies onValueChanged when it changes
  void SetValueWithoutNotify(int v);
  void RefreshShownValue();                             // caption = the chosen option's text
  Text* captionText = nullptr;
  float itemHeight = 60;                                // canvas units per option row
  float itemFontSize = 32;
  Color listColor{0.16f, 0.17f, 0.22f, 0.97f};
  UiEvent<int> onValueChanged;

  void Show();
  void Hide();
  bool IsExpanded() const { return static_cast<bool>(list_); }
  GameObject* listObject() const { return list_.get(); }  // the open list, or null
  std::vector<GameObject*> itemObjects() const;           // the open list's option rows

  void OnDisable() override { Hide(); }

 protected:
  void OnClick(const UiPointerEvent&) override;

 private:
  void Set(int v, bool notify);
  std::vector<OptionData> options_;
  int value_ = 0;
  Ref<GameObject> list_, blocker_;
};

}  // namespace engine

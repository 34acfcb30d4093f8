#pragma once
// Building screens in code, where an editor would have laid them out: a rectangle under a parent, a panel
// colour, a label, a button, a horizontal bar.

#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

class UiBuilder {
 public:
  // A new object with a rectangle anchored in its parent (null: a root of the scene being built).
  static engine::RectTransform* Place(const std::string& name, engine::Transform* parent, engine::AnchorPreset anchor,
                                      engine::PivotPreset pivot, engine::Vector2 size, engine::Vector2 position);
  static engine::Image* Panel(engine::RectTransform* rect, engine::Color color);  // a plain coloured panel
  // A label filling its parent (inset by margin), not hit by pointers.
  static engine::Text* Label(engine::Transform* parent, const std::string& text, float size,
                             engine::TextAlign align = engine::TextAlign::Center, float margin = 16);
  // A label that may hold colour and bold tags, inset by a small margin.
  static engine::Text* RichLabel(engine::Transform* parent, const std::string& text, float size,
                                 engine::TextAlign align = engine::TextAlign::Center, float margin = 4);
  // A rich label in the player's language: Korean `ko`, or `en` in English (an empty `en`: `ko` stays).
  static engine::Text* Caption(engine::Transform* parent, const std::string& ko, const std::string& en, float size,
                               engine::TextAlign align = engine::TextAlign::Center, float margin = 4);
  // Gives the label the text of a localization key, in the current language and following its changes
  // (called again: the label's key changes).
  static engine::Text* Localize(engine::Text* label, const std::string& key);
  static engine::Button* Localize(engine::Button* button, const std::string& key);  // its caption, as above
  // A button: a coloured panel with its caption centred, the caption's size a share of the button's height;
  // `label`, when given, receives the caption.
  static engine::Button* Button(engine::Transform* parent, const std::string& name, const std::string& caption,
                                engine::AnchorPreset anchor, engine::Vector2 size, engine::Vector2 position,
                                engine::Color color, float captionShare, engine::Text** label = nullptr);
  // The red "X" in a popup's upper-right corner that returns `target` to its pool.
  static engine::Button* CloseButton(engine::RectTransform* rect, engine::GameObject& target, float size = 96);
  // Sizes a toast strip to its one-line text: the text's width plus padding, kept within [minWidth, maxWidth].
  static void FitToText(engine::RectTransform& strip, engine::Text& text, float height, float padding = 48,
                        float minWidth = 200, float maxWidth = 1600);
  // A bar from 0 to 1 with a background and a fill; not draggable (shows progress only).
  static engine::Slider* Bar(engine::RectTransform* rect, engine::Color back, engine::Color fill);
};

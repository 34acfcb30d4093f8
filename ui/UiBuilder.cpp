/*
 * Builds interface objects in code from a few shared pieces. Place creates a named rectangle under
 * a parent, Panel and Label add an image or a text, and Button, Bar and CloseButton are put
 * together from those. A label's text is either fixed or driven by a LocalizedText component,
 * which takes a pair of texts or a key. The builders return the piece they made, so the caller can
 * go on adjusting it.
 */
#include "ui/UiBuilder.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "ui/BtnCloseSystem.h"
#include "ui/LocalizedText.h"

using namespace engine;

RectTransform* UiBuilder::Place(const std::string& name, Transform* parent, AnchorPreset anchor, PivotPreset pivot,
                                Vector2 size, Vector2 position) {
  GameObject* go = GameObject::Create<RectTransform>(name, parent);
  // The cast holds because the object was created with a RectTransform as its transform.
  auto* rect = static_cast<RectTransform*>(&go->transform());
  rect->SetAnchor(anchor, position);
  rect->SetPivot(pivot);
  rect->SetSizeDelta(size);
  return rect;
}

Image* UiBuilder::Panel(RectTransform* rect, Color color) {
  auto* image = rect->gameObject()->AddComponent<Image>();
  image->SetColor(color);
  return image;
}

Text* UiBuilder::Label(Transform* parent, const std::string& text, float size, TextAlign align, float margin) {
  // With stretched anchors the size is a difference from the parent's: a margin of 4 gives -8, so
  // a parent 100 wide leaves the text 92, with 4 free on each side.
  RectTransform* rect =
      Place("Label", parent, AnchorPreset::StretchAll, PivotPreset::MiddleCenter, {-2 * margin, -2 * margin}, {0, 0});
  auto* label = rect->gameObject()->AddComponent<Text>();
  label->SetFontSize(size);
  label->SetAlignment(align);
  label->SetVerticalAlignment(VerticalAlign::Middle);
  label->SetWordWrapping(true);
  // The text takes no pointer hits itself, leaving them to the graphic behind it.
  label->SetRaycastTarget(false);
  label->SetText(text);
  return label;
}

Text* UiBuilder::RichLabel(Transform* parent, const std::string& text, float size, TextAlign align, float margin) {
  Text* label = Label(parent, text, size, align, margin);
  label->SetRichText(true);
  return label;
}

Text* UiBuilder::Caption(Transform* parent, const std::string& ko, const std::string& en, float size, TextAlign align,
                         float margin) {
  Text* label = RichLabel(parent, ko, size, align, margin);
  // With an empty second text no LocalizedText is added, and the label keeps the first one in
  // every language.
  if (!en.empty()) label->gameObject()->AddComponent<LocalizedText>()->SetTexts(ko, en);
  return label;
}

Text* UiBuilder::Localize(Text* label, const std::string& key) {
  if (!label) return nullptr;
  // A label from Caption may already carry a LocalizedText; reusing it keeps two components from
  // both setting the same text.
  LocalizedText* localized = label->gameObject()->GetComponent<LocalizedText>();
  if (!localized) localized = label->gameObject()->AddComponent<LocalizedText>();
  localized->SetKey(key);
  return label;
}

engine::Button* UiBuilder::Localize(engine::Button* button, const std::string& key) {
  // When the button has no text, the label overload receives null and does nothing.
  if (button) Localize(button->gameObject()->GetComponentInChildren<Text>(true), key);
  return button;
}

Slider* UiBuilder::Bar(RectTransform* rect, Color back, Color fill) {
  // Back and fill both ignore pointer hits and the slider is not interactable, so the bar only
  // displays a value.
  Panel(rect, back)->SetRaycastTarget(false);
  RectTransform* fillRect = Place("Fill", rect, AnchorPreset::StretchAll, PivotPreset::MiddleLeft, {0, 0}, {0, 0});
  Panel(fillRect, fill)->SetRaycastTarget(false);
  auto* slider = rect->gameObject()->AddComponent<Slider>();
  slider->fillRect = fillRect;
  slider->SetInteractable(false);
  // Callers pass a share, not an amount: 30 of 120 is 0.25.
  slider->SetRange(0, 1);
  slider->SetValueWithoutNotify(0);
  return slider;
}

engine::Button* UiBuilder::Button(engine::Transform* parent, const std::string& name, const std::string& caption,
                                  engine::AnchorPreset anchor, engine::Vector2 size, engine::Vector2 position,
                                  engine::Color color, float captionShare, engine::Text** label) {
  engine::RectTransform* rect = Place(name, parent, anchor, engine::PivotPreset::MiddleCenter, size, position);
  Panel(rect, color);
  // The font size follows the button's height: a height of 80 with a share of 0.4 gives 32.
  engine::Text* text = Label(rect, caption, size.y * captionShare, engine::TextAlign::Center, 4);
  if (label) *label = text;
  return rect->gameObject()->AddComponent<engine::Button>();
}

void UiBuilder::FitToText(engine::RectTransform& strip, engine::Text& text, float height, float padding,
                          float minWidth, float maxWidth) {
  // A text 150 wide with padding 40 asks for 190; a minimum of 200 makes it 200. The width is
  // measured now, so call this again after the text changes. minWidth must not exceed maxWidth, or
  // std::clamp has undefined behaviour.
  strip.SetSizeDelta({std::clamp(text.preferredWidth() + padding, minWidth, maxWidth), height});
}

engine::Button* UiBuilder::CloseButton(engine::RectTransform* rect, engine::GameObject& target, float size) {
  // Anchor and pivot are both the top right corner, so the offset leaves 20 units to the right
  // edge and 16 to the top.
  auto* close = Place("Btn_Close", rect, engine::AnchorPreset::TopRight, engine::PivotPreset::TopRight, {size, size}, {-20, -16});
  Panel(close, engine::Color{0.7f, 0.2f, 0.2f, 1});
  auto* button = close->gameObject()->AddComponent<engine::Button>();
  Label(close, "X", size / 2);
  auto* closer = close->gameObject()->AddComponent<BtnCloseSystem>();
  closer->closeType = CloseType::Pooling;
  closer->targetTran = &target.transform();
  // The captured pointer is to a component on the button's own object, so both go when that object
  // is destroyed.
  button->onClick.AddPersistentListener([closer] { closer->SetBtn(); });
  return button;
}

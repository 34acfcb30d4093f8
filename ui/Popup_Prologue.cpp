/*
 * Assembles the prologue screen in code and plays its text as a typing effect. Build creates the
 * panel, label and close button and returns the screen inactive; Start later empties the label and
 * lets a tween write the text back.
 */
#include "ui/Popup_Prologue.h"

#include "engine/tween/TweenShortcuts.h"
#include "ui/LocalizedText.h"
#include "ui/UiBuilder.h"

using namespace engine;

void Popup_Prologue::Start() {
  Text* label = thisTmp.get();
  if (!label) return;
  // The story in the current language, even when the screen was built before the texts were loaded.
  if (LocalizedText* localized = label->gameObject()->GetComponent<LocalizedText>()) localized->ApplyLocalization();
  // Copied before the label is cleared; the other way round the tween would have nothing to type.
  std::string text = label->text();
  label->SetText({});
  // The tween runs for 10 s and the label may be destroyed meanwhile, so it holds a Ref and skips
  // the write once that resolves to null.
  Ref<Text> target = label;
  DOText(*this, [target](const std::string& shown) {
    if (Text* t = target.get()) t->SetText(shown);
  }, std::move(text), kTypeSeconds);
}

GameObject* Popup_Prologue::Build(Transform* parent) {
  RectTransform* screen =
      UiBuilder::Place("Popup_Prologue", parent, AnchorPreset::StretchAll, PivotPreset::MiddleCenter, {0, 0}, {0, 0});
  UiBuilder::Panel(screen, {0.02f, 0.02f, 0.05f, 0.96f});  // takes every tap behind the screen
  auto* prologue = screen->gameObject()->AddComponent<Popup_Prologue>();

  RectTransform* body =
      UiBuilder::Place("Body", screen, AnchorPreset::MiddleCenter, PivotPreset::MiddleCenter, {1400, 600}, {0, 60});
  // The label is created empty; its words come from the localization key.
  prologue->thisTmp = UiBuilder::Localize(UiBuilder::Label(body, "", 44), "Prologue_Text");

  RectTransform* close =
      UiBuilder::Place("CloseBtn", screen, AnchorPreset::BottonCenter, PivotPreset::BottomCenter, {360, 110}, {0, 80});
  UiBuilder::Panel(close, {0.85f, 0.55f, 0.2f, 1});
  auto* button = close->gameObject()->AddComponent<Button>();
  UiBuilder::Localize(UiBuilder::Label(close, "", 40), "Common_Close")->SetBold(true);
  Ref<GameObject> self = screen->gameObject();
  button->onClick.AddPersistentListener([self] {
    if (GameObject* go = self.get()) go->SetActive(false);
  });
  prologue->closeBtn = button;

  screen->gameObject()->SetActive(false);
  return screen->gameObject();
}

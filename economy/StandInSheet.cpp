/*
 * Builds a modal sheet out of UI objects and ties its lifetime to a reference the caller keeps.
 * Open replaces the sheet held there and moves the callbacks into the new objects. A sheet then
 * goes in one of two ways: Close silences onGone_ before destroying it, while other destruction
 * reaches OnDestroy with the callback still set.
 */
#include "economy/StandInSheet.h"

#include <utility>

#include "engine/ui/Selectable.h"
#include "ui/CanvasSystem.h"
#include "ui/LocalizedText.h"
#include "ui/UiBuilder.h"

void StandInSheet::Open(engine::Ref<StandInSheet>& kept, const std::string& name, const std::string& titleKo,
                        const std::string& titleEn, const std::string& line, std::vector<StandInButton> buttons,
                        std::function<void()> onGone) {
  // Runs before the canvas check, so the earlier sheet goes, without its onGone, even when no new
  // one can be built.
  Close(kept);
  CanvasSystem* canvases = CanvasSystem::Instance();
  engine::Transform* parent = canvases && canvases->canvas ? canvases->canvas.get() : nullptr;
  if (!parent) return;
  using engine::AnchorPreset;
  using engine::PivotPreset;
  engine::RectTransform* sheet =
      UiBuilder::Place(name, parent, AnchorPreset::StretchAll, PivotPreset::MiddleCenter, {0, 0}, {0, 0});
  UiBuilder::Panel(sheet, engine::Color{0.02f, 0.02f, 0.05f, 0.97f});
  engine::RectTransform* title =
      UiBuilder::Place("Title", sheet, AnchorPreset::MiddleCenter, PivotPreset::MiddleCenter, {1200, 200}, {0, 120});
  UiBuilder::Caption(title, titleKo, titleEn, 64);
  if (!line.empty()) {
    engine::RectTransform* under =
        UiBuilder::Place("Line", sheet, AnchorPreset::MiddleCenter, PivotPreset::MiddleCenter, {1200, 90}, {0, 10});
    UiBuilder::Label(under, line, 44);
  }
  // One row, centred, the buttons 440 apart.
  const float first = -220.0f * static_cast<float>(buttons.size() - 1);
  // Four buttons start at -660 and stand at -660, -220, 220 and 660.
  for (size_t i = 0; i < buttons.size(); ++i) {
    StandInButton& b = buttons[i];
    engine::Text* caption = nullptr;
    engine::Button* button =
        UiBuilder::Button(sheet, b.name, b.ko, AnchorPreset::MiddleCenter, {360, 110},
                          {first + 440.0f * static_cast<float>(i), -140}, b.color, 0.4f, &caption);
    if (caption && !b.en.empty()) caption->gameObject()->AddComponent<LocalizedText>()->SetTexts(b.ko, b.en);
    // The listener owns the moved callback, because the buttons vector ends with this call.
    button->onClick.AddListener([press = std::move(b.press)] { if (press) press(); });
  }
  sheet->SetAsLastSibling();
  StandInSheet* self = sheet->gameObject()->AddComponent<StandInSheet>();
  self->onGone_ = std::move(onGone);
  kept = self;
}

void StandInSheet::Close(engine::Ref<StandInSheet>& kept) {
  StandInSheet* sheet = kept.get();
  kept = nullptr;
  if (!sheet) return;
  // Must precede Destroy, or OnDestroy would report a deliberate close as a loss.
  sheet->onGone_ = nullptr;
  engine::GameObject::Destroy(sheet->gameObject());
}

void StandInSheet::OnDestroy() {
  // Emptying the member first lets the callback run once at most.
  if (auto gone = std::exchange(onGone_, nullptr)) gone();
}

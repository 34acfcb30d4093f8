#pragma once
// The shared reward popup of the local grant: one pooled row per received entry ("ItemResult", or
// "ItemResult_Cat" for a cat), closed by a tap or when its time bar runs out (0.8 drained by 0.01 a frame,
// about 1.3 s after the last row came). While it is open every further grant adds its rows to it and restarts
// the bar; otherwise a grant opens a new one. It shows only: what it lists was granted before.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "foundation/ItemResultData.h"

class Pooling;

class Popup_Reward : public engine::Component {
 public:
  static constexpr float kTimebarStart = 0.8f, kTimebarStep = 0.01f;
  static constexpr const char* kTemplate = "Popup_Reward";

  static inline engine::Ref<Popup_Reward> Instance;  // the open popup, or none
  engine::Ref<::Pooling> pooling;
  engine::Ref<engine::Transform> tran;       // the row container
  engine::Ref<engine::Button> poolingBtn;    // a tap closes the popup
  std::vector<ItemResultDataPtr> itemResultData;  // the shown entries
  engine::Ref<engine::Slider> slider;        // the time bar, 0 to 1

  // Adds the entries to the open popup, or opens one under the main canvas with them.
  static void Show(const std::vector<ItemResultDataPtr>& entries);
  // Always a new popup under the main canvas (the mail box's single claim); none without a canvas.
  static Popup_Reward* Open(const std::vector<ItemResultDataPtr>& entries);

  void OnEnable() override;
  void OnDisable() override;
  void Init(const std::vector<ItemResultDataPtr>& entries);  // replaces the rows; logs an empty list
  void AddItem(const ItemResultDataPtr& item);               // appends a row (none is ignored)
  void AddItem(const std::vector<ItemResultDataPtr>& entries);
  void Pooling();  // closes: the rows go back to their pools, then the popup

 private:
  void AddRow(const ItemResultDataPtr& item);
  void ClearRows();
  void RestartTimebar();
  engine::Routine IeTimebar();
};

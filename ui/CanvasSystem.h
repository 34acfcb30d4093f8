#pragma once
// The anchors of the main canvas, all set where the scene object is built: popups, toasts, gauges and
// screen effects are made under them.

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "foundation/Singleton.h"

class CanvasSystem : public Singleton<CanvasSystem> {
 public:
  engine::Ref<engine::Transform> canvas;                // parent of popups, the blocker and the info popup
  engine::Ref<engine::Transform> dropItemTf;            // dropped-reward labels
  engine::Ref<engine::Transform> hpHpBarTf;             // hit-point bars
  engine::Ref<engine::Transform> TopTextAnchor;         // parent of toasts, kept above everything
  engine::Ref<engine::Transform> StageGaugeTr;          // time gauges
  engine::Ref<engine::Transform> DamageTextAnchor;      // damage numbers
  engine::Ref<engine::Transform> Idle_reward_gold_Pos;  // the idle reward badge spot
  engine::Ref<engine::Transform> Ui_UnderPos;           // the lower screen edge
  engine::Ref<engine::Transform> Ui_DeathTf;            // the death advice
  engine::Ref<engine::GameObject> DpsViewer;            // the damage meter
  engine::Ref<engine::RectTransform> goldUiPos;         // the gold counter
  engine::Ref<engine::Canvas> Canvas;                   // the main canvas itself

  // Defined beside the hook this class fills for foundation, so that code is in every program that has
  // canvases.
  void Awake() override;
};

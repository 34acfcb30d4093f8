#pragma once
// The stat and artifact lines of the growth screens: each label fills itself when it starts or is enabled
// and follows its bus event. StatTmpMenu is the six-line growth summary.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "foundation/Dev.h"
#include "foundation/GameEvent.h"

class StatTypeInfoReceiver : public engine::Component {
 public:
  engine::Ref<engine::Text> thisTmp;
  void Awake() override { SetEvent(); }
  virtual void SetEvent() {}
  virtual void SetTmp() {}

 protected:
  void Write(const std::string& text);  // into the label, when there is one
};

// "<align="left">name<line-height=0%>\n<align="right"><color=#00F52E>value%</color>" for one artifact.
class ArtifactsTypeInfoReceiver : public StatTypeInfoReceiver {
 public:
  int ArtifactsType = 0;  // the artifact's row
  void OnEnable() override;   // follows the artifact-info event and raises it (every artifact line refreshes)
  void OnDisable() override;
  void SetTmp() override;
  static std::string Line(const std::string& name, float value);  // value as a ratio: 0.05 shows 5.00%

 private:
  EventSubscription _subscription;
};

class TranscendentArtifactInfoReceiver : public StatTypeInfoReceiver {
 public:
  int Type = 0;  // the transcendent artifact's row
  void OnEnable() override;  // replaces a previous subscription, then raises the event
  void OnDisable() override;
  void SetTmp() override;

 private:
  EventSubscription _subscription;
};

class EStatTypeInfoReceiver : public StatTypeInfoReceiver {
 public:
  Dev::EStatType eStatType = Dev::EStatType::Atk;
  void Start() override { SetTmp(); }
  void OnEnable() override;
  void OnDisable() override;
  void SetTmp() override;  // the stat's formatted information

 private:
  EventSubscription _subscription;
};

// The cats' buff line: "Cats Buff" and the summed buff of every owned cat.
class CatTypeInfoReceiver : public StatTypeInfoReceiver {
 public:
  void SetEvent() override {}
  void OnEnable() override { SetTmp(); }
  void SetTmp() override;
};

// One stat of the worn equipment's total: its name on the left, "{total:F2}%" on the right in green (0 when the
// total lacks the stat); "Error" in red without the equipment's total. Every line follows the artifact-info
// event, which it raises when enabled so all lines refresh.
class EquipTypeInfoReceiver : public StatTypeInfoReceiver {
 public:
  Dev::EquipItemEstatType equipItemEstatType = Dev::EquipItemEstatType::Atk;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override { OnDisable(); }
  void SetTmp() override;
  // Adds to the equipment menu (growth's template, built inactive) a column of these lines, one per stat.
  static void BuildTotalLines(engine::GameObject& equipMenu);

 private:
  EventSubscription _subscription;
};

// The growth summary: the two first growth levels and four critical ratios of the hero's stat record.
class StatTmpMenu : public engine::Component {
 public:
  engine::Ref<engine::Text> statTmp;
  void OnEnable() override;
};

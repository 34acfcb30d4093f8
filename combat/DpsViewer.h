#pragma once
// The display pieces over the DPS meters: a team gauge, a ranked board of attackers, rows bound to one
// attacker (one per hero or deck slot in the DPS viewer screen) and the viewer's session controls. Missing
// labels, sliders or images are skipped.
//
// Sections: number text · team gauge · board · attacker row · slot indicator and viewer · the screen

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "combat/DpsService.h"
#include "combat/PlayerType.h"
#include "foundation/EnumNames.h"
#include "foundation/GameEvent.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

// ---- number text

namespace DpsText {
// "0" for 0; "N2" below 1e15 in magnitude; else the large number's own text.
std::string FormatRow(const BigDouble& value);
// "0" for 0; truncated "N0" below 1e15; else the large number's own text without its fraction.
std::string FormatGauge(const BigDouble& value);
}  // namespace DpsText

// ---- team gauge

class DpsGauge : public engine::Component {
 public:
  static DpsGauge* Instance();  // the one live gauge, or none

  engine::Ref<engine::Slider> gauge;
  engine::Ref<engine::Text> dpsText;
  float windowSeconds = 5;
  std::optional<DpsAutoRange> autoRange;  // made when the gauge is created

  void Awake() override;
  void OnDestroy() override;
  void Update() override;
  void OnDamageConfirmed(const BigDouble& /*damage*/) {}  // the monsters call it; it has no effect
  static std::string FormatBD(const BigDouble& value) { return DpsText::FormatGauge(value); }
};

// ---- board

class DpsRowUI : public engine::Component {
 public:
  engine::Ref<engine::Slider> gauge;
  engine::Ref<engine::Text> nameText;
  engine::Ref<engine::Text> dpsText;
  int AttackerId() const { return attackerId; }
  std::optional<DpsAutoRange> autoRange;

  void Init(int id, const std::string& displayName, float upAlpha, float decayPerSec, double headroom);
  void UpdateRow(const BigDouble& dps, float deltaTime);
  static std::string FormatBD(const BigDouble& value) { return DpsText::FormatRow(value); }

 private:
  int attackerId = 0;
};

class DpsBoardUI : public engine::Component {
 public:
  struct Entry {
    int id;
    BigDouble dps;
  };
  engine::Ref<engine::Transform> content;  // where rows are made
  std::string rowTemplate;                  // a template carrying a DpsRowUI
  float windowSeconds = 5;
  int topN = 8;
  float refreshInterval = 0.1f;
  std::map<int, engine::Ref<DpsRowUI>> rows;
  float timer = 0;

  void Update() override;
};

// ---- attacker row

class DpsRowForAttacker : public engine::Component {
 public:
  GAME_NESTED_ENUM(DisplayMode, Rolling, Lifetime)
  GAME_NESTED_ENUM(FillSource, Rolling, Lifetime, LifetimeNormalized)
  static constexpr int kEmptyId = INT32_MIN;

  engine::Ref<engine::Slider> gauge;
  engine::Ref<engine::Text> nameText;
  engine::Ref<engine::Text> dpsText;
  int attackerId = -1;
  float windowSeconds = 5;
  DisplayMode displayMode = DisplayMode::Rolling;
  FillSource fillSource = FillSource::Rolling;
  bool useGlobalScale = true;
  bool configureGlobalHere = false;
  float globalUpAlpha = 0.5f;
  double globalHeadroom = 1.1;
  float globalWindowSeconds = 8;
  float upAlpha = 0.35f;
  float decayPerSec = 0.985f;
  double headroom = 1.15;
  bool hideWhenEmpty = false;
  std::string emptyNameLabel;
  bool isEmpty = false;
  std::optional<DpsAutoRange> localAuto;

  void Awake() override;
  void Update() override;
  void Reset(int id);                                   // bound to that attacker
  void ResetVisual(bool resetRowScale, bool clearGauge);
  void SetEmpty(bool clearGauge);                       // shows nothing (hidden when hideWhenEmpty)
  void SetDisplayMode(DisplayMode mode) { displayMode = mode; }
  void SetFillSource(FillSource source) { fillSource = source; }
  void SetWindowSeconds(float seconds);                 // at least 0.25
  static std::string FormatBD(const BigDouble& value) { return DpsText::FormatRow(value); }
  std::string WindowLabel() const;                      // "평균", or the window as "5s", "2.5s", "0.25s"

 private:
  void Fill(float value);
};

// ---- slot indicator and viewer

class DpsIndicator : public engine::Component {
 public:
  PlayerType playerType = PlayerType::normal;
  engine::Ref<DpsRowForAttacker> _dpsRowForAttacker;
  int slotNum = 0;
  int groupNum = 0;
  engine::Ref<engine::Image> portImg;

  void OnEnable() override;   // follows the deck
  void OnDisable() override;
  void Init();                // binds the row to the hero or to the deck slot's cat (or empties it)
  void OnStageStart();        // a new shared scale and new sessions

 private:
  EventSubscription deckSubscription;
};

class DpsViewer : public engine::Component {
 public:
  void OnStageStart();  // new sessions from now; every row's gauge cleared
  void OnHardReset();   // every meter dropped; every row emptied
  void OnSoftReset();   // every session reset
};

// ---- the screen

namespace DpsViewerScreen {
// The inactive DPS viewer under the canvas: the team gauge and a row for the hero and each deck slot.
engine::GameObject* Build(engine::Transform* canvas);
}  // namespace DpsViewerScreen

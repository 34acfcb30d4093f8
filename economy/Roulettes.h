#pragma once
// The wheels: three goods wheels in the roulette menu, each costing goods per spin and paying the segment it
// stops on, and the ad wheel that picks a reward multiplier for the screen that opened it. A turn takes 3 s:
// the wheel ends on its segment after three or four whole turns, while the hand wobbles.
//
// Sections: the turn, goods wheel, ad wheel, menu

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/Dev.h"
#include "foundation/tables/ShopTables.h"

class LocalizationManager;

enum class RuletteType : int { RuletteA = 0, RuletteB = 1, RuletteC = 2 };  // the sheet of the roulette table

// ---- the turn shared by both wheels
class RouletteWheel : public engine::Component {
 public:
  static constexpr float kTurnSeconds = 3;
  static constexpr int kWobbleSteps = 15;
  engine::Ref<engine::Transform> wheel, spinHand;
  engine::Ref<engine::Button> spinButton;
  int segmentCount = 8;
  float targetAngle = 0;
  bool isSpinning = false;

  float wheelAngle() const { return wheelAngle_; }  // the wheel's z angle as turned (whole turns kept)
  int extraTurns() const { return extraTurns_; }     // the last turn's t (3 or 4)

 protected:
  void Turn(int k);                    // starts the turn to segment k and the wobble
  virtual void OnTurnEnd(int k) = 0;   // once the wheel has stopped
  void StopTurn();                     // ends a turn early, with no OnTurnEnd
  int turningTo() const { return turningTo_; }

 private:
  engine::Routine IeTurn(int k);
  engine::Routine IeWobble();
  void SetWheel(float angle);
  float wheelAngle_ = 0;
  int extraTurns_ = 0;
  int turningTo_ = -1;
};

// ---- goods wheel
class PopUp_Full_CommonRulette : public RouletteWheel {
 public:
  RuletteType ruletteType = RuletteType::RuletteA;
  engine::Ref<engine::Text> nameTmp, descTmp;
  std::vector<engine::Ref<engine::Text>> rewardValueTmp;  // one a segment

  void Start() override;      // binds the spin button, writes the name and description
  void OnDisable() override;  // a wheel closed mid-turn pays its segment now
  void Spin();                // pays the price and turns to the segment the weights pick
  bool CanPay() const;        // the wallet holds one spin's price
  void FillSegments();        // each segment's goods and count
  const Entity_Roulette::Sheet* Sheet() const;
  int Segments() const;  // the segments offered: no more than the sheet has rows
  static std::string ShortText(Dev::RewardType type);  // "{0} 부족" with the goods' name

 protected:
  void OnTurnEnd(int k) override;

 private:
  void ShowTitle();  // row 0's name and description, in the player's language where the texts give it
  std::weak_ptr<LocalizationManager> _language;
};

// ---- ad wheel
class PopUp_Full_adRulette : public RouletteWheel {
 public:
  static constexpr const char* kTemplate = "PopUp_Full_adRulette";
  engine::Ref<engine::Text> resultText;
  std::vector<float> rewardMultipliers{2, 1.5f, 2, 1.5f, 3, 1.5f, 2, 1.5f};
  std::function<void(float)> rewardCallback;

  void Start() override;  // binds the spin button
  void SetRewardCallback(std::function<void(float)> callback) { rewardCallback = std::move(callback); }
  void Init() {}
  void Spin();
  static void Build(engine::GameObject& go);

 protected:
  void OnTurnEnd(int k) override;
};

// ---- menu: the three goods wheels
class Popup_full_Roulette : public engine::Component {
 public:
  static constexpr const char* kTemplate = "Popup_full_Roulette";
  void OnDisable() override;  // the roulette badge follows the tickets held
  static bool HasTicket();
  static void Build(engine::GameObject& go);
};

void RegisterRoulettes();

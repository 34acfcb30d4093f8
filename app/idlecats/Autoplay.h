#pragma once
// The headless player: acts through the scripted pointer and keyboard, as a player's taps would, on what
// waits for one: on the title the download button, the terms (agree to all), the guest login and a seeded
// nickname typed and confirmed; then it reads the prologue for a moment and closes it. Each tap comes
// after a seeded moment of reading. It lives across scenes; the same seed gives the same taps at the same
// frames.

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Button;
}

class Autoplay : public engine::Component {
 public:
  static constexpr float kMinReadSeconds = 1.5f, kMaxReadSeconds = 3.0f;  // the prologue
  static constexpr float kMinTapSeconds = 0.2f, kMaxTapSeconds = 0.5f;    // the title's buttons

  static Autoplay* Attach();  // the driver on its own persistent object (one per run)

  void Update() override;
  int clicks() const { return clicks_; }  // taps made so far
  const std::string& nickname() const { return nickname_; }  // the last nickname typed

  // ---- opening a menu
  static constexpr float kOpenMenuDelaySeconds = 2;  // after the first start, so the screen has settled
  std::string openMenu;  // the menu button to tap once the game runs (object, popup or caption name)
  bool menuOpened() const { return menuOpened_; }
  // The object of the game screen's button that opens `name` (a button's object name with or without
  // "Btn_", its popup or caption), or "" when there is none; and the object names that may be asked for.
  static std::string MenuButtonFor(const std::string& name);
  static std::vector<std::string> MenuButtonNames();

 private:
  // ---- the title
  bool PlayTitle();  // true while the title scene is open
  // Taps `button` once its seeded moment has passed; true when it tapped.
  bool TapAfterAWhile(engine::Button* button);
  float tapAt_ = -1;
  const void* waitingFor_ = nullptr;
  static constexpr float kRetrySeconds = 1.0f;
  std::string nickname_;
  float confirmedAt_ = -1;  // when the typed name was confirmed; -1 before

  float readUntil_ = -1;  // game time of the next tap on the open prologue; -1 while none is open
  int clicks_ = 0;

  // ---- stages: breakthrough on a normal stage in repeat mode, after a seeded pause
  static constexpr float kMinBreakthroughSeconds = 1.0f, kMaxBreakthroughSeconds = 3.0f;
  void StagesStep();
  float breakthroughAt_ = -1;  // game time of the next breakthrough tap; -1 while none is due
  // ---- dungeons: a held ticket is played through the dungeon menu; a result popup goes on while tickets last
  static constexpr float kMinDungeonTapSeconds = 1.0f, kMaxDungeonTapSeconds = 2.0f;
  static constexpr float kDungeonRetrySeconds = 8.0f;  // a refused entry is tried again after this
  void DungeonStep();
  float dungeonTapAt_ = -1;      // game time of the next dungeon tap; -1 while none is due
  float dungeonRetryAt_ = -1;    // no new entry before this
  // ---- opening a menu
  void OpenMenuStep();
  float openMenuAt_ = -1;
  bool menuOpened_ = false;
  // ---- screens that wait for a tap: the news and the death advice are closed and a tutorial's steps tapped,
  // each after a seeded moment of reading
  void WaitingScreensStep();
  engine::Button* WaitingScreenButton() const;  // the button to tap next, or none
  // ---- growth: every seeded 4-8 s, when gold covers the cheapest open stat's step, the growth panel is
  // opened, the cheapest affordable open stat tapped until none is (at most 20 taps), and the panel closed
 public:
  static constexpr float kMinGrowthSeconds = 4.0f, kMaxGrowthSeconds = 8.0f;
  static constexpr int kMaxGrowthTaps = 20;
  int growthTaps() const { return growthTaps_; }  // stat purchases tapped so far

 private:
  void GrowthStep();
  float growthAt_ = -1;       // game time of the next look at the wallet; -1 before it is drawn
  bool growthOpen_ = false;   // the panel was asked for and is being used
  bool growthClosesPanel_ = false;  // the driver opened it, so it closes it again
  int growthPanelWait_ = 0;   // frames waited for the panel to appear
  int growthTapsThisVisit_ = 0;
  int growthTaps_ = 0;
  // ---- artifacts: once the stats are done, stones held are spent on artifact attempts before closing
 public:
  int artifactTaps() const { return artifactTaps_; }  // artifact attempts tapped so far

 private:
  int artifactTapsThisVisit_ = 0;
  int artifactTaps_ = 0;
  // ---- class options: holding option dice, every seeded 60-120 s on a normal stage the class screen is
  // opened, the dice held for 2 s and the class dungeon entered while a class stage remains (else closed)
 public:
  static constexpr float kMinClassSeconds = 60.0f, kMaxClassSeconds = 120.0f;
  static constexpr float kClassHoldSeconds = 2.0f;
  int classRolls() const { return classRolls_; }  // dice holds made so far

 private:
  void ClassStep();
  enum class ClassVisit { None, Opening, Holding, Leaving } classVisit_ = ClassVisit::None;
  float classAt_ = -1;        // game time of the next visit, or of the next move in a visit; -1 before it is drawn
  int classFrames_ = 0;       // frames waited for the screen
  int classRolls_ = 0;
  // ---- mail: when the mail button shows its badge on a normal stage, after a seeded 2-5 s the mail box is
  // opened, a lone mail claimed by its slot or several by claim-all, and the box closed; a coupon code given
  // on the command line is redeemed once in the coupon popup
 public:
  static constexpr float kMinMailSeconds = 2.0f, kMaxMailSeconds = 5.0f;
  static constexpr float kMailStepSeconds = 1.0f;  // between the moves of one visit
  std::string coupon;
  int mailVisits() const { return mailVisits_; }
  bool couponSent() const { return couponSent_; }

 private:
  void MailStep();
  void CouponStep();
  enum class MailVisit { None, Opening, Claiming, Closing } mailVisit_ = MailVisit::None;
  float mailAt_ = -1;  // game time of the visit's next move; -1 while none is due
  int mailVisits_ = 0;
  enum class CouponVisit { None, Settings, Typing, Waiting, Done } couponVisit_ = CouponVisit::None;
  float couponAt_ = -1;
  bool couponSent_ = false;
  static constexpr int kCouponTries = 5;
  int couponTries_ = 0;
  // ----
};

#pragma once
// The headless player: acts through the scripted pointer and keyboard, as a player's taps would, on what
// waits for one: on the title the download button, the terms (agree to all), the guest login and a seeded
// nickname typed and confirmed; then it reads the prologue for a moment and closes it. Each tap comes
// after a seeded moment of reading. It lives across scenes; the same seed gives the same taps at the same
// frames.

#include <optional>
#include <string>
#include <vector>

#include "engine/base/Random.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/LiveObjects.h"
#include "growth/UpgradeManager.h"

class PopUp_Full_Upgrade;
class SlotMachineManager;

namespace engine {
class Button;
}

namespace autoplay {
// A normal stage being played with nothing in the way (no flow, no loading screen).
bool PlayingNormally();
// A player taps what is in sight: a button under another screen waits until that screen goes.
bool Reachable(const engine::Component& button);
// The first live object of a screen's type that is on screen (a pooled screen stays alive when put away).
template <class Popup>
Popup* OpenPopup() {
  for (Popup* popup : engine::FindLiveObjectsOfType<Popup>())
    if (popup->gameObject()->activeInHierarchy()) return popup;
  return nullptr;
}
}  // namespace autoplay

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
  std::string loginButton = "GuestLogin";  // the login-choice button of a first start ("GoogleLogin")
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
  // The same on its own state and source of draws.
  bool TapWhenDue(engine::Button* button, const void*& waitingFor, float& tapAt, engine::Random& random,
                  float minSeconds, float maxSeconds);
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
  // ---- cats: on a normal stage at a seeded 60-120 s, then every seeded 3-5 min or when the Cats badge shows,
  // the cat screen is opened and used as a simple player would (first-open rewards, the recommended deck for
  // an empty one, merge all or level up all, an owned cat into a free slot, a 2 s candy hold on the lowest
  // deck cat), then closed. With --open-menu of a screen inside it, that screen is opened and left.
 public:
  static constexpr float kMinCatsSeconds = 60.0f, kMaxCatsSeconds = 120.0f;
  static constexpr float kMinCatsRevisit = 180.0f, kMaxCatsRevisit = 300.0f;
  static constexpr float kCatsBadgeCooldown = 20.0f;  // a badge that stays on opens the screen no faster
  static constexpr float kCatsHoldSeconds = 2.0f;
  static constexpr int kMaxCatsTaps = 40;  // a visit whose taps change nothing ends after these
  int catVisits() const { return catVisits_; }  // cat screen visits so far

 private:
  void CatsStep();
  bool CatsInnerScreenStep();  // --open-menu of a screen inside the cat screen; true while it applies
  bool CatsAct();              // one tap on the open cat screen; false when nothing is left to do
  // On the open cat screen: a badge's affinity screen or book, each enabled level-up pressed, then closed;
  // with option dice, a deck cat with an open option slot, target C and a 2 s hold of the dice. One tap.
  bool CatExtrasAct();
  engine::Ref<engine::Component> catsHeldButton_;  // the button the Holding state lets go
  bool catsDiceHeld_ = false;                       // this visit's option dice hold is done
  enum class CatsVisit { None, Opening, Acting, Holding, Leaving } catsVisit_ = CatsVisit::None;
  float catsAt_ = -1;      // game time of the next visit; -1 before it is drawn
  float catsTapAt_ = -1;   // game time of the next tap in a visit
  float catsVisitEnd_ = -1;  // when the last visit ended
  int catsFrames_ = 0;
  int catVisits_ = 0;
  bool catsHeld_ = false;  // this visit's candy hold is done
  bool catsInnerDone_ = false;
  // ---- ads: every seeded 8-12 min on a normal stage, and on every third death advice (its ad rewards, then
  // its buffs): in "Popup_Ad" one ad on the first goods slot with uses left; in "Popup_full_Buff" each free
  // use, then an ad for a buff not running; then the popup is closed. Each tap after a seeded 1-3 s, drawn
  // from the driver's own source so the other steps' draws stay as they were.
 public:
  static constexpr float kMinAdSeconds = 8 * 60.0f, kMaxAdSeconds = 12 * 60.0f;
  static constexpr float kMinAdTapSeconds = 1.0f, kMaxAdTapSeconds = 3.0f;
  static constexpr float kAdPopupWaitSeconds = 5.0f;  // a popup that does not come is given up

 private:
  void AdStep();
  bool AdTap(engine::Button* button);  // taps `button` once its seeded moment has passed
  enum class AdVisit { None, OpenAds, InAds, OpenBuffs, InBuffs } adVisit_ = AdVisit::None;
  bool adFromAdvice_ = false;  // the visit began on the death advice
  bool adAdviceShown_ = false;  // the advice was on screen last frame
  int adAdvices_ = 0;          // death advices seen
  int adBuffAds_ = 0;          // buff ads asked for in this visit
  bool adAsked_ = false;       // the goods ad was asked for in this visit
  float adAt_ = -1;            // game time of the next timed visit; -1 before it is drawn
  float adTapAt_ = -1;
  const void* adWaitingFor_ = nullptr;
  float adSince_ = 0;          // game time the current state began
  bool adSeeded_ = false;
  engine::Random adRandom_;
  // ---- chat: every seeded 5-10 game minutes on a normal stage the chat is opened, a seeded line typed and
  // sent, and the chat closed after a seeded 3-5 s; drawn from a stream of its own, so the run's other
  // draws stay as they were
 public:
  static constexpr float kMinChatSeconds = 300, kMaxChatSeconds = 600;
  static constexpr float kMinChatReadSeconds = 3, kMaxChatReadSeconds = 5;
  int chatLines() const { return chatLines_; }  // lines typed and sent so far

 private:
  void ChatStep();
  engine::Random chatRandom_{engine::Random::Global()};  // reseeded from the run's seed on the first step
  bool chatSeeded_ = false;
  float chatAt_ = -1;      // game time of the next visit, or of the close in a visit; -1 before it is drawn
  bool chatVisit_ = false;  // the chat was opened and a line sent
  int chatLines_ = 0;
  // ---- shop: every seeded 10-15 game minutes on a normal stage the shop is opened, the cheapest gem
  // product bought that leaves an 11-cat draw's gems, once a run "gem_001" (paid through the store), and the
  // shop closed; the day's banner popup is closed when it shows
 public:
  static constexpr float kMinShopSeconds = 600, kMaxShopSeconds = 900;
  static constexpr float kShopCardsSeconds = 1.5f;  // the cards' own set-up before a press

 private:
  void ShopStep();
  void CostumeWindowStep();  // --open-menu of the costume window: shown once the growth screen is open
  bool costumeShown_ = false;
  bool InSight(const engine::Component& button) const;  // not under another screen
  bool OnNormalStage() const;  // a normal stage being played with nothing in the way
  engine::Random shopRandom_{engine::Random::Global()};  // reseeded from the run's seed on the first step
  bool shopSeeded_ = false;
  float shopAt_ = -1;  // game time of the next visit or of the visit's next move; -1 before it is drawn
  enum class ShopVisit { None, Opening, Buying, Store, Leaving } shopVisit_ = ShopVisit::None;
  bool storeBought_ = false;  // "gem_001" was pressed this run
  const void* shopPressed_ = nullptr;  // the card pressed, until its purchase ends
  // ---- evolution: every seeded 2-4 min, when the points cover the cheapest track below its maximum, the
  // evolution tab is opened, that track bought while the points last, and the screen closed
 public:
  static constexpr float kMinEvolveSeconds = 120.0f, kMaxEvolveSeconds = 240.0f;
  int evolveTaps() const { return evolveTaps_; }  // evolution purchases tapped so far
  // The upgrade screen's tab named by an --open-menu value "PopUp_Full_Upgrade:TAB"; none for other values.
  static std::optional<PopUp_Full_Upgrade_Menu> UpgradeTabFor(const std::string& name);
  static bool TapTab(PopUp_Full_Upgrade& screen, PopUp_Full_Upgrade_Menu menu);  // unless shown; true when tapped

 private:
  void EvolveStep();
  bool TapGrowthButton();  // the game screen's growth button, when shown; true when tapped
  void OpenTabStep();  // the tab an --open-menu value names, once the screen is open
  enum class Visit { Growth, Class, Evolve, Draw, Ring };
  bool ScreenBusy(Visit self) const;  // another visit uses the upgrade screen
  std::optional<PopUp_Full_Upgrade_Menu> openTab_;
  bool evolveOpen_ = false;
  bool evolveLeaving_ = false;  // the visit has bought what the points allow
  float evolveAt_ = -1;
  int evolveWait_ = 0;
  int evolveTaps_ = 0;
  // ---- attendance and passes: on the open attendance card the claimable day is tapped after a seeded 1-3 s,
  // then the card closed; when the pass button shows its badge on a normal stage (at most every seeded
  // 30-60 s) the pass popup is opened, claim-all tapped and the popup closed. Drawn from a stream of their
  // own, so the run's other draws stay as they were
 public:
  static constexpr float kMinCardSeconds = 1, kMaxCardSeconds = 3;
  static constexpr float kMinPassSeconds = 30, kMaxPassSeconds = 60;

 private:
  void AttendanceStep();
  void PassStep();
  engine::Random passRandom_{engine::Random::Global()};  // reseeded from the run's seed on the first step
  bool passSeeded_ = false;
  float cardAt_ = -1;  // game time of the card's next tap; -1 while none is due
  enum class PassVisit { None, Opened, Claimed } passVisit_ = PassVisit::None;
  float passAt_ = -1;  // game time of the next pass visit or move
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
  // ---- slot machine: holding coins on a normal stage, after a seeded 1-3 s the chooser is set once to 10
  // with loop on and spin tapped; a waiting item is equipped when it beats the worn one in any stat, else
  // sold; an affordable machine level is bought. Its own stream, so the run's other draws stay as they were.
 public:
  static constexpr float kMinSlotSeconds = 1.0f, kMaxSlotSeconds = 3.0f;

 private:
  void SlotStep();
  void NewItemWindowStep(SlotMachineManager& machine);
  engine::Random slotRandom_{engine::Random::Global()};  // reseeded from the run's seed on the first step
  bool slotSeeded_ = false;
  bool slotChooserSet_ = false;
  float slotAt_ = -1;  // game time of the next move; -1 while none is due

  // ---- draws: on a normal stage, when the gems cover a cat count: the draw button, the largest cat count
  // the gems pay, the result's close button once it shows, a level bar's reward while its button is on,
  // then the popup's close; each tap after a seeded 1-3 s. A draw that brought a new cat calls the cat visit.
 public:
  static constexpr float kMinDrawTapSeconds = 1.0f, kMaxDrawTapSeconds = 3.0f;
  int drawVisits() const { return drawVisits_; }

 private:
  void DrawStep();
  bool DrawTap(engine::Button* button);  // after the seeded delay; true when tapped
  enum class DrawVisit { None, Opening, Pressing, Waiting, Closing } drawVisit_ = DrawVisit::None;
  const void* drawWaitingFor_ = nullptr;
  float drawTapAt_ = 0;
  int drawFrames_ = 0;
  int drawVisits_ = 0;
  int catsOwnedBefore_ = 0;
  float drawNextVisit_ = 0;  // game time before which no new visit starts
  bool drawMenuPressed_ = false;  // --open-menu of the draw popup: its one press is made
  static constexpr float kDrawRevisitSeconds = 30.0f;

  // ---- rings: a full angel ring is tapped after a seeded 0.5-2 s, and auto mode turned on once while an
  // auto ticket is held; every seeded 2-4 min, when a stone's badge shows, the ring tab is opened, that stone
  // selected and levelled while affordable (at most 20 taps), the ring upgrade taken when offered, and the
  // screen closed. Drawn from a stream of its own, so the run's other draws stay as they were.
 public:
  static constexpr float kMinRingTapSeconds = 0.5f, kMaxRingTapSeconds = 2.0f;
  static constexpr float kMinRingSeconds = 120.0f, kMaxRingSeconds = 240.0f;
  static constexpr int kMaxStoneTaps = 20;
  int stoneTaps() const { return stoneTaps_; }  // stone levels tapped so far

 private:
  void RingStep();
  bool RingVisitStep();  // the stone visit; true while it uses the screen
  engine::Random ringRandom_;
  bool ringSeeded_ = false;
  const void* ringWaitingFor_ = nullptr;
  float ringTapAt_ = -1;
  bool ringAutoTried_ = false;
  enum class RingVisit { None, Opening, Buying, Upgrading, Leaving } ringVisit_ = RingVisit::None;
  float ringAt_ = -1;       // game time of the next visit, or of the end of the ring upgrade's effect
  int ringWait_ = 0;        // frames waited for the screen
  int stoneTapsThisVisit_ = 0;
  int stoneTaps_ = 0;
  int ringStone_ = 0;       // the stone this visit buys

  // ---- roulette: holding a ticket on a normal stage, every seeded 2-4 min the roulette menu is opened, each
  // wheel the tickets pay spun once and the menu closed when they stop. Its own stream, so the run's other
  // draws stay as they were.
 public:
  static constexpr float kMinRouletteSeconds = 120.0f, kMaxRouletteSeconds = 240.0f;

 private:
  void RouletteStep();
  engine::Random rouletteRandom_{engine::Random::Global()};  // reseeded from the run's seed on the first step
  bool rouletteSeeded_ = false;
  enum class RouletteVisit { None, Opening, Spinning } rouletteVisit_ = RouletteVisit::None;
  float rouletteAt_ = -1;      // game time of the next visit; -1 while none is drawn
  float rouletteMoveAt_ = -1;  // game time of the visit's next move

  // ---- missions and the daily loop: on a normal stage the mission bar's claim is tapped when shown, and an
  // upgrade screen the claim's pointer opened is handed to the growth visit (which buys, then closes it); when
  // the daily-quest or achievement badge shows (looked at every seeded 20-40 s) that popup is opened, claimed
  // all and closed. Each tap after a seeded 1-3 s, from a stream of its own so the other visits' draws stay.
 public:
  static constexpr float kMinQuestTapSeconds = 1, kMaxQuestTapSeconds = 3;
  static constexpr float kMinBadgeSeconds = 20, kMaxBadgeSeconds = 40;
  int missionClaims() const { return missionClaims_; }  // mission bar claims tapped so far

 private:
  void MissionStep();
  void QuestBadgeStep();
  float QuestDraw(float min, float max);
  engine::Random questRandom_{engine::Random::Global()};  // reseeded from the run's seed on the first step
  bool questSeeded_ = false;
  float missionTapAt_ = -1;  // game time of the claim tap; -1 while none is due
  bool missionPointed_ = false;  // a claim was tapped: a screen its pointer opens is looked for
  float missionPointerUntil_ = -1;
  int missionClaims_ = 0;
  enum class BadgeVisit { None, Opening, Claiming, Closing } badgeVisit_ = BadgeVisit::None;
  std::string badgeButton_;  // the menu button of the visit
  float badgeAt_ = -1;       // game time of the visit's next move, or of the next look at the badges

  // ---- idle reward: the chest badge tapped after a seeded 1-3 s, then the full popup claimed plainly, or
  // with gems when 1,000 or more are held; asked to open "Popup_idle_reward", the full popup stays open
 public:
  static constexpr float kMinIdleSeconds = 1.0f, kMaxIdleSeconds = 3.0f;
  static constexpr int kIdleGemFloor = 1000;

 private:
  void IdleStep();
  float idleAt_ = -1;  // game time of the next tap; -1 while none is due
  // ---- scout: from the scout button's stage, every seeded 60-120 s on a normal stage, the scout screen is
  // opened, its main button tapped (start all or claim all) and the screen closed
 public:
  static constexpr float kMinScoutSeconds = 60.0f, kMaxScoutSeconds = 120.0f;
  static constexpr float kScoutStepSeconds = 1.0f;  // between the moves of one visit
  static constexpr int kScoutStage = 150;            // the scout button's stage

 private:
  void ScoutStep();
  enum class ScoutVisit { None, Opening, Closing } scoutVisit_ = ScoutVisit::None;
  float scoutAt_ = -1;
  // ---- chapter rewards: when a chapter or level row can be claimed, at most every seeded 60-120 s on a
  // normal stage, the chapter screen is opened, both tabs claimed in order and the screen closed
 public:
  static constexpr float kMinChapterSeconds = 60.0f, kMaxChapterSeconds = 120.0f;
  static constexpr float kChapterStepSeconds = 1.0f;  // between the moves of one visit

 private:
  void ChapterStep();
  enum class ChapterVisit { None, Opening, Claiming, Closing } chapterVisit_ = ChapterVisit::None;
  float chapterAt_ = -1;
  bool chapterSeeded_ = false;
  engine::Random chapterRandom_{engine::Random::Global()};  // reseeded from the run's seed on the first step
  // ---- ranking rewards: on the ranking reward's badge, at most every seeded 60-120 s on a normal stage, the
  // ranking popup is opened, its load waited out, each tab's own reward claimed when it offers one, and closed
 public:
  static constexpr float kMinRankSeconds = 60.0f, kMaxRankSeconds = 120.0f;
  static constexpr float kRankStepSeconds = 1.0f;  // between the moves of one visit

 private:
  void RankStep();
  enum class RankVisit { None, Opening, Tab, Claim, Closing } rankVisit_ = RankVisit::None;
  float rankAt_ = -1;
  int rankTab_ = 0;
  bool rankSeeded_ = false;
  engine::Random rankRandom_{engine::Random::Global()};  // reseeded from the run's seed on the first step
  // ---- the account popup: once a normal stage runs, settings, its account row, then the asked button
  // (confirmed where the popup asks); "--open-menu Popup_Account" stops at the popup and leaves it open
 public:
  static constexpr const char* kAccountActions[] = {"link-google", "logout", "delete"};
  static bool IsAccountAction(const std::string& action);
  std::string accountAction;  // one of kAccountActions, or empty

 private:
  void AccountStep();
  enum class AccountVisit { None, Settings, Popup, Action, Confirm, Done } accountVisit_ = AccountVisit::None;
  float accountAt_ = -1;
  // ----
};

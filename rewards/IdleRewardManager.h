#pragma once
// The idle (offline) reward: back after "ReconnectMinTime" minutes or more away by the server's clock, the
// player is offered kills' worth of gold, lucky boxes, experience and cat kills (the popups in
// Popup_idle_reward). The last-seen time lives on the back end ("IdleRewardTime"), written after each check and
// every 180 s. Without the server's time (the clock's fallback mode) nothing is checked and nothing written.

#include <optional>
#include <queue>
#include <string>
#include <vector>

#include "engine/base/DateTime.h"
#include "engine/core/Routine.h"
#include "foundation/ItemResultData.h"
#include "foundation/Singleton.h"

// The display record handed to the popups.
struct IdleRewardData {
  std::string lastRewardDate;  // the last-seen time, "yyyy-MM-dd HH:mm:ss"
  double artifactTimeRatio = 0;               // percent
  double t_artifactsIdleRewardTimeRatio = 0;  // percent
  double maxtime = 0;                         // minutes: the cap
  std::string afktime;                        // the away text, "hh:mm:ss" and " (MAX)" when capped
  int killsPerMonster = 0;                    // the idle kill count
  float luckyBoxRatio = 0;                    // percent
};

// The offer on the table, and its copy in the save: kept from the badge on until claimed, so quitting with it
// open loses nothing and a restart offers it again (with `opened`, its experience and cat kills already paid).
class IdleRewardState {
 public:
  static inline bool _isIdleReward = false;  // an offer waits to be claimed
  static constexpr const char* kOfferKey = "IdleRewardOffer";  // local save: the kept offer, JSON

  struct Offer {
    int grade = 0;
    std::string time;     // the badge's away text with its prefix
    std::vector<int> rows;  // lucky-box rows drawn
    IdleRewardData data;
    int kills = 0;          // the idle kill count the offer was made from
    double minutes = 0;     // the away minutes counted, after the cap
    bool opened = false;    // the full popup opened: experience and cat kills paid, `items` fixed
    std::vector<ItemResultData> items;  // the goods list once opened
  };
  static void Keep(const Offer& offer);
  static std::optional<Offer> Kept();  // none when nothing is kept or the text is unreadable (one log)
  static void Forget();
};

class IdleRewardManager : public Singleton<IdleRewardManager> {
 public:
  static constexpr double kCapMinutes = 120;
  static constexpr float kSaveInterval = 180;  // seconds between last-seen writes

  // What time away is worth; none below the minimum (a clock moved backwards included).
  struct Evaluation {
    int kills = 0;
    int grade = 0;        // 0, 1 or 2 by the full time away
    std::string afktime;  // whole hours, minutes, seconds; " (MAX)" when over the cap
    double cap = 0;       // minutes
    double counted = 0;   // minutes, after the cap
  };
  static std::optional<Evaluation> Evaluate(double elapsedMinutes, double idleTimeStat, int minMinutes,
                                            int killsPerMinute, int multiplier);
  static std::string FormatLastSeen(const engine::DateTime& now);           // the quoted +09:00 round-trip form
  static std::optional<engine::DateTime> ParseLastSeen(const std::string& stored);  // its wall clock, Korean time

  int RewardAmount() const { return rewardAmount; }  // the idle kill count of the last offer
  // The run's claims, for the run report.
  static inline int claims = 0, claimedKills = 0, claimedMinutes = 0;

  void Awake() override;                          // starts a check
  void OnApplicationPause(bool paused) override;  // a resume starts a check

  engine::Routine IeInit();
  engine::Routine IeIdleRewardTime();
  engine::Routine SaveCurrentTimeRoutine();

  int rewardAmount = 0;
  double lastCountedMinutes = 0;  // of the last offer

 private:
  engine::Routine IeAutoSave();
  void Offer(int grade, const std::string& timeText, std::queue<int> rows, const IdleRewardData& data);
  bool _isAutoSaveRunning = false;
  bool _isChecking = false;
};

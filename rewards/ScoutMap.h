#pragma once
// One scout map's party: its time left, the finds it has piled up (kept in the save until claimed) and its
// one-second live routine on the shared routine host. Time away counts through the server's clock: on start
// and on resume the missed ten-second periods are drawn at once.

#include <map>
#include <optional>
#include <string>

#include "engine/base/DateTime.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "foundation/Dev.h"
#include "foundation/GameEvent.h"

// The saved keys of a map, its index in place of {0}.
class SKey {
 public:
  static std::string Time(int idx);           // "Scout_{0}_Time": seconds left
  static std::string LastSavedTime(int idx);  // "Scout_{0}_LastSavedTime": Korean clock time of the last save
  static std::string Rewards(int idx);        // "Scout_{0}_Rewards": the finds, JSON by goods name
  static constexpr const char* kTimeForm = "yyyy-MM-dd HH:mm:ss";  // the one form written
};

class ScoutMap {
 public:
  static constexpr float kRewardGetTime = 10;  // seconds per find

  int idx = 0;
  float maxTime = 0;                         // the full scout time
  float rewardGetTime = kRewardGetTime;
  float scoutTime = 0;                       // time left; 0 or less: not running
  std::map<Dev::RewardType, int> savedRewards;
  GameEvent<std::string, bool> timeTextEvent;  // (find text, a find was made)
  GameEvent<> Complete, Start;

  // Draws and time left after `spanSeconds` away with `timeLeft`: a span below 0 counts as 0.
  struct CatchUp {
    int draws = 0;
    float timeLeft = 0;
  };
  static CatchUp Count(float timeLeft, double spanSeconds);

  void Init(int index);  // loads an open map and catches up the time since its last save
  bool IsOpen() const;
  float MaxTime();                      // the full time now, also kept in maxTime
  float GetCalculatedMaxTime() const;   // the same without keeping it
  float ScoutTime() const { return scoutTime; }
  const std::map<Dev::RewardType, int>& SavedRewards() const { return savedRewards; }

  void ResumeCatchUp();  // the time since the last pause save, drawn; the live routine restarted
  void SavePauseTime();
  void SaveTime();
  void Restart();       // a new scout of full time unless finds wait
  void GetAllReward();  // empties the finds and restarts; the caller credits them
  void CollectRewards(int draws = 1);  // draws of finds, read and saved once for all of them
  void EndNow();          // the pass ended: the rest of the time yields nothing
  void StartLive();
  void StopLive();
  void LoadRewards();
  std::optional<engine::DateTime> LastSaved() const;  // none when missing or unreadable

 private:
  engine::Routine IeLive();
  void SaveRewards() const;
  engine::Coroutine live_;
  bool live_running_ = false;
};

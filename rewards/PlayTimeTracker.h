#pragma once
// The total time played, kept in the save under "TotalPlayTime" (seconds), and the minute of play that
// advances the two play-time daily quests. One tracker lives for the whole run across scene loads; a second
// one destroys itself.

#include "engine/base/DateTime.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

class PlayTimeTracker : public engine::Component {
 public:
  static constexpr const char* kKey = "TotalPlayTime";
  static constexpr float kInterval = 60;  // game seconds between saves, and between quest minutes

  static PlayTimeTracker* Instance() { return instance_.get(); }

  void Awake() override;  // becomes the instance and loads, or destroys itself when one lives

  float GetTotalPlayTimeSeconds() const;  // saved time plus the current segment on the game clock

  float savedPlayTime = 0;            // seconds before the current segment
  engine::DateTime sessionStartTime;  // start of the current segment, game time

 private:
  engine::Routine IeStart();
  engine::Routine IeAutosave();
  engine::Routine IeMinuteTicks();
  float SegmentSeconds() const;
  bool started_ = false;
  static inline engine::Ref<PlayTimeTracker> instance_;
};

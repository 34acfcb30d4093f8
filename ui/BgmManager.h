#pragma once
// The music: one source, "BGM_idleBattle" once the switches exist, muted while the BGM switch is off (the
// track goes on silently). A change of track fades the music out over 1 s of game time, loads the new clip
// and fades it in to the source's own volume. One change runs at a time: a new request replaces a running
// one and fades from wherever the volume stands. A clip that fails to load (missing, damaged) leaves the old
// one playing at its volume, and is reported once.

#include <string>

#include "engine/audio/AudioSource.h"
#include "foundation/GameEvent.h"
#include "foundation/Singleton.h"
#include "foundation/StageData.h"

class StageTransition;

class BgmManager : public Singleton<BgmManager> {
 public:
  static constexpr const char* kBattleBgm = "BGM_idleBattle";
  static constexpr float kFadeSeconds = 1;

  engine::Ref<engine::AudioSource> audioSource;  // the music source, set on the scene object
  float volume = 1;                              // the source's own volume, taken at creation

  void Awake() override;  // waits for the switches, subscribes and starts the battle track
  void Start() override;  // subscribes to the stage transitions when the flow was not there yet

  void LoadBgm(const std::string& address);  // starts the change of track (skipped when it already plays)
  void GetSound();                           // mute from the BGM switch
  void SetEvent();                           // the BGM switch's own event and the stage transitions
  bool IsChanging() const { return _change.IsRunning(); }

 private:
  engine::Routine IeInit();
  engine::Routine IeLoadBgm(std::string address);
  engine::Routine IeFade(float from, float to);
  void OnStageTransition(const StageData& data);

  StageTransition* _stageTransition = nullptr;
  GameEvent<>* _settingEvent = nullptr;
  EventSubscription _settingSubscription;
  engine::Coroutine _change;
};

#pragma once
// The one gate through which the battle changes stage: the first stage, the next one after a boss, one
// back after a death, a chosen one, and into and out of the dungeons. A flow applies its state changes
// (stage type and number, play flag, invincibility, rank, counters, music) and then raises the
// stage-transition event once; a request while one is handled, or later in the frame that handled one, is
// refused with a toast, not queued.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/Dev.h"
#include "foundation/Singleton.h"
#include "foundation/StageTransition.h"
#include "server/RankData.h"

class StageFlowManager : public Singleton<StageFlowManager> {
 public:
  static constexpr float kInvincibleSeconds = 5;

  // Starts the flow of that type (customStage is read by CustomStage only); refused with a toast while
  // another flow is handled or in the frame one was. A value outside the 21 flow types throws
  // std::out_of_range("stageFlowType").
  void StartFlow(Dev::StageFlowType flowType, int customStage);

  // A flow is being handled, or one was in this frame: its listeners' routines have not run yet.
  bool IsProcessingFlow() const;
  // Ends at once while no flow holds the gate, else on the first frame it is free: a caller that must not
  // be refused (a countdown's end, a death) waits on it before its request.
  static engine::Routine IeWaitUntilFree();
  bool PlayerInvincible() const { return _playerInvincible; }  // the hero takes no damage on a normal stage

  StageTransition& OnStageTransition() { return _onStageTransition; }  // raised once per flow
  void InvokeStageTransition(const StageData& data) { _onStageTransition.Invoke(data); }

  // The music a flow asks for, or empty to keep what plays; battle music draws its track (1 to 5).
  static std::string BgmKey(Dev::StageFlowType flowType, bool isAuto);

  // The stage board has answered after a next stage: stores it, refreshes the HUD rank and, when the rank
  // moved from `previousRank` (0: none), shows the toast.
  static void OnStageRankLoaded(int previousRank, std::vector<RankData> list, std::optional<RankData> mine);
  // The toast for a rank move ("랭킹:" steps and an up or down arrow); empty when the rank stayed.
  static std::string RankToastText(int previousRank, int newRank);

 private:
  void HandleStageFlow(Dev::StageFlowType flowType, int customStage);
  void InternalHandleStageFlow(StageData& record);
  void Stage(Dev::StageType type, StageData& record);
  void StopPlayer();
  void StartInvincibleTimer(float seconds);
  static engine::Routine IeInvincibleTimer(engine::Ref<StageFlowManager> self, float seconds);
  void UpdateRank();
  static engine::Routine IeUpdateRank(int previousRank, int stage);
  void EventCheck(Dev::StageFlowType flowType);
  void Bgm(Dev::StageFlowType flowType);

  bool _isProcessingFlow = false;
  std::optional<uint64_t> _flowFrame;  // the frame of the last flow handled
  bool _playerInvincible = false;
  StageTransition _onStageTransition;
};

#pragma once
// The stage ranking on the main screen: at the start of the game scene it submits the saved normal stage,
// reads the stage top 100 with the player's place, shows the place on `rankTmp` ("STAGE\n1st"), enables
// the ranking opener (disabled until that first answer) and starts loading every ranking. The stage flow
// reaches it through Admin to refresh the label after each next stage.

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "server/RankType.h"
#include "server/RankingCombinedData.h"

class PlayFabLeaderboard : public engine::Component {
 public:
  static constexpr const char* kRankAlarmKey = "RankAlarmKey";  // the once-a-day trigger of the ranking badge

  engine::Ref<engine::Text> rankTmp;            // the stage rank label
  engine::Ref<engine::Button> rankMEnuOpener;   // opens the ranking screen; disabled until the first fetch answers
  bool isInit = false;
  RankingCombinedData rankingData;              // the last combined stage ranking read

  void Awake() override;            // starts the start-up routine
  void OnDestroy() override;        // Admin no longer reaches it
  void SetRankText(RankType type);  // Stage: "STAGE\n" + ordinal of the own stage place, or "STAGE\n-"

 private:
  engine::Routine IeStart();
};

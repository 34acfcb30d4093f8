#include "rewards/RewardsRegistration.h"

#include "foundation/SceneSteps.h"
#include "rewards/AchManager.h"
#include "rewards/ChapterManager.h"
#include "rewards/MissionManager.h"
#include "rewards/PassAchManager.h"
#include "rewards/PlayFabInventory.h"
#include "rewards/RankRewardManager.h"
#include "rewards/ScoutManager.h"

void RegisterRewards() {
  SceneSteps::AddManager<AchManager>("Game", "AchManager");
  SceneSteps::AddManager<ChapterManager>("Game", "ChapterManager");
  SceneSteps::AddManager<ScoutManager>("Game", "ScoutManager");
  SceneSteps::AddManager<MissionManager>("Game", "MissionManager");
  SceneSteps::AddManager<PassAchManager>("Game", "PassAchManager");
  SceneSteps::AddManager<RankRewardManager>("Game", "RankRewardManager");
  SceneSteps::AddManager<PlayFabInventory>("Game", "PlayFabInventory");
}

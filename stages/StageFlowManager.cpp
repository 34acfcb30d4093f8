/*
 * Turns a flow request into a new battle state and then announces it. StartFlow takes the gate,
 * HandleStageFlow builds one StageData record, InternalHandleStageFlow fills it while updating
 * StageManager, and the finished record goes to the transition listeners. Mission counters and
 * music come after the switch inside that step, so they work on the new state. Rank updates and
 * the invincibility timer run on as coroutines on CoroutineRunner after the flow has ended. The
 * block at the bottom installs the hooks through which foundation code reaches the event and
 * starts the first stage.
 */
#include "stages/StageFlowManager.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "combat/DpsService.h"
#include "combat/PlayerSystem.h"
#include "combat/Player_Normal.h"
#include "rewards/PassAchManager.h"
#include "ui/GameScreenHooks.h"
#include "engine/base/Random.h"
#include "engine/base/TextFormat.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "foundation/Admin.h"
#include "foundation/CoroutineRunner.h"
#include "foundation/FormatHelper.h"
#include "foundation/KeyUtil.h"
#include "growth/Alarm.h"
#include "server/LeaderData.h"
#include "server/PlayFabLeaderboard.h"
#include "server/Rank.h"
#include "foundation/DebugUtil.h"
#include "foundation/EventManager.h"
#include "foundation/MissionUtil.h"
#include "stages/DungeonManager.h"  // dungeons: the sheets
#include "stages/DungeonPopupHelper.h"
#include "stages/StageManager.h"
#include "ui/AlarmPopup.h"
#include "ui/BgmManager.h"
#include "ui/LocalizationManager.h"

using Flow = Dev::StageFlowType;
using Type = Dev::StageType;

void StageFlowManager::StartFlow(Dev::StageFlowType flowType, int customStage) {
  // Checked before the gate is taken, so an undefined value throws without marking a flow as
  // running.
  if (!EnumIsDefined(flowType)) throw std::out_of_range("stageFlowType");
  if (IsProcessingFlow()) {
    AlarmPopup::Show("모드 번경중입니다.", AlarmPopupType::Temporary, 2);
    DebugUtil::DebugText(engine::Format("이미 StageFlow 처리 중입니다. ({0})", Dev::ToString(flowType)));
    return;
  }
  _isProcessingFlow = true;
  // Recorded before the handling starts. A flow handled in frame 100 keeps the gate shut for the
  // rest of that frame, and requests are accepted again from frame 101.
  _flowFrame = engine::Time::frameCount();
  HandleStageFlow(flowType, customStage);
}

bool StageFlowManager::IsProcessingFlow() const {
  // The flag covers requests made from inside a flow, the frame number those made later in the
  // same frame. Before the first flow _flowFrame is empty, and an empty optional equals no frame
  // number, not even 0.
  return _isProcessingFlow || _flowFrame == engine::Time::frameCount();
}

engine::Routine StageFlowManager::IeWaitUntilFree() {
  // The instance is looked up again on each poll, so a manager destroyed during the wait counts as
  // free instead of leaving a dangling pointer.
  auto busy = [] {
    const StageFlowManager* flow = Instance();
    return flow && flow->IsProcessingFlow();
  };
  if (!busy()) co_return;
  auto opened = engine::WaitWhile(busy);
  // The wait reserves nothing: the caller has to make its request straight after it, and of two
  // callers released in the same frame the second is refused.
  co_await opened;
}

// Every state change is made before the event; the busy flag drops only after it, so a listener's own
// request is refused.
void StageFlowManager::HandleStageFlow(Dev::StageFlowType flowType, int customStage) {
  DebugUtil::DebugText("stageFlowType호출 : " + Dev::ToString(flowType));
  StageData record(flowType);
  record.customStage = customStage;
  InternalHandleStageFlow(record);
  DebugUtil::DebugText("stageFlowType호출완료 : " + Dev::ToString(flowType));
  InvokeStageTransition(record);
  _isProcessingFlow = false;
}

// Writes the type to both the record and StageManager, then loads currentStage with the stage
// GetStage returns for that type. A case that wants another number must call setCurrent after
// this, or its value is overwritten.
void StageFlowManager::Stage(Dev::StageType type, StageData& record) {
  record.stageType = type;
  if (StageManager* stages = StageManager::Instance()) {
    stages->CurrentStageType(type);
    stages->currentStage = stages->GetStage(type);
  }
}

// Ends the hero's running routines, so that none started on the old stage carries on into the new
// one.
void StageFlowManager::StopPlayer() {
  if (PlayerSystem* players = PlayerSystem::Instance())
    if (Player_Normal* hero = players->player.get()) hero->StopAllCoroutines();
}

void StageFlowManager::StartInvincibleTimer(float seconds) {
  CoroutineRunner::Instance()->RunCoroutine(IeInvincibleTimer(this, seconds));
}

// On the routine host, so a flow's timer outlives nothing it needs: the manager is held by handle.
engine::Routine StageFlowManager::IeInvincibleTimer(engine::Ref<StageFlowManager> self, float seconds) {
  // With a 5 second timer running, a second request 3 seconds in leaves the end where it was, 2
  // seconds later.
  if (!self || self->_playerInvincible) co_return;  // a running timer is neither extended nor restarted
  self->_playerInvincible = true;
  co_await engine::WaitForSeconds(seconds);
  // The handle is resolved again because the manager may have been destroyed during the wait.
  if (StageFlowManager* flow = self.get()) flow->_playerInvincible = false;
}

void StageFlowManager::UpdateRank() {
  // Read before the request goes out, since OnStageRankLoaded overwrites MyStageRankData and the
  // old rank would be lost for the toast.
  const int previous = LeaderData::MyStageRankData ? LeaderData::MyStageRankData->Idx : 0;
  StageManager* stages = StageManager::Instance();
  const int stage = stages ? stages->GetStage(Type::Normal) : 1;
  CoroutineRunner::Instance()->RunCoroutine(IeUpdateRank(previous, stage));
}

engine::Routine StageFlowManager::IeUpdateRank(int previousRank, int stage) {
  // The score is submitted and waited for before the board is fetched, so that the answer can
  // already reflect the new stage.
  co_await CoroutineRunner::Instance()->RunCoroutineAndWait(Rank().IeSubmitScore(KeyUtil::StageRankKEY, stage, {}));
  co_await CoroutineRunner::Instance()->RunCoroutineAndWait(Rank().IeGetLeaderboardWithMyRank(
      KeyUtil::StageRankKEY, 100, [previousRank](std::vector<RankData> list, std::optional<RankData> mine) {
        OnStageRankLoaded(previousRank, std::move(list), std::move(mine));
      }));
}

void StageFlowManager::OnStageRankLoaded(int previousRank, std::vector<RankData> list, std::optional<RankData> mine) {
  // The new data is stored before SetRankText, so the HUD refresh finds the fresh rank.
  LeaderData::StageRankData = std::move(list);
  LeaderData::MyStageRankData = std::move(mine);
  if (Admin* admin = Admin::Instance())
    if (PlayFabLeaderboard* board = admin->playFabLeaderboard.get()) board->SetRankText(RankType::Stage);
  const int newRank = LeaderData::MyStageRankData ? LeaderData::MyStageRankData->Idx : 0;
  const std::string text = RankToastText(previousRank, newRank);
  if (!text.empty()) Alarm::Init(text);
}

std::string StageFlowManager::RankToastText(int previousRank, int newRank) {
  if (previousRank == newRank) return {};
  // A move from 12 to 9 gives 3 and the up arrow; from 9 to 12 gives -3, shown as 3 with the down
  // arrow.
  const int d = previousRank - newRank;  // a smaller rank number is a climb
  return engine::Format(LocalizationManager::Text("Dungeon_RankToast"),
                        FormatHelper::Format(BigDouble(static_cast<double>(std::abs(d))), 2, true)) +
         FormatHelper::FormatSpriteName(d > 0 ? "StatusUp" : "StatusDown");
}

// Applies the state changes of one flow: the switch sets stage, player and record, then counters
// and music follow. The cases that set record.isInit tell the listeners so through the record; the
// others leave it as it was constructed.
void StageFlowManager::InternalHandleStageFlow(StageData& record) {
  StageManager* stages = StageManager::Instance();
  // Taken before the switch because Stage() replaces currentStage; the next and previous flows
  // count from this value.
  const int c = stages ? stages->currentStage : 1;
  const bool isAuto = DungeonPopupHelper::IsAuto;
  auto setCurrent = [stages](int stage) {
    // Going back from stage 1 asks for 0 and stays at 1; a custom stage of 0 or less also becomes
    // 1.
    if (stages) stages->currentStage = std::max(1, stage);  // stage 1 is the first row of the table
  };
  auto raiseSaved = [stages](Type type) {
    if (!stages) return;
    // ---- dungeons: a dungeon's stage never rises past its sheet's last row (that row is replayed)
    const int next = stages->GetStage(type) + 1;
    if (!DungeonManager::Row(type, next)) return;
    // ----
    stages->SetStage(type, next);
  };
  auto hideDeathPopup = [] { GameScreenHooks::HideDeathAdvice(); };
  auto play = [] { Dev::IsPlay = true; };

  switch (record.stageFlowType) {
    case Flow::NextStage:
      Stage(Type::Normal, record);
      // From stage 12 this sets 13. The hero's routines are not stopped here, unlike on the way
      // back or out of a dungeon.
      setCurrent(c + 1);
      UpdateRank();
      DpsGlobalRange::Configure(0.5f, 1.1, 8);
      DpsGlobalRange::Reset(BigDouble(0.0));
      break;
    case Flow::RepeatStage:
      Stage(Type::Normal, record);
      break;
    case Flow::PreviousStage:
      StopPlayer();
      Stage(Type::Normal, record);
      setCurrent(c - 1);
      StartInvincibleTimer(kInvincibleSeconds);
      record.isInit = true;
      play();
      break;
    case Flow::BossStage:
      // Changes no stage state, yet the transition event is still raised afterwards.
      break;
    case Flow::FirstStage:
      // The stage number is the one Stage() loads; the customStage passed with this flow is not
      // read.
      Stage(Type::Normal, record);
      record.isInit = true;
      play();
      break;
    case Flow::CustomStage:
      Stage(Type::Normal, record);
      setCurrent(record.customStage);
      StartInvincibleTimer(kInvincibleSeconds);
      break;
    case Flow::DungeonCandy:
    case Flow::DungeonSlotMachineCoin:
    case Flow::DungeonGold:
    case Flow::DungeonClass:
    case Flow::DungeonDamageRank:
    case Flow::DungeonDefence: {
      // Pairs each entry flow with its stage type. A dungeon added to the case labels needs a row
      // here too, or the loop matches nothing and the previous stage type stays in force.
      static constexpr struct {
        Flow flow;
        Type type;
      } kEntries[] = {{Flow::DungeonCandy, Type::DungeonCandy},
                      {Flow::DungeonSlotMachineCoin, Type::DungeonSlotMachineCoin},
                      {Flow::DungeonGold, Type::DungeonGold},
                      {Flow::DungeonClass, Type::DungeonClass},
                      {Flow::DungeonDamageRank, Type::DungeonDamageRank},
                      {Flow::DungeonDefence, Type::DungeonDefence}};
      hideDeathPopup();
      for (const auto& entry : kEntries)
        if (entry.flow == record.stageFlowType) Stage(entry.type, record);
      record.isInit = true;
      break;
    }
    case Flow::DungeonCandy_End:
      StopPlayer();
      // With auto on, the same dungeon is entered again; otherwise the hero returns to the normal
      // stage.
      Stage(isAuto ? Type::DungeonCandy : Type::Normal, record);
      record.isInit = true;
      play();
      break;
    case Flow::DungeonSlotMachineCoin_Success:
    case Flow::DungeonGold_Success: {
      const Type type =
          record.stageFlowType == Flow::DungeonGold_Success ? Type::DungeonGold : Type::DungeonSlotMachineCoin;
      StopPlayer();
      // Must come before Stage(), which loads the saved number: with auto on, a clear of stage 4
      // then replays the dungeon at 5.
      raiseSaved(type);
      Stage(isAuto ? type : Type::Normal, record);
      record.isInit = true;
      play();
      break;
    }
    case Flow::DungeonClass_Success: {
      StopPlayer();
      raiseSaved(Type::DungeonClass);
      // Raised after the saved stage has gone up but before the stage type changes.
      if (EventManager* bus = EventManager::Instance()) bus->ClassStageClear.Invoke();
      // Compares the number after the raise: going from 23 to 24 stays in the dungeon on auto,
      // going from 24 to 25 returns to the normal stage.
      const bool stay = isAuto && stages && stages->GetStage(Type::DungeonClass) < 25;
      Stage(stay ? Type::DungeonClass : Type::Normal, record);
      record.isInit = true;
      play();
      break;
    }
    case Flow::DungeonSlotMachineCoin_False:
    case Flow::DungeonGold_False:
    case Flow::DungeonClass_False:
    case Flow::DungeonDamageRank_End:
    case Flow::DungeonDefence_End:
      // Neither raises the saved stage nor looks at auto: these endings lead back to the normal
      // stage.
      StopPlayer();
      Stage(Type::Normal, record);
      record.isInit = true;
      play();
      break;
  }
  EventCheck(record.stageFlowType);
  Bgm(record.stageFlowType);
}

void StageFlowManager::EventCheck(Dev::StageFlowType flowType) {
  EventManager* bus = EventManager::Instance();
  switch (flowType) {
    case Flow::NextStage: {
      StageManager* stages = StageManager::Instance();
      MissionUtil::IncreaseStageMissionCount(Dev::MissionType::Stage_Normal,
                                             stages ? stages->GetStage(Type::Normal) : 1);
      if (bus) bus->AchCheckEvent.Invoke(Dev::AchievementType::Ach_Stage_Count);
      if (PassAchManager* pass = PassAchManager::Instance()) pass->PassAchCheck.Invoke(Dev::PassAchType::Pass_Ach_Stage_Count);
      break;
    }
    case Flow::DungeonCandy_End:
    case Flow::DungeonSlotMachineCoin:
    case Flow::DungeonSlotMachineCoin_Success:
    case Flow::DungeonGold:
    case Flow::DungeonDamageRank_End:
    case Flow::DungeonDefence_End:
      if (bus) bus->AchCheckEvent.Invoke(Dev::AchievementType::Ach_Dungeon_Count);
      break;
    default:
      // Flows without a counter pass through here silently; only a value outside the enumeration
      // throws.
      if (!EnumIsDefined(flowType)) throw std::out_of_range("stageFlowType");
      break;
  }
}

std::string StageFlowManager::BgmKey(Dev::StageFlowType flowType, bool isAuto) {
  // The upper bound is exclusive; a draw of 3 gives "BGM_battleStage_003".
  auto battle = [] { return engine::Format("BGM_battleStage_00{0}", engine::Random::Global().Range(1, 6)); };
  // There is no default label, so compilers that check enum switches can point out a new flow type
  // left out here. Only an undefined value reaches the throw below.
  switch (flowType) {
    case Flow::RepeatStage:
    case Flow::PreviousStage:
    case Flow::BossStage:
    case Flow::FirstStage:
    case Flow::DungeonGold_False:
      return {};
    case Flow::DungeonCandy:
    case Flow::DungeonDefence:
      return "BGM_dungeon_001";
    case Flow::DungeonSlotMachineCoin:
    case Flow::DungeonClass:
      return "BGM_dungeon";
    case Flow::DungeonGold:
      return "BGM_dungeon_002";
    case Flow::DungeonDamageRank:
      return "BGM_dungeon_003";
    case Flow::DungeonCandy_End:
    case Flow::DungeonSlotMachineCoin_Success:
    case Flow::DungeonGold_Success:
    case Flow::DungeonClass_Success:
      // On auto the empty key leaves the dungeon track playing instead of restarting music between
      // runs.
      return isAuto ? std::string() : battle();
    case Flow::NextStage:
    case Flow::CustomStage:
    case Flow::DungeonSlotMachineCoin_False:
    case Flow::DungeonClass_False:
    case Flow::DungeonDamageRank_End:
    case Flow::DungeonDefence_End:
      return battle();
  }
  throw std::out_of_range("stageFlowType");
}

void StageFlowManager::Bgm(Dev::StageFlowType flowType) {
  const std::string key = BgmKey(flowType, DungeonPopupHelper::IsAuto);
  if (key.empty()) return;
  if (BgmManager* music = BgmManager::Instance()) music->LoadBgm(key);
}

// ---- what foundation asks of the stage flow: its transition event, and the first stage at game start
namespace {
// The comma expression installs both hooks during static initialisation; the constant exists only
// to make that happen. The lambdas look the manager up when called, since no instance needs to
// exist yet at that point.
[[maybe_unused]] const bool kServesFoundation =
    (StageTransition::InScene = []() -> StageTransition* {
       StageFlowManager* flow = StageFlowManager::Instance();
       return flow ? &flow->OnStageTransition() : nullptr;
     },
     SingletonBase::startFirstStageFlow = [] {
       StageFlowManager* flow = StageFlowManager::Instance();
       if (flow) flow->StartFlow(Dev::StageFlowType::FirstStage, 1);
       // Reports whether a manager was there to ask, so the caller can tell when there was none.
       return flow != nullptr;
     },
     true);
}  // namespace

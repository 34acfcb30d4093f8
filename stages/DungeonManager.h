#pragma once
// The dungeon record and the dungeon rewards on their way to the mail box.
//
// The record lives on the back end under "Dungeon": one member per dungeon (the stage type's name) whose
// value is the row of that dungeon's sheet last paid. It is loaded once per game scene; every save hands
// the new value to NewServerData at once, so the menu slots see it before the server answers.
//
// A reward is granted on the server, never credited here. Each grant carries a "GrantId" and is kept in the
// kept-grant store (rewards/KeptGrants) until the server has answered it: the grants that could not reach the server are sent again
// once it is back (the first result popup or answered grant after an exchange got an answer) and at the
// next start, and the id makes a repeat count once. A refusal is logged and the grant dropped.
//
// Sections: record · grants

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "foundation/Dev.h"
#include "foundation/GameEvent.h"
#include "foundation/Singleton.h"
#include "foundation/tables/StageTables.h"
#include "foundation/ItemResultData.h"
#include "server/PlayFabUtil.h"

class DungeonManager : public Singleton<DungeonManager> {
 public:
  // ---- record
  ServerDataMap NewServerData;  // the record as last loaded or saved; empty until the load completes
  bool isInit = false;          // the load has completed (whatever it found)

  void Awake() override;  // starts IeInit
  void Start() override;  // hears the stage transitions (a failed run's log line)

  // The sheet of that dungeon; none when the tables have no such sheet or it is empty.
  static const Entity_Stage::Sheet* Sheet(Dev::StageType type);
  // Row `row` of that dungeon's sheet; none outside the sheet.
  static const Entity_Stage::Param* Row(Dev::StageType type, int row);
  // The first reward entry of that row, or none.
  static const RewardData* FirstReward(Dev::StageType type, int row);
  // The recorded row of that dungeon in `record`; -1 without a member or with a value outside the sheet.
  static int RecordRow(const ServerDataMap& record, Dev::StageType type);
  // Writes `value` as that dungeon's member (overwriting) on the shared routine host.
  static void SaveRecord(Dev::StageType type, int value);
  static engine::Routine SaveData(std::string member, int value);

  // ---- grants
  // An older save's list of unanswered grants: moved into the kept-grant store when first read.
  static constexpr const char* kPendingGrantsKey = "DungeonPendingGrants";
  static constexpr const char* kGrantCountKey = "DungeonGrantCount";        // local save: ids handed out

  struct PendingGrant {
    std::string grantId;
    std::string desc;
    Dev::RewardType type = Dev::RewardType::None;
    std::string value;  // the amount as text
    // Fast track: the tickets the grant costs, taken from the wallet when it is made and given back when the
    // server refuses it (a grant kept by an older save took none: it spends them when granted).
    Dev::RewardType ticket = Dev::RewardType::None;
    std::string tickets = "0";
    bool ticketsTaken = false;
    int quest = -1;  // the daily quest counted with them once granted
  };
  // Grants the reward into the mail box ("DailyDungeonReward", description `desc`); the completion (may be
  // empty) gets true once the server granted it, false when it refused or could not be reached. With a
  // ticket kind, `tickets` of it leave the wallet now (the caller has checked they are there).
  static void GrantReward(const std::string& desc, const ItemResultData& entry, std::function<void(bool)> onDone = {},
                          Dev::RewardType ticket = Dev::RewardType::None, const BigDouble& tickets = BigDouble(0),
                          std::optional<Dev::DailyQuestType> quest = std::nullopt);
  static void RetryPendingGrants();                 // sends every kept grant once more
  // Sends the kept grants once after the server came back: a grant found it away and an exchange has been
  // answered since. Nothing while it is still away, so a clear sends only its own grant.
  static void RetryAfterReconnect();
  static std::vector<PendingGrant> PendingGrants();  // the dungeons' kept grants (bad text: none)
  static bool FastTrackPending();  // a grant with tickets is kept unanswered
  // A dungeon grant answered: granted counts a fast track, refused gives its tickets back.
  static void Answered(const PendingGrant& grant, PlayFabUtil::GrantAnswer answer);

 private:
  engine::Routine IeInit();
  EventSubscription _stageTransition;
  static void AdoptOlderSave();  // an older save's list joins the kept-grant store
  static void Granted(const PendingGrant& grant);  // counts a fast track (spends an older save's tickets)
  static void MoveTickets(const PendingGrant& grant, bool giveBack);  // takes its tickets, or gives them back
};

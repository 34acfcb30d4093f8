/*
 * Keeps the dungeon record, one row number per dungeon type, and pays dungeon rewards. The record
 * is loaded once the tables are ready, merged with newer values in memory, and afterwards changed
 * in memory first and on the server second. A reward starts in GrantReward, which takes the
 * tickets and hands the grant to KeptGrants. Answers, a resend's too, come back through the
 * follow-up registered under the owner tag and end in Answered, which reports the success or
 * returns the tickets.
 */
#include "stages/DungeonManager.h"

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/base/TextFormat.h"
#include "foundation/CoroutineRunner.h"
#include "foundation/EventManager.h"
#include "foundation/GoodsManager.h"
#include "foundation/KeyUtil.h"
#include "foundation/ObscuredPrefsManager.h"
#include "foundation/tables/TableManager.h"
#include "platform/PlayFabClientAPI.h"
#include "rewards/KeptGrants.h"
#include "rewards/RewardGiver.h"
#include "rewards/PlayFabInventory.h"
#include "server/PlayFabLogin.h"
#include "stages/StageFlowManager.h"
#include "stages/StageManager.h"

// ---- record

void DungeonManager::Awake() {
  Singleton<DungeonManager>::Awake();
  StartCoroutine(IeInit(), "IeInit");
}

void DungeonManager::Start() {
  StageFlowManager* flow = StageFlowManager::Instance();
  if (!flow) return;
  // Dropping the old subscription first keeps a repeated Start from logging each failure twice.
  flow->OnStageTransition().RemoveListener(_stageTransition);
  _stageTransition = flow->OnStageTransition().AddListener(this, [](const StageData& data) {
    // One line per run: a clear writes its own when its grant is answered; a failure pays nothing.
    Dev::StageType failed;
    switch (data.stageFlowType) {
      case Dev::StageFlowType::DungeonGold_False: failed = Dev::StageType::DungeonGold; break;
      case Dev::StageFlowType::DungeonSlotMachineCoin_False: failed = Dev::StageType::DungeonSlotMachineCoin; break;
      case Dev::StageFlowType::DungeonDefence_End: failed = Dev::StageType::DungeonDefence; break;
      case Dev::StageFlowType::DungeonClass_False: failed = Dev::StageType::DungeonClass; break;  // ---- class dungeon
      // Clears and all other transitions leave here, so failed is set whenever the log line is
      // reached.
      default: return;
    }
    StageManager* stages = StageManager::Instance();
    engine::Log::Info(engine::Format("[Dungeon] {0} stage {1} fail: no reward", Dev::ToString(failed),
                                     stages ? stages->GetStage(failed) : 0));
  });
}

engine::Routine DungeonManager::IeInit() {
  // The tables come first because Row checks record values against them; without them every saved
  // row would read as none.
  co_await engine::WaitUntil([] {
    const TableManager* tables = TableManager::Instance();
    return tables && tables->isInit;
  });
  auto util = std::make_shared<PlayFabUtil>();
  // Shared, because the load runs as a separate coroutine and its callback keeps its own hold on
  // the flag.
  auto done = std::make_shared<bool>(false);
  std::function<void()> onLoaded = [done] { *done = true; };
  CoroutineRunner::Instance()->RunCoroutine(util->IeRootKeyLoadAllServerData(KeyUtil::DungeonKey, onLoaded));
  auto loading = engine::WaitUntil([done] { return *done; });  // named: the lambda outlives the wait
  co_await loading;
  // A save made while the load ran is newer than what the load found.
  ServerDataMap loaded = util->AllServerData[KeyUtil::DungeonKey];
  // Example: the server has DungeonGold 4 and DungeonClass 2, and a save during the load put
  // DungeonGold 5 in memory. The result is DungeonGold 5 and DungeonClass 2.
  for (auto& [member, entry] : NewServerData) loaded[member] = entry;
  NewServerData = std::move(loaded);
  // Set only after the merge, so whoever waits for it sees the complete record.
  isInit = true;
  RetryPendingGrants();
}

// Missing tables, a missing sheet and an empty sheet all give null, so callers have one case to
// test and may take the first row of any sheet they get.
const Entity_Stage::Sheet* DungeonManager::Sheet(Dev::StageType type) {
  const TableManager* tables = TableManager::Instance();
  const Entity_Stage* table = tables ? tables->entityStage.get() : nullptr;
  const Entity_Stage::Sheet* sheet = table ? table->GetSheet(static_cast<int>(type)) : nullptr;
  return sheet && !sheet->list.empty() ? sheet : nullptr;
}

// Rows count from 0: a sheet of 10 accepts 0 to 9. The pointer leads into the table itself and
// holds only as long as the table does.
const Entity_Stage::Param* DungeonManager::Row(Dev::StageType type, int row) {
  const Entity_Stage::Sheet* sheet = Sheet(type);
  if (!sheet || row < 0 || row >= static_cast<int>(sheet->list.size())) return nullptr;
  return &sheet->list[static_cast<size_t>(row)];
}

const RewardData* DungeonManager::FirstReward(Dev::StageType type, int row) {
  const Entity_Stage::Param* param = Row(type, row);
  return param && !param->rewardData.empty() ? &param->rewardData.front() : nullptr;
}

// Gives -1 for a dungeon with no entry and for a row the sheet does not have: a saved 12 with a
// sheet of 10 rows reads as -1, so a result of 0 or more can be used as a row.
int DungeonManager::RecordRow(const ServerDataMap& record, Dev::StageType type) {
  auto it = record.find(Dev::ToString(type));
  if (it == record.end()) return -1;
  return Row(type, it->second.value) ? it->second.value : -1;
}

// Memory is changed before the upload starts, so RecordRow on this map gives the new value at
// once. The upload runs on the shared runner and does not depend on this object staying alive.
void DungeonManager::SaveRecord(Dev::StageType type, int value) {
  const std::string member = Dev::ToString(type);
  if (DungeonManager* manager = Instance()) {
    ServerDataEntry& entry = manager->NewServerData[member];
    entry.value = value;
  }
  CoroutineRunner::Instance()->RunCoroutine(SaveData(member, value));
}

// The member name is taken by value: the coroutine goes on after SaveRecord has returned and its
// local string is gone.
engine::Routine DungeonManager::SaveData(std::string member, int value) {
  PlayFabUtil util;
  engine::Routine save = util.IeSaveServerData(KeyUtil::DungeonKey, member, PlayFabUtil::DataUpdateMode::Overwrite,
                                               value, {});
  co_await save;
  auto it = util.AllServerData.find(KeyUtil::DungeonKey);
  if (it == util.AllServerData.end()) co_return;  // not saved: the value in memory stays until the next load
  if (DungeonManager* manager = Instance()) manager->NewServerData = it->second;
}

// ---- grants

namespace {
constexpr const char* kOwner = "dungeon";  // the dungeons' tag on their kept grants

// A dungeon grant as the kept-grant store holds it: its mail item and the dungeon's own fields as notes.
KeptGrants::Grant Kept(const DungeonManager::PendingGrant& g) {
  // The reward is written twice: as the custom data of the mail item, and as notes from which
  // Pending rebuilds the grant. A new field of PendingGrant needs a line here and one in Pending,
  // or it is lost on a resend.
  KeptGrants::Grant kept;
  kept.grantId = g.grantId;
  kept.itemIds = {KeyUtil::DailyDungeonRewardKey};
  const ItemResultData entry(g.type, BigDouble::Parse(g.value).value_or(BigDouble(0)));
  kept.customData[KeyUtil::DailyDungeonRewardKey] = RewardGiver::CustomDataOf(g.desc, entry);
  kept.owner = kOwner;
  kept.notes = {{"desc", g.desc},
                {"type", Dev::ToString(g.type)},
                {"value", g.value},
                {"ticket", Dev::ToString(g.ticket)},
                {"tickets", g.tickets},
                {"ticketsTaken", g.ticketsTaken ? "true" : "false"},
                {"quest", std::to_string(g.quest)}};
  return kept;
}

std::string Note(const KeptGrants::Grant& g, const char* key, std::string fallback) {
  auto it = g.notes.find(key);
  return it == g.notes.end() ? fallback : it->second;
}

// The reverse of Kept. A missing note falls back to a neutral value: no ticket, nothing taken,
// quest -1. A grant without an id or with an unknown reward type cannot be rebuilt and gives
// nothing.
std::optional<DungeonManager::PendingGrant> Pending(const KeptGrants::Grant& g) {
  DungeonManager::PendingGrant grant;
  grant.grantId = g.grantId;
  grant.desc = Note(g, "desc", "");
  grant.type = EnumParse<Dev::RewardType>(Note(g, "type", "None")).value_or(Dev::RewardType::None);
  grant.value = Note(g, "value", "0");
  grant.ticket = EnumParse<Dev::RewardType>(Note(g, "ticket", "None")).value_or(Dev::RewardType::None);
  grant.tickets = Note(g, "tickets", "0");
  grant.ticketsTaken = Note(g, "ticketsTaken", "false") == "true";
  const std::string quest = Note(g, "quest", "-1");
  grant.quest = std::atoi(quest.c_str());
  if (grant.grantId.empty() || grant.type == Dev::RewardType::None) return std::nullopt;
  return grant;
}
}  // namespace

void DungeonManager::AdoptOlderSave() {
  const std::string text = ObscuredPrefsManager::Get(kPendingGrantsKey, "");
  if (text.empty()) return;
  // Deleted before parsing, so the old save is handled once: unreadable text is logged a single
  // time, and later calls return at the empty check.
  ObscuredPrefsManager::DeleteKey(kPendingGrantsKey);
  const nlohmann::json list = nlohmann::json::parse(text, nullptr, false);
  if (!list.is_array()) {
    engine::Log::Error(std::string("[DungeonManager] unreadable ") + kPendingGrantsKey);
    return;
  }
  std::vector<KeptGrants::Grant> adopted;
  for (const nlohmann::json& item : list) {
    if (!item.is_object()) continue;
    PendingGrant grant;
    grant.grantId = item.value("GrantId", std::string());
    grant.desc = item.value("desc", std::string());
    grant.type = EnumParse<Dev::RewardType>(item.value("type", std::string("None"))).value_or(Dev::RewardType::None);
    grant.value = item.value("value", std::string("0"));
    grant.ticket = EnumParse<Dev::RewardType>(item.value("ticket", std::string("None"))).value_or(Dev::RewardType::None);
    grant.tickets = item.value("tickets", std::string("0"));
    grant.ticketsTaken = item.value("ticketsTaken", false);
    grant.quest = item.value("quest", -1);
    // The same condition as in Pending, so nothing is adopted that could not be read back.
    if (!grant.grantId.empty() && grant.type != Dev::RewardType::None) adopted.push_back(Kept(grant));
  }
  KeptGrants::Adopt(std::move(adopted));
}

std::vector<DungeonManager::PendingGrant> DungeonManager::PendingGrants() {
  AdoptOlderSave();
  std::vector<PendingGrant> grants;
  for (const KeptGrants::Grant& kept : KeptGrants::Kept(kOwner))
    if (std::optional<PendingGrant> grant = Pending(kept)) grants.push_back(std::move(*grant));
  return grants;
}

// Records the payment, then sends. The grant is built complete before anything leaves, because the
// answer may come much later and is handled from the stored notes alone.
void DungeonManager::GrantReward(const std::string& desc, const ItemResultData& entry, std::function<void(bool)> onDone,
                                 Dev::RewardType ticket, const BigDouble& tickets,
                                 std::optional<Dev::DailyQuestType> quest) {
  // The raised count is stored before it is used, so later grants on this save get other ids. With
  // a count of 6 the next id ends in "-dungeon-7".
  const int number = ObscuredPrefsManager::Get(kGrantCountKey, 0) + 1;
  ObscuredPrefsManager::Set(kGrantCountKey, number);
  const PlayFabLogin* login = PlayFabLogin::Instance();
  // Reward and tickets are rounded down to whole numbers: 12.7 is sent as 12. Naming a ticket type
  // is what marks the tickets as taken, and -1 stands for no quest.
  PendingGrant grant{(login ? login->PlayFabID() : std::string()) + "-dungeon-" + std::to_string(number), desc,
                     entry.rewardType, entry.rewardValue.Floor().ToString(), ticket, tickets.Floor().ToString(),
                     ticket != Dev::RewardType::None, quest ? static_cast<int>(*quest) : -1};
  // Taken before the server hears of it: a second request before the answer, or offline, pays its own way.
  if (grant.ticketsTaken) MoveTickets(grant, false);
  // The callback gets true only for Granted. False covers a refusal as well as an unreachable
  // server, and in the second case the reward may still arrive through a resend.
  KeptGrants::Send(Kept(grant), [onDone = std::move(onDone)](PlayFabUtil::GrantAnswer answer) {
    if (onDone) onDone(answer == PlayFabUtil::GrantAnswer::Granted);
  });
}

// True while a kept grant that was paid with tickets still waits for its final answer; grants
// without a ticket do not count.
bool DungeonManager::FastTrackPending() {
  const std::vector<PendingGrant> grants = PendingGrants();
  return std::any_of(grants.begin(), grants.end(),
                     [](const PendingGrant& g) { return g.ticket != Dev::RewardType::None; });
}

void DungeonManager::RetryPendingGrants() {
  // Adopted first, so grants from the older save go out in the same round.
  AdoptOlderSave();
  KeptGrants::ResendAll();
}

void DungeonManager::RetryAfterReconnect() { KeptGrants::ResendAfterReconnect(); }

// Three outcomes: unreachable changes nothing here, granted refreshes the inventory and reports
// the run, and a refusal undoes the payment. Tickets return only on refusal, since an unreachable
// grant may still be paid out.
void DungeonManager::Answered(const PendingGrant& grant, PlayFabUtil::GrantAnswer answer) {
  if (answer == PlayFabUtil::GrantAnswer::Unreachable) {
    engine::Log::Warning("보상 실패");  // kept: sent again once the server is back
    return;
  }
  if (answer == PlayFabUtil::GrantAnswer::Granted) {
    engine::Log::Info("보상 지급 성공");
    if (auto* inventory = PlayFabInventory::Instance()) inventory->Init();
    Granted(grant);
  } else {
    engine::Log::Error("보상 실패: the server refused dungeon grant " + grant.grantId + "; dropped");
    if (grant.ticketsTaken) MoveTickets(grant, true);
  }
}

// ---- what the kept-grant store asks of the dungeons: each answer of a dungeon grant, a resend's too
namespace {
// The constant exists only for its initialiser, which registers the handler while static objects
// are set up, before any grant is sent. SetFollowUp therefore must not need anything created
// later. A grant that Pending cannot rebuild is passed over.
[[maybe_unused]] const bool kFollowsGrants = (KeptGrants::SetFollowUp(kOwner, [](const KeptGrants::Grant& kept,
                                                                                 PlayFabUtil::GrantAnswer answer) {
  if (std::optional<DungeonManager::PendingGrant> grant = Pending(kept)) DungeonManager::Answered(*grant, answer);
}), true);
}  // namespace

// The ticket's enum value is its index in goodsDatas; without a goods manager, or with an index
// past the end, nothing moves. Taking 3 from 5 leaves 2, and taking 3 from 2 leaves 0.
void DungeonManager::MoveTickets(const PendingGrant& grant, bool giveBack) {
  GoodsManager* goods = GoodsManager::Instance();
  const auto index = static_cast<size_t>(grant.ticket);
  if (!goods || index >= goods->goodsDatas.size()) return;
  GoodsData& data = goods->goodsDatas[index];
  const BigDouble count = BigDouble::Parse(grant.tickets).value_or(BigDouble(0));
  if (giveBack) data.SetValue(data.Value() + count);
  else data.SetValue(count > data.Value() ? BigDouble(0) : data.Value() - count);  // never below nothing
}

void DungeonManager::Granted(const PendingGrant& grant) {
  // A reward without a ticket counts for neither the achievement nor a daily quest.
  if (grant.ticket == Dev::RewardType::None) return;
  // Grants from GrantReward have paid already. One adopted or rebuilt with ticketsTaken false pays
  // now, so that each is charged once.
  if (!grant.ticketsTaken) MoveTickets(grant, false);
  if (EventManager* bus = EventManager::Instance()) {
    bus->AchCheckEvent.Invoke(Dev::AchievementType::Ach_Dungeon_Count);
    // Quest 0 is a valid value, so only negative numbers mean none.
    if (grant.quest >= 0) bus->DailyQuestEvent.Invoke(static_cast<Dev::DailyQuestType>(grant.quest));
  }
}

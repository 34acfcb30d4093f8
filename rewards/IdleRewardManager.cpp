/*
 * Measures how long the player was away, turns that into a kill count and offers the reward
 * through a popup. Awake and each resume run IeInit, which waits for the pets, the first start and
 * the clock, brings back a kept offer, runs the check and then starts the periodic save. The check
 * reads the last-seen time, writes the new one, evaluates the gap and draws lucky boxes, whose
 * callback builds the offer. Because resumes can overlap, the flags for a waiting offer, a running
 * check and a running save keep these steps from doubling up.
 */
#include "rewards/IdleRewardManager.h"

#include <cmath>
#include <memory>

#include <nlohmann/json.hpp>

#include "combat/StatData.h"
#include "economy/Gacha.h"
#include "engine/base/Log.h"
#include "foundation/Admin.h"
#include "foundation/DataSoManager.h"
#include "foundation/GameMath.h"
#include "foundation/KeyUtil.h"
#include "foundation/LanguageLink.h"
#include "foundation/ObscuredPrefsManager.h"
#include "foundation/ServerClock.h"
#include "foundation/TimeManager.h"
#include "foundation/tables/TableManager.h"
#include "pets/PetManager.h"
#include "platform/PlayFabClientAPI.h"
#include "rewards/Popup_idle_reward.h"
#include "server/PlayFabLogin.h"
#include "stages/StageManager.h"
#include "ui/AlarmPopup.h"

namespace {
using nlohmann::json;

const StatData* Stats() {
  DataSoManager* holder = DataSoManager::Load(DataSoManager::kPath);
  return holder ? &*holder->StatData : nullptr;
}

// A missing table gives 0, which IeIdleRewardTime treats as a table error for the minimum time and
// the multiplier.
int ConfigInt(const TableManager* tables, const char* key) {
  return tables && tables->entityGlobalConfig ? tables->entityGlobalConfig->keyValueManager.GetValue<int>(key) : 0;
}
}  // namespace

// ---- the kept offer

void IdleRewardState::Keep(const Offer& offer) {
  // Kept reads back exactly these keys, so the two methods must change together. Reward and grade
  // types are stored as numbers, so renumbering either enum would change the meaning of offers
  // already saved. The optional parts are written only when present.
  json items = json::array();
  for (const ItemResultData& item : offer.items) {
    json entry = {{"type", static_cast<int>(item.rewardType)}, {"value", item.rewardValue.ToString()}};
    if (item.EtcData) entry["etc"] = *item.EtcData;
    if (item.PetSlotData)
      entry["cat"] = {item.PetSlotData->petGroupIdx, static_cast<int>(item.PetSlotData->petGradeType)};
    items.push_back(std::move(entry));
  }
  const IdleRewardData& d = offer.data;
  json text = {{"grade", offer.grade}, {"time", offer.time}, {"rows", offer.rows}, {"kills", offer.kills},
               {"minutes", offer.minutes}, {"opened", offer.opened}, {"items", std::move(items)},
               {"data", {{"lastRewardDate", d.lastRewardDate}, {"artifactTimeRatio", d.artifactTimeRatio},
                         {"tArtifactTimeRatio", d.t_artifactsIdleRewardTimeRatio}, {"maxtime", d.maxtime},
                         {"afktime", d.afktime}, {"killsPerMonster", d.killsPerMonster},
                         {"luckyBoxRatio", d.luckyBoxRatio}}}};
  ObscuredPrefsManager::Set(kOfferKey, text.dump());
}

std::optional<IdleRewardState::Offer> IdleRewardState::Kept() {
  const std::string text = ObscuredPrefsManager::Get(kOfferKey, "");
  if (text.empty()) return std::nullopt;
  // A missing key or a wrong type throws, and the whole offer is then given up with one log. Only
  // an item whose amount does not parse is skipped by itself.
  try {
    const json j = json::parse(text);
    Offer offer;
    offer.grade = j.at("grade").get<int>();
    offer.time = j.at("time").get<std::string>();
    offer.rows = j.at("rows").get<std::vector<int>>();
    offer.kills = j.at("kills").get<int>();
    offer.minutes = j.at("minutes").get<double>();
    offer.opened = j.at("opened").get<bool>();
    for (const json& e : j.at("items")) {
      const auto value = BigDouble::Parse(e.at("value").get<std::string>());
      if (!value) continue;
      std::optional<std::string> etc;
      if (e.contains("etc")) etc = e["etc"].get<std::string>();
      std::optional<PetSlotData> cat;
      if (e.contains("cat"))
        cat = PetSlotData(e["cat"].at(0).get<int>(), static_cast<Dev::PetGradeType>(e["cat"].at(1).get<int>()));
      offer.items.emplace_back(static_cast<Dev::RewardType>(e.at("type").get<int>()), *value, etc, cat);
    }
    const json& d = j.at("data");
    // Filled by position, so the order here must follow the field order of IdleRewardData.
    offer.data = {d.at("lastRewardDate").get<std::string>(), d.at("artifactTimeRatio").get<double>(),
                  d.at("tArtifactTimeRatio").get<double>(),  d.at("maxtime").get<double>(),
                  d.at("afktime").get<std::string>(),        d.at("killsPerMonster").get<int>(),
                  d.at("luckyBoxRatio").get<float>()};
    return offer;
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("[IdleReward] unreadable ") + kOfferKey + ": " + e.what());
    return std::nullopt;
  }
}

void IdleRewardState::Forget() { ObscuredPrefsManager::DeleteKey(kOfferKey); }

// ---- what time away is worth

std::optional<IdleRewardManager::Evaluation> IdleRewardManager::Evaluate(double elapsedMinutes, double idleTimeStat,
                                                                         int minMinutes, int killsPerMinute,
                                                                         int multiplier) {
  // Written as a negated comparison so that a NaN is turned away too.
  if (!(elapsedMinutes >= minMinutes)) return std::nullopt;
  // Example with 200.5 minutes away, a stat of 90, 5 kills a minute and a multiplier of 2: the cap
  // and the counted time are 90, the text covers 12030 seconds (03:20:30) plus " (MAX)", the kills
  // are 90 * 5 * 2 = 900 and the grade is 2. With 45.7 minutes away, 45 whole minutes give 450
  // kills and grade 1.
  Evaluation e;
  e.cap = std::min(idleTimeStat, kCapMinutes);
  e.counted = std::min(elapsedMinutes, e.cap);
  // Whole hours, however many days: a day away reads as 24 hours, not as none.
  e.afktime = GameMath::ConvertSecondsToTimeFormat(static_cast<float>(std::floor(elapsedMinutes * 60)));
  if (e.cap < elapsedMinutes) e.afktime += " (MAX)";
  // Part minutes are dropped, but at least one minute is paid, so a cap of 0.5 still counts as 1.
  const double kills = std::max(1.0, std::floor(e.counted)) * killsPerMinute * multiplier;
  // Clamped before the cast, because converting a double beyond the int range is undefined.
  e.kills = kills > INT_MAX ? INT_MAX : static_cast<int>(kills);
  // The grade uses the full time away, not the counted time: two hours away under a cap of 20
  // minutes is still grade 2.
  e.grade = elapsedMinutes < 30 ? 0 : elapsedMinutes < 60 ? 1 : 2;
  return e;
}

std::string IdleRewardManager::FormatLastSeen(const engine::DateTime& now) {
  engine::DateTime korean = now;
  // This only labels the time with the offset and does not shift it, so the caller must pass a
  // time that already reads as Korean time.
  korean.zone = engine::DateTimeZone::Offset;
  korean.offsetMinutes = TimeManager::KOREA_UTC_OFFSET * 60;
  return "\"" + engine::FormatDateTime(korean, "o") + "\"";
}

std::optional<engine::DateTime> IdleRewardManager::ParseLastSeen(const std::string& stored) {
  std::string_view text = stored;
  while (!text.empty() && text.front() == '"') text.remove_prefix(1);
  while (!text.empty() && text.back() == '"') text.remove_suffix(1);
  std::optional<engine::DateTime> time = engine::ParseDateTime(text, "o");
  if (!time) return std::nullopt;
  time->zone = engine::DateTimeZone::Unspecified;  // written at +09:00: the wall clock is Korean time
  time->offsetMinutes = 0;
  return time;
}

// ---- the checks

void IdleRewardManager::Awake() {
  Singleton<IdleRewardManager>::Awake();
  StartCoroutine(IeInit());
}

void IdleRewardManager::OnApplicationPause(bool paused) {
  SingletonBase::OnApplicationPause(paused);
  // A resume goes through the whole start again; steps that are already under way are held back by
  // their flags.
  if (!paused) StartCoroutine(IeInit());
}

engine::Routine IdleRewardManager::IeInit() {
  auto cats = engine::WaitUntil([] {
    const PetManager* pets = PetManager::Instance();
    return pets && pets->isInit;
  });
  co_await cats;
  co_await Admin::WaitFirstStart();
  TimeManager* clock = TimeManager::Instance();
  if (!clock) co_return;
  engine::Routine set = clock->WaitForInitialization();
  co_await set;
  if (!IsServerTime(clock)) {
    engine::Log::Warning("[IdleReward] no server time: no idle check");
    co_return;
  }
  // An offer kept from an earlier run comes back before anything new is counted.
  if (!IdleRewardState::_isIdleReward)
    if (std::optional<IdleRewardState::Offer> kept = IdleRewardState::Kept()) {
      // These two members normally come from a fresh check; they are restored so that they
      // describe the offer being shown again.
      rewardAmount = kept->kills;
      lastCountedMinutes = kept->minutes;
      Popup_idle_reward::Show(*kept);
    }
  // While an offer waits, this returns at once and neither reads nor writes the last-seen time.
  engine::Routine check = IeIdleRewardTime();
  co_await check;
  // Started after the check, and it sleeps a full interval before its first write. An earlier
  // write would replace the stored time that the check has to read.
  if (!_isAutoSaveRunning) StartCoroutine(IeAutoSave());
}

engine::Routine IdleRewardManager::IeIdleRewardTime() {
  if (IdleRewardState::_isIdleReward || _isChecking) co_return;
  const TableManager* tables = TableManager::Instance();
  const int minMinutes = ConfigInt(tables, "ReconnectMinTime");
  const int multiplier = ConfigInt(tables, "ReconnectGoldRewardMultiplier");
  if (minMinutes <= 0 || multiplier <= 0) {
    AlarmPopup::Show("방치시간 테이블 오류", AlarmPopupType::Temporary, 2);
    co_return;
  }
  // Set only after the early exits above, since none of them would clear it. It stays set while
  // the request is in flight, so a resume in that time cannot start a second check.
  _isChecking = true;
  TimeManager* clock = TimeManager::Instance();
  // Taken before the request, so the wait for the answer does not count as time away.
  const engine::DateTime serverTime = clock->GetNow();
  struct Answer {
    bool done = false;
    std::optional<std::string> stored;
  };
  auto answer = std::make_shared<Answer>();
  PlayFab::GetUserDataRequest request;
  request.Keys = {KeyUtil::LastSavedTimeKey};  // one key, not the whole save
  if (const PlayFabLogin* login = PlayFabLogin::Instance()) request.PlayFabId = login->playfabId;
  PlayFab::PlayFabClientAPI::GetUserData(
      request,
      [answer](const PlayFab::GetUserDataResult& result) {
        if (auto it = result.Data.find(KeyUtil::LastSavedTimeKey); it != result.Data.end()) answer->stored = it->second.Value;
        answer->done = true;
      },
      [answer](const PlayFab::PlayFabError& error) {
        engine::Log::Warning("[IdleReward] " + error.GenerateErrorReport());
        AlarmPopup::Show("유저 데이터 가져오기 실패.", AlarmPopupType::Temporary, 2);
        // A failure has to end the wait as well; otherwise _isChecking would stay set and block
        // every later check.
        answer->done = true;
      });
  auto answered = engine::WaitUntil([answer] { return answer->done; });
  co_await answered;
  // The new time goes out only now, so the read never sees it.
  StartCoroutine(SaveCurrentTimeRoutine());
  _isChecking = false;
  // The flag is tested again because an offer may have appeared while this routine was waiting for
  // the answer.
  if (IdleRewardState::_isIdleReward || !answer->stored) co_return;
  const std::optional<engine::DateTime> last = ParseLastSeen(*answer->stored);
  if (!last) {
    engine::Log::Warning("[IdleReward] unreadable IdleRewardTime: " + *answer->stored);
    co_return;
  }
  // Both sides are Korean wall-clock ticks, as ParseLastSeen drops the offset without shifting the
  // time, so a plain subtraction gives the real gap.
  const double elapsed = static_cast<double>(serverTime.ticks - last->ticks) / engine::DateTime::kTicksPerMinute;
  if (elapsed < 0) {
    engine::Log::Warning("[IdleReward] last seen after now (clock moved back): no idle reward");
    co_return;
  }
  const StatData* stats = Stats();
  // Without the stats the full 120-minute cap applies.
  const double stat = stats ? stats->idleRewardTimeStruct.GetIdleRewardTime() : kCapMinutes;
  const std::optional<Evaluation> worth =
      Evaluate(elapsed, stat, minMinutes, ConfigInt(tables, "monsterKillsPerMinute"), multiplier);
  if (!worth) co_return;
  // Both members must be set before the draw below, because Offer copies them into the new offer
  // when the draw calls back.
  rewardAmount = worth->kills;
  lastCountedMinutes = worth->counted;
  const std::string timeText = (LanguageLink::IsEnglish() ? "AFK Time " : "방치시간 ") + worth->afktime;

  StageManager* stages = StageManager::Instance();
  const int stage = stages ? stages->GetStage(Dev::StageType::Normal) : 1;
  const Entity_Stage::Param* row = tables && tables->entityStage ? tables->entityStage->TryRow(0, stage) : nullptr;
  // The boxes are drawn with the weights of the player's current normal stage, or of stage 1
  // without a stage manager. If the stage row or its luck sheet is missing, the weight list is
  // empty.
  const auto* sheet = row && tables->entityLuck ? tables->entityLuck->SheetAt(row->luckBoxNum) : nullptr;
  const std::vector<float> weights = sheet ? sheet->gachaProbability : std::vector<float>{};

  IdleRewardData data;
  data.lastRewardDate = engine::FormatDateTime(*last, "yyyy-MM-dd HH:mm:ss");
  data.afktime = worth->afktime;
  data.maxtime = worth->cap;
  data.killsPerMonster = worth->kills;
  if (stats) {
    // The stat holds a fraction and the popup record a percentage: 0.25 becomes 25.
    data.artifactTimeRatio = stats->idleRewardTimeStruct.artifactTimeRatio * 100;
    data.t_artifactsIdleRewardTimeRatio = stats->idleRewardTimeStruct.t_ArtifactTimeRatio * 100;
    data.luckyBoxRatio = stats->luckyBoxStruct.GetLuckyBox();
  }
  const int grade = worth->grade;
  GameLogic::Gacha::IdleLuckyBoxInit(data.luckyBoxRatio, worth->kills, weights,
                                     [this, grade, timeText, data](std::queue<int>& rows) {
                                       Offer(grade, timeText, rows, data);
                                     });
}

void IdleRewardManager::Offer(int grade, const std::string& timeText, std::queue<int> rows, const IdleRewardData& data) {
  IdleRewardState::Offer offer;
  offer.grade = grade;
  offer.time = timeText;
  offer.data = data;
  offer.kills = rewardAmount;
  offer.minutes = lastCountedMinutes;
  // The queue was passed by value, so emptying it here leaves the caller's queue untouched. The
  // draw order is kept.
  for (; !rows.empty(); rows.pop()) offer.rows.push_back(rows.front());
  Popup_idle_reward::Show(offer);
}

engine::Routine IdleRewardManager::SaveCurrentTimeRoutine() {
  const TimeManager* clock = TimeManager::Instance();
  if (!clock || !IsServerTime(clock)) co_return;  // never a device-clock time
  PlayFab::UpdateUserDataRequest request;
  request.Data[KeyUtil::LastSavedTimeKey] = FormatLastSeen(clock->GetNow());
  PlayFab::PlayFabClientAPI::UpdateUserData(
      request, [](const PlayFab::UpdateUserDataResult&) { engine::Log::Info("[IdleReward] last-seen time written"); },
      [](const PlayFab::PlayFabError& error) {
        engine::Log::Warning("[IdleReward] last-seen write failed: " + error.GenerateErrorReport());
      });
}

engine::Routine IdleRewardManager::IeAutoSave() {
  if (_isAutoSaveRunning) co_return;
  // Never cleared, because the loop has no end. Each resume passes through IeInit again and must
  // not add a second saver.
  _isAutoSaveRunning = true;
  for (;;) {
    auto wait = engine::WaitForSeconds(kSaveInterval);
    co_await wait;
    StartCoroutine(SaveCurrentTimeRoutine());
  }
}

#include "backend/ranking/RankingJob.h"

#include <charconv>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "backend/routes/JsonParse.h"
#include "engine/base/Log.h"

namespace backend {
namespace {
using nlohmann::ordered_json;
using nlohmann::json;

constexpr const char* kStageStatistic = "StageRank";
constexpr const char* kCatStatistic = "CatLvRank";
const char* const kSlotNames[] = {"sword", "hat", "robe", "top", "bottom", "gloves", "shoes"};

// The part of a player's save the job cannot read, by the key that holds it.
struct Unreadable {
  std::string field;
};

// Runs one field's read; a value of the wrong shape inside it is that field's fault.
template <class Read>
auto ReadField(const std::string& field, Read read) {
  try {
    return read();
  } catch (const json::exception&) {
    throw Unreadable{field};
  }
}

// The player's latest save as one object of entries ({value, type} per key): the "GameData_Part" keys
// joined when any exist, else "GameData". nullopt: no save at all. Throws Unreadable for a save that does not read.
std::optional<json> LatestSave(Storage& storage, const std::string& playerId) {
  auto records = storage.GetUserData(playerId, {});
  json entries = json::object();
  bool parted = false;
  for (auto& r : records) {
    if (!r.key.starts_with("GameData_Part")) continue;
    parted = true;
    auto part = ParseStoredJson(r.value);
    if (!part || !part->is_object()) throw Unreadable{r.key};
    for (auto& [k, v] : part->items()) entries[k] = std::move(v);
  }
  if (parted) return entries;
  for (const auto& r : records) {
    if (r.key != "GameData") continue;
    auto whole = ParseStoredJson(r.value);
    if (!whole || !whole->is_object()) throw Unreadable{r.key};
    auto prefs = whole->find("ObscuredPrefs");
    if (prefs == whole->end() || !prefs->is_object()) throw Unreadable{r.key + ".ObscuredPrefs"};
    return std::move(*prefs);
  }
  return std::nullopt;
}

// The {value, type} entry of a key, when the save holds one; both are texts where the game writes them.
std::optional<ordered_json> Entry(const json& save, const std::string& key) {
  auto it = save.find(key);
  if (it == save.end()) return std::nullopt;
  return ReadField(key, [&] {
    ordered_json e;
    e["value"] = it->value("value", std::string());
    e["type"] = it->value("type", std::string());
    return e;
  });
}

int IntValue(const json& save, const std::string& key) {
  auto e = Entry(save, key);
  if (!e) return 0;
  std::string text = (*e)["value"].get<std::string>();
  int v = 0;
  std::from_chars(text.data(), text.data() + text.size(), v);
  return v;
}

// What one player's save puts in the two documents. `saved` false: the player has no save.
struct Cells {
  bool saved = false;
  std::optional<ordered_json> costume, equip;
  ordered_json itemLevels;
  ordered_json petSlots = ordered_json::array();
};

Cells ReadCells(Storage& storage, const RankingSettings& settings, const std::string& playerId) {
  Cells c;
  auto save = LatestSave(storage, playerId);
  if (!save) return c;
  c.saved = true;
  c.costume = Entry(*save, settings.costumeKey);
  c.equip = Entry(*save, settings.equipKey);
  for (size_t i = 0; i < 7; ++i) c.itemLevels[kSlotNames[i]] = IntValue(*save, settings.itemLevelKeys[i]);
  if (auto deck = Entry(*save, settings.petSlotsKey)) {
    auto map = ParseStoredJson((*deck)["value"].get<std::string>());
    if (!map || !map->is_object()) throw Unreadable{settings.petSlotsKey};
    ReadField(settings.petSlotsKey, [&] {
      for (auto& [slot, cat] : map->items())
        c.petSlots.push_back({{"slotIndex", slot},
                              {"petGroupIdx", cat.value("petGroupIdx", 0)},
                              {"petGradeIdx", cat.value("petGradeIdx", 0)},
                              {"level", cat.value("level", 0)}});
      return 0;
    });
  }
  return c;
}

std::map<std::string, std::string> Names(Storage& storage, const std::vector<BoardEntry>& entries) {
  std::vector<std::string> ids;
  for (const auto& e : entries) ids.push_back(e.playerId);
  std::map<std::string, std::string> names;
  for (auto& [id, name] : storage.GetDisplayNames(ids)) names[id] = name;
  return names;
}
}  // namespace

RankingJob::RankingJob(Storage& storage, Leaderboards& boards, RankingSettings settings, Clock clock)
    : storage_(storage), boards_(boards), settings_(std::move(settings)), clock_(std::move(clock)) {}

RankingJob::~RankingJob() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

std::optional<RankingJobReport> RankingJob::Run() {
  std::optional<RankingJobReport> report;
  storage_.WithRankingJobLock([&] { report = Write(); });
  return report;
}

void RankingJob::StartPeriodic() {
  if (settings_.jobPeriodSeconds <= 0) return;
  thread_ = std::thread([this] {
    std::unique_lock lock(mutex_);
    while (!wake_.wait_for(lock, std::chrono::seconds(settings_.jobPeriodSeconds), [this] { return stopping_; })) {
      lock.unlock();
      try {
        if (!Run()) engine::Log::Info("ranking job skipped: another server runs it");
      } catch (const std::exception& e) {
        engine::Log::Error(std::string("ranking job failed: ") + e.what());
      }
      lock.lock();
    }
  });
}

RankingJobReport RankingJob::Write() {
  RankingJobReport report;
  std::string updatedAt = FormatUtc(ToMillis(clock_()));
  // Each player's save is read once per run, on its own: one that does not read leaves only that player's
  // cells empty. nullopt: skipped.
  std::unordered_map<std::string, std::optional<Cells>> cells;
  auto cellsOf = [&](const std::string& playerId) -> const std::optional<Cells>& {
    auto [it, fresh] = cells.try_emplace(playerId);
    if (fresh) {
      try {
        it->second = ReadCells(storage_, settings_, playerId);
      } catch (const Unreadable& u) {
        engine::Log::Warning("ranking job: the save of " + playerId + " cannot be read at \"" + u.field +
                             "\"; the player is listed without details");
        ++report.skippedSaves;
      }
    }
    return it->second;
  };
  // A board's top 100 with the names, and a document's opening members and a player's first ones.
  struct Ranked {
    std::vector<BoardEntry> top;
    int64_t total = 0;
    std::map<std::string, std::string> names;
  };
  auto read = [&](const char* statistic) {
    Ranked r;
    if (auto board = boards_.Board(statistic)) {
      r.top = board->Top(0, kTopCount);
      r.total = static_cast<int64_t>(board->size());
    }
    r.names = Names(storage_, r.top);
    return r;
  };
  auto document = [&](int64_t total, int ok, int failed, ordered_json players) {
    ordered_json d;
    d["totalPlayers"] = total;
    d["updatedAt"] = updatedAt;
    d["successfulBatches"] = ok;
    d["failedBatches"] = failed;
    d["players"] = std::move(players);
    return d;
  };
  auto head = [](const BoardEntry& e, Ranked& r) {
    ordered_json p;
    p["rank"] = e.position + 1;
    p["playFabId"] = e.playerId;
    p["displayName"] = r.names[e.playerId];
    return p;
  };

  // Stage: equipment from each player's save.
  Ranked stage = read(kStageStatistic);
  report.stagePlayers = stage.total;
  ordered_json players = ordered_json::array();
  ordered_json top3 = ordered_json::array();
  for (const auto& e : stage.top) {
    ordered_json p = head(e, stage);
    if (const auto& c = cellsOf(e.playerId)) {
      ++report.successfulBatches;
      if (c->costume) p["costume"] = *c->costume;
      if (c->equip) p["equip"] = *c->equip;
      if (c->saved) p["itemLevels"] = c->itemLevels;
    } else {
      ++report.failedBatches;
    }
    p["statisticValue"] = e.value;
    players.push_back(std::move(p));
    if (top3.size() < 3)
      top3.push_back({{"PlayFabId", e.playerId}, {"DisplayName", stage.names[e.playerId]}, {"Rank", e.position + 1}, {"Score", e.value}});
  }
  int stageOk = report.successfulBatches, stageFailed = report.failedBatches;
  ordered_json stageDoc = document(stage.total, stageOk, stageFailed, std::move(players));

  // Cats: the deck each player stored for the ranking.
  Ranked cats = read(kCatStatistic);
  report.catPlayers = cats.total;
  ordered_json catPlayers = ordered_json::array();
  for (const auto& e : cats.top) {
    ordered_json p = head(e, cats);
    p["statisticValue"] = e.value;
    if (const auto& c = cellsOf(e.playerId)) {
      ++report.successfulBatches;
      p["petSlots"] = c->petSlots;
    } else {
      ++report.failedBatches;
      p["petSlots"] = ordered_json::array();
    }
    catPlayers.push_back(std::move(p));
  }
  ordered_json catDoc =
      document(cats.total, report.successfulBatches - stageOk, report.failedBatches - stageFailed, std::move(catPlayers));

  storage_.SetTitleData("RankingTop100Combined", stageDoc.dump());
  storage_.SetTitleData("PetSlotRankingTop100Combined", catDoc.dump());
  storage_.SetTitleData("Top3StageRank", top3.dump());
  return report;
}

}  // namespace backend

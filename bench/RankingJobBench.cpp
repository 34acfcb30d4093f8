// The ranking job over 10,000 ranked players on SQLite, each with a save of the game's shape (about 40 KB of
// preferences with the equipment, costume and deck keys the job reads): one run reads the top 100 of each board
// and writes the three documents.
//
//   RankingJobBench [--players N] [benchmark flags]

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include <unistd.h>

#include "bench/BenchMain.h"
#include "backend/Clock.h"
#include "backend/ranking/Leaderboards.h"
#include "backend/ranking/RankingJob.h"
#include "backend/storage/Storage.h"
#include "engine/base/Log.h"

namespace {
using namespace backend;
// Must be set before the first benchmark runs: Seeded reads it while it fills the store, and a
// later change adds no players.
int gPlayers = 10'000;

// Builds one player's save as JSON text, each preference an object with its value as a string and
// its type. PetSlotRankData's value is itself JSON held in a string, so a reader has to parse
// twice. The numbers follow from i: player 95 wears costume 15 and sword 5, and has 10 in each
// item slot.
std::string Save(int i) {
  auto entry = [](const std::string& v, const char* type) { return nlohmann::json{{"value", v}, {"type", type}}; };
  nlohmann::json prefs = {{"equippedCostume", entry(std::to_string(i % 40), "ObscuredInt")},
                          {"equippedSword", entry(std::to_string(i % 90), "ObscuredInt")},
                          {"PetSlotRankData", entry(R"({"0":{"petGroupIdx":2,"petGradeIdx":5,"level":40},)"
                                                    R"("1":{"petGroupIdx":7,"petGradeIdx":3,"level":12}})",
                                                    "String")}};
  for (const char* slot : {"ItemSword", "ItemHat", "ItemRobe", "ItemTop", "ItemBottom", "ItemGloves", "ItemShoes"})
    prefs[slot] = entry(std::to_string(i % 17), "ObscuredInt");
  // Filler that brings the save up to a realistic size, so a run also pays for keys that don't
  // matter to the ranking.
  for (int k = 0; k < 800; ++k) prefs["pref" + std::to_string(k)] = entry(std::to_string(k * i), "ObscuredInt");
  return nlohmann::json{{"ObscuredPrefs", prefs}}.dump();
}

struct Seeded {
  std::filesystem::path file;
  std::unique_ptr<Storage> storage;
  std::unique_ptr<Leaderboards> boards;
  std::unique_ptr<RankingJob> job;

  Seeded() {
    // In memory where there is one: the seeding commits once per player.
    std::filesystem::path dir = std::filesystem::exists("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
    file = dir / ("idlecats-rankingjob-" + std::to_string(getpid()) + ".db");
    // A file left by an earlier process with the same id would bring its old players into this
    // run.
    std::filesystem::remove(file);
    storage = OpenStorage(file.string(), 2);
    for (int i = 0; i < gPlayers; ++i) {
      CustomIdLogin l;
      l.customIdHash = "bench-" + std::to_string(i);
      l.createAccount = true;
      l.newPlayerId = "P" + std::to_string(i);
      l.ticketHash = "T" + std::to_string(i);
      l.sessionId = "S" + std::to_string(i);
      l.expiresMs = int64_t{1} << 50;
      // The login comes first because it creates the account under newPlayerId, which the two
      // writes below then use.
      storage->LoginWithCustomId(l);
      storage->UpdateUserData(l.newPlayerId, {{"GameData", Save(i)}}, {}, "Private", 1, 1 << 24);
      // The multiplier shares no factor with 5000, so stage scores are scattered instead of rising
      // with i: player 1 gets 2919, player 2 gets 838. With 10,000 players each score occurs
      // twice, which gives the board ties.
      storage->UpdateStatistics(l.newPlayerId,
                                {{"StageRank", (i * 7919) % 5000, Aggregation::Max}, {"CatLvRank", (i * 104729) % 9000, Aggregation::Last}},
                                1);
    }
    boards = std::make_unique<Leaderboards>(*storage, RankingSettings().statistics);
    boards->Start(0);
    job = std::make_unique<RankingJob>(*storage, *boards, RankingSettings(), SystemClock());
  }
  ~Seeded() {
    // Released in reverse order of building, since the job was made from the boards and the
    // storage; the files go last, once the storage has let go of them.
    job.reset();
    boards.reset();
    storage.reset();
    // SQLite may keep -wal and -shm files beside the database; removing one that isn't there does
    // no harm.
    for (const char* tail : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + tail);
  }
};

void BM_RankingJobRun(benchmark::State& state) {
  // Static because the library may call this function several times while it settles the iteration
  // count, and seeding again each time would take far longer than the runs.
  static Seeded seeded;
  for (auto _ : state) benchmark::DoNotOptimize(seeded.job->Run());
  state.counters["players"] = gPlayers;
}
BENCHMARK(BM_RankingJobRun)->Unit(benchmark::kMillisecond)->MinTime(2.0);
}  // namespace

int main(int argc, char** argv) {
  engine::Log::SetQuiet(true);
  std::vector<char*> rest;
  for (int i = 0; i < argc; ++i) {
    // The flag and its number are kept out of the arguments handed to bench::Main. A last
    // --players with no number after it is passed on.
    if (std::string(argv[i]) == "--players" && i + 1 < argc) {
      // Text that isn't a number reads as 0 and is raised to 1, so the store is never empty.
      gPlayers = std::max(1, std::atoi(argv[++i]));
      continue;
    }
    rest.push_back(argv[i]);
  }
  return bench::Main(static_cast<int>(rest.size()), rest.data());
}

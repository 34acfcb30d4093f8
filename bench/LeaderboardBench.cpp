// Leaderboards with 1,000,000 ranked players: the in-memory board's top 100 and around-player reads (board,
// display names, JSON; the top 100 also as the route now answers it, kept as text) beside the same reads by a plain indexed query, on SQLite and,
// with IDLECATS_BENCH_PG=postgresql://…, on PostgreSQL; the HTTP round trip of a top-100 read; the rebuild at
// start and the bytes per entry as counters.
//
//   LeaderboardBench [--players N] [benchmark flags]

#include <benchmark/benchmark.h>

#include "bench/BenchMain.h"
#include "bench/LoopbackClient.h"
#include <libpq-fe.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <string>

#include "backend/Server.h"
#include "backend/ranking/Leaderboards.h"
#include "backend/routes/LeaderboardAnswers.h"
#include "backend/storage/PostgresStorage.h"
#include "backend/storage/SqliteStorage.h"
#include "backend/storage/Storage.h"
#include "engine/base/Log.h"

namespace {
using namespace backend;
using bench::LoopbackClient;
// main replaces this from --players before a benchmark runs, and Rows() reads it when a database
// is first seeded, so a later change would not reach rows already made. It must be positive, as
// the around-player benchmarks take a remainder by the row count.
int gPlayers = 1'000'000;

// Multiplying by an odd constant modulo 2^64 maps different indexes to different numbers, so ids
// never repeat, and consecutive players land far apart in id order. Index 0 gives sixteen zeros
// and index 1 gives 9e3779b97f4a7c15; the sixteen digits and the terminator fill the buffer
// exactly.
std::string PlayerId(int i) {
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(i) * 0x9E3779B97F4A7C15ull);
  return buf;
}

struct Row {
  std::string id;
  int value;
  int64_t reached;
};
// The fixed seed makes the same rows on every call, so SQLite and PostgreSQL are measured on equal
// data.
std::vector<Row> Rows() {
  std::mt19937 rng(42);
  std::vector<Row> rows;
  rows.reserve(gPlayers);
  // Values run from 0 to 4999, so a million players put about 200 on each value and the board
  // holds long runs of ties.
  for (int i = 0; i < gPlayers; ++i) rows.push_back({PlayerId(i), static_cast<int>(rng() % 5000), static_cast<int64_t>(1'700'000'000'000 + rng() % 100'000'000)});
  return rows;
}

// Fills the file through its own connection rather than the storage class, which is opened first
// and closed again only so that the tables exist.
void SeedSqlite(const std::string& path, const std::vector<Row>& rows) {
  { SqliteStorage tables(path, 1); }  // creates the schema
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  // One transaction holds all the inserts; without it each row would be committed by itself, which
  // is far slower.
  sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  sqlite3_stmt *stat = nullptr, *account = nullptr;
  // No column list here, so the bound values follow the table's own column order and a changed
  // schema needs a change here too.
  sqlite3_prepare_v2(db, "INSERT INTO statistics VALUES ('StageRank', ?, ?, ?, ?)", -1, &stat, nullptr);
  sqlite3_prepare_v2(db, "INSERT INTO accounts (player_id, custom_id_hash, display_name, created_ms) VALUES (?, ?, ?, 0)", -1,
                     &account, nullptr);
  int64_t seq = 0;
  for (const auto& r : rows) {
    // The id stays in rows while the statement runs, so SQLite need not copy it; the display name
    // below is a local of this loop turn and is copied.
    sqlite3_bind_text(stat, 1, r.id.c_str(), -1, SQLITE_STATIC);
    sqlite3_bind_int(stat, 2, r.value);
    sqlite3_bind_int64(stat, 3, r.reached);
    sqlite3_bind_int64(stat, 4, ++seq);
    sqlite3_step(stat);
    // A statement that has been stepped must be reset before new values can be bound for the next
    // row.
    sqlite3_reset(stat);
    std::string name = "cat" + r.id.substr(0, 6);
    sqlite3_bind_text(account, 1, r.id.c_str(), -1, SQLITE_STATIC);
    sqlite3_bind_text(account, 2, r.id.c_str(), -1, SQLITE_STATIC);
    sqlite3_bind_text(account, 3, name.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_step(account);
    sqlite3_reset(account);
  }
  // Seeded rows carry sequence numbers from 1 up to the player count, so numbering that continues
  // from here stays above them.
  sqlite3_exec(db, "UPDATE statistic_meta SET value = 1000000000 WHERE name = 'seq'", nullptr, nullptr, nullptr);
  // Both statements must be finalized before sqlite3_close, which otherwise refuses to close the
  // connection.
  sqlite3_finalize(stat);
  sqlite3_finalize(account);
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  // Gives the query planner statistics on the filled tables, as the PostgreSQL seeding does, so
  // the plain queries are planned for their real size.
  sqlite3_exec(db, "ANALYZE", nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

// Empties the statistics and accounts tables of the given database, and with CASCADE the tables
// that refer to accounts, so the address must name a database whose players may be lost.
void SeedPostgres(const std::string& url, const std::vector<Row>& rows) {
  { PostgresStorage tables(url, 1); }
  PGconn* c = PQconnectdb(url.c_str());
  PQclear(PQexec(c, "TRUNCATE statistics; TRUNCATE accounts CASCADE"));
  // Runs one COPY: the command puts the connection into copy mode, rows go out as text in pieces
  // of just over 1 MiB, the remainder follows, and the end mark and final result return the
  // connection to normal commands.
  auto copy = [&](const char* sql, auto line) {
    PQclear(PQexec(c, sql));
    std::string buf;
    for (size_t i = 0; i < rows.size(); ++i) {
      buf += line(rows[i], i);
      if (buf.size() > (1 << 20)) {
        PQputCopyData(c, buf.data(), static_cast<int>(buf.size()));
        buf.clear();
      }
    }
    PQputCopyData(c, buf.data(), static_cast<int>(buf.size()));
    PQputCopyEnd(c, nullptr);
    PQclear(PQgetResult(c));
  };
  // COPY's text form takes tabs between columns and a newline after each row; hex ids need no
  // escaping. The sequence is i + 1, matching the SQLite seeding.
  copy("COPY statistics FROM STDIN", [](const Row& r, size_t i) {
    return "StageRank\t" + r.id + "\t" + std::to_string(r.value) + "\t" + std::to_string(r.reached) + "\t" + std::to_string(i + 1) + "\n";
  });
  copy("COPY accounts (player_id, custom_id_hash, display_name, created_ms) FROM STDIN", [](const Row& r, size_t) {
    return r.id + "\t" + r.id + "\tcat" + r.id.substr(0, 6) + "\t0\n";
  });
  PQclear(PQexec(c, "SELECT setval('statistic_seq', 1000000000); ANALYZE statistics; ANALYZE accounts"));
  PQfinish(c);
}

// One seeded database with its storage and started boards.
struct Seeded {
  // Declared before the boards, which are built on it, so that it is destroyed after them.
  std::unique_ptr<Storage> storage;
  std::unique_ptr<Leaderboards> boards;
  std::vector<Row> rows;
  std::string address;
};

// Seeds a kind on its first use and returns the same object afterwards. The library may call a
// benchmark function several times while it settles the iteration count, and only the first call
// pays for the seeding, outside the timed loop.
Seeded& Database(const std::string& kind) {
  static std::map<std::string, std::unique_ptr<Seeded>> all;
  auto& slot = all[kind];
  if (slot) return *slot;
  slot = std::make_unique<Seeded>();
  slot->rows = Rows();
  if (kind == "sqlite") {
    auto dir = std::filesystem::temp_directory_path() / ("idlecats-lbbench-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    slot->address = (dir / "server.db").string();
    SeedSqlite(slot->address, slot->rows);
  } else {
    // Callers must pass Skip() first: with the variable unset, getenv returns null, which a string
    // cannot be assigned from.
    slot->address = std::getenv("IDLECATS_BENCH_PG");
    SeedPostgres(slot->address, slot->rows);
  }
  slot->storage = OpenStorage(slot->address, 4);
  slot->boards = std::make_unique<Leaderboards>(*slot->storage, RankingSettings{}.statistics);
  // Seeding bypasses the storage object, so the boards start only once the rows are in the
  // database.
  slot->boards->Start(0);
  return *slot;
}

// True means the caller must return at once, before Database() is reached.
bool Skip(benchmark::State& state, const std::string& kind) {
  if (kind == "postgres" && !std::getenv("IDLECATS_BENCH_PG")) {
    state.SkipWithError("IDLECATS_BENCH_PG is not set");
    return true;
  }
  return false;
}

// What the leaderboard routes send without a kept answer: the entries with their display names, as text.
std::string AnswerJson(Storage& storage, const std::vector<BoardEntry>& entries) {
  return LeaderboardResponse(storage, entries).body;
}

void Counters(benchmark::State& state, Seeded& db) {
  state.counters["rebuild_s"] = db.boards->lastRebuildSeconds();
  state.counters["bytes_per_entry"] = static_cast<double>(db.boards->MemoryBytes()) / db.rows.size();
}

void BM_BoardTop100(benchmark::State& state, const std::string& kind) {
  if (Skip(state, kind)) return;
  auto& db = Database(kind);
  auto board = db.boards->Board("StageRank");
  for (auto _ : state) benchmark::DoNotOptimize(AnswerJson(*db.storage, board->Top(0, 100)));
  Counters(state, db);
}

// The route's read: the answer kept as text while the board's top and the names stay (one build, then reuse).
void BM_KeptTop100(benchmark::State& state, const std::string& kind) {
  if (Skip(state, kind)) return;
  auto& db = Database(kind);
  auto board = db.boards->Board("StageRank");
  // Local to the call, so each run starts with nothing kept and its first iteration bears the
  // build.
  TopAnswerCache kept;
  for (auto _ : state) benchmark::DoNotOptimize(kept.Answer(*db.storage, "StageRank", board, 0, 100, 0));
}

void BM_BoardAroundPlayer(benchmark::State& state, const std::string& kind) {
  if (Skip(state, kind)) return;
  auto& db = Database(kind);
  auto board = db.boards->Board("StageRank");
  // The same seed as in BM_PlainAroundPlayer, so both look up the same sequence of players.
  std::mt19937 rng(7);
  for (auto _ : state) benchmark::DoNotOptimize(AnswerJson(*db.storage, board->Around(db.rows[rng() % db.rows.size()].id, 1)));
}

void BM_PlainTop100(benchmark::State& state, const std::string& kind) {
  if (Skip(state, kind)) return;
  auto& db = Database(kind);
  for (auto _ : state) {
    std::vector<BoardEntry> entries;
    int64_t p = 0;
    // Positions are numbered here from the order of the rows: the first gets 0, the hundredth 99.
    for (auto& r : db.storage->QueryStatisticsTop("StageRank", 0, 100)) entries.push_back({p++, r.playerId, r.value});
    benchmark::DoNotOptimize(AnswerJson(*db.storage, entries));
  }
}

void BM_PlainAroundPlayer(benchmark::State& state, const std::string& kind) {
  if (Skip(state, kind)) return;
  auto& db = Database(kind);
  std::mt19937 rng(7);
  for (auto _ : state) {
    const auto& row = db.rows[rng() % db.rows.size()];
    auto position = db.storage->QueryStatisticPosition("StageRank", row.id);
    // A player the query does not find is answered at position 0; the value comes from the seeded
    // row, not from the database.
    benchmark::DoNotOptimize(AnswerJson(*db.storage, {{position.value_or(0), row.id, row.value}}));
  }
}

// The reads alone, without the display names and the JSON both routes share.
void BM_BoardTop100Entries(benchmark::State& state, const std::string& kind) {
  if (Skip(state, kind)) return;
  auto board = Database(kind).boards->Board("StageRank");
  for (auto _ : state) benchmark::DoNotOptimize(board->Top(0, 100));
}

void BM_PlainTop100Rows(benchmark::State& state, const std::string& kind) {
  if (Skip(state, kind)) return;
  auto& db = Database(kind);
  for (auto _ : state) benchmark::DoNotOptimize(db.storage->QueryStatisticsTop("StageRank", 0, 100));
}

void BM_HttpTop100(benchmark::State& state) {
  auto& db = Database("sqlite");
  static std::unique_ptr<Server> server;
  // The server outlives the call, so repeated runs reuse it. Port 0 lets the system pick a free
  // port, which port() then reports.
  if (!server) {
    Settings s;
    s.port = 0;
    s.database = db.address;
    server = std::make_unique<Server>(s);
    server->Start();
  }
  LoopbackClient client(server->port());
  // Connecting and logging in happen before the loop, so only the reads are timed.
  const std::string ticket = client.Login("bench");
  const std::string body = R"({"StatisticName":"StageRank","StartPosition":0,"MaxResultsCount":100})";
  for (auto _ : state) benchmark::DoNotOptimize(client.Post("/Client/GetLeaderboard", body, ticket));
  // These figures describe the boards held in db, not the HTTP server's.
  Counters(state, db);
}

BENCHMARK_CAPTURE(BM_BoardTop100, sqlite, std::string("sqlite"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_KeptTop100, sqlite, std::string("sqlite"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BoardAroundPlayer, sqlite, std::string("sqlite"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PlainTop100, sqlite, std::string("sqlite"))->Unit(benchmark::kMicrosecond);
// A fixed count of 50 keeps the library from raising the iterations to reach its minimum time.
BENCHMARK_CAPTURE(BM_PlainAroundPlayer, sqlite, std::string("sqlite"))->Unit(benchmark::kMicrosecond)->Iterations(50);
BENCHMARK_CAPTURE(BM_BoardTop100Entries, sqlite, std::string("sqlite"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PlainTop100Rows, sqlite, std::string("sqlite"))->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HttpTop100)->Unit(benchmark::kMicrosecond);
// Registered even without a PostgreSQL address; Skip() then reports each as skipped.
BENCHMARK_CAPTURE(BM_BoardTop100, postgres, std::string("postgres"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_KeptTop100, postgres, std::string("postgres"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BoardAroundPlayer, postgres, std::string("postgres"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PlainTop100, postgres, std::string("postgres"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PlainAroundPlayer, postgres, std::string("postgres"))->Unit(benchmark::kMicrosecond)->Iterations(50);
BENCHMARK_CAPTURE(BM_BoardTop100Entries, postgres, std::string("postgres"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PlainTop100Rows, postgres, std::string("postgres"))->Unit(benchmark::kMicrosecond);
}  // namespace

int main(int argc, char** argv) {
  engine::Log::SetQuiet(true);
  // Stopping one short of the end guarantees a value after the option; a trailing --players leaves
  // the default.
  for (int i = 1; i + 1 < argc; ++i)
    if (std::string(argv[i]) == "--players") gPlayers = std::atoi(argv[i + 1]);
  std::vector<char*> rest;
  for (int i = 0; i < argc; ++i) {
    if (std::string(argv[i]) == "--players") {
      // Steps over the option's value too: "--players 1000 --benchmark_filter=Http" leaves the
      // program name and the filter.
      ++i;
      continue;
    }
    rest.push_back(argv[i]);
  }
  return bench::Main(static_cast<int>(rest.size()), rest.data());
}

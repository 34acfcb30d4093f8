// A whole save written as one user-data value of a megabyte: the storage's update alone, and the whole
// request through an in-process server over loopback (process CPU: the server's threads and the client's).
// Two saves alternate so every write changes the stored value.
#include <benchmark/benchmark.h>

#include "bench/BenchMain.h"
#include "bench/LoopbackClient.h"

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <unistd.h>

#include "backend/Server.h"
#include "backend/storage/SqliteStorage.h"

namespace {
using namespace backend;

// Appends whole 36-byte pieces (35 of text plus the fill) until the size reaches 1 MiB: 29,128
// pieces, or 1,048,608 bytes, 32 over. Saves with different fills have the same length but differ
// in content. The text has no quotes or backslashes, so JSON does not lengthen it by escaping.
std::string Save(char fill) {
  std::string value;
  while (value.size() < 1024 * 1024) value += std::string("{gold:12.5,stage:1400,cats:[1,2,3]}") + fill;
  return value;
}

// The process id keeps two concurrent runs apart, and the removal clears what an earlier process
// with the same id left behind.
std::filesystem::path Folder(const char* name) {
  auto dir = std::filesystem::temp_directory_path() / (std::string(name) + "-" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

void BM_StoreUpdate1MB(benchmark::State& state) {
  const auto dir = Folder("idlecats-udbench-store");
  SqliteStorage storage((dir / "server.db").string(), 1);
  CustomIdLogin login;
  login.customIdHash = "bench-account";
  login.createAccount = true;
  login.newPlayerId = "P1";
  login.ticketHash = "bench-ticket";
  login.sessionId = "bench-session";
  // Runs once before the timing, with newPlayerId set to the "P1" that the updates write to.
  storage.LoginWithCustomId(login);
  const std::string saves[2] = {Save('a'), Save('b')};
  int i = 0;
  for (auto _ : state)
    benchmark::DoNotOptimize(storage.UpdateUserData("P1", {{"GameData_Whole", saves[i++ & 1]}}, {}, "Private", i, 10u << 20));
  // Both saves are equally long, so the size of the first stands for each write.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * saves[0].size()));
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StoreUpdate1MB)->Unit(benchmark::kMillisecond);

void BM_RouteUpdate1MB(benchmark::State& state) {
  const auto dir = Folder("idlecats-udbench-route");
  Settings settings;
  // Port 0 lets the system pick a free port, so the client can only be given server.port() after
  // Start().
  settings.port = 0;
  settings.threads = 1;
  settings.database = (dir / "server.db").string();
  Server server(settings);
  server.Start();
  bench::LoopbackClient client(server.port());
  const std::string ticket = client.Login("bench");
  // Serialized ahead of the loop, so building a megabyte of JSON is not charged to the request.
  const std::string bodies[2] = {nlohmann::json{{"Data", {{"GameData_Whole", Save('a')}}}}.dump(),
                                 nlohmann::json{{"Data", {{"GameData_Whole", Save('b')}}}}.dump()};
  int i = 0;
  for (auto _ : state) {
    auto res = client.Post("/Client/UpdateUserData", bodies[i++ & 1], ticket);
    if (res.result_int() != 200) state.SkipWithError(res.body().c_str());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bodies[0].size()));
  // The server stops before the folder holding its database is deleted.
  server.Stop();
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_RouteUpdate1MB)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

}  // namespace

IDLECATS_BENCHMARK_MAIN()

// A whole save written as one user-data value of a megabyte: the storage's update alone, and the whole
// request through an in-process server over loopback (process CPU: the server's threads and the client's).
// Two saves alternate so every write changes the stored value.
#include <benchmark/benchmark.h>

#include "bench/BenchMain.h"

// g++ 12 reports a false maybe-uninitialized inside Beast's parser once inlined into this file.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <unistd.h>

#include "backend/Server.h"
#include "backend/storage/SqliteStorage.h"

namespace {
using namespace backend;

std::string Save(char fill) {
  std::string value;
  while (value.size() < 1024 * 1024) value += std::string("{gold:12.5,stage:1400,cats:[1,2,3]}") + fill;
  return value;
}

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
  storage.LoginWithCustomId(login);
  const std::string saves[2] = {Save('a'), Save('b')};
  int i = 0;
  for (auto _ : state)
    benchmark::DoNotOptimize(storage.UpdateUserData("P1", {{"GameData_Whole", saves[i++ & 1]}}, {}, "Private", i, 10u << 20));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * saves[0].size()));
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StoreUpdate1MB)->Unit(benchmark::kMillisecond);

void BM_RouteUpdate1MB(benchmark::State& state) {
  const auto dir = Folder("idlecats-udbench-route");
  Settings settings;
  settings.port = 0;
  settings.threads = 1;
  settings.database = (dir / "server.db").string();
  Server server(settings);
  server.Start();
  namespace http = boost::beast::http;
  boost::asio::io_context ioc;
  boost::beast::tcp_stream stream(ioc);
  stream.connect({boost::asio::ip::make_address("127.0.0.1"), server.port()});
  auto post = [&](const std::string& path, const std::string& body, const std::string& ticket) {
    http::request<http::string_body> req(http::verb::post, path, 11);
    req.set(http::field::host, "127.0.0.1");
    if (!ticket.empty()) req.set("X-Session-Ticket", ticket);
    req.body() = body;
    req.prepare_payload();
    http::write(stream, req);
    boost::beast::flat_buffer buffer;
    http::response<http::string_body> res;
    http::read(stream, buffer, res);
    return res;
  };
  const std::string ticket =
      nlohmann::json::parse(post("/Client/LoginWithCustomID", R"({"CustomId":"bench","CreateAccount":true})", "").body())
          ["data"]["SessionTicket"];
  const std::string bodies[2] = {nlohmann::json{{"Data", {{"GameData_Whole", Save('a')}}}}.dump(),
                                 nlohmann::json{{"Data", {{"GameData_Whole", Save('b')}}}}.dump()};
  int i = 0;
  for (auto _ : state) {
    auto res = post("/Client/UpdateUserData", bodies[i++ & 1], ticket);
    if (res.result_int() != 200) state.SkipWithError(res.body().c_str());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bodies[0].size()));
  stream.close();
  server.Stop();
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_RouteUpdate1MB)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

}  // namespace

IDLECATS_BENCHMARK_MAIN()

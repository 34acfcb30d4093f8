// idlecats-server: the game's back end. Settings come from a JSON file (--config), then IDLECATS_* variables,
// then flags. `idlecats-server admin …` runs one operator command on the same database and exits.

#include <CLI/CLI.hpp>
#include <sys/resource.h>

#include <csignal>
#include <map>
#include <iostream>
#include <nlohmann/json.hpp>

#include "backend/ApiError.h"
#include "backend/Clock.h"
#include "backend/Server.h"
#include "backend/Settings.h"
#include "backend/inventory/Inventory.h"
#include "backend/ranking/Leaderboards.h"
#include "backend/ranking/RankingJob.h"
#include "backend/routes/UserDataRules.h"
#include "backend/storage/Storage.h"
#include "engine/base/Log.h"
#include "engine/base/Utf8.h"

namespace {
using backend::Settings;

// Returns 2 so that main can write `return Fail(...)`. Exit code 2 stands for bad flags or
// settings, while a failure at work (a refused command, a server that cannot start) ends with 1.
int Fail(const std::string& line) {
  std::cerr << "idlecats-server: " << line << "\n";
  return 2;
}

// One flat record serves all the admin subcommands: the option parser fills in the fields that the
// chosen one declares and the rest keep their defaults. `name` is set by main after parsing and
// selects the branch that runs.
struct AdminCommand {
  std::string name;
  std::string player, key, value;
  std::vector<std::string> keys;
  // ---- inventory, coupons, deletion
  std::string file, instance, from, until;
  std::vector<std::string> items, data;  // data: ITEM:KEY=VALUE
  // These defaults apply when --uses or --count is left out: one code, good for one redemption.
  int uses = 1, count = 1;
  // ---- statistics and leaderboards
  std::string statistic;
  int boardStart = 0, boardCount = 100;
};

// ---- statistics and leaderboards: show a board, remove an entry, reset a statistic, run the ranking job.
// A running server follows these changes (PostgreSQL notifications; on SQLite it notices the removal epoch).
bool RunStatisticsAdmin(const Settings& settings, const AdminCommand& cmd) {
  // The `return` leaves only the lambda, so a listed name lets the command go on, and running out
  // of the loop means the name is not in the settings. Called before the storage is opened, so a
  // mistyped statistic never reaches the database.
  auto known = [&] {
    for (const auto& d : settings.ranking.statistics)
      if (d.name == cmd.statistic) return;
    throw std::runtime_error("no statistic named " + cmd.statistic);
  };
  if (cmd.name == "leaderboard") {
    known();
    // Bounds the query before it runs: --start 0 --count 1000 is the largest page from the top,
    // and further entries need a higher --start.
    if (cmd.boardStart < 0 || cmd.boardCount < 1 || cmd.boardCount > 1000) throw std::runtime_error("--start must be 0 or more, --count 1 to 1000");
    auto storage = backend::OpenStorage(settings.database, 1);
    auto rows = storage->QueryStatisticsTop(cmd.statistic, cmd.boardStart, cmd.boardCount);
    std::vector<std::string> ids;
    for (const auto& r : rows) ids.push_back(r.playerId);
    std::map<std::string, std::string> names;
    // Names are fetched in one call for the whole page instead of one per row, then joined by
    // player id below. A player without a name in the answer gets an empty DisplayName, because
    // operator[] inserts an empty string.
    for (auto& [id, name] : storage->GetDisplayNames(ids)) names[id] = name;
    nlohmann::json out = nlohmann::json::array();
    // Positions count from 0 and continue from the requested start: with --start 20 the rows print
    // as 20, 21, 22 and so on.
    int64_t position = cmd.boardStart;
    for (const auto& r : rows)
      out.push_back({{"Position", position++}, {"PlayFabId", r.playerId}, {"DisplayName", names[r.playerId]}, {"StatValue", r.value}});
    std::cout << out.dump(2) << "\n";
    return true;
  }
  if (cmd.name == "remove-statistic" || cmd.name == "reset-statistic") {
    known();
    auto storage = backend::OpenStorage(settings.database, 1);
    // Resetting takes no player and touches the whole statistic. Removing names one player and
    // treats a missing value as an error, so that a wrong id does not look like success.
    if (cmd.name == "reset-statistic") {
      storage->ResetStatistic(cmd.statistic);
    } else if (!storage->RemoveStatistic(cmd.statistic, cmd.player)) {
      throw std::runtime_error("player " + cmd.player + " has no value of " + cmd.statistic);
    }
    return true;
  }
  if (cmd.name == "run-ranking-job") {
    // The job holds its lock on one connection and reads through another.
    auto storage = backend::OpenStorage(settings.database, 2);
    backend::Leaderboards boards(*storage, settings.ranking.statistics);
    boards.Start(0);
    // The job keeps references to the storage and the boards, or is at least handed them by name,
    // so both are declared before it and outlive it.
    backend::RankingJob job(*storage, boards, settings.ranking, backend::SystemClock());
    auto report = job.Run();
    // An empty report means that no run took place; the error makes the command end with 1 instead
    // of printing zero counts.
    if (!report) throw std::runtime_error("the ranking job is already running");
    // Failed batches are only reported here. The exit code stays 0, so a script has to read
    // FailedBatches to notice them.
    std::cout << nlohmann::json{{"StagePlayers", report->stagePlayers}, {"CatPlayers", report->catPlayers},
                                {"SuccessfulBatches", report->successfulBatches}, {"FailedBatches", report->failedBatches},
                                {"SkippedSaves", report->skippedSaves}}
                     .dump(2)
              << "\n";
    return true;
  }
  // Tells RunAdmin that the name belongs to another group of commands.
  return false;
}

// Operator commands on the catalogue, inventories, coupons and accounts; false when `cmd` is none of them.
bool RunInventoryAdmin(backend::Storage& storage, const Settings& settings, const AdminCommand& cmd, int64_t now) {
  using nlohmann::json;
  // Stops a command for an unknown player before it reads or writes anything; the exception ends
  // in main, which prints it and exits with 1.
  auto needPlayer = [&] {
    if (!storage.GetAccount(cmd.player)) throw std::runtime_error("no player " + cmd.player);
  };
  if (cmd.name == "import-catalog") {
    size_t n = backend::ImportCatalogFile(storage, cmd.file);
    std::cout << "imported " << n << " catalogue items\n";
  } else if (cmd.name == "show-catalog") {
    // By default dump throws on a string that is not valid UTF-8. The replace handler prints a
    // substitute character instead, so one bad stored string cannot keep the operator from seeing
    // the rest.
    std::cout << backend::CatalogJson(storage.GetCatalog(), true).dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
  } else if (cmd.name == "grant") {
    needPlayer();
    json datas = json::object();
    for (const auto& d : cmd.data) {
      // Splits at the first colon and the first equals sign. "hat:Color=a=b" has them at 3 and 9,
      // which gives item "hat", key "Color" (5 characters from 4) and value "a=b". A value may
      // therefore contain either sign, but an equals sign ahead of the colon is refused.
      auto colon = d.find(':'), eq = d.find('=');
      if (colon == std::string::npos || eq == std::string::npos || eq < colon)
        throw std::runtime_error("--data must read ITEM:KEY=VALUE: " + d);
      // Several --data for one item gather in one object under its id. Repeating the same key
      // keeps the last value, and values are stored as strings, even when they look like numbers.
      datas[d.substr(0, colon)][d.substr(colon + 1, eq - colon - 1)] = d.substr(eq + 1);
    }
    std::cout << backend::OperatorGrant(storage, cmd.player, cmd.items, datas, now).dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
  } else if (cmd.name == "inventory") {
    needPlayer();
    std::cout << backend::InventoryJson(storage.GetInventory(cmd.player, now)).dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
  } else if (cmd.name == "revoke") {
    needPlayer();
    // An instance that the player does not hold is an error, so a mistyped id is not taken for a
    // completed removal.
    if (!storage.RevokeItem(cmd.player, cmd.instance)) throw std::runtime_error("no item " + cmd.instance);
  } else if (cmd.name == "create-coupons") {
    // A bound left out is passed on as 0; a given one is converted to UTC milliseconds, the same
    // unit as `now`.
    int64_t from = cmd.from.empty() ? 0 : backend::ParseUtcMillis(cmd.from);
    int64_t until = cmd.until.empty() ? 0 : backend::ParseUtcMillis(cmd.until);
    // The codes are printed one per line after the whole set has been created, so output can be
    // piped straight into a file.
    for (const auto& code : backend::CreateCoupons(storage, cmd.items, cmd.count, cmd.uses, from, until))
      std::cout << code << "\n";
  } else if (cmd.name == "wipe-user-data") {
    needPlayer();
    storage.WipeUserData(cmd.player);
  } else if (cmd.name == "delete-account") {
    needPlayer();
    backend::MarkAccountDeleted(storage, settings, cmd.player, now);
  } else if (cmd.name == "restore-account") {
    needPlayer();
    backend::RestoreAccount(storage, settings, cmd.player, now);
  } else if (cmd.name == "purge-account") {
    needPlayer();
    backend::PurgeDeletedAccount(storage, settings, cmd.player, now);
  } else if (cmd.name == "purge-deleted") {
    // Prints the id of each account returned by the purge, one per line; no output means that none
    // was due.
    for (const auto& id : backend::PurgeDueAccounts(storage, settings, now)) std::cout << id << "\n";
  } else {
    // No branch matched and nothing was changed, so the caller can try the next group of commands.
    return false;
  }
  return true;
}

// Runs one operator command directly on the database; prints JSON results on stdout.
int RunAdmin(const Settings& settings, const AdminCommand& cmd) {
  // Opened before the command is looked up, so a database that cannot be opened fails every
  // operator command in the same way.
  auto storage = backend::OpenStorage(settings.database, 1, settings.acceptEmptyDatabaseFile);
  // Read once and handed down, so all that one command writes or compares uses the same moment.
  int64_t now = backend::ToMillis(std::chrono::system_clock::now());
  auto needPlayer = [&] {
    if (!storage->GetAccount(cmd.player)) throw std::runtime_error("no player " + cmd.player);
  };
  // Each group answers whether it handled the command. The names are distinct across the groups,
  // so the order of the calls does not decide which one runs.
  if (RunInventoryAdmin(*storage, settings, cmd, now)) return 0;
  if (RunStatisticsAdmin(settings, cmd)) return 0;
  if (cmd.name == "set-title-data" || cmd.name == "clear-title-data") {
    backend::CheckKeyName(cmd.key, settings.limits);
    // An empty optional means removal. Setting a key to "" still passes a value, so it is not the
    // same as clearing it.
    storage->SetTitleData(cmd.key, cmd.name == "set-title-data" ? std::optional(cmd.value) : std::nullopt);
  } else if (cmd.name == "get-title-data") {
    nlohmann::json out = nlohmann::json::object();
    for (auto& [k, v] : storage->GetTitleData(cmd.keys)) out[k] = v;
    std::cout << out.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
  } else if (cmd.name == "get-user-data") {
    // Without this check an unknown player and a player without data would both print an empty
    // object.
    needPlayer();
    nlohmann::json out = nlohmann::json::object();
    for (auto& r : storage->GetUserData(cmd.player, cmd.keys))
      out[r.key] = {{"Value", r.value}, {"LastUpdated", backend::FormatUtc(r.lastUpdatedMs)}, {"Permission", r.permission}};
    std::cout << out.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
  } else if (cmd.name == "set-user-data" || cmd.name == "remove-user-data") {
    needPlayer();
    std::vector<backend::UserDataWrite> writes;
    std::vector<std::string> removals;
    if (cmd.name == "set-user-data")
      writes.push_back({cmd.key, cmd.value});
    else
      removals.push_back(cmd.key);
    // The result is not looked at, so a refusal can only arrive as an exception, and it has to
    // come before the update below. The Operator writer is what lets this command touch keys that
    // players may not write.
    backend::CheckUserDataUpdate(writes, removals, settings.limits, backend::Writer::Operator);
    // Sets and removals share this one call, with one of the two lists empty. The total size limit
    // holds for operators too: any outcome but Ok becomes an error.
    if (storage->UpdateUserData(cmd.player, writes, removals, "Private", now, settings.limits.maxTotalBytes) !=
        backend::UpdateOutcome::Ok)
      throw std::runtime_error("the player's user data would exceed its limit");
  }
  // Reached by every command of the chain above. A new subcommand that is declared in main but
  // given no branch would also end here, with exit code 0 and no output.
  return 0;
}
}  // namespace

// Parses the flags, merges the settings, then either runs one operator command and exits or serves
// until a signal arrives. The merged settings are checked before the two paths part, so both work
// on the same database setting.
int main(int argc, char** argv) {
  CLI::App app{"idlecats-server: the back end of Idle Cats"};
  std::string configFile, listen, database, contentDir, tlsCert, tlsKey;
  int threads = 0;
  app.add_option("--config", configFile, "JSON settings file");
  app.add_option("--listen", listen, "address and port to listen on, host:port (port 0: a free one)");
  app.add_option("--database", database, "SQLite file, or a postgresql:// address");
  app.add_option("--content", contentDir, "folder of the hosted content");
  app.add_option("--tls-cert", tlsCert, "certificate chain (PEM); with --tls-key the server speaks HTTPS");
  app.add_option("--tls-key", tlsKey, "private key (PEM)");
  // 0 passes the check and means "not given": the count from the file or the environment then
  // stays.
  app.add_option("--threads", threads, "I/O threads")->check(CLI::NonNegativeNumber);

  // The subcommands below bind their options to this one object. They can share fields such as
  // `player` because a single subcommand runs per call; it must live until parsing and RunAdmin
  // are done.
  AdminCommand cmd;
  auto* admin = app.add_subcommand("admin", "operator commands on the server's database");
  // Lets a flag that admin does not know climb to the main program, so --config or --database may
  // also follow the word admin.
  admin->fallthrough();
  // A bare `admin` is a parse error, so cmd.name is filled in whenever admin was given.
  admin->require_subcommand(1);
  auto* st = admin->add_subcommand("set-title-data", "set a title-data key");
  st->add_option("key", cmd.key)->required();
  st->add_option("value", cmd.value)->required();
  auto* ct = admin->add_subcommand("clear-title-data", "remove a title-data key");
  ct->add_option("key", cmd.key)->required();
  auto* gt = admin->add_subcommand("get-title-data", "print title data (all keys or those named)");
  gt->add_option("keys", cmd.keys);
  auto* gu = admin->add_subcommand("get-user-data", "print a player's user data");
  gu->add_option("player", cmd.player)->required();
  gu->add_option("keys", cmd.keys);
  auto* su = admin->add_subcommand("set-user-data", "set a key of a player's user data (operator keys included)");
  su->add_option("player", cmd.player)->required();
  su->add_option("key", cmd.key)->required();
  su->add_option("value", cmd.value)->required();
  auto* ru = admin->add_subcommand("remove-user-data", "remove a key of a player's user data");
  ru->add_option("player", cmd.player)->required();
  ru->add_option("key", cmd.key)->required();
  // The same climb for one level further down: in `admin get-title-data --database x.db` the flag
  // passes through the subcommand and admin to the main program.
  for (auto* sub : {st, ct, gt, gu, su, ru}) sub->fallthrough();
  // ---- inventory, coupons, deletion
  auto* ic = admin->add_subcommand("import-catalog", "check a catalogue file whole and import it");
  ic->add_option("file", cmd.file)->required();
  auto* sc = admin->add_subcommand("show-catalog", "print the catalogue with its grant policies");
  auto* gr = admin->add_subcommand("grant", "grant catalogue items to a player");
  gr->add_option("player", cmd.player)->required();
  // Bound to a vector, so one command can grant several items; the player must come first, as
  // positionals are filled in the order they are declared.
  gr->add_option("items", cmd.items)->required();
  gr->add_option("--data", cmd.data, "custom data of a granted item, ITEM:KEY=VALUE (repeatable)");
  auto* iv = admin->add_subcommand("inventory", "print a player's items");
  iv->add_option("player", cmd.player)->required();
  auto* rv = admin->add_subcommand("revoke", "remove one item instance of a player's");
  rv->add_option("player", cmd.player)->required();
  rv->add_option("instance", cmd.instance)->required();
  auto* cc = admin->add_subcommand("create-coupons", "create coupon codes for items; prints the codes");
  cc->add_option("items", cmd.items)->required();
  cc->add_option("--uses", cmd.uses, "redemptions each code allows (default 1)");
  cc->add_option("--count", cmd.count, "codes to create (default 1)");
  cc->add_option("--from", cmd.from, "first valid time, yyyy-MM-ddTHH:mm:ssZ");
  cc->add_option("--until", cmd.until, "end of validity, yyyy-MM-ddTHH:mm:ssZ");
  auto* wu = admin->add_subcommand("wipe-user-data", "remove every user-data key of a player but the deletion mark");
  wu->add_option("player", cmd.player)->required();
  auto* da = admin->add_subcommand("delete-account", "mark an account as deleted (purged after the grace period)");
  da->add_option("player", cmd.player)->required();
  auto* ra = admin->add_subcommand("restore-account", "clear an account's deletion mark");
  ra->add_option("player", cmd.player)->required();
  auto* pa = admin->add_subcommand("purge-account", "remove a deleted account whose grace period has passed");
  pa->add_option("player", cmd.player)->required();
  auto* pd = admin->add_subcommand("purge-deleted", "remove every deleted account whose grace period has passed");
  for (auto* sub : {ic, sc, gr, iv, rv, cc, wu, da, ra, pa, pd}) sub->fallthrough();
  // ---- statistics and leaderboards
  auto* lb = admin->add_subcommand("leaderboard", "print a leaderboard, best first");
  lb->add_option("statistic", cmd.statistic)->required();
  lb->add_option("--start", cmd.boardStart, "first position (from 0)");
  lb->add_option("--count", cmd.boardCount, "entries to print (1 to 1000)");
  auto* rs = admin->add_subcommand("remove-statistic", "remove a player's value of a statistic");
  rs->add_option("statistic", cmd.statistic)->required();
  rs->add_option("player", cmd.player)->required();
  auto* xs = admin->add_subcommand("reset-statistic", "remove every value of a statistic");
  xs->add_option("statistic", cmd.statistic)->required();
  auto* rj = admin->add_subcommand("run-ranking-job", "write the ranking documents now");
  for (auto* sub : {lb, rs, xs, rj}) sub->fallthrough();

  // A bad flag or value: one line and exit code 2; --help prints the usage and exits 0.
  try {
    app.parse(argc, argv);
  } catch (const CLI::Success& e) {
    // CLI::Success derives from CLI::ParseError, so it must be caught first. Otherwise --help
    // would be reported as a bad flag with exit code 2.
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    return Fail(e.what());
  }

  Settings settings;
  try {
    // Later sources overwrite earlier ones, so the order here is the precedence: file,
    // environment, then the flags below. With a database in all three, the one from --database is
    // used.
    if (!configFile.empty()) backend::ApplySettingsFile(settings, configFile);
    backend::ApplyEnvironment(settings);
  } catch (const std::exception& e) {
    return Fail(e.what());
  }
  // Applied only when the flag was given; an empty string leaves the address from the file or the
  // environment in place.
  if (!listen.empty() && !backend::ParseListen(settings, listen)) return Fail("--listen must read host:port");
  if (app.get_option("--database")->count() > 0) settings.database = database;  // "" is refused below, never the default
  if (!contentDir.empty()) settings.contentDir = contentDir;
  if (!tlsCert.empty()) settings.tlsCertFile = tlsCert;
  if (!tlsKey.empty()) settings.tlsKeyFile = tlsKey;
  if (threads > 0) settings.threads = threads;
  if (settings.database.empty()) return Fail("missing setting: database (\"database\", IDLECATS_DATABASE or --database)");
  try {
    // Runs after the last flag is merged, so it judges the final values and not those of a single
    // source.
    backend::ValidateSettings(settings);
  } catch (const std::exception& e) {
    return Fail(e.what());
  }

  // Leaves main in every case, so operator commands never reach the operator key and certificate
  // checks below, nor the signal set-up.
  if (admin->parsed()) {
    for (auto* sub : admin->get_subcommands())
      if (sub->parsed()) cmd.name = sub->get_name();
    // What an operator stores is read back by every player: it must be text.
    std::vector<const std::string*> texts = {&cmd.player, &cmd.key, &cmd.value};
    for (const auto* list : {&cmd.keys, &cmd.items, &cmd.data})
      for (const auto& t : *list) texts.push_back(&t);
    for (const auto* t : texts)
      if (!engine::IsUtf8(*t)) return Fail("admin " + cmd.name + ": a key or value is not UTF-8 text");
    try {
      return RunAdmin(settings, cmd);
    } catch (const std::exception& e) {
      std::cerr << "idlecats-server admin: " << e.what() << "\n";
      return 1;
    }
  }

  if (settings.operatorKey.empty())
    return Fail("missing setting: operator key (\"operatorKey\" in the settings file or IDLECATS_OPERATOR_KEY)");
  // True when exactly one of the two is empty. Both given or both missing passes.
  if (settings.tlsCertFile.empty() != settings.tlsKeyFile.empty())
    return Fail("missing setting: HTTPS needs both a certificate (tlsCert) and a key (tlsKey)");

  // Connections are capped well below the open-files limit; take the whole limit the system allows.
  if (rlimit files{}; getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
    // A process may raise its soft limit up to the hard one without special rights. If the call
    // fails, the server simply goes on with the limit it had.
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);
  }

  // Signals are taken by a waiting thread, so they must be blocked before any other thread starts.
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  // New threads inherit the mask of the thread that creates them. A thread started before this
  // line could take SIGTERM itself, and the default action would end the process without
  // server.Stop().
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);

  try {
    backend::Server server(settings);
    server.Start();
    // Asks the server for its port, which is known only after Start: with port 0 the setting does
    // not tell which free port was chosen.
    engine::Log::Info(std::string("idlecats-server listening on ") + (settings.usesTls() ? "https://" : "http://") +
                      settings.listenAddress + ":" + std::to_string(server.port()) +
                      (settings.usesPostgres() ? " (PostgreSQL)" : " (SQLite)"));
    int sig = 0;
    // Blocks the main thread until SIGINT or SIGTERM. One that arrived during start-up stays
    // pending because it is blocked, so this returns at once and the stop is still orderly.
    sigwait(&signals, &sig);
    engine::Log::Info("idlecats-server stopping");
    server.Stop();
  } catch (const std::exception& e) {
    std::cerr << "idlecats-server: " << e.what() << "\n";
    return 1;
  }
  return 0;
}

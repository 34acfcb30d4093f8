#pragma once
// The databases the storage and route tests run on: a fresh SQLite file, or a fresh schema on the
// PostgreSQL cluster named by IDLECATS_TEST_PG (tests skip PostgreSQL when it is unset).

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "backend/storage/Storage.h"
#include "engine/base/Crypto.h"

namespace testing_backend {

inline const char* PostgresAddress() {
  const char* v = std::getenv("IDLECATS_TEST_PG");
  return v && *v ? v : nullptr;
}

class TestDatabase {
 public:
  // kind: "sqlite" or "postgres". For postgres without a cluster, address() is empty.
  explicit TestDatabase(const std::string& kind) : kind_(kind) {
    std::string tag = engine::RandomHex(6);
    if (kind == "sqlite") {
      dir_ = std::filesystem::temp_directory_path() / ("idlecats-test-" + std::to_string(getpid()) + "-" + tag);
      std::filesystem::create_directories(dir_);
      address_ = (dir_ / "server.db").string();
      return;
    }
    const char* base = PostgresAddress();
    if (!base) return;
    schema_ = "t_" + tag;
    Admin("CREATE SCHEMA " + schema_);
    std::string b = base;
    address_ = b + (b.find('?') == std::string::npos ? "?" : "&") + "options=-csearch_path%3D" + schema_;
  }
  ~TestDatabase() {
    if (!dir_.empty()) std::filesystem::remove_all(dir_);
    if (!schema_.empty()) Admin("DROP SCHEMA " + schema_ + " CASCADE");
  }
  TestDatabase(const TestDatabase&) = delete;
  TestDatabase& operator=(const TestDatabase&) = delete;

  const std::string& address() const { return address_; }  // the server's database setting
  bool available() const { return !address_.empty(); }
  const std::filesystem::path& dir() const { return dir_; }

 private:
  static void Admin(const std::string& sql) {
    PGconn* c = PQconnectdb(PostgresAddress());
    if (PQstatus(c) == CONNECTION_OK) PQclear(PQexec(c, ("SET client_min_messages = warning; " + sql).c_str()));
    PQfinish(c);
  }
  std::string kind_;
  std::filesystem::path dir_;
  std::string schema_;
  std::string address_;
};

// Skips the test when its database is not there.
#define REQUIRE_DATABASE(db)                                                     \
  do {                                                                           \
    if (!(db).available()) GTEST_SKIP() << "IDLECATS_TEST_PG is not set";        \
  } while (0)

inline std::string BackendName(const ::testing::TestParamInfo<std::string>& info) { return info.param; }

// An account of the given id, for tests that write through the storage itself: the storage writes a player's
// rows only while the account exists.
inline void CreateAccount(backend::Storage& storage, const std::string& playerId) {
  backend::CustomIdLogin l;
  l.customIdHash = "test-account-" + playerId;
  l.createAccount = true;
  l.newPlayerId = playerId;
  l.ticketHash = "test-ticket-" + playerId;
  l.sessionId = "test-session-" + playerId;
  storage.LoginWithCustomId(l);
}

}  // namespace testing_backend

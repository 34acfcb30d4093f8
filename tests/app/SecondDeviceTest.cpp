// Two data folders on one Google account, one after the other: the second starts where the first saved, or
// signs in to the guest account the first linked from its account popup.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include <sqlite3.h>

#include "tests/app/RunIdlecats.h"

namespace {
namespace fs = std::filesystem;

std::string FreshDir() {
  std::string pattern = (fs::temp_directory_path() / "idlecats-device-XXXXXX").string();
  return ::mkdtemp(pattern.data()) ? pattern : std::string();
}

nlohmann::json Report(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return nlohmann::json::parse(s.str(), nullptr, false);
}

TEST(SecondDevice, ACopiedSignInAccountStartsAtTheFirstDevicesSavedStage) {
  const std::string a = FreshDir(), b = FreshDir();
  ASSERT_FALSE(a.empty() || b.empty());
  const std::string common = " --seed 1 --login google";
  const ProcessResult first = RunIdlecats("--seconds 330" + common + " --report " + a + "/report.json --data-dir " + a);
  ASSERT_EQ(first.exitCode, 0) << first.output;
  const nlohmann::json reportA = Report(a + "/report.json");
  ASSERT_GE(reportA.value("saves", 0), 2) << reportA;
  EXPECT_TRUE(fs::exists(a + "/signin-account"));
  fs::copy_file(a + "/signin-account", b + "/signin-account");
  // The second device reaches the same server: the embedded one's records go along.
  for (const auto& e : fs::directory_iterator(a))
    if (e.path().filename().string().starts_with("idlecats-server.db")) fs::copy_file(e.path(), fs::path(b) / e.path().filename());
  const ProcessResult second = RunIdlecats("--seconds 30" + common + " --report " + b + "/report.json --data-dir " + b);
  ASSERT_EQ(second.exitCode, 0) << second.output;
  const nlohmann::json reportB = Report(b + "/report.json");
  EXPECT_GT(reportB.value("stage", 0), 3) << "B restored A's save: " << reportB << " after " << reportA;
  for (const std::string& d : {a, b}) fs::remove_all(d);
}

// The accounts the embedded server of that data folder holds.
int Accounts(const std::string& dir) {
  sqlite3* db = nullptr;
  int count = -1;
  if (sqlite3_open_v2((dir + "/idlecats-server.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM accounts", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
      count = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  return count;
}

TEST(SecondDevice, AGuestLinkedFromTheAccountPopupIsTheAccountTheCopiedSignInReaches) {
  const std::string a = FreshDir(), b = FreshDir();
  ASSERT_FALSE(a.empty() || b.empty());
  // The guest links the device's Google sign-in; the game quits itself and still writes its report.
  const ProcessResult first =
      RunIdlecats("--seconds 300 --seed 1 --account-action link-google --report " + a + "/report.json --data-dir " + a);
  ASSERT_EQ(first.exitCode, 0) << first.output;
  const nlohmann::json reportA = Report(a + "/report.json");
  EXPECT_EQ(reportA.value("account_actions", 0), 1) << reportA;
  ASSERT_TRUE(fs::exists(a + "/signin-account"));
  ASSERT_EQ(Accounts(a), 1);
  fs::copy_file(a + "/signin-account", b + "/signin-account");
  for (const auto& e : fs::directory_iterator(a))
    if (e.path().filename().string().starts_with("idlecats-server.db")) fs::copy_file(e.path(), fs::path(b) / e.path().filename());
  const ProcessResult second = RunIdlecats("--seconds 30 --seed 1 --login google --report " + b + "/report.json --data-dir " + b);
  ASSERT_EQ(second.exitCode, 0) << second.output;
  // A Google login that found no account would have made a second one.
  EXPECT_EQ(Accounts(b), 1);
  EXPECT_EQ(Report(b + "/report.json").value("account_actions", -1), 0);
  for (const std::string& d : {a, b}) fs::remove_all(d);
}

// A copy of a device made before its account was deleted still holds the old keys: it stops at the title and
// says why once.
TEST(SecondDevice, ACopyKeepingADeletedAccountsKeysStopsAtTheTitle) {
  const std::string a = FreshDir(), b = FreshDir();
  ASSERT_FALSE(a.empty() || b.empty());
  ASSERT_EQ(RunIdlecats("--seconds 30 --seed 1 --data-dir " + a).exitCode, 0);
  fs::copy(a, b, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  const ProcessResult deletion =
      RunIdlecats("--seconds 120 --seed 1 --account-action delete --report " + a + "/report.json --data-dir " + a);
  ASSERT_EQ(deletion.exitCode, 0) << deletion.output;
  EXPECT_EQ(Report(a + "/report.json").value("account_actions", 0), 1);
  for (const auto& e : fs::directory_iterator(a))
    if (e.path().filename().string().starts_with("idlecats-server.db"))
      fs::copy_file(e.path(), fs::path(b) / e.path().filename(), fs::copy_options::overwrite_existing);
  fs::remove(fs::path(b) / "idlecats.log");
  const ProcessResult old = RunIdlecats("--seconds 30 --seed 1 --report " + b + "/report.json --data-dir " + b);
  ASSERT_EQ(old.exitCode, 0) << old.output;
  EXPECT_EQ(Report(b + "/report.json").value("level", -1), 0) << "the game never opened";
  std::ifstream log(b + "/idlecats.log");
  int stops = 0;
  for (std::string line; std::getline(log, line);) stops += line.find("The linked account is currently being deleted.") != std::string::npos;
  EXPECT_EQ(stops, 1);
  for (const std::string& d : {a, b}) fs::remove_all(d);
}
}  // namespace

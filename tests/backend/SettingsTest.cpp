// Settings from a file, then the environment, later ones winning; a bad file is one clear error.

#include "backend/Settings.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>

#include "tests/backend/TestDatabase.h"

using backend::Settings;

// Writes small JSON files into a scratch directory, applies them to a Settings, and checks the
// fields that come out or the exception that is thrown. ApplySettingsFile and ApplyEnvironment
// both change the Settings they are given, so the order of the calls decides which source wins.
// ParseListen reports failure through its return value, while the file reader and ValidateSettings
// throw std::runtime_error. The refusal tests are tables: each row starts from a fresh default
// Settings, so one bad value cannot hide another.
TEST(Settings, FileThenEnvironment) {
  testing_backend::TestDatabase scratch("sqlite");
  auto path = (scratch.dir() / "settings.json").string();
  // The unnamed stream is destroyed at the end of the statement, which flushes and closes the file
  // before it is read. Opening the same path again later truncates it, so each write replaces the
  // whole content.
  std::ofstream(path) << R"({"listen":"0.0.0.0:9000","database":"/var/lib/x.db","operatorKey":"file-key",
                            "maxValueBytes":1234,"threads":8})";
  Settings s;
  backend::ApplySettingsFile(s, path);
  EXPECT_EQ(s.listenAddress, "0.0.0.0");
  EXPECT_EQ(s.port, 9000);
  EXPECT_EQ(s.limits.maxValueBytes, 1234u);
  EXPECT_EQ(s.threads, 8);
  EXPECT_FALSE(s.usesPostgres());
  // The environment belongs to the whole process, so both variables are unset again right after
  // they are applied; otherwise later tests in the same run would see them.
  setenv("IDLECATS_OPERATOR_KEY", "env-key", 1);
  setenv("IDLECATS_DATABASE", "postgresql://db.example/idlecats", 1);
  backend::ApplyEnvironment(s);
  unsetenv("IDLECATS_OPERATOR_KEY");
  unsetenv("IDLECATS_DATABASE");
  // The file had set this to "file-key", so the value also proves that the environment replaces a
  // setting already filled in.
  EXPECT_EQ(s.operatorKey, "env-key");
  EXPECT_TRUE(s.usesPostgres());

  std::ofstream(path) << R"({"threads":"many"})";
  EXPECT_THROW(backend::ApplySettingsFile(s, path), std::runtime_error);
  std::ofstream(path) << "not json";
  EXPECT_THROW(backend::ApplySettingsFile(s, path), std::runtime_error);
}

TEST(Settings, ListenAddressReadsHostAndPort) {
  struct Case {
    const char* text;
    bool ok;
    const char* host;
    int port;
  } cases[] = {{"127.0.0.1:0", true, "127.0.0.1", 0}, {":8443", true, "127.0.0.1", 8443},
               {"::1:80", true, "::1", 80},          {"host", false, "", 0},
               {"h:99999", false, "", 0},            {"h:8x", false, "", 0}};
  for (const auto& c : cases) {
    Settings s;
    EXPECT_EQ(backend::ParseListen(s, c.text), c.ok) << c.text;
    // After a refusal only the return value is checked; nothing is asked of the fields.
    if (c.ok) {
      EXPECT_EQ(s.listenAddress, c.host) << c.text;
      EXPECT_EQ(s.port, c.port) << c.text;
    }
  }
}

// A file key nothing reads, a number outside its type or range, an empty database: each is one clear error
// naming the setting, never a limit silently switched off or an overflow later.
TEST(Settings, BadValuesAndUnknownKeysAreRefusedNamingTheSetting) {
  testing_backend::TestDatabase scratch("sqlite");
  auto path = (scratch.dir() / "settings.json").string();
  struct Case {
    const char* file;
    const char* named;  // expected in the error line
  } fileCases[] = {
      {R"({"maxBodyBytes": -1})", "maxBodyBytes"},
      {R"({"maxBodyByte": 1000})", "maxBodyByte"},  // a typo is not a setting
      {R"({"threads": 2.5})", "threads"},
      {R"({"threads": 99999999999})", "threads"},
      {R"({"sessionLifetimeSeconds": "long"})", "sessionLifetimeSeconds"},
  };
  for (const auto& c : fileCases) {
    std::ofstream(path) << c.file;
    Settings s;
    try {
      backend::ApplySettingsFile(s, path);
      // Reached only if nothing was thrown. It records the failure and lets the remaining rows
      // run.
      ADD_FAILURE() << c.file << " was accepted";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << e.what();
    }
  }

  // The lambdas capture nothing, so they convert to plain function pointers. Limits that depend on
  // each other are computed from the defaults, as in maxBodyBytes + 1, so a changed default does
  // not make the row meaningless. The lifetime of 2^62 seconds fits int64_t, but would overflow it
  // once turned into milliseconds.
  struct Range {
    const char* named;
    void (*change)(Settings&);
  } ranges[] = {
      {"database", [](Settings& s) { s.database = ""; }},
      {"threads", [](Settings& s) { s.threads = 0; }},
      {"maxBodyBytes", [](Settings& s) { s.maxBodyBytes = 0; }},
      {"sessionLifetimeSeconds", [](Settings& s) { s.sessionLifetimeSeconds = int64_t{1} << 62; }},
      {"sessionLifetimeSeconds", [](Settings& s) { s.sessionLifetimeSeconds = -5; }},
      {"sessionPurgeSeconds", [](Settings& s) { s.sessionPurgeSeconds = 0; }},
      {"loginsPerMinutePerAddress", [](Settings& s) { s.loginsPerMinutePerAddress = 0; }},
      {"accountCreationsPerMinutePerAddress", [](Settings& s) { s.accountCreationsPerMinutePerAddress = -1; }},
      {"maxValueBytes", [](Settings& s) { s.limits.maxValueBytes = s.maxBodyBytes + 1; }},
      {"maxConnections", [](Settings& s) { s.maxConnections = 0; }},
      {"inFlightBudgetBytes", [](Settings& s) { s.inFlightBudgetBytes = 10; }},
      {"inFlightBudgetBytes", [](Settings& s) { s.inFlightBudgetBytes = s.maxBodyBytes; }},  // no room for the reserve
      {"inFlightAddressShare", [](Settings& s) { s.inFlightAddressShare = 0; }},
      {"inFlightAddressShare", [](Settings& s) { s.inFlightAddressShare = 1.5; }},
      {"couponTriesPerMinute", [](Settings& s) { s.couponTriesPerMinute = -1; }},
      {"listen", [](Settings& s) { s.listenAddress = "not-an-address"; }},
      {"tlsKey", [](Settings& s) { s.tlsCertFile = "cert.pem"; }},
      {"purchaseWebhookUrl", [](Settings& s) { s.purchaseWebhookUrl = "ftp://hooks.example/token"; }},
      {"toDevWebhookUrl", [](Settings& s) { s.toDevWebhookUrl = "hooks.example/token"; }},
      {"toDevWebhookUrl", [](Settings& s) { s.toDevWebhookUrl = "https://"; }},
      {"operatorNoticesPerMinute", [](Settings& s) { s.operatorNoticesPerMinute = -1; }},
      {"/no/such/cert.pem", [](Settings& s) { s.tlsCertFile = "/no/such/cert.pem", s.tlsKeyFile = "/no/such/key.pem"; }},
  };
  // The untouched defaults must pass first, or a row below could be refused for a reason other
  // than its own change.
  EXPECT_NO_THROW(backend::ValidateSettings(Settings{}));
  for (const auto& r : ranges) {
    Settings s;
    r.change(s);
    try {
      backend::ValidateSettings(s);
      ADD_FAILURE() << r.named << " was accepted";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(r.named), std::string::npos) << e.what();
    }
  }
}

// Settings from a file, then the environment, later ones winning; a bad file is one clear error.

#include "backend/Settings.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>

#include "tests/backend/TestDatabase.h"

using backend::Settings;

TEST(Settings, FileThenEnvironment) {
  testing_backend::TestDatabase scratch("sqlite");
  auto path = (scratch.dir() / "settings.json").string();
  std::ofstream(path) << R"({"listen":"0.0.0.0:9000","database":"/var/lib/x.db","operatorKey":"file-key",
                            "maxValueBytes":1234,"threads":8})";
  Settings s;
  backend::ApplySettingsFile(s, path);
  EXPECT_EQ(s.listenAddress, "0.0.0.0");
  EXPECT_EQ(s.port, 9000);
  EXPECT_EQ(s.limits.maxValueBytes, 1234u);
  EXPECT_EQ(s.threads, 8);
  EXPECT_FALSE(s.usesPostgres());
  setenv("IDLECATS_OPERATOR_KEY", "env-key", 1);
  setenv("IDLECATS_DATABASE", "postgresql://db.example/idlecats", 1);
  backend::ApplyEnvironment(s);
  unsetenv("IDLECATS_OPERATOR_KEY");
  unsetenv("IDLECATS_DATABASE");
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
    if (c.ok) {
      EXPECT_EQ(s.listenAddress, c.host) << c.text;
      EXPECT_EQ(s.port, c.port) << c.text;
    }
  }
}

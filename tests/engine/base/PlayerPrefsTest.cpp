/*
 * Drives the static PlayerPrefs calls with no store behind them, then with two real stores in
 * turn. Use takes a plain pointer that later calls follow, so it is state shared across tests: a
 * test creates its stores first and hands one over, and the fixture clears the pointer afterwards.
 */
#include "engine/base/PlayerPrefs.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>

#include "engine/base/PreferenceStore.h"

using engine::PlayerPrefs;
using engine::PreferenceStore;

namespace {
class PlayerPrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "playerprefs-test-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    // The stores are locals of the test body and already destroyed here, so the pointer is cleared
    // before another test can reach through it.
    PlayerPrefs::Use(nullptr);
    std::filesystem::remove_all(dir_);
  }
  std::string Path(const char* name) const { return (dir_ / name).string(); }
  std::filesystem::path dir_;
};
}  // namespace

TEST_F(PlayerPrefsTest, WithoutAStoreEveryCallFailsLoudlyNamingTheFix) {
  PlayerPrefs::Use(nullptr);
  EXPECT_FALSE(PlayerPrefs::HasStore());
  try {
    PlayerPrefs::HasKey("k");
    FAIL() << "no throw";
  } catch (const std::logic_error& e) {
    EXPECT_NE(std::string(e.what()).find("PlayerPrefs::Use"), std::string::npos);
  }
  EXPECT_THROW(PlayerPrefs::SetInt("k", 1), std::logic_error);
  EXPECT_THROW(PlayerPrefs::GetString("k"), std::logic_error);
  EXPECT_THROW(PlayerPrefs::Save(), std::logic_error);
}

TEST_F(PlayerPrefsTest, CallsGoToTheStoreLastHandedToUse) {
  PreferenceStore first(Path("first.db"));
  PreferenceStore second(Path("second.db"));
  PlayerPrefs::Use(&first);
  const auto generation = PlayerPrefs::Generation();
  EXPECT_TRUE(PlayerPrefs::SetInt("level", 3));
  EXPECT_TRUE(PlayerPrefs::SetBool("sound", true));
  PlayerPrefs::Use(&second);
  EXPECT_NE(PlayerPrefs::Generation(), generation);
  EXPECT_FALSE(PlayerPrefs::HasKey("level"));
  // The fallback 9 differs from the 3 held by first, so a read that still reached the old store
  // would show.
  EXPECT_EQ(PlayerPrefs::GetInt("level", 9), 9);
  EXPECT_TRUE(PlayerPrefs::SetString("name", "cat"));
  EXPECT_EQ(first.GetInt("level"), 3);
  EXPECT_TRUE(first.GetBool("sound"));
  EXPECT_EQ(second.GetString("name"), "cat");
  EXPECT_TRUE(PlayerPrefs::DeleteAll());
  EXPECT_TRUE(second.Keys().empty());
  EXPECT_EQ(first.Keys().size(), 2u);
}

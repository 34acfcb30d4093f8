/*
 * Resolves the data folder under a temporary root and checks which folder is chosen, that it gets
 * created, and how a failure is reported. The choice depends on an explicit argument and on two
 * environment variables, which a scoped helper sets and puts back so that tests don't affect one
 * another. Failures come back as a result whose ok() is false and whose error text names the
 * cause; nothing is thrown.
 */
#include "engine/base/DataDir.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>

using engine::DataDir;

namespace {
// Sets or clears one environment variable for the test's length.
class EnvVar {
 public:
  // An empty optional removes the variable, while an empty string sets it to nothing; the cases
  // below need both. The old value is copied first because setenv may invalidate the pointer from
  // getenv.
  EnvVar(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      ::setenv(name, value->c_str(), 1);
    else
      ::unsetenv(name);
  }
  // A variable that didn't exist before is removed again, not left behind as an empty one.
  ~EnvVar() {
    if (old_)
      ::setenv(name_, old_->c_str(), 1);
    else
      ::unsetenv(name_);
  }

 private:
  // Holds the pointer, not a copy, so the name must outlive the object; string literals do.
  const char* name_;
  std::optional<std::string> old_;
};

class DataDirTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "datadir-test-XXXXXX").string();
    // mkdtemp replaces the X's in the buffer itself, so the string must be writable and root_ can
    // take the name only afterwards.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
  }
  void TearDown() override {
    // Deleting entries needs write permission on the folder that holds them, so the owner's rights
    // on the root are restored first.
    std::filesystem::permissions(root_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add);
    std::filesystem::remove_all(root_);
  }
  std::filesystem::path root_;
};
}  // namespace

// The explicit folder is used as given, while the XDG and home choices get "idlecats" appended.
// Unset, empty and relative XDG values all fall through to the home folder.
TEST_F(DataDirTest, ChoosesTheFolderInOrderAndCreatesIt) {
  const std::string home = (root_ / "home").string();
  const std::string xdg = (root_ / "xdg").string();
  struct Case {
    const char* name;
    std::string explicitDir;
    std::optional<std::string> xdgValue;
    std::filesystem::path expected;
  } cases[] = {
      {"explicit wins", (root_ / "given" / "deep").string(), xdg, root_ / "given" / "deep"},
      {"xdg next", "", xdg, root_ / "xdg" / "idlecats"},
      {"relative xdg ignored", "", std::string("relative/xdg"), root_ / "home" / ".local" / "share" / "idlecats"},
      {"empty xdg ignored", "", std::string(""), root_ / "home" / ".local" / "share" / "idlecats"},
      {"home last", "", std::nullopt, root_ / "home" / ".local" / "share" / "idlecats"},
  };
  EnvVar homeVar("HOME", home);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Lives for one pass of the loop, so each case starts from the original XDG value, while HOME
    // stays fixed for all of them.
    EnvVar xdgVar("XDG_DATA_HOME", c.xdgValue);
    const DataDir dir = DataDir::Resolve(c.explicitDir);
    EXPECT_TRUE(dir.ok()) << dir.error;
    EXPECT_EQ(dir.path, c.expected);
    // None of these folders exists at the start, so missing parents must be created too, as for
    // given/deep.
    EXPECT_TRUE(std::filesystem::is_directory(c.expected));
  }
}

TEST_F(DataDirTest, AFolderThatCannotBeMadeIsReportedNotFatal) {
  // A plain file blocks the folder in two ways: nothing can be created beneath it, and it is not a
  // folder itself.
  const auto file = root_ / "plain-file";
  std::ofstream(file) << "x";
  const DataDir under = DataDir::Resolve((file / "sub").string());
  EXPECT_FALSE(under.ok());
  EXPECT_NE(under.error.find((file / "sub").string()), std::string::npos) << under.error;
  const DataDir itself = DataDir::Resolve(file.string());
  EXPECT_FALSE(itself.ok());
  EXPECT_NE(itself.error.find(file.string()), std::string::npos) << itself.error;
}

TEST_F(DataDirTest, AFolderThatTakesNoFilesIsReported) {
  // /proc takes no new files, not even from root.
  const DataDir proc = DataDir::Resolve("/proc");
  // /proc exists and is a folder, so a check for existence alone would accept it.
  EXPECT_FALSE(proc.ok());
  EXPECT_NE(proc.error.find("not writable"), std::string::npos) << proc.error;
}

TEST_F(DataDirTest, AFolderWithoutWritePermissionIsReported) {
  // The effective user id decides, since that is what the kernel checks file access against.
  if (::geteuid() == 0) GTEST_SKIP() << "root writes through permission bits";
  const auto dir = root_ / "locked";
  std::filesystem::create_directory(dir);
  ::chmod(dir.c_str(), 0555);
  // Mode 0555 lets the folder be listed and entered but not written to.
  const DataDir result = DataDir::Resolve(dir.string());
  EXPECT_FALSE(result.ok());
  EXPECT_NE(result.error.find("not writable"), std::string::npos) << result.error;
  ::chmod(dir.c_str(), 0755);
}

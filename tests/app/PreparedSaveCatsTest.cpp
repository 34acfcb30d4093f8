// A headless run from a prepared save that owns three cats: the deck line at game start names them, and
// the cats kill beside the hero.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "tests/app/RunIdlecats.h"

namespace {
namespace fs = std::filesystem;

// The number after "name " in the last line holding it, or -1.
int LastField(const std::string& output, const std::string& name) {
  const size_t at = output.rfind(name + " ");
  if (at == std::string::npos) return -1;
  const size_t start = at + name.size() + 1;
  const size_t end = output.find_first_not_of("0123456789", start);
  return end == start ? -1 : std::stoi(output.substr(start, end - start));
}

TEST(PreparedSaveCats, TheDeckLineNamesTheOwnedCatsAndTheyKill) {
  std::string pattern = (fs::temp_directory_path() / "idlecats-cats-XXXXXX").string();
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  const std::string dir = pattern;
  // A device without a guest account starts afresh at login: the first run makes the account.
  const ProcessResult first = RunIdlecats("--seconds 20 --seed 1 --data-dir " + dir);
  ASSERT_EQ(first.exitCode, 0) << first.output;
  const ProcessResult made =
      RunBuiltProgram("tools/save_fixture/save-fixture", "--data-dir " + dir + " --cat 0:E --cat 2:D:5 --cat 4:C:3 --stage 100");
  ASSERT_EQ(made.exitCode, 0) << made.output;
  EXPECT_EQ(RunBuiltProgram("tools/save_fixture/save-fixture", "--data-dir " + dir + " --cat 9:Q").exitCode, 2);
  const ProcessResult r = RunIdlecats("--seconds 120 --seed 1 --verbose --data-dir " + dir);  // the deck line is a diagnostic
  fs::remove_all(dir);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("cat deck: slot 0 species 4 grade C level 3, slot 1 species 2 grade D level 5, "
                          "slot 2 species 0 grade E level 1"),
            std::string::npos)
      << r.output;
  EXPECT_GT(LastField(r.output, "cat kills"), 0) << r.output;
}
}  // namespace

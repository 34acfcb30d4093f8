/*
 * Runs the table generator into a temporary folder and compares its output with the shipped tables
 * byte for byte, in both directions.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Binary mode keeps line endings as they are, so a difference there counts too.
std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The checked-in tables are exactly what the generator writes from the curves and the authored rows.
TEST(TableGen, CheckedInTablesEqualTheGeneratorsOutput) {
  const fs::path tool = IDLECATS_BINARY_DIR "/tools/table_gen/table_gen";
  const fs::path shipped = IDLECATS_SOURCE_DIR "/content/tables";
  ASSERT_TRUE(fs::exists(tool)) << "build table_gen first";
  const fs::path out = fs::temp_directory_path() / ("table_gen_" + std::to_string(::getpid()));
  fs::remove_all(out);
  // The quotes keep paths with spaces together as single arguments.
  const std::string cmd = "\"" + tool.string() + "\" --content \"" + shipped.string() + "\" --out \"" + out.string() + "\"";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  size_t files = 0;
  for (const auto& e : fs::directory_iterator(shipped)) {
    ++files;
    ASSERT_TRUE(fs::exists(out / e.path().filename())) << e.path().filename() << " is not written by the generator";
    EXPECT_TRUE(Read(e.path()) == Read(out / e.path().filename()))
        << e.path().filename() << " differs from the generator's output; run table_gen --content content/tables --out content/tables";
  }
  // Every shipped file was found in the output above, so equal counts mean the generator writes no
  // file that is not checked in.
  EXPECT_EQ(files, static_cast<size_t>(std::distance(fs::directory_iterator(out), fs::directory_iterator{})));
  fs::remove_all(out);
}

}  // namespace

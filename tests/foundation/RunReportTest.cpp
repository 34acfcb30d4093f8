/*
 * Checks a report built from named counters, each a function that is called when the report is
 * read. A counter gives a JSON value for the written report and, if wanted, its own text for the
 * line.
 */
#include "foundation/RunReport.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {
class RunReportTest : public ::testing::Test {
 protected:
  // Counters are static, so they are cleared on both sides of each test; their lambdas may refer
  // to locals that are gone afterwards.
  void SetUp() override { RunReport::Clear(); }
  void TearDown() override { RunReport::Clear(); }
};
}  // namespace

TEST_F(RunReportTest, EveryCounterIsOneKeyAndTheLineShowsItsOwnText) {
  int kills = 3;
  bool goodsThere = false;
  RunReport::Add("kills", [&kills] { return RunReport::Json(kills); });
  RunReport::Add("gold",
                  [&goodsThere] { return goodsThere ? RunReport::Number(engine::BigDouble(1500)) : RunReport::Json(); },
                  [&goodsThere] { return goodsThere ? std::string("1.50K") : std::string("-"); });
  RunReport::Add("growth", [] { return RunReport::Json(); });
  // Keys come out sorted by name, not in the order they were added.
  EXPECT_EQ(RunReport::Read().dump(), R"({"gold":null,"growth":null,"kills":3})");
  EXPECT_EQ(RunReport::Text("gold"), "-");
  EXPECT_EQ(RunReport::Text("growth"), "") << "a null value without its own text is left out of the line";
  EXPECT_EQ(RunReport::Text("draws"), "") << "nor is a counter nobody added";

  kills = 7;
  goodsThere = true;
  RunReport::Add("kills", [] { return RunReport::Json(9); });  // added again: replaced, not doubled
  // The new kills counter returns 9, so the local value 7 is no longer read.
  EXPECT_EQ(RunReport::Read().dump(), R"({"gold":1500.0,"growth":null,"kills":9})");
  EXPECT_EQ(RunReport::Text("kills"), "9");
  EXPECT_EQ(RunReport::Text("gold"), "1.50K");
}

TEST_F(RunReportTest, AmountsBeyondADoubleAreWrittenAsText) {
  EXPECT_EQ(RunReport::Number(engine::BigDouble(0.0)), RunReport::Json(0.0));
  // 2.5e400 is above the largest double, about 1.8e308, and 2.5e-400 would round to zero, so both
  // are kept as text.
  EXPECT_EQ(RunReport::Number(engine::BigDouble(2.5, 400)), RunReport::Json(engine::BigDouble(2.5, 400).ToString()));
  EXPECT_EQ(RunReport::Number(engine::BigDouble(2.5, -400)), RunReport::Json(engine::BigDouble(2.5, -400).ToString()));
}

TEST_F(RunReportTest, WritesTheReportAndNamesAFileItCannotWrite) {
  RunReport::Add("stage", [] { return RunReport::Json(4); });
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("runreport-" + std::to_string(getpid()) + ".json");
  ASSERT_EQ(RunReport::Write(file), "");
  std::ifstream in(file);
  // Parsed before comparing, so spacing in the file does not matter.
  EXPECT_EQ(RunReport::Json::parse(in), RunReport::Json::parse(R"({"stage":4})"));
  std::filesystem::remove(file);
  EXPECT_NE(RunReport::Write("/nonexistent-folder/report.json").find("/nonexistent-folder/report.json"),
            std::string::npos);
}

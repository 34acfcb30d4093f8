// The weighted picker: bounds in smallest-weight-first order, draws at and around the bounds, and its
// two failures, and a draw above the total.

#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "economy/WeightedRandomizer.h"
#include "engine/base/Log.h"

namespace {

// Hands out the scripted draws from the front, one for each GetNext. The queue is never refilled
// and front() has no check for empty, so a script must hold at least as many values as the draws
// taken from it.
class ScriptedProvider : public IRandomizationProvider {
 public:
  explicit ScriptedProvider(std::deque<double> draws) : draws_(std::move(draws)) {}
  double NextRandomValue() override {
    const double d = draws_.front();
    draws_.pop_front();
    return d;
  }

 private:
  std::deque<double> draws_;
};

template <typename T>
std::vector<T> DrawAt(WeightedRandomizer<T>& picker, std::deque<double> draws) {
  // Counted before the move on the next line, which may leave draws empty. The picker keeps this
  // used-up script afterwards, so further draws need a new SetProvider call.
  const std::size_t n = draws.size();
  picker.SetProvider(std::make_shared<ScriptedProvider>(std::move(draws)));
  std::vector<T> out;
  for (std::size_t i = 0; i < n; ++i) out.push_back(picker.GetNext());
  return out;
}

// Turns a std::exception into its message so that a test can compare the exact text. Any other
// type thrown passes through and fails the test.
template <typename F>
std::string ErrorOf(F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "";
}

TEST(WeightedRandomizerTest, DrawsFallIntoAscendingBoundsWithTheLowerBoundOwningItsValue) {
  struct Case {
    const char* name;
    std::vector<std::pair<char, double>> entries;
    std::deque<double> draws;
    std::string expected;
  };
  // For 0.7 and 0.3 the bounds are B at 0.3 and A at 1.0: a draw of 0.3 lies on B's bound and
  // gives B, while 0.30001 gives A. In the last case plain double addition of 0.1 and 0.2 gives
  // 0.30000000000000004, which would hand that draw to B. Expecting C pins B's bound to 0.3.
  const Case cases[] = {
      {"one entry of 1, ends included", {{'A', 1.0}}, {0.0, 0.5, 1.0}, "AAA"},
      {"0.7 and 0.3 reorder to B first", {{'A', 0.7}, {'B', 0.3}}, {0.3, 0.30001, 0.0, 1.0}, "BABA"},
      {"equal weights keep insertion order", {{'A', 0.5}, {'B', 0.5}}, {0.5, 0.50001}, "AB"},
      {"zero weight never drawn", {{'A', 0.5}, {'Z', 0.0}, {'B', 0.5}}, {0.0, 0.5, 1.0}, "AAB"},
      {"decimal sum meets the third bound", {{'A', 0.1}, {'B', 0.2}, {'C', 0.7}}, {0.1, 0.3, 0.30000000000000004, 1.0},
       "ABCC"},
  };
  for (const Case& c : cases) {
    WeightedRandomizer<char> picker;
    // Insertion order matters here: equal weights must come out in the order they went in.
    for (auto [v, w] : c.entries) picker.AddOrUpdateWeight(v, w);
    const std::vector<char> got = DrawAt(picker, c.draws);
    EXPECT_EQ(std::string(got.begin(), got.end()), c.expected) << c.name;
  }
}

TEST(WeightedRandomizerTest, BuildOrdersEveryEntryByBoundAndKeepsZeroEntriesAtTheFront) {
  WeightedRandomizer<double> picker;
  picker.AddOrUpdateWeight(2.0, 0.6);
  picker.AddOrUpdateWeight(0.0, 0.0);
  picker.AddOrUpdateWeight(1.0, 0.4);
  // Drawn only for its side effect: the sort and the AdjustedWeight values are made on the first
  // draw after a change, not when weights are added.
  DrawAt(picker, {0.0});
  const auto& w = picker.Weights();
  ASSERT_EQ(w.size(), 3u);
  EXPECT_EQ(w[0].Value, 0.0);
  EXPECT_EQ(w[0].AdjustedWeight, 0.0);
  EXPECT_EQ(w[1].Value, 1.0);
  EXPECT_EQ(w[1].AdjustedWeight, 0.4);
  EXPECT_EQ(w[2].AdjustedWeight, 1.0);  // 0.4 + 0.6 exactly, not 0.9999999999999999
}

TEST(WeightedRandomizerTest, AddingTheSameValueUpdatesAndForcesARebuild) {
  WeightedRandomizer<int> picker;
  picker.AddOrUpdateWeight(1, 0.2);
  picker.AddOrUpdateWeight(2, 0.8);
  EXPECT_EQ(DrawAt(picker, {0.2}), std::vector<int>{1});
  picker.AddOrUpdateWeight(1, 0.9);  // now 2 (0.8) comes first
  EXPECT_FALSE(picker.IsAdjusted());
  EXPECT_EQ(picker.Weights().size(), 2u);
  // The bounds are now 0.8 for 2 and 1.7 for 1. The old bounds would have given 1 for the draw of
  // 0.2, so this fails if the rebuild is skipped.
  EXPECT_EQ(DrawAt(picker, {0.2, 0.81}), (std::vector<int>{2, 1}));
}

TEST(WeightedRandomizerTest, FailuresCarryTheirMessagesAndLeaveThePickerAsItWas) {
  WeightedRandomizer<int> empty;
  EXPECT_EQ(ErrorOf([&] { empty.GetNext(); }), weighted_detail::kAllZero);
  EXPECT_FALSE(empty.IsAdjusted());
  EXPECT_NE(empty.Provider(), nullptr);  // the default provider was taken before the build

  WeightedRandomizer<int> zeros;
  zeros.AddOrUpdateWeight(1, 0.0);
  zeros.AddOrUpdateWeight(2, 0.0);
  EXPECT_EQ(ErrorOf([&] { zeros.GetNext(); }), weighted_detail::kAllZero);

  WeightedRandomizer<int> picker;
  picker.AddOrUpdateWeight(1, 0.4);
  // A rejected weight must not reach the stored entry, which the check for 0.4 below confirms.
  EXPECT_THROW(picker.AddOrUpdateWeight(1, -0.1), std::invalid_argument);
  EXPECT_EQ(ErrorOf([&] { picker.AddOrUpdateWeight(2, -1.0); }), weighted_detail::kNegativeWeight);
  EXPECT_EQ(picker.Weights().size(), 1u);
  EXPECT_EQ(picker.Weights()[0].Weight, 0.4);

  picker.AddOrUpdateWeight(2, 0.5);  // total 0.9
  picker.SetProvider(std::make_shared<ScriptedProvider>(std::deque<double>{0.9, 0.95, 0.99}));
  EXPECT_EQ(picker.GetNext(), 2);
  // Starts after the draw of 0.9, which lies exactly on the top bound. The capture therefore sees
  // just the two draws above it, and they share one log line.
  engine::LogCapture log;
  EXPECT_EQ(picker.GetNext(), 2) << "a draw above the total takes the highest bound's entry";
  EXPECT_EQ(picker.GetNext(), 2);
  EXPECT_EQ(log.Count("above the total"), 1u) << "logged once";
}

TEST(WeightedRandomizerTest, TheDefaultProviderDrawsFromTheEngineAndEveryDefaultIsANewProvider) {
  EXPECT_NE(DefaultRandomizationProvider::Default(), DefaultRandomizationProvider::Default());
  WeightedRandomizer<int> picker;
  picker.AddOrUpdateWeight(7, 1.0);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(picker.GetNext(), 7);  // [0, 1] both ends inside the one bound
}

}  // namespace

#pragma once
// The one picker every weighted draw goes through: add one candidate per table row with its weight, then
// draw. Weights are probabilities (never normalised): a draw value in [0, 1] falls into the cumulative
// bound of the smallest-weight-first order. Bounds are summed as decimals (15 significant digits a
// weight) so that table weights like 0.1 + 0.2 meet 0.3 exactly.

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <vector>

// The picker's random source; tests script their draws through one.
class IRandomizationProvider {
 public:
  virtual ~IRandomizationProvider() = default;
  virtual double NextRandomValue() = 0;  // the draw value, meant to lie in [0, 1]
};

// The engine's shared seeded source: a uniform float over [0, 1], both ends reachable.
class DefaultRandomizationProvider final : public IRandomizationProvider {
 public:
  static std::shared_ptr<IRandomizationProvider> Default();  // a new provider on every call
  double NextRandomValue() override;
};

// Raised by a draw that has no entry to give (all weights 0).
class WeightedRandomizerError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

namespace weighted_detail {
// Sums the weights as decimals and returns every running total as a double (one per weight, in order).
// Throws WeightedRandomizerError when the sum is exactly 0.
std::vector<double> CumulativeBounds(const std::vector<double>& weights);
inline constexpr const char* kNegativeWeight = "가중치는 음수가 될 수 없습니다.";
inline constexpr const char* kAllZero = "모든 가중치가 0일 수 없습니다. 최소한 하나 이상의 가중치가 필요합니다.";
inline constexpr const char* kNoEntry = "가중치가 0보다 큰 항목이 존재하지 않습니다.";
// A draw value above the total (weights summing below 1): the one warning a picker writes about it.
void WarnAboveTotal(double value, double total);
}  // namespace weighted_detail

template <typename T>
struct WeightedChance {
  T Value{};
  double Weight = 0.0;          // >= 0; 0 is never drawn
  double AdjustedWeight = 0.0;  // cumulative upper bound after the build
};

template <typename T>
class WeightedRandomizer {
 public:
  // Adds a candidate or changes the weight of the first entry holding `value`. A negative weight throws
  // std::invalid_argument and changes nothing.
  void AddOrUpdateWeight(const T& value, double weight) {
    if (weight < 0.0) throw std::invalid_argument(weighted_detail::kNegativeWeight);
    auto it = std::find_if(weights_.begin(), weights_.end(),
                           [&](const WeightedChance<T>& c) { return c.Value == value; });
    if (it != weights_.end()) {
      it->Weight = weight;
    } else {
      weights_.push_back(WeightedChance<T>{value, weight, 0.0});
    }
    adjusted_ = false;
  }

  // One draw. Throws WeightedRandomizerError with no positive weight. A draw value above the total (a
  // table whose weights sum to 0.9999) takes the entry of the highest bound, logged once per picker: the
  // caller has already paid for the draw.
  T GetNext() {
    if (!provider_) provider_ = DefaultRandomizationProvider::Default();
    if (!adjusted_) Build();
    const double d = provider_->NextRandomValue();
    const WeightedChance<T>* highest = nullptr;
    for (const WeightedChance<T>& c : weights_) {
      if (c.Weight <= 0.0) continue;
      if (d <= c.AdjustedWeight) return c.Value;
      highest = &c;
    }
    if (!highest) throw WeightedRandomizerError(weighted_detail::kNoEntry);
    if (!warnedAboveTotal_) weighted_detail::WarnAboveTotal(d, highest->AdjustedWeight);
    warnedAboveTotal_ = true;
    return highest->Value;
  }

  void SetProvider(std::shared_ptr<IRandomizationProvider> provider) { provider_ = std::move(provider); }
  const std::shared_ptr<IRandomizationProvider>& Provider() const { return provider_; }  // empty until a draw
  const std::vector<WeightedChance<T>>& Weights() const { return weights_; }  // bound order once built
  bool IsAdjusted() const { return adjusted_; }

 private:
  void Build() {
    std::vector<WeightedChance<T>*> positive;
    for (WeightedChance<T>& c : weights_) {
      if (c.Weight > 0.0) positive.push_back(&c);
    }
    std::stable_sort(positive.begin(), positive.end(),
                     [](const WeightedChance<T>* a, const WeightedChance<T>* b) { return a->Weight < b->Weight; });
    std::vector<double> sorted;
    sorted.reserve(positive.size());
    for (const WeightedChance<T>* c : positive) sorted.push_back(c->Weight);
    const std::vector<double> bounds = weighted_detail::CumulativeBounds(sorted);  // throws on 0: nothing set
    for (std::size_t i = 0; i < positive.size(); ++i) positive[i]->AdjustedWeight = bounds[i];
    std::stable_sort(weights_.begin(), weights_.end(), [](const WeightedChance<T>& a, const WeightedChance<T>& b) {
      return a.AdjustedWeight < b.AdjustedWeight;
    });
    adjusted_ = true;
  }

  std::vector<WeightedChance<T>> weights_;
  bool adjusted_ = false;
  bool warnedAboveTotal_ = false;
  std::shared_ptr<IRandomizationProvider> provider_;
};

/*
 * Folds a list of reward entries into a shorter one and turns the text data of a cat entry into a
 * concrete group, grade and copy count. ReturnItems keeps two running tallies, one for plain goods
 * and one for cats, passing each cat entry through ResolveCat, and then builds new entries from
 * both. Random draws happen inside ResolveCat, so two calls on the same random entry may give
 * different cats, and a merged entry carries the drawn cat rather than the request.
 */
#include "rewards/RebuildItemResults.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <utility>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "rewards/PetDataJson.h"

namespace {
// The size test has to come first, because std::equal reads as many characters of "random" as the
// text has. Only the text is lowered: "RANDOM" matches, " random" with its leading space (7
// characters) does not.
bool IsRandom(const std::string& text) {
  if (text.empty()) return true;
  return text.size() == 6 &&
         std::equal(text.begin(), text.end(), "random", [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}
}  // namespace

RebuildItemResults::Cat RebuildItemResults::ResolveCat(const ItemResultData& entry) {
  // This preset stays in force when the entry has no data or the data cannot be read, so both
  // cases end in a draw.
  PetDataJson data{"Random", "Random"};
  if (entry.EtcData)
    if (auto read = PetDataJson::Read(*entry.EtcData)) data = *read;
  Cat cat;
  if (IsRandom(data.group)) {
    cat.group = engine::Random::Global().Range(0, Dev::GetEnumCount<Dev::GradeType>());
    engine::Log::Info("랜덤 그룹 선택됨: " + Dev::ToString(static_cast<Dev::GradeType>(cat.group)));
  } else if (auto group = Dev::Parse<Dev::GradeType>(data.group, true)) {
    cat.group = static_cast<int>(*group);
  } else {
    // cat.group is left at its initial 0 here.
    engine::Log::Warning("잘못된 그룹 값: " + data.group + ". 기본값으로 설정.");
  }
  if (IsRandom(data.grade)) {
    // None is kept out of the draw, just as the parsed branch below rejects it, so a resolved cat
    // always has a real grade.
    cat.grade = Dev::GetRandomEnumValueExcluding<Dev::PetGradeType>({Dev::PetGradeType::None});
    engine::Log::Info("랜덤 그레이드 선택됨: " + Dev::ToString(cat.grade));
  } else if (auto grade = Dev::Parse<Dev::PetGradeType>(data.grade, true); grade && *grade != Dev::PetGradeType::None) {
    cat.grade = *grade;
  } else {
    engine::Log::Warning("잘못된 그레이드 값: " + data.grade + ". 기본값으로 설정.");
  }
  cat.copies = BigDoubleToCount(entry.rewardValue, 1, INT_MAX);
  return cat;
}

std::vector<ItemResultDataPtr> RebuildItemResults::ReturnItems(const std::vector<ItemResultDataPtr>& entries,
                                                               float rewardScale) {
  // Few kinds and cats per list: vectors searched in order keep first appearance without a second index.
  std::vector<std::pair<Dev::RewardType, BigDouble>> totals;
  std::vector<const ItemResultData*> firsts;
  // Copies are summed in 64 bits: two entries of INT_MAX copies would already overflow an int.
  std::vector<std::pair<PetSlotData, long long>> cats;
  for (const ItemResultDataPtr& entry : entries) {
    if (!entry) continue;
    if (entry->rewardType == Dev::RewardType::CatItem) {
      // Resolved before the lookup, so two random entries that happen to draw the same cat end up
      // in one row.
      const Cat cat = ResolveCat(*entry);
      const PetSlotData key(cat.group, cat.grade);
      engine::Log::Info("선택한 펫 아이템: 그룹타입 " + Dev::ToString(static_cast<Dev::GradeType>(cat.group)) +
                        " / 그레이드 " + Dev::ToString(cat.grade));
      auto it = std::find_if(cats.begin(), cats.end(), [&](const auto& c) { return c.first == key; });
      if (it == cats.end()) cats.emplace_back(key, cat.copies);
      else it->second += cat.copies;
      continue;
    }
    auto it = std::find_if(totals.begin(), totals.end(), [&](const auto& t) { return t.first == entry->rewardType; });
    if (it == totals.end()) {
      totals.emplace_back(entry->rewardType, entry->rewardValue);
      // Grows in step with totals, so firsts[i] is the entry that opened totals[i]. The raw
      // pointers hold because the caller's list outlives them.
      firsts.push_back(entry.get());
    } else {
      it->second += entry->rewardValue;
    }
  }
  std::vector<ItemResultDataPtr> merged;
  merged.reserve(totals.size() + cats.size());
  for (size_t i = 0; i < totals.size(); ++i) {
    BigDouble amount = totals[i].second;
    // The scale is applied once to the sum: amounts 10 and 5 at scale 2 give 30.
    if (rewardScale != 1.0f) amount *= BigDouble(rewardScale);
    merged.push_back(std::make_shared<ItemResultData>(totals[i].first, amount, firsts[i]->EtcData));
  }
  for (const auto& [cat, copies] : cats) {
    const int count = copies > INT_MAX ? INT_MAX : static_cast<int>(copies);
    merged.push_back(std::make_shared<ItemResultData>(Dev::RewardType::CatItem, BigDouble(count),
                                                      PetDataJson::Write(cat.petGroupIdx, cat.petGradeType), cat));
  }
  return merged;
}

int RebuildItemResults::BigDoubleToCount(const BigDouble& value, int min, int max) {
  const std::string text = value.ToString();
  double read = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), read);  // never the locale's
  // The whole text must be a number: "12abc" reads as 0, which a min of 1 then lifts to 1.
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(read)) read = 0;
  // 2.5 becomes 2 and 3.5 becomes 4.
  read = std::nearbyint(read);  // the default rounding mode: a half goes to the even neighbour
  // Both limits are compared as doubles before the cast, since casting a double outside the int
  // range is undefined.
  if (read < min) return min;
  if (read > max) return max;
  return static_cast<int>(read);
}

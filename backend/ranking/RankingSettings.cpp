/*
 * Copies the ranking part of a settings file into an existing RankingSettings and checks it on the
 * way. A key the file leaves out keeps the value the struct came in with, so the defaults stand
 * until they are overridden. Failed checks and JSON type errors both leave as a std::runtime_error
 * that carries the file's path.
 */
#include "backend/ranking/RankingSettings.h"

#include <algorithm>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace backend {

void ApplyRankingSettings(RankingSettings& s, const nlohmann::json& j, const std::string& path) {
  // It throws, so the code after a failed check can count on the check. A runtime_error is not a
  // json exception, so the catch at the end lets it pass with its own text.
  auto fail = [&path](const std::string& what) { throw std::runtime_error("settings file " + path + ": " + what); };
  // An entry's field nothing reads (a typo, a field of another version) is refused, as a top-level key is.
  auto onlyKnown = [&](const nlohmann::json& entry, const std::string& where, std::initializer_list<const char*> known) {
    if (!entry.is_object()) fail(where + " must be an object");
    for (const auto& [field, value] : entry.items())
      if (std::find_if(known.begin(), known.end(), [&](const char* k) { return field == k; }) == known.end())
        fail(where + " has the field \"" + field + "\", which is not a setting");
  };
  try {
    if (auto it = j.find("statistics"); it != j.end()) {
      if (!it->is_array()) fail("\"statistics\" must be a list");
      // The list is built aside and then replaces the old one whole: a file that lists one
      // statistic drops the built-in ones it does not repeat.
      std::vector<StatisticDefinition> list;
      for (const auto& e : *it) {
        onlyKnown(e, "a statistic of \"statistics\"", {"name", "aggregation", "maxValue"});
        StatisticDefinition d;
        d.name = e.at("name").get<std::string>();
        std::string aggregation = e.value("aggregation", std::string("Max"));
        if (aggregation != "Max" && aggregation != "Last") fail("a statistic's aggregation must be Max or Last");
        d.aggregation = aggregation == "Max" ? Aggregation::Max : Aggregation::Last;
        // Read as 64 bits so that 3000000000 reaches the range check instead of being narrowed to
        // 32 bits first.
        int64_t max = e.value("maxValue", int64_t{INT32_MAX});
        if (max < 0 || max > INT32_MAX) fail("a statistic's maxValue must lie in 0 to 2147483647");
        d.maxValue = static_cast<int32_t>(max);
        if (d.name.empty()) fail("a statistic needs a name");
        for (const auto& earlier : list)
          if (earlier.name == d.name) fail("\"statistics\" names the statistic \"" + d.name + "\" twice");
        list.push_back(std::move(d));
      }
      s.statistics = std::move(list);
    }
    if (j.contains("maxStatisticsPerRequest")) s.maxStatisticsPerRequest = j.at("maxStatisticsPerRequest").get<size_t>();
    if (j.contains("rankingJobPeriodSeconds")) s.jobPeriodSeconds = j.at("rankingJobPeriodSeconds").get<int64_t>();
    if (s.jobPeriodSeconds < 0) fail("\"rankingJobPeriodSeconds\" must be 0 or more");
    if (auto it = j.find("rankingJob"); it != j.end()) {
      // This also establishes that the entry is an object, which value() below needs.
      onlyKnown(*it, "\"rankingJob\"", {"costumeKey", "equipKey", "itemLevelKeys", "petSlotsKey"});
      s.costumeKey = it->value("costumeKey", s.costumeKey);
      s.equipKey = it->value("equipKey", s.equipKey);
      s.itemLevelKeys = it->value("itemLevelKeys", s.itemLevelKeys);
      s.petSlotsKey = it->value("petSlotsKey", s.petSlotsKey);
      // The job reads indices 0 to 6 without looking at the size, and the position decides the
      // slot: the first key is written as "sword", the last as "shoes".
      if (s.itemLevelKeys.size() != 7) fail("\"rankingJob\".\"itemLevelKeys\" must name the seven equipment slots");
    }
  } catch (const nlohmann::json::exception&) {
    // A statistic without "name" ends here too, because at() throws a json exception for a missing
    // key.
    fail("the statistics or ranking job settings have the wrong type");
  }
}

}  // namespace backend

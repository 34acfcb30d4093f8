#pragma once
// The counters a run keeps, read at its end into one flat JSON object (idlecats --report F.json) and, for a
// few of them, into the line the run prints each game minute. Each game folder adds its own counters as the
// game is composed, so a new feature's counter is one Add in its folder's registration.
//
//   RunReport::Add("kills", [] { return RunReport::Json(spawns ? spawns->killCount : 0); });

#include <filesystem>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/base/BigDouble.h"

class RunReport {
 public:
  using Json = nlohmann::json;
  struct Counter {
    std::string name;                   // snake_case: the report's key
    std::function<Json()> value;        // its value now: a number, or null while what keeps it is missing
    std::function<std::string()> text;  // as the minute line shows it ("" leaves it out); none: the value
                                        // as written, left out while null
  };
  // A name added again replaces the earlier counter.
  static void Add(std::string name, std::function<Json()> value, std::function<std::string()> text = {});
  static void Clear();               // before the game is composed again

  static Json Read();                                 // every counter now, keys in alphabetical order
  static std::string Text(const std::string& name);   // one counter as the minute line shows it; "" if none
  static std::string Write(const std::filesystem::path& file);  // the report now; an error line, or empty

  static Json Number(const engine::BigDouble& value);  // a JSON number, or its text beyond a double's range
};

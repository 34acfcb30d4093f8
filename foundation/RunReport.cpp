/*
 * Keeps one process-wide list of counters, each a name with callbacks that are run only when a
 * report or a line of text is asked for. Read gathers the values into one JSON object, and Write
 * puts that object in a file.
 */
#include "foundation/RunReport.h"

#include <fstream>
#include <utility>
#include <vector>

namespace {
std::vector<RunReport::Counter>& Counters() {
  static std::vector<RunReport::Counter> counters;
  return counters;
}
const RunReport::Counter* Find(const std::string& name) {
  for (const RunReport::Counter& c : Counters())
    if (c.name == name) return &c;
  return nullptr;
}
}  // namespace

void RunReport::Add(std::string name, std::function<Json()> value, std::function<std::string()> text) {
  Counter counter{std::move(name), std::move(value), std::move(text)};
  for (Counter& c : Counters())
    if (c.name == counter.name) {
      // Replaced in place, so a name stays unique and Find has one match at most.
      c = std::move(counter);
      return;
    }
  Counters().push_back(std::move(counter));
}

void RunReport::Clear() { Counters().clear(); }

RunReport::Json RunReport::Read() {
  Json report = Json::object();
  // A counter without a value callback still appears, as null.
  for (const Counter& c : Counters()) report[c.name] = c.value ? c.value() : Json();
  return report;
}

std::string RunReport::Text(const std::string& name) {
  const Counter* c = Find(name);
  if (!c) return {};
  if (c->text) return c->text();
  const Json value = c->value ? c->value() : Json();
  if (value.is_null()) return {};
  // A string is returned bare, since dump would put quotes around it.
  return value.is_string() ? value.get<std::string>() : value.dump();
}

std::string RunReport::Write(const std::filesystem::path& file) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (out) out << Read().dump(2) << "\n";
  if (!out) return "cannot write the report " + file.string();
  return {};
}

RunReport::Json RunReport::Number(const engine::BigDouble& value) {
  const double d = value.ToDouble();
  if (std::isfinite(d) && (d != 0 || value.IsZero())) return d;
  return value.ToString();
}

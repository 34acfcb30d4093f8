// save-fixture: writes a prepared save into a data folder through the game's save layer.
//   save-fixture --data-dir D --cat 0:E --cat 2:D:5 --stage 30 --goods Gold=1000
// --cat species:grade[:level] owns that cat (one copy, first-opened) as a "PetData_v2_" record; --stage sets
// the normal stage reached; --goods NAME=N sets an amount of goods by its kind's name. Exit 2 on bad input.

#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/PlayerPrefs.h"
#include "engine/base/PreferenceStore.h"
#include "foundation/Dev.h"
#include "foundation/EnumNames.h"
#include "foundation/ObscuredPrefsManager.h"
#include "pets/PetItem.h"
#include "pets/PetSaveData.h"

namespace {
template <class E>
bool ParseEnum(const std::string& name, E& out) {
  for (int i = 0; i < Dev::GetEnumCount<E>(); ++i)
    if (Dev::ToString(static_cast<E>(i)) == name) {
      out = static_cast<E>(i);
      return true;
    }
  return false;
}

bool ParseInt(const std::string& text, int& out) {
  try {
    size_t used = 0;
    out = std::stoi(text, &used);
    return used == text.size();
  } catch (const std::exception&) {
    return false;
  }
}

bool WriteCat(const std::string& spec, bool write) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (size_t colon; (colon = spec.find(':', start)) != std::string::npos; start = colon + 1)
    parts.push_back(spec.substr(start, colon - start));
  parts.push_back(spec.substr(start));
  int species = 0, level = 1;
  Dev::PetGradeType grade{};
  if (parts.size() < 2 || parts.size() > 3 || !ParseInt(parts[0], species) || species < 0 ||
      !ParseEnum(parts[1], grade) || grade == Dev::PetGradeType::None ||
      (parts.size() == 3 && (!ParseInt(parts[2], level) || level < 1)))
    return false;
  if (!write) return true;
  PetSaveData record;
  record.level = level;
  record.count = 1;
  record.isFirstOpen = true;
  record.optionData = PetOptionDataWrapper::WithEmptySlots(PetItem::kDefaultOptionSlots);
  ObscuredPrefsManager::Set(PetItem::NewSaveKey(species, static_cast<int>(grade)), PetJson::Write(record));
  return true;
}

bool WriteGoods(const std::string& spec, bool write) {
  const size_t eq = spec.find('=');
  Dev::RewardType type{};
  int amount = 0;
  if (eq == std::string::npos || !ParseEnum(spec.substr(0, eq), type) || type == Dev::RewardType::None ||
      !ParseInt(spec.substr(eq + 1), amount) || amount < 0)
    return false;
  if (write) ObscuredPrefsManager::Set<std::string>(Dev::ToString(type), std::to_string(amount));
  return true;
}
}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"Writes a prepared save into a data folder"};
  std::string dataDir;
  std::vector<std::string> cats, goods;
  int stage = 0;
  cli.add_option("--data-dir", dataDir, "Folder of the save")->required();
  cli.add_option("--cat", cats, "An owned cat: species:grade[:level], e.g. 2:D:5");
  cli.add_option("--goods", goods, "An amount of goods: NAME=N, e.g. Gold=1000");
  cli.add_option("--stage", stage, "The normal stage reached")->check(CLI::PositiveNumber);
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return cli.exit(e) == 0 ? 0 : 2;
  }
  // Every argument is checked before anything is written, so a typo leaves the save as it was.
  int bad = 0;
  for (const std::string& c : cats)
    if (!WriteCat(c, false)) bad += std::fprintf(stderr, "save-fixture: not a cat: %s\n", c.c_str()) > 0;
  for (const std::string& g : goods)
    if (!WriteGoods(g, false)) bad += std::fprintf(stderr, "save-fixture: not goods: %s\n", g.c_str()) > 0;
  if (bad) return 2;
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  try {
    engine::PreferenceStore store((std::filesystem::path(dataDir) / "prefs.sqlite").string());
    engine::PlayerPrefs::Use(&store);
    for (const std::string& c : cats) WriteCat(c, true);
    for (const std::string& g : goods) WriteGoods(g, true);
    if (stage > 0) ObscuredPrefsManager::Set("Stage_Normal", ObscuredInt(stage));
    engine::PlayerPrefs::Use(nullptr);
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "save-fixture: cannot write the save: %s\n", e.what());
    return 1;
  }
}

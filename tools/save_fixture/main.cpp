// save-fixture: writes a prepared save into a game data folder through the game's own save layer, as a
// player's play would have left it, for tests and headless checks of features whose rewards come later.
//
//   save-fixture --data-dir D --goods GoldDungeonTicket=3 --goods Gold=1000 --stage Normal=60 --cat 2:D:5
//                --ad-buff AD_AtkUp=1200
//
// Goods are set to the amount given (the wallet's own rules apply); a stage (TYPE=NUMBER, or a bare number
// for the normal stage) is offered to that stage type's record, which never falls; --cat species:grade[:level]
// owns that cat (one copy, first opened) as its "PetData_v2_" record; --ad-buff leaves a timed ad buff with
// that many seconds left, as a run that stopped while it ran. Every argument is checked before
// anything is written; a bad flag or value: one line and exit code 2.

#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/BigDouble.h"
#include "engine/base/Crypto.h"
#include "engine/base/PlayerPrefs.h"
#include "engine/base/PreferenceStore.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "economy/AdManager.h"
#include "foundation/ObscuredPrefsMonitor.h"
#include "foundation/GoodsData.h"
#include "foundation/ObscuredPrefsManager.h"
#include "pets/PetItem.h"
#include "pets/PetSaveData.h"
#include "server/PlayFabLogin.h"
#include "stages/StageManager.h"

namespace {
// "Name=Value" split at the first '='; none when either side is empty.
std::optional<std::pair<std::string, std::string>> Pair(const std::string& text) {
  const size_t eq = text.find('=');
  if (eq == std::string::npos || eq == 0 || eq + 1 == text.size()) return std::nullopt;
  return std::make_pair(text.substr(0, eq), text.substr(eq + 1));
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

struct Cat {
  int species = 0;
  Dev::PetGradeType grade{};
  int level = 1;
};

// "species:grade[:level]", e.g. "2:D:5".
std::optional<Cat> ParseCat(const std::string& spec) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (size_t colon; (colon = spec.find(':', start)) != std::string::npos; start = colon + 1)
    parts.push_back(spec.substr(start, colon - start));
  parts.push_back(spec.substr(start));
  Cat cat;
  auto grade = parts.size() >= 2 ? EnumParse<Dev::PetGradeType>(parts[1]) : std::nullopt;
  if (parts.size() < 2 || parts.size() > 3 || !ParseInt(parts[0], cat.species) || cat.species < 0 || !grade ||
      *grade == Dev::PetGradeType::None || (parts.size() == 3 && (!ParseInt(parts[2], cat.level) || cat.level < 1)))
    return std::nullopt;
  cat.grade = *grade;
  return cat;
}

int Refuse(const std::string& line) {
  std::fprintf(stderr, "save-fixture: %s\n", line.c_str());
  return 2;
}
}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Writes goods and stages into a game data folder through the game's save layer."};
  std::string dataDir;
  std::vector<std::string> goods, stages, cats, buffs;
  app.add_option("--data-dir", dataDir, "the game's data folder (made when missing)")->required();
  app.add_option("--goods", goods, "KIND=AMOUNT, a goods kind by its name");
  app.add_option("--stage", stages, "TYPE=NUMBER, a stage type by its name, or NUMBER for the normal stage");
  app.add_option("--cat", cats, "SPECIES:GRADE[:LEVEL], an owned cat, e.g. 2:D:5");
  app.add_option("--ad-buff", buffs, "BUFF=SECONDS, a running ad buff (AD_GoldUp, AD_AtkUp, AD_DefUp)");
  try {
    app.parse(argc, argv);
  } catch (const CLI::Success& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    return Refuse(e.what());
  }
  struct Goods {
    Dev::RewardType type;
    BigDouble amount;
  };
  struct Stage {
    Dev::StageType type;
    int number;
  };
  std::vector<Goods> goodsToWrite;
  std::vector<Stage> stagesToWrite;
  for (const std::string& g : goods) {
    auto pair = Pair(g);
    auto type = pair ? EnumParse<Dev::RewardType>(pair->first) : std::nullopt;
    auto amount = pair ? BigDouble::Parse(pair->second) : std::nullopt;
    if (!type || *type == Dev::RewardType::None || !amount || *amount < BigDouble(0))
      return Refuse("--goods wants KIND=AMOUNT with a goods kind and an amount of 0 or more: " + g);
    goodsToWrite.push_back({*type, *amount});
  }
  for (std::string s : stages) {
    if (s.find('=') == std::string::npos) s = "Normal=" + s;
    auto pair = Pair(s);
    auto type = pair ? EnumParse<Dev::StageType>(pair->first) : std::nullopt;
    int number = 0;
    try {
      size_t used = 0;
      number = pair ? std::stoi(pair->second, &used) : 0;
      if (pair && used != pair->second.size()) number = 0;
    } catch (const std::exception&) {
      number = 0;
    }
    if (!type || number < 1) return Refuse("--stage wants TYPE=NUMBER with a stage type and a number of 1 or more: " + s);
    stagesToWrite.push_back({*type, number});
  }
  std::vector<Cat> catsToWrite;
  for (const std::string& c : cats) {
    auto cat = ParseCat(c);
    if (!cat) return Refuse("--cat wants SPECIES:GRADE[:LEVEL] with a grade name and a level of 1 or more: " + c);
    catsToWrite.push_back(*cat);
  }
  std::vector<std::pair<AdProductType, float>> buffsToWrite;
  for (const std::string& b : buffs) {
    auto pair = Pair(b);
    auto type = pair ? EnumParse<AdProductType>(pair->first) : std::nullopt;
    int seconds = 0;
    if (!type || !AdManager::IsBuff(*type) || !ParseInt(pair->second, seconds) || seconds < 1)
      return Refuse("--ad-buff wants BUFF=SECONDS with AD_GoldUp, AD_AtkUp or AD_DefUp and 1 or more seconds: " + b);
    buffsToWrite.push_back({*type, static_cast<float>(seconds)});
  }
  std::error_code error;
  std::filesystem::create_directories(dataDir, error);
  if (error) return Refuse("cannot make " + dataDir + ": " + error.message());
  engine::PreferenceStore store((std::filesystem::path(dataDir) / "prefs.sqlite").string());
  engine::PlayerPrefs::Use(&store);
  {
    // The save layer keeps its monitor on a scene object, as in the game.
    engine::Runtime runtime(std::make_unique<engine::FixedStepClock>(0.02));
    engine::SceneManager::RegisterBuilder("SaveFixture", [](engine::Scene&) {});
    engine::SceneManager::LoadScene("SaveFixture");
    runtime.Tick();
    engine::GameObject::Create("SaveMonitor")->AddComponent<ObscuredPrefsMonitor>();
    // A device that has played holds its guest id; without one the game starts the device afresh.
    if (!ObscuredPrefsManager::HasKey(PlayFabLogin::kAnonIdKey))
      ObscuredPrefsManager::Set(PlayFabLogin::kAnonIdKey, engine::RandomHex(16));
    for (const Goods& g : goodsToWrite) {
      GoodsData data;
      data.Init(g.type);
      data.SetValue(g.amount);
    }
    for (const Stage& s : stagesToWrite) {
      StagesData data;
      data.Init(s.type);
      data.SaveStage(s.number);
    }
    for (const Cat& c : catsToWrite) {
      PetSaveData record;
      record.level = c.level;
      record.count = 1;
      record.isFirstOpen = true;
      record.optionData = PetOptionDataWrapper::WithEmptySlots(PetItem::kDefaultOptionSlots);
      ObscuredPrefsManager::Set(PetItem::NewSaveKey(c.species, static_cast<int>(c.grade)), PetJson::Write(record));
    }
    for (const auto& [type, seconds] : buffsToWrite) ObscuredPrefsManager::Set(AdManager::SaveTimeKey(type), seconds);
    runtime.Tick();
  }
  engine::PlayerPrefs::Use(nullptr);
  return 0;
}

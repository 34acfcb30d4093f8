// table_gen: writes the game-data tables into a folder.
//   table_gen --content content/tables --out content/tables
// Long progressions (stages, level costs, draw levels) are built from the curves in Curves.cpp; every
// other table is read from --content as authored, and the fields the content build derives from text
// columns (reward lists, member lists) are filled in. Every file is written in the canonical form.
//
// Sections: helpers, generated tables, the table list, main

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "Curves.h"
#include "engine/base/Log.h"
#include "foundation/Dev.h"
#include "foundation/EnumNames.h"
#include "foundation/tables/TableEnums.h"
#include "foundation/tables/RegionTables.h"
#include "foundation/tables/TableManager.h"

namespace fs = std::filesystem;

// ---- helpers

namespace {

bool ReadFile(const fs::path& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  text = s.str();
  return true;
}

// Fills every column the content build derives from a text column of the same row.
template <class T>
void Derive(T& table) {
  for (auto& sheet : table.sheets)
    for (auto& p : sheet.list) {
      if constexpr (requires { p.ParseReward(); }) p.ParseReward();
      if constexpr (requires { p.ParseLvReward(); }) p.ParseLvReward();
      if constexpr (requires { p.ParseCatList(); })
        if (!p.ParseCatList()) engine::Log::Error("Cat list does not parse: " + p.catList);
      if constexpr (requires { p.ParseRewardTypes(); })
        if (!p.ParseRewardTypes()) engine::Log::Error("Scout reward types do not parse: " + p.rewardType);
    }
}

template <class T>
bool ReadAuthored(const fs::path& contentDir, T& table, std::string& error) {
  std::string text;
  const std::string file = std::string(T::kAddress) + ".json";
  if (!ReadFile(contentDir / file, text)) {
    error = file + ": cannot read";
    return false;
  }
  return ParseTable(text, file, table, error, TableReadMode::MissingDerived);
}

double Round3(double v) {
  // Three significant digits keep the files readable and the numbers a designer can quote.
  if (v <= 0) return 0;
  const double scale = std::pow(10.0, std::floor(std::log10(v)) - 2);
  return std::round(v / scale) * scale;
}

// ---- generated tables

Entity_Stage::Param StageRow(const Curves& c, int n, double hpTimes) {
  const StageCurve& s = c.stage;
  // Row n is stage n (row 0 is never played): chapter 1 is stages 1 to 50, and its last stage is the wall.
  const int chapter = n == 0 ? 0 : (n - 1) / s.stagesPerChapter;
  const Region& region = c.regions[static_cast<size_t>(chapter / s.chaptersPerRegion) % c.regions.size()];
  const bool chapterEnd = n > 0 && n % s.stagesPerChapter == 0;
  Entity_Stage::Param p;
  // Display texts, shown as they stand: the region's name and "chapter-stage" ("0-0" for row 0).
  p.name = region.nameKo;
  p.explain = n == 0 ? "0-0" : std::to_string(chapter + 1) + "-" + std::to_string((n - 1) % s.stagesPerChapter + 1);
  p.prefab = "Stage_" + region.key;
  p.mobHp = Round3(s.mobHp * std::pow(s.mobHpGrowth, n) * hpTimes);
  p.mobAtk = Round3(s.mobAtk * std::pow(s.mobAtkGrowth, n));
  p.bossHp = Round3(p.mobHp * s.bossHpTimes * (chapterEnd ? s.chapterBossHpTimes : 1.0));
  p.mobExp = static_cast<float>(Round3(s.mobExp * std::pow(s.mobExpGrowth, n)));
  p.bossExp = static_cast<float>(Round3(p.mobExp * s.bossExpTimes));
  p.monsterKey = region.monsters;
  p.monsterWeights = s.monsterWeights;
  p.monsterLvWeights = s.monsterLvWeights;
  p.bossKey = region.boss;
  p.mobGold = Round3(s.mobGold * std::pow(s.mobGoldGrowth, n));
  p.bossGold = Round3(p.mobGold * s.bossGoldTimes);
  p.luckBoxNum = std::min(n / s.luckBoxStagesPerLevel, s.luckBoxLevels - 1);
  p.bossCount = 1;
  p.bossAtk = Round3(p.mobAtk * s.bossAtkTimes);
  p.reward = chapterEnd ? "[{\"type\":1,\"value\":" + std::to_string(s.chapterGemReward) + "}]" : "";
  p.time = s.bossTime;
  p.damageCount = 0;
  return p;
}

// A dungeon sheet: `levels` rows, each level as hard as the normal stage `stride` x level further on.
Entity_Stage::Sheet DungeonSheet(const Curves& c, const char* name, const char* shownName, int levels, int stride, const std::string& reward,
                                 int rewardType, double rewardBase, double rewardGrowth, double damageBase,
                                 double damageGrowth, int bossCountBase) {
  Entity_Stage::Sheet sheet;
  sheet.name = name;
  for (int k = 0; k < levels; ++k) {
    Entity_Stage::Param p = StageRow(c, std::min(k * stride, c.stage.stages - 1), 1.0);
    p.name = shownName;
    p.explain = std::to_string(k + 1);  // the level
    p.prefab = std::string("Stage_") + name;
    const int amount = static_cast<int>(Round3(rewardBase * std::pow(rewardGrowth, k)));
    p.reward = reward.empty() ? "[{\"type\":" + std::to_string(rewardType) + ",\"value\":" + std::to_string(amount) + "}]"
                              : reward;
    p.time = 60;
    p.bossCount = bossCountBase + k;
    p.damageCount = damageBase > 0 ? Round3(damageBase * std::pow(damageGrowth, k)) : 0;
    sheet.list.push_back(std::move(p));
  }
  return sheet;
}

// The regions in the order the chapters reach them, with their names and pictures.
Entity_Region MakeRegions(const Curves& c) {
  Entity_Region t;
  Entity_Region::Sheet sheet;
  sheet.name = "Region";
  for (const Region& r : c.regions) sheet.list.push_back({"Stage_" + r.key, r.nameKo, r.nameEn, r.ground, r.background});
  t.sheets.push_back(std::move(sheet));
  return t;
}

Entity_Stage MakeStages(const Curves& c) {
  Entity_Stage t;
  Entity_Stage::Sheet normal;
  normal.name = "Normal";
  for (int n = 0; n <= c.stage.stages; ++n) normal.list.push_back(StageRow(c, n, 1.0));  // row 0 and stages 1 to N
  t.sheets.push_back(std::move(normal));
  Entity_Stage::Sheet boss;
  boss.name = "BossStage";
  for (int k = 0; k < 100; ++k) {
    Entity_Stage::Param p = StageRow(c, (k + 1) * c.stage.stagesPerChapter, 1.0);
    p.bossHp = Round3(p.bossHp * 2);
    p.reward = "[{\"type\":1,\"value\":" + std::to_string(100 + 20 * k) + "}]";
    boss.list.push_back(std::move(p));
  }
  t.sheets.push_back(std::move(boss));
  // Reward types: 3 candy, 2 slot machine coin, 0 gold, 4 option dice, 1 gem, 10 magic powder.
  t.sheets.push_back(DungeonSheet(c, "DungeonCandy", "사탕 던전", 50, 100, "", 3, 100, 1.08, 1000, 1.35, 1));
  // ---- dungeons: the candy dungeon's last threshold is out of reach, so every total grades below it
  t.sheets.back().list.back().damageCount = 1e300;
  // ----
  t.sheets.push_back(DungeonSheet(c, "DungeonSlotMachineCoin", "코인 던전", 50, 100, "", 2, 30, 1.06, 0, 0, 1));
  // ---- dungeons: gold grows so that a full fast track of the last row still fits one mail (a 32-bit amount)
  t.sheets.push_back(DungeonSheet(c, "DungeonGold", "황금 던전", 50, 100, "", 0, 5000, 1.15, 0, 0, 30));
  // A gold monster is one of its stage's ordinary monsters, not its boss: thirty and more of them come in
  // a minute, so a level asks about what that stage's boss asks.
  for (Entity_Stage::Param& p : t.sheets.back().list) {
    p.bossHp = p.mobHp;
    p.bossAtk = p.mobAtk;
  }
  // ----
  t.sheets.push_back(DungeonSheet(c, "DungeonClass", "전직 던전", 50, 100, "", 4, 5, 1.05, 0, 0, 1));
  t.sheets.push_back(DungeonSheet(c, "DungeonDamageRank", "랭킹 던전", 30, 150, "", 1, 50, 1.1, 10000, 1.8, 1));
  t.sheets.push_back(DungeonSheet(c, "DungeonDefence", "방어 던전", 50, 100, "", 10, 20, 1.07, 0, 0, 20));
  return t;
}

Entity_CharacterLevel MakeLevels(const Curves& c) {
  Entity_CharacterLevel t;
  // Row level + 1 holds the experience needed to leave a level; the last level has no row after it. Rows 0
  // and 1 are never read (no level leads out of them) and repeat the first need.
  t.sheets.push_back({"Level", {}});
  for (int lv = 1; lv <= c.playerLevels; ++lv) {
    const double exp = std::min(Round3(c.levelExp * std::pow(c.levelExpGrowth, lv - 1) * lv), 2.0e9);
    if (lv == 1)
      for (int unread = 0; unread < 2; ++unread) t.sheets[0].list.push_back({static_cast<double>(unread), static_cast<int>(exp)});
    t.sheets[0].list.push_back({static_cast<double>(lv + 1), static_cast<int>(exp)});
  }
  return t;
}

Entity_CatLevelUpCost MakeCatCosts(const Curves& c) {
  static const char* grades[] = {"E", "D", "C", "B", "A", "S", "R", "SR", "SSR", "UR"};
  Entity_CatLevelUpCost t;
  for (int g = 0; g < 10; ++g) {
    Entity_CatLevelUpCost::Sheet s;
    s.name = grades[g];
    // Row i is level i and holds the candy for leaving it (the panel reads the row of the cat's level); row
    // 0 is never read (cats start at level 1) and repeats level 1's price. The last row is the cap's level - 1.
    for (int lv = 0; lv < c.catLevels; ++lv) {
      const double cost = Round3(c.catCost * std::pow(c.catGradeTimes, g) * std::pow(c.catCostGrowth, std::max(lv, 1) - 1));
      s.list.push_back({lv, static_cast<int>(std::min(cost, 2.0e9))});
    }
    t.sheets.push_back(std::move(s));
  }
  return t;
}

// One sheet per ring (sheet index = ring value); the row at position n prices raising a stone from level n,
// up to the maximum level, whose row is read only for display. Later rings cost more.
Entity_RingCost MakeRingCosts(const Curves& c) {
  Entity_RingCost t;
  for (int ring = 0; ring < TableEnumCount::RingType; ++ring) {
    Entity_RingCost::Sheet s;
    s.name = std::string(EnumName(static_cast<Dev::RingType>(ring)));
    for (int lv = 0; lv <= Entity_RingCost::kMaxStoneLevel; ++lv) {
      const double ringTimes = std::pow(c.ringStoneGrowth, ring * Entity_RingCost::kMaxStoneLevel);
      const int stone = static_cast<int>(Round3(c.ringStone * ringTimes * std::pow(c.ringStoneGrowth, lv)));
      const int powder = static_cast<int>(Round3(c.ringPowder * ringTimes * std::pow(c.ringPowderGrowth, lv)));
      s.list.push_back({lv, stone, powder, stone, powder, stone, powder, stone, powder});
    }
    t.sheets.push_back(std::move(s));
  }
  return t;
}

Entity_ArtifactsProbability MakeArtifactChances(const Curves& c) {
  Entity_ArtifactsProbability t;
  t.sheets.push_back({"Probability", {}});
  for (int lv = 0; lv < c.artifactLevels; ++lv) {
    const float f = static_cast<float>(lv) / static_cast<float>(c.artifactLevels - 1);
    const float chance = std::round((c.artifactChanceStart + (c.artifactChanceEnd - c.artifactChanceStart) * f) * 10) / 10;
    t.sheets[0].list.push_back({static_cast<float>(lv), chance});
  }
  return t;
}

// One sheet per machine level, one row per grade (E to G); each sheet's weights sum to exactly 1 (the
// rounding rest goes to E).
Entity_SlotGacha MakeSlotGacha(const Curves& c) {
  Entity_SlotGacha t;
  constexpr int kGrades = TableEnumCount::EquipItemGradeType - 1;  // all but None
  for (int lv = 1; lv <= c.slotLevels; ++lv) {
    const double f = static_cast<double>(lv - 1) / (c.slotLevels - 1);
    const double fall = c.slotGradeFallStart + (c.slotGradeFallEnd - c.slotGradeFallStart) * f;
    double total = 0;
    for (int g = 0; g < kGrades; ++g) total += std::exp(-fall * g);
    Entity_SlotGacha::Sheet s;
    s.name = "Level" + std::to_string(lv);
    long long rest = 1000000;
    for (int g = 0; g < kGrades; ++g) {
      const long long micro = g == 0 ? 0 : std::llround(std::exp(-fall * g) / total * 1e6);
      rest -= micro;
      s.list.push_back({std::string(EnumName(static_cast<Dev::EquipItemGradeType>(g))), micro / 1e6});
    }
    s.list[0].per = static_cast<double>(rest) / 1e6;
    t.sheets.push_back(std::move(s));
  }
  return t;
}

// The price of each level's next level, levels 1 to the one before the last.
Entity_SlotGachaPay MakeSlotGachaPay(const Curves& c) {
  Entity_SlotGachaPay t;
  t.sheets.push_back({"LevelUp", {}});
  for (int lv = 1; lv < c.slotLevels; ++lv)
    t.sheets[0].list.push_back({lv - 1, "Gem", static_cast<int>(Dev::RewardType::Gem),
                                std::round(c.slotCost * std::pow(c.slotCostGrowth, lv - 1)), lv});
  return t;
}

// ---- the table list

struct Output {
  std::string address;
  std::function<bool(const fs::path& contentDir, std::string& text, std::string& error)> make;
};

template <class T>
Output Authored() {
  return {T::kAddress, [](const fs::path& dir, std::string& text, std::string& error) {
            T table;
            if (!ReadAuthored(dir, table, error)) return false;
            Derive(table);
            text = WriteTable(table);
            return true;
          }};
}

template <class T>
Output Generated(T (*make)(const Curves&)) {
  return {T::kAddress, [make](const fs::path&, std::string& text, std::string&) {
            T table = make(DefaultCurves());
            Derive(table);
            text = WriteTable(table);
            return true;
          }};
}

std::vector<Output> Outputs() {
  return {
      Generated(MakeStages), Generated(MakeLevels), Generated(MakeCatCosts), Generated(MakeRingCosts),
      Generated(MakeArtifactChances), Generated(MakeRegions), Generated(MakeSlotGacha), Generated(MakeSlotGachaPay),
      {"Entity_Localization",
       [](const fs::path& dir, std::string& text, std::string& error) {
         Entity_Localization t;
         if (!ReadAuthored(dir, t, error)) return false;
         // Chapter names were keys once; stage rows now carry their display texts.
         std::erase_if(t.sheets, [](const auto& s) { return s.name == "Chapters" || s.name == "Regions"; });
         // The regions' names in both languages, under the keys a stage row's scene names ("Region_<key>").
         Entity_Localization::Sheet regions{"Regions", {}};
         for (const Region& r : DefaultCurves().regions) regions.list.push_back({"Region_" + r.key, r.nameKo, r.nameEn});
         t.sheets.push_back(std::move(regions));
         text = WriteTable(t);
         return true;
       }},
      Authored<Entity_Growth>(), Authored<Entity_Artifacts>(), Authored<Entity_GachaDataArtifacts>(),
      Authored<Entity_EquipItem>(), Authored<Entity_GachaDataCat>(), Authored<Entity_ContentOpen>(),
      {"Entity_Mission",
       [](const fs::path& dir, std::string& text, std::string& error) {
         Entity_Mission t;
         if (!ReadAuthored(dir, t, error)) return false;
         // A mission's key is the name its counter is kept under: its type's name.
         for (auto& sheet : t.sheets)
           for (auto& p : sheet.list) p.missionKey = EnumToString(static_cast<Dev::MissionType>(p.missionType));
         text = WriteTable(t);
         return true;
       }},
      Authored<Entity_RingList>(), Authored<Entity_GlobalConfig>(),
      Authored<Entity_Achievement>(), Authored<Entity_DialogueCutscene>(), Authored<Entity_NewCatList>(),
      Authored<Entity_ClassItem>(), Authored<EntityPass>(), Authored<Entity_Evolve>(), Authored<Entity_Ad>(),
      Authored<Entity_RewardDesc>(), Authored<Entity_TranscendentGachaArtifacts>(),
      Authored<Entity_TranscendentArtifacts>(), Authored<Entity_Costumes>(), Authored<Entity_Scout>(),
      Authored<Entity_CollPet>(), Authored<Entity_Luck>(), Authored<Entity_chapterReward>(),
      Authored<Entity_Attendance>(), Authored<EntityRankReward>(), Authored<Entity_Roulette>(),
      Authored<Entity_ShopPackage>(),
      Authored<Entity_PetOptionItem>(), Authored<Entity_monster>(), Authored<Entity_Affinity>(),
      Authored<Entity_Dialogue>(), Authored<Entity_GachaRouletteLevelUp>(),
  };
}

}  // namespace

// ---- main

int main(int argc, char** argv) {
  fs::path contentDir = "content/tables", outDir;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string flag = argv[i];
    if (flag == "--content") contentDir = argv[i + 1];
    else if (flag == "--out") outDir = argv[i + 1];
  }
  if (outDir.empty()) {
    std::fprintf(stderr, "usage: table_gen --content <authored tables> --out <folder>\n");
    return 2;
  }
  engine::LogCapture log;
  std::vector<std::pair<std::string, std::string>> files;
  for (const Output& o : Outputs()) {
    std::string text, error;
    if (!o.make(contentDir, text, error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 1;
    }
    files.emplace_back(o.address + ".json", std::move(text));
  }
  for (const auto& line : log.lines())
    if (line.level == engine::LogLevel::Error) {
      std::fprintf(stderr, "%s\n", line.text.c_str());
      return 1;
    }
  fs::create_directories(outDir);
  for (const auto& [name, text] : files) {
    std::ofstream out(outDir / name, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) {
      std::fprintf(stderr, "%s: cannot write\n", (outDir / name).string().c_str());
      return 1;
    }
  }
  return 0;
}

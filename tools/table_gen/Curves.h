#pragma once
// The few numbers behind each long progression of the tables. content/README.md explains each curve's
// intent; retune here and run table_gen.

#include <string>
#include <vector>

// A region of the field: chapters of fifty stages sharing a scene, monsters, a boss and two pictures.
struct Region {
  std::string key;     // scene template "Stage_<key>" and localization keys
  std::string nameKo;
  std::string nameEn;
  std::vector<std::string> monsters;  // three kinds, common to rare
  std::string boss;
  std::string ground;      // the soil under the fighters; empty: the previous region's
  std::string background;  // the sky behind the field; empty: the previous region's
};

struct StageCurve {
  int stages = 5000;
  int stagesPerChapter = 50;
  int chaptersPerRegion = 1;  // a new region every chapter, so the first hours pass several
  double mobHp = 18, mobHpGrowth = 1.045;
  double mobAtk = 4, mobAtkGrowth = 1.04;
  double bossHpTimes = 10, chapterBossHpTimes = 1.5;  // the last stage of a chapter is a wall
  double bossAtkTimes = 2.5;
  double mobExp = 3, mobExpGrowth = 1.008;
  double bossExpTimes = 12;
  double mobGold = 6, mobGoldGrowth = 1.043;
  double bossGoldTimes = 15;
  int luckBoxStagesPerLevel = 500, luckBoxLevels = 10;
  float bossTime = 30;
  int chapterGemReward = 50;
  std::vector<float> monsterWeights = {6, 3, 1};
  std::vector<int> monsterLvWeights = {1, 1, 2};
};

struct Curves {
  std::vector<Region> regions;
  StageCurve stage;
  int playerLevels = 1000;
  double levelExp = 40, levelExpGrowth = 1.009;  // experience for the next level
  int catLevels = 500;  // the level cap: rows 0 to 499
  double catCost = 5, catCostGrowth = 1.035, catGradeTimes = 1.6;
  double ringStone = 2, ringStoneGrowth = 1.05, ringPowder = 20, ringPowderGrowth = 1.06;
  int artifactLevels = 111;
  float artifactChanceStart = 100.0f, artifactChanceEnd = 5.0f;  // percent
  // Slot machine: grade g weighs e^(-fall x g), the fall easing from the first level to the last; the
  // next level costs gems growing by a rate.
  int slotLevels = 100;
  double slotGradeFallStart = 1.1, slotGradeFallEnd = 0.55;
  double slotCost = 500, slotCostGrowth = 1.08;
};

const Curves& DefaultCurves();

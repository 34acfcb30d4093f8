#pragma once
// What the achievement, daily quest and play-time tests share: the reward device, a game clock set from a
// scripted server time, and an achievement table of chosen targets (sheet 0) and quest targets (sheet 1),
// every row paying `reward` gold.

#include <chrono>
#include <vector>

#include "engine/base/DateTime.h"
#include "foundation/TimeManager.h"
#include "tests/foundation/GameDeviceFixture.h"
#include "tests/rewards/RewardScene.h"

class QuestScene : public RewardScene<GameDeviceFixture> {
 protected:
  void TearDown() override {
    TimeManager::SetServerTimeSource(nullptr);
    RewardScene<GameDeviceFixture>::TearDown();
  }
  static engine::DateTime Utc(int y, int mo, int d, int h, int mi, int s) {
    return *engine::DateTime::FromParts(y, mo, d, h, mi, s, 0, engine::DateTimeZone::Utc);
  }
  // The clock starts at that UTC time (the server answers at once).
  TimeManager* StartClock(engine::DateTime utc) {
    TimeManager::SetServerTimeSource([utc](auto answer) { answer({utc, ""}); });
    return engine::GameObject::Create("TimeManager")->AddComponent<TimeManager>();
  }
  static Entity_Achievement::Param Quest(int target, const char* reward) {
    Entity_Achievement::Param p;
    p.achievementCount = target;
    p.achievementDesc = "퀘스트 {0}";
    p.reward = reward;
    p.ParseReward();
    return p;
  }
  // Rows of the given targets, each paying one entry of `gold` (or the reward text given).
  static std::vector<Entity_Achievement::Param> Rows(const std::vector<int>& targets, int gold = 10) {
    std::vector<Entity_Achievement::Param> rows;
    const std::string reward = R"([{"type":0,"count":)" + std::to_string(gold) + "}]";
    for (int target : targets) rows.push_back(Quest(target, reward.c_str()));
    return rows;
  }
  void Tables(std::vector<Entity_Achievement::Param> achievements, std::vector<Entity_Achievement::Param> quests) {
    TableManager* tables = TableManager::Instance() ? TableManager::Instance() : AddTables();
    tables->entityAchievement = std::make_shared<Entity_Achievement>();
    tables->entityAchievement->sheets = {{"Achievement", std::move(achievements)}, {"DailyQuest", std::move(quests)}};
  }
  void Frames(double seconds) {
    for (long i = 0; i < static_cast<long>(seconds / kStep + 0.5); ++i) rt_->Tick();
  }
};

#pragma once
// The side-content tables: the mission chain, achievements and daily quests, the pass, rank rewards,
// attendance, chapter and level rewards, scout areas and reward descriptions.

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/tables/Table.h"
#include "foundation/tables/TableRecords.h"

// The mission chain; the row at position n is step n.
class Entity_Mission : public TableRows<Entity_Mission> {
 public:
  static constexpr const char* kAddress = "Entity_Mission";
  struct Param {
    int index = 0;
    std::string kname;
    std::string missionKey;
    int missionType = 0;  // MissionType
    int missionStartCount = 0;
    int missionCount = 0;
    int rewardType = 0;   // RewardType
    int rewardValue = 0;
    std::string missionDesc;
    int limitStage = 0;
    bool pointer = false;
    int missionProgressType = 0;  // MissionProgressType: Total, Reset
    int contentType = 0;          // ContentType the mission opens; None for none
    std::string missionDescEn;
    const std::string& MissionDesc() const;  // in the current language
    static const TableSchema<Param>& Columns();
  };
  using Sheet = TableSheet<Param>;
  std::vector<Sheet> sheets;

  // The `index` of the mission that opens a content type, or none (logged).
  std::optional<int> GetMissionIndexByContentType(int contentType) const;
  // The dictionary as built (null before the first lookup).
  const std::map<int, int>* ContentTypeToIndexDict() const { return dictBuilt_ ? &contentTypeToIndexDict_ : nullptr; }

 private:
  void InitDict() const;
  mutable std::map<int, int> contentTypeToIndexDict_;
  mutable bool dictBuilt_ = false;
};

// Achievements (sheet 0) and daily quests (sheet 1).
class Entity_Achievement : public TableRows<Entity_Achievement> {
 public:
  static constexpr const char* kAddress = "Entity_Achievement";
  struct Param {
    int index = 0;
    std::string kname;
    std::string achievementDesc;
    std::string achievementDescEn;
    std::string achievementKey;
    int achievementCount = 0;
    std::string reward;               // JSON array of AchReward
    std::vector<AchReward> achReward;  // parsed by the content build
    const std::string& Kname() const;  // English shows achievementDescEn (there is no English name)
    void ParseReward();
    static const TableSchema<Param>& Columns();
  };
  using Sheet = TableSheet<Param>;
  std::vector<Sheet> sheets;
};

// The pass: a sheet per PassAchType, a row per step.
class EntityPass : public TableRows<EntityPass> {
 public:
  static constexpr const char* kAddress = "EntityPass";
  enum class PassItemType { Free = 0, Pass = 1 };
  struct Param {
    int index = 0;
    std::string kname;
    std::string achievementDesc;
    std::string passDesc;
    std::string passDescEn;
    int passAchType = 0;  // PassAchType
    int achievementCount = 0;
    std::string freeReward;  // JSON record {"type":..,"count":..}
    std::string passReward;
    PassItem freeRewardData;  // parsed by the content build
    PassItem passRewardData;
    const std::string& PassDesc() const;  // in the current language
    void ParseReward();
    static const TableSchema<Param>& Columns();
  };
  using Sheet = TableSheet<Param>;
  std::vector<Sheet> sheets;
};

// Rank bands and their reward texts.
class EntityRankReward : public TableRows<EntityRankReward> {
 public:
  static constexpr const char* kAddress = "EntityRankReward";
  struct Param {
    int index = 0;
    int rankMin = 0;
    int rankMax = 0;
    std::string reward;
    static const TableSchema<Param>& Columns();
  };
  using Sheet = TableSheet<Param>;
  std::vector<Sheet> sheets;
};

// Attendance days.
class Entity_Attendance : public TableRows<Entity_Attendance> {
 public:
  static constexpr const char* kAddress = "Entity_Attendance";
  struct Param {
    int index = 0;
    std::string reward;        // JSON array of rewards
    DailyReward dailyReward;   // its first record, by the content build
    void ParseReward();
    static const TableSchema<Param>& Columns();
  };
  using Sheet = TableSheet<Param>;
  std::vector<Sheet> sheets;
};

// A chapter reward's record.
struct ChaterReward {
  int type = 0;  // RewardType
  int count = 0;
  std::string itemName;  // a special item's name
  static const TableSchema<ChaterReward>& Columns();
};

// A level reward's stat.
struct LvReward {
  int type = 0;  // EStatType
  float value = 0;
  static const TableSchema<LvReward>& Columns();
};

// Chapter rewards (sheet 0) and level rewards (sheet 1).
class Entity_chapterReward : public TableRows<Entity_chapterReward> {
 public:
  static constexpr const char* kAddress = "Entity_chapterReward";
  struct Param {
    int index = 0;
    std::string kname;
    int stageIndex = 0;
    std::string reward;    // JSON array of ChaterReward
    std::string lvreward;  // JSON array of LvReward
    ChaterReward chaterReward;          // first record of reward
    std::vector<LvReward> lvRewardList;  // lvreward parsed
    void ParseReward();
    void ParseLvReward();
    static const TableSchema<Param>& Columns();
  };
  using Sheet = TableSheet<Param>;
  std::vector<Sheet> sheets;
};

// The parsed reward kinds of a scout area.
struct ScoutRewards {
  std::vector<int> RewardTypes;  // RewardType values
  static const TableSchema<ScoutRewards>& Columns();
};

// Scout areas.
class Entity_Scout : public TableRows<Entity_Scout> {
 public:
  static constexpr const char* kAddress = "Entity_Scout";
  struct Param {
    int index = 0;
    std::string kname;
    std::string desc;
    int openStageIndex = 0;
    float searchTime = 0;
    std::string rewardType;  // RewardType numbers separated by commas
    int typeCount = 0;
    float typeProbability = 0;
    int rewardCount = 0;
    float rewardProbability = 0;
    ScoutRewards scoutRewards;  // rewardType parsed by the content build
    bool ParseRewardTypes();    // false (and empty) when the list is malformed
    static const TableSchema<Param>& Columns();
  };
  using Sheet = TableSheet<Param>;
  std::vector<Sheet> sheets;
};

// Descriptions of the reward kinds.
class Entity_RewardDesc : public TableRows<Entity_RewardDesc> {
 public:
  static constexpr const char* kAddress = "Entity_RewardDesc";
  struct Param {
    int num = 0;
    std::string title;
    std::string desc;
    std::string descEn;
    int rewardType = 0;  // RewardType
    static const TableSchema<Param>& Columns();
  };
  using Sheet = TableSheet<Param>;
  std::vector<Sheet> sheets;

  // The description of a reward kind in the current language, or none (logged).
  std::optional<std::string> GetDesc(int rewardType) const;

 private:
  void InitDict() const;
  mutable std::map<int, std::pair<std::string, std::string>> rewardDescDict_;
  mutable bool dictBuilt_ = false;
};

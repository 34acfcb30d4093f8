#pragma once
// The battlefield and story tables: stages (a sheet per stage type), monster kinds, deck-slot opening
// stages, the dialogue box lines and the cut-scene lines.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/tables/Table.h"
#include "foundation/tables/TableRecords.h"

// Stages; the row at position n of a sheet is stage n of that sheet's stage type.
class Entity_Stage : public TableRows<Entity_Stage> {
 public:
  static constexpr const char* kAddress = "Entity_Stage";
  struct Param {
    std::string name;                    // stage name (a localization key)
    std::string explain;                 // stage description (a localization key)
    std::string prefab;                  // the stage's scene template
    double mobHp = 0;
    double mobAtk = 0;
    double bossHp = 0;
    float mobExp = 0;
    float bossExp = 0;
    std::vector<std::string> monsterKey;  // monster kinds that spawn
    std::vector<float> monsterWeights;    // spawn weight per kind
    std::vector<int> monsterLvWeights;    // one per kind
    std::string bossKey;
    double mobGold = 0;
    double bossGold = 0;
    int luckBoxNum = 0;                   // sheet of the lucky-box and cat draw tables
    int bossCount = 0;                    // dungeon spawners' count limit
    double bossAtk = 0;
    std::string reward;                   // JSON array of RewardData
    float time = 0;
    double damageCount = 0;               // damage threshold (candy dungeon)
    std::vector<RewardData> rewardData;   // `reward` parsed by the content build
    void ParseReward();                   // fills rewardData from reward
    static const TableSchema<Param>& Columns();
  };
  using Sheet = TableSheet<Param>;
  std::vector<Sheet> sheets;

  const std::vector<Sheet>& Sheets() const { return sheets; }
  // The first sheet named like the stage type (case ignored), or null.
  const Sheet* GetSheet(std::string_view stageTypeName) const;
  const Sheet* GetSheet(int stageType) const;  // by StageType value
};

// Copy of a monster row, by its key.
struct MonstersData {
  std::string NameKey;
  float MinSpd = 0;
  float MaxSpd = 0;
  std::string DescKey;
  float StageBossSize = 0;
};

// Monster kinds (loaded as "entityMonster").
class Entity_monster : public TableRows<Entity_monster> {
 public:
  static constexpr const char* kAddress = "entityMonster";
  struct Param {
    std::string nameKey;  // kind key, and the localization key of its name
    float minSpd = 0;
    float maxSpd = 0;
    std::string descKey;  // localization key of its description
    float stageBossSize = 0;
    static const TableSchema<Param>& Columns();
  };
  using Sheet = TableSheet<Param>;
  std::vector<Sheet> sheets;

  // The record of a kind, or null; the dictionary is built on the first lookup (again while empty).
  const MonstersData* GetMonsterData(const std::string& key) const;
  const std::map<std::string, MonstersData>& Monsters() const { return MonstersData_; }

 private:
  void EnsureCache() const;
  mutable std::map<std::string, MonstersData> MonstersData_;
};

// Deck slot counts by the normal stage from which they apply.
class Entity_ContentOpen : public TableRows<Entity_ContentOpen> {
 public:
  static constexpr const char* kAddress = "Entity_ContentOpen";
  struct Param {
    int index = 0;
    int catSlotNumber = 0;
    int openStageIndex = 0;
    static const TableSchema<Param>& Columns();
  };
  using Sheet = TableSheet<Param>;
  std::vector<Sheet> sheets;
};

// Dialogue box lines in Korean and English (held by the dialogue box, not loaded at start-up).
class Entity_Dialogue : public TableRows<Entity_Dialogue> {
 public:
  static constexpr const char* kAddress = "Entity_Dialogue";
  struct Param {
    int num = 0;
    std::string DialogueBoxKo;
    std::string DialogueBoxEn;
    static const TableSchema<Param>& Columns();
  };
  using Sheet = TableSheet<Param>;
  std::vector<Sheet> sheets;
};

// One cut-scene line, copied by value.
struct DialogueData {
  int num = 0;
  int target = 0;
  std::string text;
  std::string image;
  int group = 0;
  int groupIdx = 0;
};

// Cut-scene lines grouped by cut-scene.
class Entity_DialogueCutscene : public TableRows<Entity_DialogueCutscene> {
 public:
  static constexpr const char* kAddress = "Entity_DialogueCutscene";
  struct Param {
    int num = 0;
    int target = 0;        // speaker or side
    std::string text;      // the line or its localization key
    std::string image;     // portrait or picture
    int group = 0;         // the cut-scene
    int groupIdx = 0;      // order within the cut-scene
    static const TableSchema<Param>& Columns();
  };
  using Sheet = TableSheet<Param>;
  std::vector<Sheet> sheets;

  // The lines of one cut-scene from every sheet, ordered by groupIdx.
  std::vector<DialogueData> GetDialogueDataByGroup(int group) const;
  // The first sheet of exactly that name, or null.
  const Sheet* GetSheetByName(std::string_view name) const;
};

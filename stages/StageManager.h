#pragma once
// The stage the player is on and the highest stage reached of every stage type. The stage flow sets the
// type and number being played; the dying boss and the dungeon success flows raise the saved numbers;
// everything else reads them. A saved stage never falls.

#include <string>
#include <vector>

#include "foundation/Dev.h"
#include "foundation/Singleton.h"

// The saved highest stage of one stage type, under "Stage_" + the type's name (default 1).
class StagesData {
 public:
  void Init(Dev::StageType type);  // names the key; writes 1 at once when the store has none
  void Load();                     // re-reads the saved value
  void Save();                     // writes the value in memory only when it is higher than the saved one
  int GetStage();                  // re-reads, then answers

  Dev::StageType StageType() const { return stageType; }
  const std::string& Key() const { return key; }
  int SaveStage() const { return saveStage; }
  void SaveStage(int value);  // stores it, then saves by the rule above

 private:
  Dev::StageType stageType = Dev::StageType::Normal;
  std::string key;
  int saveStage = 1;
};

class StageManager : public Singleton<StageManager> {
 public:
  Dev::StageType currentStageType = Dev::StageType::Normal;  // the stage type being played
  std::vector<StagesData> stagesData;                          // one per StageType, in value order
  int currentStage = 1;                                        // the stage number being played
  bool isInit = false;                                         // progress loaded; never lowered

  Dev::StageType CurrentStageType() const { return currentStageType; }
  void CurrentStageType(Dev::StageType type) { currentStageType = type; }

  // The saved highest stage of that type, read from the store each call; a type outside the enumeration
  // logs and answers 1.
  int GetStage(Dev::StageType type);
  // Offers value to that type's record: saved only when higher than what is saved.
  void SetStage(Dev::StageType type, int value);

  void Init();  // one record per stage type
  void Load();
  void Save();

  void Awake() override;  // starts IeInit

 private:
  engine::Routine IeInit();
  StagesData* Find(Dev::StageType type);
};

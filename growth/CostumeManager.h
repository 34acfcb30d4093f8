#pragma once
// The hero's costumes and swords: which are owned (the back end's "Costume" record), which are worn (the
// local save), and the summed stats of everything owned, which the hero's stat parts read.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "foundation/Dev.h"
#include "foundation/EnumNames.h"
#include "foundation/GameEvent.h"
#include "foundation/Singleton.h"
#include "growth/CostumeData.h"
#include "server/PlayFabUtil.h"

// The tabs of the costume window.
GAME_ENUM(CostumeMenu, Costume, Sword)

class CostumeManager : public Singleton<CostumeManager> {
 public:
  static constexpr const char* kEquippedCostumeKey = "equippedCostume";
  static constexpr const char* kEquippedSwordKey = "equippedSword";

  CostumeMenu costumeMenu = CostumeMenu::Costume;  // the tab shown
  GameEvent<> menuEvent;                           // the shown tab changed
  std::vector<CostumeData> _costumeData;           // by CharacterCostume
  std::vector<SwordData> _swordData;               // by SwordCostume
  Dev::CharacterCostume costumeType = Dev::CharacterCostume::cha_costume_1000;  // worn (model address)
  Dev::SwordCostume swordType = Dev::SwordCostume::cha_sword_1000;              // carried (model address)
  std::map<Dev::CostumeStatType, float> totalStats = NoStats();  // owned stats as fractions; every key present
  GameEvent<> costumeInitEvent;  // ready, the server record replaced, or a grant done
  ServerDataMap serverData;      // the owned list from the back end
  bool isInit = false;           // ready; never lowered while the game scene lives

  const std::vector<CostumeData>& CostumeDatas() const { return _costumeData; }
  const std::vector<SwordData>& SwordDatas() const { return _swordData; }
  const std::map<Dev::CostumeStatType, float>& TotalStats() const { return totalStats; }
  const ServerDataMap& ServerData() const { return serverData; }
  // The whole record after a grant: the totals follow the ownership of that moment.
  void SetServerData(ServerDataMap data);
  Dev::CharacterCostume CostumeType() const { return costumeType; }
  Dev::SwordCostume SwordType() const { return swordType; }
  void SetCostumeType(Dev::CharacterCostume type);  // an unowned costume changes nothing; saved
  void SetSwordType(Dev::SwordCostume type);

  void Awake() override;  // starts IeInit
  void InitRecords();     // the ownership records from serverData
  void LoadEquipped();    // the worn choice; an unknown or unowned name wears the first item this run
  std::map<Dev::CostumeStatType, float> GetTotalPurchasedStats() const;

  // One costume granted through its "Costume" entry: saved here (`save`; else the server counted it already,
  // from a store receipt), its record read again, then true once it is owned; false when the save failed or
  // it is not owned within kGrantWaitSeconds. Then the totals follow and costumeInitEvent is raised.
  static constexpr float kGrantWaitSeconds = 10;
  static engine::Routine IeGrant(std::string key, bool save, std::function<void(bool granted)> onComplete);
  bool Owns(const std::string& key) const;  // the record of that costume or sword is owned
  void ReadRecord(const std::string& key);  // that one record again from serverData
  static void MergeStats(std::map<Dev::CostumeStatType, float>& target, const std::map<int, float>& source);

 private:
  static std::map<Dev::CostumeStatType, float> NoStats();
  engine::Routine IeInit();
};

template <class T>
void OwnedCostume<T>::LoadServerData() {
  const CostumeManager* costumes = CostumeManager::Instance();
  isPurchase = static_cast<int>(type) == 0 || (costumes && costumes->serverData.count(EnumToString(type)));
}

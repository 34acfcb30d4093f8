#pragma once
// The growth upgrades: the level records of the four tracks (stat growth, artifacts, transcendent
// artifacts, transcendent growth), loaded from the save once the tables are, and the upgrade screen's tab.
// Ready one second after loading; the growth and artifact badges register once the badge registry is up.

#include <functional>
#include <memory>
#include <vector>

#include "foundation/Dev.h"
#include "foundation/EnumNames.h"
#include "foundation/GameEvent.h"
#include "foundation/Singleton.h"
#include "foundation/tables/ArtifactValue.h"
#include "growth/GrowthData.h"
#include "ui/IRedDotNotifier.h"

// The tabs of the upgrade menu.
GAME_ENUM(PopUp_Full_Upgrade_Menu, Reinforce, Artifact, Classup, Ring, Evolve, TranscendentArtifact,
          TranscendentGrowth)

class UpgradeManager : public Singleton<UpgradeManager> {
 public:
  static constexpr int kArtifactAllClearLv = 100;  // every artifact at this level opens the transcendent ones

  // The group badge of a tab: asks its manager through a callback while the manager lives.
  class UpgradeGroupNotifier : public IRedDotNotifier {
   public:
    UpgradeGroupNotifier(RedDotType type, UpgradeManager* manager, std::function<bool()> check)
        : _type(type), _manager(manager), _checkFunction(std::move(check)) {}
    bool HasRedDot() override { return _manager && _checkFunction && _checkFunction(); }
    RedDotType GetRedDotType() override { return _type; }
    void Forget() { _manager = nullptr; }

   private:
    RedDotType _type;
    UpgradeManager* _manager;
    std::function<bool()> _checkFunction;
  };

  std::vector<GrowthData> growthDatas;                                // index = EStatType (None excluded)
  std::vector<ArtifactData> artfactsDatas;                            // index = ArtifactsType
  std::vector<TranscendentArtifactData> transcendentArtifactsDatas;   // index = TranscendentArtifactsType
  std::vector<TranscendentGrowthData> transcendentGrowthDatas;        // index = TStatType (None excluded)
  bool isArtifactAllClear = false;  // every artifact at level 100 or more (start-up and all-upgrade)
  bool isInit = false;              // ready; never lowered while the game scene lives

  // ---- the upgrade menu's tabs and the transcendent unlocks
  PopUp_Full_Upgrade_Menu PopUpFullUpgradeMenu = PopUp_Full_Upgrade_Menu::Reinforce;  // the tab shown
  GameEvent<> popUpFullUpgradeMenuChange;  // the shown tab changed
  GameEvent<> TranscendentArtifactOpen;    // every artifact reached level 100
  GameEvent<> TranscendentGrowthOpen;      // the transcendent growth tab listens; nothing raises it yet

  const std::vector<GrowthData>& GrowthDatas() const { return growthDatas; }
  const std::vector<ArtifactData>& ArtfactsDatas() const { return artfactsDatas; }
  const std::vector<TranscendentArtifactData>& TranscendentArtifactsDatas() const { return transcendentArtifactsDatas; }
  const std::vector<TranscendentGrowthData>& TranscendentGrowthDatas() const { return transcendentGrowthDatas; }
  bool IsArtifactAllClear() const { return isArtifactAllClear; }

  void Awake() override;      // starts IeInit
  void OnDestroy() override;  // the registry forgets the records it was given
  // Loads the four tracks from the save in their order: stat growth, artifacts, transcendent artifacts,
  // transcendent growth (the records are rebuilt; badges already registered follow the new ones).
  void InitDatas();
  void TrOpenCheck();                     // isArtifactAllClear, and the open event when it holds
  // Every stone of every artifact spent at once behind the blackout overlay (routines started by name
  // "IeArtifactAllUpgrade" and "IeTranscendentArtifactAllUpgrade").
  void StartArtifactAllUpgrade();
  void StartTranscendentArtifactAllUpgrade();
  bool CheckGrowthGroupRedDot() const;    // any growth record's badge
  bool CheckArtifactsGroupRedDot() const; // any artifact's stone held

 private:
  engine::Routine IeInit();
  engine::Routine IeRegisterRedDots();
  engine::Routine IeArtifactAllUpgrade();
  engine::Routine IeTranscendentArtifactAllUpgrade();
  engine::Routine IeAllUpgrade(bool transcendent);
  void RegisterRedDots();
  void UnregisterRedDots();
  bool _redDotsRegistered = false;
  std::unique_ptr<UpgradeGroupNotifier> _growthGroupNotifier, _artifactsGroupNotifier;
};

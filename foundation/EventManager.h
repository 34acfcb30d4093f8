#pragma once
// The game's event bus: one scene singleton of the game scene holding one event object per kind of
// game-wide happening, all created with it. Raising calls every listener at once (see GameEvent.h):
//
//   EventManager::Instance()->event_GoodsUpdateEvent.Invoke();
//   EventManager::Instance()->RedDot.AddListener(this, &MenuOpener_RedDot::OnRedDot);
//
// Field names are the event names the features use; the field's class names the kind (two fields share one).

#include "foundation/GameEvents.h"
#include "foundation/Singleton.h"

class EventManager : public Singleton<EventManager> {
 public:
  ::BossSpawnEvent event_BossSpawnEvent;                        // a normal-stage boss is being spawned
  ::EventRepeatEvent event_repeatEvent;                         // a growth slot upgraded (slot index)
  ::UpgradeSlotPoolingEvent event_UpgradeSlotPoolingEvent;      // the upgrade list scrolled
  ::GoodsUpdateEvent event_GoodsUpdateEvent;                    // the wallet changed (debounced)
  ::QuestUpdateEvent event_QuestUpdateEvent;                    // a quest counter moved (key, amount)
  ::PetUnSlotEvent UnSetSlot;                                   // a cat left the deck
  ::PetSetSlotEvent SetSlot;                                    // a cat entered the deck
  ::PetSlotInitEvent PetSlotInitEvent;                          // the cat views refresh
  ::PetUpgradeEvent PetUpgrade;                                 // a cat merged or upgraded
  ::PetUpgradeEvent PetFirstOpen;                               // a cat's first-open reward
  ::PetAllAutoLvUp event_PetAllAutoLvUp;                        // level up every cat from copies
  ::StageRepeatImgEvent event_stageRepeatImgEvent;              // the repeat or breakthrough display refreshes
  ::SlotUpgradeEvent event_SlotUpgradeEvent;                    // every upgrade and list slot refreshes
  ::GachaEquipMsgEvent event_GachaEquipMsg;                     // a cat draw's grade
  ::GachaEvent event_Gacha;                                     // a draw happened
  ::UpgradeValueChangerEvent UpgradeValueChangerEvent;          // the upgrade step choice changed
  ::EventDungeonRouletteCoin _event_DungeonRouletteCoinClear;   // the slot-coin dungeon ended
  ::OnMissionReceived onMissionReceived;                        // a mission counter changed
  ::AchCheckEvent AchCheckEvent;                                // re-check that achievement type
  ::DailyQuestEvent DailyQuestEvent;                            // count one for that daily quest
  ::GoodsInfoReceiverEvent event_GoodsInfoReceiver;             // the goods labels refresh
  ::RingsStonesInfoReceiverEvent event_RingsStonesInfoReceiver; // the stone labels refresh
  ::EStatInfoReceiverEvent event_EStatInfoReceiver;             // the stat labels refresh
  ::ArtifactsInfoReceiverEvent event_ArtifactsInfoReceiver;     // the artifact and equipment labels refresh
  ::TranscendentArtifactInfoReceiverEvent event_TranscendentArtifactInfoReceiver;// the transcendent artifact labels refresh
  ::EquipInitEvent event_EquipInitEvent;                        // equipment changed
  ::RingStoneUpEvent event_RingStoneUpEvent;                    // a stone level changed
  ::ArtifactSellMaxedMaterialsEvent event_ArtifactSellMaxedMaterialsEvent;// the artifact bulk sell
  ::AngleRingTrigger AngleRingTrigger;                          // the angel ring buff began (true) or ended (false)
  ::AngelRingAttackTrigger AngelRingAttackTrigger;              // the hero's angel attack
  ::RedDotEvent RedDot;                                         // a badge state (type, shown)
  ::ExpEvent expEvent;                                          // experience gained
  ::DungeonRouletteCoinHpHUD DungeonRouletteCoinHpHUD;          // a dungeon monster's hit-point ratio
  ::DungeonCandyTotalDamage DungeonCandyTotalDamage;            // a dungeon's total damage
  ::ClassStageClear ClassStageClear;                            // a class-dungeon stage was won
  ::RingUpgradeEvent RingUpgradeEvent;                          // the angel ring upgraded
  ::NormalBossClear NormalBossClear;                            // a normal-stage boss died
  ::PetChangeIndicator PetChangeIndicator;                      // a cat is being deployed (set, species, grade)
  ::PetChangeAllIndicator PetChangeAllIndicator;                // every deck slot shows the deploy mark
  ::PetChangeIndicatorOff PetChangeIndicatorOff;                // the deploy marks go away
  ::PetDeckInit PetDeckInit;                                    // the deck changed
  ::SettingEvent SettingEvent;                                  // a switch changed (type, on)
  ::PassAchSlotInitEvent PassAchSlotInitEvent;                  // the pass views refresh
  ::TimeGaugeOnOff TimeGaugeOnOff;                              // the time gauge shows or goes
  ::PlayerCostume PlayerCostume;                                // a costume changed
  ::MissionPointer MissionPointer;                              // point at that mission's button
  ::CloseUi CloseUi;                                            // every open popup closes
  ::Localized Localized;                                        // raised by nothing
};

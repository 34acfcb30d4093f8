/*
 * Gives each happening a class of its own over GameEvent, so two events with the same arguments
 * stay distinct types and cannot be mixed up. The classes add no members: subscribing, raising and
 * removing all come from the template. Its arguments fix what Invoke takes and what a listener
 * receives, and an event without arguments is a bare signal whose listeners must read the current
 * state themselves. Copying is deleted in the base, so events are passed by reference.
 */
#pragma once
// The named event kinds of the game: each a GameEvent of its argument types. The bus (EventManager) holds
// one object of most of them; the last four are held by the actors themselves.

#include <string>

#include "foundation/MonsterAniType.h"
#include "foundation/PlayerState.h"
#include "engine/base/BigDouble.h"
#include "foundation/AttackEventData.h"
#include "foundation/Dev.h"
#include "foundation/GameEvent.h"
#include "foundation/PetSlotData.h"
#include "foundation/RedDotType.h"
#include "foundation/SettingType.h"

// ---- events on the bus
class BossSpawnEvent : public GameEvent<> {};
class EventRepeatEvent : public GameEvent<int> {};
class UpgradeSlotPoolingEvent : public GameEvent<> {};
class GoodsUpdateEvent : public GameEvent<> {};
// The string is a by-value listener parameter, so a raise copies it once for each listener called.
class QuestUpdateEvent : public GameEvent<std::string, int> {};
class PetUnSlotEvent : public GameEvent<PetSlotData> {};
class PetSetSlotEvent : public GameEvent<PetSlotData> {};
class PetSlotInitEvent : public GameEvent<> {};
class PetUpgradeEvent : public GameEvent<> {};
class PetAllAutoLvUp : public GameEvent<> {};
class StageRepeatImgEvent : public GameEvent<> {};
class SlotUpgradeEvent : public GameEvent<> {};
class GachaEquipMsgEvent : public GameEvent<Dev::GradeType> {};
class GachaEvent : public GameEvent<> {};
class UpgradeValueChangerEvent : public GameEvent<> {};
class EventDungeonRouletteCoin : public GameEvent<> {};
class OnMissionReceived : public GameEvent<> {};
// One event serves all achievement types; a listener interested in one must compare the argument
// itself.
class AchCheckEvent : public GameEvent<Dev::AchievementType> {};
class DailyQuestEvent : public GameEvent<Dev::DailyQuestType> {};
class GoodsInfoReceiverEvent : public GameEvent<> {};
class RingsStonesInfoReceiverEvent : public GameEvent<> {};
class EStatInfoReceiverEvent : public GameEvent<> {};
class ArtifactsInfoReceiverEvent : public GameEvent<> {};
class TranscendentArtifactInfoReceiverEvent : public GameEvent<> {};
class EquipInitEvent : public GameEvent<> {};
class RingStoneUpEvent : public GameEvent<> {};
class ArtifactSellMaxedMaterialsEvent : public GameEvent<> {};
// Both states arrive through the same event, so a listener has to handle false as well as true.
class AngleRingTrigger : public GameEvent<bool> {};
class AngelRingAttackTrigger : public GameEvent<> {};
class RedDotEvent : public GameEvent<RedDotType, bool> {};
class ExpEvent : public GameEvent<float> {};
class DungeonRouletteCoinHpHUD : public GameEvent<float> {};
// Carries a BigDouble, so a total beyond a float's range of about 3.4 x 10^38 still arrives
// intact.
class DungeonCandyTotalDamage : public GameEvent<engine::BigDouble> {};
class ClassStageClear : public GameEvent<> {};
class RingUpgradeEvent : public GameEvent<> {};
class NormalBossClear : public GameEvent<> {};
// Mind the argument order: bool and int convert to each other silently, so swapping the first two
// still compiles.
class PetChangeIndicator : public GameEvent<bool, int, Dev::PetGradeType> {};
class PetChangeAllIndicator : public GameEvent<> {};
class PetChangeIndicatorOff : public GameEvent<> {};
class PetDeckInit : public GameEvent<> {};
class SettingEvent : public GameEvent<SettingType, bool> {};
class PassAchSlotInitEvent : public GameEvent<> {};
class TimeGaugeOnOff : public GameEvent<bool> {};
class PlayerCostume : public GameEvent<> {};
class MissionPointer : public GameEvent<Dev::MissionType> {};
class CloseUi : public GameEvent<> {};
class Localized : public GameEvent<> {};

// ---- events the actors hold for themselves
class MonsterAnimTypeEvent : public GameEvent<MonsterAniType> {};
// Subscriptions live in the event object, so a raise reaches only the listeners of that one
// actor's instance.
class PlayrerAnimTypeEvent : public GameEvent<PlayerState> {};
class FeedAtkEvent : public GameEvent<> {};
class AttackIndicator : public GameEvent<AttackEventData> {};

#pragma once
// The badge registry: one notifier per kind of badge (a later registration replaces an earlier one), asked
// every second; a changed answer raises the kind's event, and a change of "any badge at all" the global
// one. Kinds no manager owns are served by wrappers over the dispatcher (RedDot::GetRedDot), registered at
// start-up. A notifier that throws is logged and skipped: the poll goes on for the others.
//
//   RedDotManager::Instance()->RegisterRedDotNotifier(this);   // a manager implementing IRedDotNotifier
//   registry->OnRedDotTypeStateChanged.AddListener(this, &RedDotListener::OnStateChanged);

#include <array>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/ReadySignal.h"
#include "foundation/GameEvent.h"
#include "foundation/Singleton.h"
#include "ui/IRedDotNotifier.h"

class RedDotManager : public Singleton<RedDotManager> {
 public:
  // The pass manager's readiness, which registration waits for; filled by the pass manager's own file.
  static inline const engine::ReadySignal* passesReady = nullptr;
  // The dispatcher's answer for one kind (the game screen's feature badges); false before it is filled.
  static bool State(RedDotType type);

  // Answers for one kind through the dispatcher.
  class StaticRedDotNotifierWrapper : public IRedDotNotifier {
   public:
    explicit StaticRedDotNotifierWrapper(RedDotType type) : _type(type) {}
    bool HasRedDot() override;
    RedDotType GetRedDotType() override { return _type; }

   private:
    RedDotType _type;
  };

  // The kinds the registry serves through the dispatcher, registered in this order.
  static constexpr std::array<RedDotType, 18> kStaticTypes = {
      RedDotType::Upgrade, RedDotType::Artfacts, RedDotType::Gacha, RedDotType::Pet, RedDotType::Dungeon,
      RedDotType::Recon, RedDotType::AllArchivement, RedDotType::Rank, RedDotType::Rulette, RedDotType::PetMerge,
      RedDotType::SlotUpgrade, RedDotType::RankRewardGroup_StageRank, RedDotType::RankRewardGroup_DamageRank,
      RedDotType::RankRewardGroup_CatRank, RedDotType::PassAchHunt_Reset, RedDotType::PassAchStage_Reset,
      RedDotType::PassAchCharacterLevel_Reset, RedDotType::PassAchRouletteCoin_Reset};

  GameEvent<RedDotType, bool> OnRedDotTypeStateChanged;  // a kind's answer changed (kind, shown)
  GameEvent<bool> OnGlobalRedDotStateChanged;            // whether any badge shows changed
  float _redDotCheckInterval = 1;                        // seconds of game time between polls
  bool IsInit = false;  // the dispatcher's kinds are registered and polling has started

  void Awake() override;  // starts the start-up routine

  // Stores the notifier under its kind (replacing any), asks it once and announces that answer. A missing
  // notifier or one of kind None is ignored. A notifier that is a scene object is forgotten once destroyed.
  void RegisterRedDotNotifier(IRedDotNotifier* notifier);
  // The same for a notifier that a scene object holds: forgotten once `owner` is destroyed, with no call.
  void RegisterRedDotNotifier(IRedDotNotifier* notifier, const engine::Object& owner);
  // Forgets the kind's notifier, polls the rest and announces the kind as off; nothing without one.
  void UnregisterRedDotNotifier(RedDotType type);
  bool CheckSpecificRedDot(RedDotType type) const;  // the stored notifier asked now; false without one
  // The same, but only a manager's own notifier answers (a dispatcher wrapper reads as none).
  bool CheckNotifierRedDot(RedDotType type) const;
  void CheckAllRedDots();  // asks every notifier, announces the changes
  bool currentGlobalRedDotState() const { return _currentGlobalRedDotState; }
  bool HasNotifier(RedDotType type) const;

 private:
  struct Entry {
    IRedDotNotifier* notifier = nullptr;
    engine::ObjectId owner;   // the notifier's scene object, when it is one (zero: a plain object)
    bool isStatic = false;    // a dispatcher wrapper
    bool hasLast = false;
    bool last = false;        // the last answer seen
  };
  static constexpr size_t kKinds = static_cast<size_t>(RedDotType::None);

  engine::Routine IeInit();
  engine::Routine IeCheckRedDots();
  void RegisterFor(IRedDotNotifier* notifier, engine::ObjectId owner);
  Entry* Live(RedDotType type);  // the kind's entry with a living notifier, or none
  const Entry* Live(RedDotType type) const;
  static bool Ask(Entry& entry, RedDotType type, bool& answer);  // false when the notifier threw

  std::array<Entry, kKinds> _redDotNotifiers{};
  std::vector<std::unique_ptr<StaticRedDotNotifierWrapper>> _wrappers;
  bool _currentGlobalRedDotState = false;
  engine::Coroutine _poll;
};

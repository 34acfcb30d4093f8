#pragma once
// The daily ranking rewards: each of the three rankings pays its player once a Korean day. The manager knows
// per ranking whether today's reward was taken (the date of the last grant, kept in the player's user data),
// grants a claim into the mail box through the kept grants, writes the date, and checks again after midnight.
// The server pays at most what the ranking reward table gives the player's live place.

#include <string>

#include "engine/base/BigDouble.h"
#include "foundation/Dev.h"
#include "foundation/Singleton.h"
#include "server/RankType.h"
#include "ui/IRedDotNotifier.h"

class RankRewardManager : public Singleton<RankRewardManager>, public IRedDotNotifier {
 public:
  // One ranking's user-data key (also the catalogue item and the grant id's key), grant label and notice.
  struct Ranking {
    const char* key;
    const char* label;
    const char* notice;
  };
  static const Ranking& Of(RankType type);
  static inline int granted = 0;  // ranking rewards the server granted this run

  bool isInit = false;  // the first check answered (or failed); never lowered while the game scene lives
  bool isStageRankReward = false;   // today's stage rank reward was taken
  bool isDamageRankReward = false;  // today's damage rank reward was taken
  bool isCatRankReward = false;     // today's cat rank reward was taken

  bool IsStageRankReward() const { return isStageRankReward; }
  bool IsDamageRankReward() const { return isDamageRankReward; }
  bool IsCatRankReward() const { return isCatRankReward; }
  bool Taken(RankType type) const;
  bool MidnightRunning() const { return midnightChecker_.IsRunning(); }

  void Awake() override;  // starts IeInit

  // Claims today's reward of the ranking: `goods` x `value`, the first reward of the live place's row.
  // Nothing when it is already taken; a failed grant offers the claim again.
  void GetReward(RankType type, Dev::RewardType goods, const BigDouble& value);

  bool HasRedDot() override { return !(isStageRankReward && isDamageRankReward && isCatRankReward); }
  RedDotType GetRedDotType() override { return RedDotType::RankReward; }

  // Whether a stored value (a JSON string "yyyy-MM-dd") is `today` or later; an unreadable one is not.
  static bool TakenOn(const std::string& stored, const std::string& today);
  static std::string Today();  // the Korean date now, "yyyy-MM-dd"

 private:
  engine::Routine IeInit();
  engine::Routine IeCheck();  // one user-data read of the three keys
  engine::Routine IeGrant(RankType type, Dev::RewardType goods, BigDouble value);
  engine::Routine IeMidnight();
  void StartMidnight();
  bool& Flag(RankType type);
  engine::Coroutine midnightChecker_;
};

#pragma once
// The two reward ladders, claimed one rung at a time and in order: chapter rows unlock as the normal stage
// reaches each row's stage, level rows as the player's level reaches each row's level. It keeps both
// progress indexes (saved), tells which row can be claimed, owns the chapter badge and runs the grants.
//
// A claim moves its index at once; the grant goes through the kept grants with the row's own id, so a grant
// the server did not answer is sent again at the next start instead of being lost with the claimed row.

#include <functional>
#include <string>
#include <vector>

#include "foundation/Dev.h"
#include "foundation/Singleton.h"
#include "foundation/tables/RewardTables.h"
#include "ui/IRedDotNotifier.h"

class ChapterManager : public Singleton<ChapterManager>, public IRedDotNotifier {
 public:
  enum class Ladder { Chapter = 0, Level = 1 };  // the table's sheet
  static constexpr const char* kRewardKey = "ChaterRewardReward";  // the catalogue item the mail goods come in
  static inline int chapterGranted = 0;  // chapter rows the server granted this run
  static inline int levelGranted = 0;    // level rows the server granted this run

  bool isInit = false;   // ready; never lowered while the game scene lives
  int chapterIndex = 0;  // chapter rows claimed = the next chapter row to claim (saved)
  int lvIndex = 0;       // the same for level rows (saved)

  int ChapterIndex() const { return chapterIndex; }
  int LvIndex() const { return lvIndex; }

  void Awake() override;  // starts IeInit

  static const std::vector<Entity_chapterReward::Param>& Rows(Ladder ladder);  // empty without the table
  static int Measure(Ladder ladder);  // the normal stage, or the player's level
  int Next(Ladder ladder) const { return ladder == Ladder::Chapter ? chapterIndex : lvIndex; }
  bool Reached(Ladder ladder, int row) const;    // the measure has come to the row's value
  bool Claimable(Ladder ladder, int row) const;  // reached, and the next to claim
  bool AnyClaimable() const;                     // either ladder's next row

  // Claims the next row of the ladder; `onComplete` is called at once with false, then again with the
  // grant's result when the grant routine ends.
  void GetItem(const ChaterReward& reward, std::function<void(bool)> onComplete);
  void GetLvItem(const ChaterReward& reward, std::function<void(bool)> onComplete);

  bool HasRedDot() override;  // the next chapter row is reached
  RedDotType GetRedDotType() override { return RedDotType::ChapterReward; }

  // The grant id of a row, by which the server bounds the grant to that row ({row} is the row's `index`).
  static std::string GrantIdOf(Ladder ladder, int rowIndex);
  static std::string CatItemIdOf(const std::string& gradeName);  // "SR" -> "Cat_SR_Random"; empty if unknown

 private:
  engine::Routine IeInit();
  void Claim(Ladder ladder, const ChaterReward& reward, std::function<void(bool)> onComplete);
  engine::Routine IeGrant(Ladder ladder, int row, ChaterReward reward, std::function<void(bool)> onComplete);
};

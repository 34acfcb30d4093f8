/*
 * Runs claims on the two reward ladders, from the saved index to the grant. A claim takes the next
 * row of its ladder, moves and saves the index, then starts a routine that sends the reward under
 * an id built from the player and the row. Reach is judged by comparing the stage or level with
 * the row's stageIndex, and the badge follows the chapter ladder alone. IeInit has to load the
 * indexes before anyone relies on them, since they stand at 0 until then. A static initialiser
 * also gives the bounded list its filter for claimed chapters.
 */
#include "rewards/ChapterManager.h"

#include <memory>

#include "engine/base/Log.h"
#include "engine/base/TextFormat.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "foundation/CoroutineRunner.h"
#include "foundation/KeyUtil.h"
#include "foundation/ManagerReady.h"
#include "foundation/ObscuredPrefsManager.h"
#include "foundation/TablesReady.h"
#include "foundation/tables/TableManager.h"
#include "growth/LvManager.h"
#include "rewards/ChapterSlot.h"
#include "rewards/KeptGrants.h"
#include "rewards/PlayFabInventory.h"
#include "rewards/RewardGiver.h"
#include "server/ChatUtil.h"
#include "server/PlayFabLogin.h"
#include "stages/StageManager.h"
#include "ui/BlackoutPanel.h"
#include "ui/RedDotManager.h"

namespace {
const std::string& SaveKeyOf(ChapterManager::Ladder ladder) {
  return ladder == ChapterManager::Ladder::Chapter ? KeyUtil::ChapterSaveIndexKey : KeyUtil::LvRewardSaveIndexKey;
}

// A saved index, written as 0 when the key is missing (the first start).
int LoadIndex(const std::string& key) {
  if (!ObscuredPrefsManager::HasKey(key)) {
    ObscuredPrefsManager::Set<int>(key, 0);
    return 0;
  }
  return ObscuredPrefsManager::Get<int>(key, 0);
}

}  // namespace

void ChapterManager::Awake() { StartCoroutine(IeInit(), "IeInit"); }

engine::Routine ChapterManager::IeInit() {
  co_await WaitReady<TableManager>();
  chapterIndex = LoadIndex(KeyUtil::ChapterSaveIndexKey);
  lvIndex = LoadIndex(KeyUtil::LvRewardSaveIndexKey);
  // Both indexes are loaded before the flag and the signal, so a listener that reads Next() gets
  // the saved row and not 0.
  isInit = true;
  ManagerReady<ChapterManager>().Raise(this);
  // The registry is awaited after the ready signal, so a late registry delays the badge but not
  // those waiting for this manager.
  auto registry = WaitReady<RedDotManager>();
  co_await registry;
  RedDotManager::Instance()->RegisterRedDotNotifier(this);
}

// A static empty vector stands in when the table or the ladder's sheet is missing, so callers can
// test size() without a null check. The enum value is the sheet number, so reordering the enum
// would swap the ladders.
const std::vector<Entity_chapterReward::Param>& ChapterManager::Rows(Ladder ladder) {
  static const std::vector<Entity_chapterReward::Param> none;
  const TableManager* tables = TableManager::Instance();
  const auto sheet = static_cast<size_t>(ladder);
  if (!tables || !tables->entityChapterReward || tables->entityChapterReward->sheets.size() <= sheet) return none;
  return tables->entityChapterReward->sheets[sheet].list;
}

int ChapterManager::Measure(Ladder ladder) {
  if (ladder == Ladder::Level) {
    const LvManager* level = LvManager::Instance();
    return level ? level->Lv : 0;
  }
  StageManager* stages = StageManager::Instance();
  return stages ? stages->GetStage(Dev::StageType::Normal) : 0;
}

// A row outside the table counts as not reached, which also covers a finished ladder: with 20 rows
// and an index of 20, 20 < 20 fails and nothing is claimable.
bool ChapterManager::Reached(Ladder ladder, int row) const {
  const auto& rows = Rows(ladder);
  return row >= 0 && row < static_cast<int>(rows.size()) && Measure(ladder) >= rows[static_cast<size_t>(row)].stageIndex;
}

// Equality with Next() keeps the order: with Next() at 3 and the measure past row 5, row 3 is
// claimable while rows 4 and 5 wait.
bool ChapterManager::Claimable(Ladder ladder, int row) const { return row == Next(ladder) && Reached(ladder, row); }

bool ChapterManager::AnyClaimable() const {
  return Claimable(Ladder::Chapter, chapterIndex) || Claimable(Ladder::Level, lvIndex);
}

// The badge shows with the claim button: once the stage has come to the next row's stage.
bool ChapterManager::HasRedDot() { return Claimable(Ladder::Chapter, chapterIndex); }

// Built only from the player id, the ladder and the row's index, so a repeated send carries the
// same id. Player P and index 12 on the chapter ladder give "P-chapter-12".
std::string ChapterManager::GrantIdOf(Ladder ladder, int rowIndex) {
  const PlayFabLogin* login = PlayFabLogin::Instance();
  return (login ? login->playfabId : std::string()) + (ladder == Ladder::Chapter ? "-chapter-" : "-level-") +
         std::to_string(rowIndex);
}

// An unknown name and the None grade both give an empty string, on which IeGrant sends nothing.
std::string ChapterManager::CatItemIdOf(const std::string& gradeName) {
  const auto grade = Dev::Parse<Dev::PetGradeType>(gradeName);
  if (!grade || *grade == Dev::PetGradeType::None) return {};
  return "Cat_" + Dev::ToString(*grade) + "_Random";
}

void ChapterManager::GetItem(const ChaterReward& reward, std::function<void(bool)> onComplete) {
  Claim(Ladder::Chapter, reward, std::move(onComplete));
}

void ChapterManager::GetLvItem(const ChaterReward& reward, std::function<void(bool)> onComplete) {
  Claim(Ladder::Level, reward, std::move(onComplete));
}

void ChapterManager::Claim(Ladder ladder, const ChaterReward& reward, std::function<void(bool)> onComplete) {
  // Read before the index moves, because Next() names the following row afterwards: claiming row 4
  // saves 5 and grants row 4. Claimable() is not tested here, so the caller must have checked the
  // row.
  const int row = Next(ladder);
  (ladder == Ladder::Chapter ? chapterIndex : lvIndex) += 1;
  // Saved before the grant starts, so a slow or failed grant does not make the row claimable
  // again.
  ObscuredPrefsManager::Set<int>(SaveKeyOf(ladder), Next(ladder));
  // onComplete is copied into the routine, not moved, since it is still called below.
  StartCoroutine(IeGrant(ladder, row, reward, onComplete));
  if (onComplete) onComplete(false);
}

// The reward and the callback are taken by value, so they live in the coroutine's frame across a
// suspension, after Claim() has returned.
engine::Routine ChapterManager::IeGrant(Ladder ladder, int row, ChaterReward reward,
                                        std::function<void(bool)> onComplete) {
  BlackoutPanel::Show(true);
  const auto& rows = Rows(ladder);
  const int rowIndex = row < static_cast<int>(rows.size()) ? rows[static_cast<size_t>(row)].index : row;
  // chapterIndex is already one past the claimed row, so claiming row 4 announces chapter 5. The
  // chat upload has its own runner and is not waited for.
  if (ladder == Ladder::Chapter) {
    const PlayFabLogin* login = PlayFabLogin::Instance();
    if (CoroutineRunner* runner = CoroutineRunner::Instance())
      runner->RunCoroutine(ChatUtil::CorUpload(
          engine::Format("{0}님이 <color=green>{1}챕터</color>를 돌파했습니다.", login ? login->displayId : "", chapterIndex),
          ChatType::normal, ""));
  }
  // The mail answer may come after this routine has ended, so the callback shares ownership of the
  // flag. The counter below is static and stays valid just as long.
  auto result = std::make_shared<bool>(false);
  int* granted = ladder == Ladder::Chapter ? &chapterGranted : &levelGranted;
  const auto type = static_cast<Dev::RewardType>(reward.type);
  if (type == Dev::RewardType::SwordItem || type == Dev::RewardType::CostumeItem) {
    // Costumes are bought through the shop's costume purchase, which this game does not have yet.
    engine::Log::Warning("[ChapterManager] no costume purchase for " + reward.itemName);
  } else if (type == Dev::RewardType::CatItem) {
    const std::string item = CatItemIdOf(reward.itemName);
    if (item.empty()) {
      engine::Log::Error("[ChapterManager] a cat row of unknown grade: " + reward.itemName);
    } else {
      // Set by whatever answer comes, so a refusal ends the wait too; the counter and the
      // inventory reload follow a Granted answer alone.
      auto answered = std::make_shared<bool>(false);
      KeptGrants::Send({GrantIdOf(ladder, rowIndex), {item}, {}}, [answered, granted](PlayFabUtil::GrantAnswer a) {
        *answered = true;
        if (a != PlayFabUtil::GrantAnswer::Granted) return;
        ++*granted;
        if (PlayFabInventory* inventory = PlayFabInventory::Instance()) inventory->ReGetUserInventory();
      });
      // The raw pointer holds during the wait because the routine's own shared_ptr keeps the flag
      // alive.
      const bool* polled = answered.get();
      auto wait = engine::WaitUntil([polled] { return *polled; });
      co_await wait;
    }
  } else {
    // The chapter text uses the moved index, so row 4 reads as 5; the level text uses the level
    // the row asks for.
    const std::string desc = ladder == Ladder::Chapter
                                 ? engine::Format("{0}챕터보상", chapterIndex)
                                 : engine::Format("lv.{0}보상", row < static_cast<int>(rows.size()) ? rows[static_cast<size_t>(row)].stageIndex : row);
    const ItemResultData entry(type, engine::BigDouble(reward.count));
    PlayFabUtil::CustomDatas data;
    data[kRewardKey] = RewardGiver::CustomDataOf(desc, entry);
    // The mail box's answer is not waited for; the result is true only when it came first.
    KeptGrants::Send({GrantIdOf(ladder, rowIndex), {kRewardKey}, std::move(data)},
                     [result, granted](PlayFabUtil::GrantAnswer a) {
                       if (a != PlayFabUtil::GrantAnswer::Granted) return;
                       ++*granted;
                       *result = true;
                       if (PlayFabInventory* inventory = PlayFabInventory::Instance()) inventory->ReGetUserInventory();
                     });
  }
  BlackoutPanel::Show(false);
  if (onComplete) onComplete(*result);
}

// ---- what the bounded list asks of the chapter list: it hides the completed chapters, before the current one
namespace {
// Initialised for its side effect: the comma operator makes the constant true after the filter is
// set. The first function gives the first chapter to keep, 7 when rows 0 to 6 are claimed, or 0 to
// hide nothing. The second picks out chapter rows, so level rows are not matched.
[[maybe_unused]] const bool kServesLists = (ItemControllerLimited::rowFilter = {
  [] {
    if (!ChapterSlot::hideCompletedItems || !engine::FindObjectOfType<ChapterSlot>()) return 0;
    const ChapterManager* chapters = ChapterManager::Instance();
    return chapters ? chapters->chapterIndex : 0;
  },
  [](const SlotItem& row) { return dynamic_cast<const ChapterSlot*>(&row) != nullptr; }}, true);
}  // namespace

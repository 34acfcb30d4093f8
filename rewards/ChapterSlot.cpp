/*
 * Draws the rows of the reward ladders and claims them. Init() writes the number and the reward
 * and ends in State(), which asks ChapterManager how far the ladder has come and sets the text,
 * bar, badge and button. Claim() runs State() again, hands the reward to the manager and redraws
 * from the completion. The shared base does this work, while the two row types supply the ladder
 * and the wording. Stage transitions, and level-ups for level rows, run Init() again, so the rows
 * need no polling.
 */
#include "rewards/ChapterSlot.h"

#include <algorithm>

#include "engine/base/TextFormat.h"
#include "engine/core/GameObject.h"
#include "foundation/EventManager.h"
#include "foundation/FormatHelper.h"
#include "foundation/tables/TableManager.h"
#include "growth/LvManager.h"
#include "stages/StageFlowManager.h"
#include "ui/AlarmPopup.h"
#include "ui/LocalizationManager.h"
#include "ui/LocalizationUtil.h"

namespace {
// The stage row's description ("1-50"), or "-" for a stage the table has not.
std::string StageExplain(int stage) {
  const TableManager* tables = TableManager::Instance();
  if (!tables || !tables->entityStage || tables->entityStage->sheets.empty()) return "-";
  const auto& rows = tables->entityStage->sheets[0].list;
  return stage >= 0 && stage < static_cast<int>(rows.size()) ? rows[static_cast<size_t>(stage)].explain : "-";
}

// The costume row of that product id in the sheet (0 characters, 1 swords), or none.
const Entity_Costumes::Param* Costume(size_t sheet, const std::string& productId) {
  // The result points into the table's own list, so it is good only while that list stays
  // unchanged.
  const TableManager* tables = TableManager::Instance();
  if (!tables || !tables->entityCostumes || tables->entityCostumes->sheets.size() <= sheet) return nullptr;
  for (const auto& row : tables->entityCostumes->sheets[sheet].list)
    if (row.productID == productId) return &row;
  return nullptr;
}
}  // namespace

// ---- what the two rows share

void RewardLadderSlot::SetEvent() {
  SlotItem::SetEvent();
  // The guards here and below let SetEvent() run again without adding a second listener; a doubled
  // click listener would run Claim() twice for one press. If the flow manager is absent now, a
  // later call can still subscribe.
  if (getBtn && clickId_ == 0) clickId_ = getBtn->onClick.AddListener([this] { Claim(); });
  if (StageFlowManager* flow = StageFlowManager::Instance(); flow && !transition_)
    transition_ = flow->OnStageTransition().AddListener(this, [this](const StageData&) { Init(); });
}

// The managers hold these listeners, which capture the row, so they must go with it. levelUp_ is
// removed here for both row types, though only LvRewardSlot sets it.
void RewardLadderSlot::OnDestroy() {
  if (StageFlowManager* flow = StageFlowManager::Instance()) flow->OnStageTransition().RemoveListener(transition_);
  if (LvManager* level = LvManager::Instance()) level->LvUpEvent.RemoveListener(levelUp_);
}

// An index outside the ladder gives null, which the callers treat as nothing to show or claim.
const Entity_chapterReward::Param* RewardLadderSlot::Row() const {
  const auto& rows = ChapterManager::Rows(Ladder());
  return slotIdx >= 0 && slotIdx < static_cast<int>(rows.size()) ? &rows[static_cast<size_t>(slotIdx)] : nullptr;
}

std::string RewardLadderSlot::RewardText(const ChaterReward& reward) {
  const std::string head = LocalizationManager::Text("Reward") + ":";
  switch (static_cast<Dev::RewardType>(reward.type)) {
    case Dev::RewardType::SwordItem:
    case Dev::RewardType::CostumeItem: {
      // Swords are looked up in sheet 1 and other costumes in sheet 0; a product id the sheet does
      // not have is shown as it stands.
      const size_t sheet = static_cast<Dev::RewardType>(reward.type) == Dev::RewardType::SwordItem ? 1 : 0;
      const Entity_Costumes::Param* costume = Costume(sheet, reward.itemName);
      return head + (costume ? costume->Kname() : reward.itemName);
    }
    case Dev::RewardType::CatItem: return head + reward.itemName;
    default: return head + FormatHelper::Format(engine::BigDouble(reward.count), 2, true);
  }
}

float RewardLadderSlot::Progress() const {
  const auto& rows = ChapterManager::Rows(Ladder());
  const Entity_chapterReward::Param* row = Row();
  if (!row) return 0;
  // The bar runs from the previous row's value to this one's: with 50 before, 100 here and a
  // measure of 70, it fills (70 - 50) / (100 - 50) = 0.4. The first row has none before it and
  // starts from 1.
  const int prev = slotIdx == 0 ? 1 : rows[static_cast<size_t>(slotIdx - 1)].stageIndex;
  // Two equal values would divide by zero below.
  if (prev == row->stageIndex) return 0;
  const float fill = static_cast<float>(ChapterManager::Measure(Ladder()) - prev) / static_cast<float>(row->stageIndex - prev);
  // Rows further ahead come out negative and are held at 0.
  return std::clamp(fill, 0.0f, 1.0f);
}

void RewardLadderSlot::Init() {
  const Entity_chapterReward::Param* row = Row();
  // The badge and the button are hidden before the row test, so a slot without a row shows
  // neither.
  if (redDotGo) redDotGo->SetActive(false);
  if (getBtn) getBtn->gameObject()->SetActive(false);
  if (!row) return;
  if (idxTmp) idxTmp->SetText(IdxText(*row));
  const ChaterReward& reward = row->chaterReward;
  if (rewardTmp) rewardTmp->SetText(RewardText(reward));
  if (rewardImg) {
    const auto type = static_cast<Dev::RewardType>(reward.type);
    const bool costume = type == Dev::RewardType::SwordItem || type == Dev::RewardType::CostumeItem;
    // Costumes use the product id as sprite name, cats share one box picture, and other rewards
    // use the name of their type.
    rewardImg->SetSprite(costume ? reward.itemName : type == Dev::RewardType::CatItem ? "catGachaBox" : Dev::ToString(type));
  }
  State();
}

// With Next() at 5, rows 0 to 4 are claimed. The result is true for any reached, unclaimed row, so
// a reached row 7 also shows its button; Claim() tests the order separately.
bool RewardLadderSlot::State() {
  const Entity_chapterReward::Param* row = Row();
  const ChapterManager* chapters = ChapterManager::Instance();
  if (!row || !chapters) return false;
  const bool reached = chapters->Reached(Ladder(), slotIdx);
  const bool claimed = slotIdx < chapters->Next(Ladder());
  if (desc) desc->SetText(DescText(*row, reached, claimed));
  // Reached rows are filled outright, since Progress() gives 0 when two neighbouring rows share a
  // value.
  if (stageSliderImg) stageSliderImg->SetFillAmount(reached ? 1.0f : Progress());
  if (redDotGo) redDotGo->SetActive(reached && !claimed);
  if (getBtn) getBtn->gameObject()->SetActive(reached && !claimed);
  return reached && !claimed;
}

void RewardLadderSlot::Claim() {
  const Entity_chapterReward::Param* row = Row();
  ChapterManager* chapters = ChapterManager::Instance();
  if (!row || !chapters) return;
  // State() redraws while it tests, so an outdated button is corrected too. Only an unreached row
  // gets the toast; a claimed one ends silently.
  if (!State()) {
    if (!chapters->Reached(Ladder(), slotIdx)) AlarmPopup::Show(NotYetText(*row), AlarmPopupType::Temporary, 2);
    return;
  }
  if (slotIdx != chapters->Next(Ladder())) return;  // a later row waits for the ones before it
  // The manager calls the completion twice, the second time perhaps after the row is gone, hence
  // the Ref and its null test. The result is ignored, because the index has already moved and
  // Init() draws the row as claimed from that.
  engine::Ref<RewardLadderSlot> self(this);
  auto done = [self](bool) {
    if (RewardLadderSlot* slot = self.get()) {
      if (slot->getBtn) slot->getBtn->gameObject()->SetActive(false);
      slot->Init();
    }
  };
  if (Ladder() == ChapterManager::Ladder::Chapter) chapters->GetItem(row->chaterReward, done);
  else chapters->GetLvItem(row->chaterReward, done);
  // Raised without waiting for the server's answer.
  if (EventManager* bus = EventManager::Instance()) bus->event_SlotUpgradeEvent.Invoke();
}

// ---- the chapter row

void ChapterSlot::SetHideCompletedItems(bool hide) {
  // Set before the lists refresh, because their row filter reads this flag. Each slot then climbs
  // its parents to the nearest list and stops there.
  hideCompletedItems = hide;
  for (ChapterSlot* slot : engine::FindObjectsOfType<ChapterSlot>())
    for (engine::Transform* up = slot->transform().parent(); up; up = up->parent())
      if (auto* list = up->gameObject()->GetComponent<ItemControllerLimited>()) {
        list->SetScrollValue(list->originalMax);
        list->RefreshAll();
        break;
      }
}

std::string ChapterSlot::IdxText(const Entity_chapterReward::Param& row) const {
  // Pads to two digits, so index 7 reads "07".
  return engine::Format("{0:00}", row.index);
}

std::string ChapterSlot::DescText(const Entity_chapterReward::Param& row, bool reached, bool claimed) const {
  if (reached) return LocalizationManager::Text(claimed ? "Completed" : "ClaimReward");
  return LocalizationManager::Text("StageMove") + StageExplain(row.stageIndex);
}

std::string ChapterSlot::NotYetText(const Entity_chapterReward::Param& row) const {
  return "스테이지" + StageExplain(row.stageIndex) + "에 가능합니다.";
}

// ---- the level row

void LvRewardSlot::SetEvent() {
  RewardLadderSlot::SetEvent();
  // Guarded like the shared listeners, so a repeated call does not subscribe twice.
  if (LvManager* level = LvManager::Instance(); level && !levelUp_)
    levelUp_ = level->LvUpEvent.AddListener(this, [this] { Init(); });
}

std::string LvRewardSlot::IdxText(const Entity_chapterReward::Param& row) const {
  return engine::Format("lv.{0}", row.stageIndex);
}

// The state is ignored: the row lists its stats whether or not it is reached or claimed, one to a
// line, and is empty when the row has none.
std::string LvRewardSlot::DescText(const Entity_chapterReward::Param& row, bool, bool) const {
  std::string text;
  for (const LvReward& stat : row.lvRewardList)
    text += engine::Format("{0}: {1}\n", LocalizationUtil::GetKoreanStatName(static_cast<Dev::EStatType>(stat.type)), stat.value);
  return text;
}

std::string LvRewardSlot::NotYetText(const Entity_chapterReward::Param& row) const {
  return engine::Format("lv.{0}에 가능합니다.", row.stageIndex);
}

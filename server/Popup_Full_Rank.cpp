/*
 * Draws the ranking window: a stage, a damage and a cat tab, each with a recycled list, the
 * player's own place and a reward timer. Opening it shows the stage tab, turns the blackout on and
 * runs IeLoad, which waits for the loader and then redraws the lists and the visible own panel.
 * Rows and own panels read the shared LeaderData, so it has to be filled before a redraw can show
 * anything new. Reward texts come from the rank table through RowFor and RewardsOf, and a claim
 * goes from the own panel to RankRewardManager. Build creates the pages in RankType order, which
 * the tab index relies on.
 */
#include "server/Popup_Full_Rank.h"

#include <algorithm>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/base/TextFormat.h"
#include "engine/ui/RecyclingListView.h"
#include "engine/ui/RectTransform.h"
#include "foundation/EventManager.h"
#include "foundation/FormatHelper.h"
#include "foundation/MissionUtil.h"
#include "foundation/Pooling.h"
#include "foundation/TimeManager.h"
#include "foundation/tables/TableManager.h"
#include "growth/EquipManager.h"
#include "pets/PetManager.h"
#include "rewards/PoolReturn.h"
#include "rewards/RankRewardManager.h"
#include "server/DamageScoreUtil.h"
#include "server/LeaderData.h"
#include "server/PlayFabLogin.h"
#include "server/RankDataLoader.h"
#include "server/RankUtil.h"
#include "ui/AlarmPopup.h"
#include "ui/BlackoutPanel.h"
#include "ui/UiBuilder.h"

using engine::AnchorPreset;
using engine::Color;
using engine::PivotPreset;
using engine::RectTransform;

// ---- what the rows and the panel read

const EntityRankReward::Param* RankView::RowFor(int rank) {
  // Both ends of a band belong to it, and the first matching row wins: a row with rankMin 4 and
  // rankMax 10 serves ranks 4 to 10. Null means that the table is not there or that no band holds
  // the rank. The pointer leads into the table itself, so use it at once and do not store it.
  const TableManager* tables = TableManager::Instance();
  if (!tables || !tables->entityRankReward || tables->entityRankReward->sheets.empty()) return nullptr;
  for (const auto& row : tables->entityRankReward->sheets[0].list)
    if (row.rankMin <= rank && rank <= row.rankMax) return &row;
  return nullptr;
}

std::optional<std::vector<RewardStringData>> RankView::RewardsOf(const EntityRankReward::Param& row) {
  // With exceptions switched off, broken JSON gives a discarded value, which is not an array and
  // so ends as nullopt.
  const nlohmann::json list = nlohmann::json::parse(row.reward, nullptr, false);
  if (!list.is_array()) return std::nullopt;
  std::vector<RewardStringData> rewards;
  for (const nlohmann::json& item : list) {
    // The object test must come first, because value() throws on anything else. A missing key
    // yields a null value and fails the type test, and a count such as 1.5 is refused as well. One
    // bad item rejects the whole list, so a caller never sees part of a reward; an empty array is
    // valid and gives an empty list.
    if (!item.is_object() || !item.value("type", nlohmann::json()).is_string() ||
        !item.value("count", nlohmann::json()).is_number_integer())
      return std::nullopt;
    rewards.push_back({item["type"].get<std::string>(), item["count"].get<int>()});
  }
  return rewards;
}

// Tells three cases apart: no band for the rank, unreadable reward data, and a reward list. A
// damage reward stays on one line, so type "Dia" with count 100 reads "<sprite name=Dia> Dia x
// 100"; the other tabs break the line after the sprite.
std::string RankView::RowRewardText(RankType type, int rank) {
  const EntityRankReward::Param* row = RowFor(rank);
  if (!row) return "보상 없음";
  const auto rewards = RewardsOf(*row);
  if (!rewards) return "보상 데이터 오류";
  std::string text;
  for (const RewardStringData& r : *rewards)
    text += engine::Format("<sprite name={0}>{1}{2} x {3}", r.type, type == RankType::Damage ? " " : "\n", r.type, r.count);
  const size_t begin = text.find_first_not_of(" \n");
  const size_t end = text.find_last_not_of(" \n");
  // An empty reward list leaves no text, and substr must not be called with npos as its start.
  return begin == std::string::npos ? std::string() : text.substr(begin, end - begin + 1);
}

std::string RankView::StageText(int stage) {
  const TableManager* tables = TableManager::Instance();
  if (!tables || !tables->entityStage || tables->entityStage->sheets.empty()) return "-";
  const auto& rows = tables->entityStage->sheets[0].list;
  // The stage number is used directly as the row index, so 0 is the first row; a number outside
  // the table reads "-".
  return stage >= 0 && stage < static_cast<int>(rows.size()) ? rows[static_cast<size_t>(stage)].explain : "-";
}

std::string RankView::OwnName() {
  const PlayFabLogin* login = PlayFabLogin::Instance();
  // Empty when there is no login object. Callers test for that before comparing names, so that a
  // nameless entry is not taken for the player.
  return login ? login->displayId : std::string();
}

// Puts the player's live cat place into the shared list. Take a list of A (rank 1, score 300), B
// (2, 200) and C (3, 100), and a live place 2 with score 250. The entry goes in before B, the
// stable sort by rank keeps it before B although both have rank 2, and the renumbering gives A 1,
// own 2, B 3, C 4. An empty list stays empty, and RankSlot::GetData handles that case itself.
void RankView::MergeLiveCat() {
  auto& players = LeaderData::CatPetSlotRankingData.players;
  const std::optional<RankData>& mine = LeaderData::MyCatRankData;
  if (!mine || players.empty()) return;
  // Rows call this on each redraw, so an entry that is already listed must not be added again.
  if (std::any_of(players.begin(), players.end(), [&](const auto& p) { return p.playFabId == mine->PlayFabId; })) return;
  PetSlotRankingPlayerData entry;
  entry.rank = mine->Idx;
  entry.playFabId = mine->PlayFabId;
  entry.displayName = mine->DisplayName;
  entry.statisticValue = mine->Score;
  if (const PetManager* cats = PetManager::Instance()) entry.petSlots = cats->GetMyPetSlotData();
  // The first strictly lower score marks the spot, so on a tie the live entry goes behind the
  // others.
  auto at = std::find_if(players.begin(), players.end(), [&](const auto& p) { return p.statisticValue < mine->Score; });
  players.insert(at, std::move(entry));
  std::stable_sort(players.begin(), players.end(), [](const auto& a, const auto& b) { return a.rank < b.rank; });
  if (players.size() > static_cast<size_t>(Popup_Full_Rank::kRows)) players.resize(Popup_Full_Rank::kRows);
  // Two entries can share a rank after the insert, so the places are counted again from 1. This
  // runs after the cut to kRows.
  for (size_t i = 0; i < players.size(); ++i) players[i].rank = static_cast<int>(i) + 1;
}

// ---- cells

namespace {
// A frame colour per grade, E to UR; higher grades share the last.
constexpr engine::Color kGradeColors[] = {{0.3f, 0.3f, 0.36f, 1}, {0.35f, 0.5f, 0.35f, 1}, {0.3f, 0.45f, 0.7f, 1},
                                          {0.5f, 0.35f, 0.7f, 1},  {0.75f, 0.55f, 0.2f, 1}, {0.8f, 0.3f, 0.3f, 1},
                                          {0.85f, 0.4f, 0.6f, 1},  {0.9f, 0.75f, 0.3f, 1},  {0.4f, 0.85f, 0.85f, 1},
                                          {0.95f, 0.95f, 0.95f, 1}};
}  // namespace

// Equipment is switched at the strip that holds the cells, cats cell by cell. ShowEquip hides the
// background of an empty equipment cell, and switching those backgrounds here would bring it back.
// The cat cells hang directly on the row, so switching their parent would hide the whole row.
void RankCells::Use(bool equipment) {
  for (const Cell& c : equip)
    if (c.bg) c.bg->transform().parent()->gameObject()->SetActive(equipment);
  for (const Cell& c : pets)
    if (c.bg) c.bg->gameObject()->SetActive(!equipment);
}

void RankCells::ShowEquip(const std::optional<ItemLevels>& levels) {
  // The order is fixed: it matches the cells made by BuildCells and the number in the sprite name.
  // A hat of grade 3, for example, goes to cell 1 with "Equip_1_" plus the name of grade 3.
  // Missing levels count as 0 and hide all the cells.
  const int grades[] = {levels ? levels->sword : 0, levels ? levels->hat : 0,    levels ? levels->robe : 0,
                        levels ? levels->top : 0,   levels ? levels->bottom : 0, levels ? levels->gloves : 0,
                        levels ? levels->shoes : 0};
  for (size_t i = 0; i < equip.size() && i < std::size(grades); ++i) {
    const int grade = grades[i];
    // The range is checked before the cast, so that ToString gets only grades the enum has.
    const bool filled = grade > 0 && grade != static_cast<int>(Dev::EquipItemGradeType::None) &&
                        grade < EnumCount<Dev::EquipItemGradeType>();
    const std::string name = filled ? Dev::ToString(static_cast<Dev::EquipItemGradeType>(grade)) : "";
    if (equip[i].img) {
      equip[i].img->gameObject()->SetActive(filled);
      if (filled) equip[i].img->SetSprite("Equip_" + std::to_string(i) + "_" + name);
    }
    if (equip[i].bg) {
      equip[i].bg->gameObject()->SetActive(filled);
      if (filled) equip[i].bg->SetColor(kGradeColors[std::clamp(grade, 0, 9)]);
    }
    if (equip[i].text) {
      equip[i].text->gameObject()->SetActive(filled);
      equip[i].text->SetText(filled ? "<sprite name=\"" + name + "\">" : "");
    }
  }
}

void RankCells::ShowPets(const std::vector<PetSlotInfo>& slots) {
  for (size_t i = 0; i < pets.size(); ++i) {
    // slotIndex is text, so it is compared as text: "2" fills cell 2. If two entries carry the
    // same index, the first is shown.
    const auto slot = std::find_if(slots.begin(), slots.end(), [&](const PetSlotInfo& s) { return s.slotIndex == std::to_string(i); });
    const bool filled = slot != slots.end();
    if (pets[i].img) {
      pets[i].img->gameObject()->SetActive(filled);
      if (filled) pets[i].img->SetSprite("Cat_" + std::to_string(slot->petGroupIdx));
    }
    // An empty cat slot keeps its background in the lowest colour, so the free place stays
    // visible, unlike an empty equipment cell.
    if (pets[i].bg) pets[i].bg->SetColor(filled ? kGradeColors[std::clamp(slot->petGradeIdx, 0, 9)] : kGradeColors[0]);
    if (pets[i].text) {
      pets[i].text->gameObject()->SetActive(filled);
      pets[i].text->SetText(filled ? engine::Format("Lv.{0}", slot->level) : "");
    }
  }
}

namespace {
// MyEquip and MyDeck read what the player wears right now, so the own entry shows a change before
// the ranking data does.
std::optional<ItemLevels> MyEquip() {
  const EquipManager* equip = EquipManager::Instance();
  return equip ? std::optional<ItemLevels>(equip->GetMyItemLevels()) : std::nullopt;
}
std::vector<PetSlotInfo> MyDeck() {
  const PetManager* cats = PetManager::Instance();
  return cats ? cats->GetMyPetSlotData() : std::vector<PetSlotInfo>{};
}
// Damage scores are stored compressed and must be expanded before formatting; level sums are plain
// numbers.
std::string Damage(int score) { return FormatHelper::Format(DamageScoreUtil::Decompress(score), 2, false); }
std::string LevelSum(int value) { return FormatHelper::Format(engine::BigDouble(value), 2, true); }
}  // namespace

// ---- a row

void RankSlot::Empty() {
  if (idxTmp) idxTmp->SetText("");
  if (descTmp) descTmp->SetText("-Empty-");
  if (stageNumTmp) stageNumTmp->SetText("");
  if (rankRewardTmp) rankRewardTmp->SetText("");
  cells.ShowEquip(std::nullopt);
  cells.ShowPets({});
}

void RankSlot::GetData() {
  cells.Use(rankType != RankType::Cat);
  // A negative slotIdx is treated as the first row, since the cast to an unsigned type would turn
  // it into a huge index.
  const size_t row = static_cast<size_t>(std::max(0, slotIdx));
  const std::string me = RankView::OwnName();
  auto show = [this](int rank, const std::string& name, const std::string& value) {
    if (idxTmp) idxTmp->SetText(RankUtil::GetOrdinal(rank));
    if (descTmp) descTmp->SetText(name);
    if (stageNumTmp) stageNumTmp->SetText(value);
    if (rankRewardTmp) rankRewardTmp->SetText(RankView::RowRewardText(rankType, rank));
  };
  switch (rankType) {
    case RankType::Stage: {
      const auto& players = LeaderData::RankingData.players;
      if (row >= players.size()) return Empty();
      const RankingPlayerData& p = players[row];
      show(p.rank, p.displayName, "Stage: " + RankView::StageText(p.statisticValue));
      // The player's row is recognised by display name and shows the live equipment in place of
      // the levels stored with the ranking.
      cells.ShowEquip(!me.empty() && p.displayName == me ? MyEquip() : std::optional<ItemLevels>(p.itemLevels));
      return;
    }
    case RankType::Damage: {
      const auto& list = LeaderData::DamageRankData;
      if (row >= list.size()) return Empty();
      show(list[row].Idx, list[row].DisplayName, "총데미지: " + Damage(list[row].Score));
      // A damage entry brings no equipment to this row, so the cells are emptied; otherwise a
      // reused row would keep old ones.
      cells.ShowEquip(std::nullopt);
      return;
    }
    case RankType::Cat: {
      // Merge before reading: it can insert, sort and cut the shared list, so an element reference
      // taken earlier would no longer be valid.
      RankView::MergeLiveCat();
      const auto& players = LeaderData::CatPetSlotRankingData.players;
      if (row < players.size()) {
        const PetSlotRankingPlayerData& p = players[row];
        show(p.rank, p.displayName, "합산레벨: " + LevelSum(p.statisticValue));
        cells.ShowPets(!me.empty() && p.displayName == me ? MyDeck() : p.petSlots);
        return;
      }
      const std::optional<RankData>& mine = LeaderData::MyCatRankData;
      // Covers a list without this row, above all an empty one, which the merge leaves alone. With
      // an empty list and a live place of 3, the row with slotIdx 2 shows the player and the
      // others read as empty.
      if (mine && mine->Idx == slotIdx + 1) {
        show(mine->Idx, mine->DisplayName, "합산레벨: " + LevelSum(mine->Score));
        cells.ShowPets(MyDeck());
        return;
      }
      return Empty();
    }
  }
}

// ---- the own panel

void MyRankSlot::OnEnable() {
  // An id of 0 means not yet subscribed, so enabling the panel again does not add a second
  // listener that would claim twice on one press.
  if (rewardBtn && clickId_ == 0) clickId_ = rewardBtn->onClick.AddListener([this] { GetReward(); });
  if (EventManager* bus = EventManager::Instance(); bus && !refresh_)
    refresh_ = bus->event_SlotUpgradeEvent.AddListener(this, [this] { GetData(); });
  GetData();
}

// Both listeners capture this panel, so they are removed while it is hidden; the id and the handle
// are reset so that OnEnable can subscribe again.
void MyRankSlot::OnDisable() {
  if (rewardBtn && clickId_ != 0) rewardBtn->onClick.RemoveListener(clickId_);
  clickId_ = 0;
  if (EventManager* bus = EventManager::Instance()) bus->event_SlotUpgradeEvent.RemoveListener(refresh_);
  refresh_ = {};
}

// Used when there is no place to show. The damage tab tells the player to play the dungeon first,
// the others say that there is no reward.
void MyRankSlot::EmptyForm() {
  if (idxTmp) idxTmp->SetText("-위");
  if (descTmp) descTmp->SetText("이름: " + RankView::OwnName());
  if (stageNumTmp) stageNumTmp->SetText(rankType == RankType::Stage ? "스테이지: -" : "데미지: -");
  if (rewardTmp) rewardTmp->SetText(rankType == RankType::Damage ? "던전플레이 후\n보상" : "보상 없음");
  cells.ShowEquip(std::nullopt);
}

void MyRankSlot::RewardText(int rank) {
  const RankRewardManager* rewards = RankRewardManager::Instance();
  // Reset before anything else, so each early return below leaves nothing to claim: GetReward pays
  // only an amount above 0.
  myReward = engine::BigDouble(0);
  if (rewards && rewards->Taken(rankType)) {
    if (rewardTmp) rewardTmp->SetText("금일보상\n완료");
    return;
  }
  const EntityRankReward::Param* row = RankView::RowFor(rank);
  if (!row) {
    if (rewardTmp) rewardTmp->SetText("보상 없음");
    return;
  }
  const auto list = RankView::RewardsOf(*row);
  if (!list || list->empty()) {
    if (rewardTmp) rewardTmp->SetText("보상 오류");
    return;
  }
  // The button offers the first reward of the row. With a first entry of type "Dia" and count 100
  // the label ends in "Dia x 100" and myReward becomes 100.
  const RewardStringData& first = list->front();
  if (rewardTmp) rewardTmp->SetText(engine::Format("보상받기\n{0} x {1}", first.type, first.count));
  myReward = engine::BigDouble(first.count);
  myGoods = Dev::Parse<Dev::RewardType>(first.type).value_or(Dev::RewardType::None);
}

// Finds the player's place for this tab and redraws the panel from it. The stage tab can fall back
// on the cached list, matched by name; damage and cats depend on the live record alone. Without a
// place the empty form is shown.
void MyRankSlot::GetData() {
  const std::string me = RankView::OwnName();
  std::optional<RankData> shown;
  std::string value;
  switch (rankType) {
    case RankType::Stage: {
      const auto& players = LeaderData::RankingData.players;
      auto own = std::find_if(players.begin(), players.end(), [&](const auto& p) { return !me.empty() && p.displayName == me; });
      if (own != players.end()) shown = RankData{own->rank, own->playFabId, own->statisticValue, own->displayName};
      // The reward follows the live place (the cached list may be a run of the job behind).
      if (LeaderData::MyStageRankData) shown = LeaderData::MyStageRankData;
      if (shown) value = "스테이지: " + RankView::StageText(shown->Score);
      break;
    }
    case RankType::Damage: {
      if (LeaderData::MyDamageRankData) shown = LeaderData::MyDamageRankData;
      if (shown) value = "데미지: " + Damage(shown->Score);
      break;
    }
    case RankType::Cat: {
      if (LeaderData::MyCatRankData) shown = LeaderData::MyCatRankData;
      if (shown) value = "합산레벨: " + LevelSum(shown->Score);
      break;
    }
  }
  if (!shown) {
    EmptyForm();
    // Must follow EmptyForm, which clears the equipment cells.
    if (rankType != RankType::Cat) cells.ShowEquip(MyEquip());
  } else {
    if (idxTmp) idxTmp->SetText(engine::Format("{0}위", shown->Idx));
    if (descTmp) descTmp->SetText("이름: " + shown->DisplayName);
    if (stageNumTmp) stageNumTmp->SetText(value);
    // The reward is chosen by the shown place, so label and claim agree with the number on the
    // panel.
    RewardText(shown->Idx);
    playerData = shown;
    if (rankType == RankType::Cat) cells.ShowPets(MyDeck());
    else cells.ShowEquip(MyEquip());
  }
  cells.Use(rankType != RankType::Cat);
}

void MyRankSlot::GetReward() {
  if (!playerData) {
    AlarmPopup::Show("랭킹 정보가 없습니다.", AlarmPopupType::Temporary, 2);
    return;
  }
  if (RankRewardManager* rewards = RankRewardManager::Instance(); rewards && myReward > engine::BigDouble(0))
    rewards->GetReward(rankType, myGoods, myReward);
  // Redrawn after the claim: once the manager reports the reward as taken, RewardText shows it as
  // done and sets the amount to 0, so another press claims nothing.
  GetData();
}

// ---- the timer

std::string RewardTimer::TextAt(const engine::DateTime& now) {
  // The span runs to 23:55, today's or, from that moment on, tomorrow's. At 10:00 it is 13:55:00.
  // At 23:57 three minutes of the day remain, and with 23:55 added the label reads 23:58:00.
  constexpr int64_t kRunTicks = (23 * 3600 + 55 * 60) * engine::DateTime::kTicksPerSecond;
  const int64_t ofDay = now.ticks % engine::DateTime::kTicksPerDay;
  const int64_t left = ofDay >= kRunTicks ? engine::DateTime::kTicksPerDay - ofDay + kRunTicks : kRunTicks - ofDay;
  const int64_t seconds = left / engine::DateTime::kTicksPerSecond;
  // Only the hours part of the span shows, so a whole day reads 00:00:00.
  return engine::Format("남은시간: {0:D2}:{1:D2}:{2:D2} 보상은 우편으로 발송됩니다.", seconds / 3600 % 24, seconds / 60 % 60,
                        seconds % 60);
}

void RewardTimer::OnEnable() { StartCoroutine(IeShow(), "IeShow"); }

// Waits for the clock to be initialised and then writes the label once. It does not count down by
// itself; the text is renewed when the timer is enabled again, for example by a tab change.
engine::Routine RewardTimer::IeShow() {
  auto ready = engine::WaitUntil([] {
    const TimeManager* clock = TimeManager::Instance();
    return clock && clock->IsInitialized;
  });
  co_await ready;
  if (timeTmp) timeTmp->SetText(TextAt(TimeManager::Instance()->GetNow()));
}

// ---- the popup

void Popup_Full_Rank::OnEnable() {
  // The popup goes back to a pool and is enabled again on reuse, so the listeners are added only
  // the first time; otherwise one press would run them several times.
  if (!wired_) {
    wired_ = true;
    for (size_t i = 0; i < tabs.size(); ++i)
      if (tabs[i]) tabs[i]->onClick.AddListener([this, i] { ShowTab(static_cast<RankType>(i)); });
    if (closeBtn) closeBtn->onClick.AddListener([this] { ReturnToPool(*this, pooling.get()); });
  }
  ShowTab(RankType::Stage);
  if (load_.IsRunning()) StopCoroutine(load_);
  // Turned on before the routine starts, because IeLoad is what turns it off. In the other order,
  // a load that ended at once would leave the blackout standing.
  BlackoutPanel::Show(true);
  MissionUtil::IncreaseMissionCount(Dev::MissionType::Rank, 1);
  load_ = StartCoroutine(IeLoad(), "IeLoad");
}

void Popup_Full_Rank::OnDisable() {
  // When the window closes during a load, IeLoad does not reach its own switch-off, so the
  // blackout is removed here. The flag keeps a normal close from touching a blackout that may
  // belong to something else.
  if (loading) BlackoutPanel::Show(false);
  loading = false;
}

engine::Routine Popup_Full_Rank::IeLoad() {
  loading = true;
  // The flag is shared with the callback, so an answer that comes after this routine was stopped
  // still writes to valid memory. The wait ends only through that callback, so the loader has to
  // call it after a failure too.
  auto done = std::make_shared<bool>(false);
  RankDataLoader loader;
  loader.Execute([done] { *done = true; });
  const bool* polled = done.get();
  auto wait = engine::WaitUntil([polled] { return *polled; });
  co_await wait;
  loading = false;
  BlackoutPanel::Show(false);
  for (const auto& list : itemControllerLimited)
    if (list) list->RefreshAll();
  // Hidden own panels are skipped because their OnEnable reads the data when their tab is opened.
  // The lists of all tabs are refreshed above, visible or not.
  for (const auto& mine : mySlots)
    if (mine && mine->gameObject()->activeInHierarchy()) mine->GetData();
}

// Activating a page also enables its own panel and timer, so changing tabs redraws both without a
// call from here.
void Popup_Full_Rank::ShowTab(RankType type) {
  shown_ = type;
  for (size_t i = 0; i < pages.size(); ++i)
    if (pages[i]) pages[i]->SetActive(static_cast<int>(i) == static_cast<int>(type));
}

namespace {
constexpr Color kSheet{0.1f, 0.11f, 0.17f, 0.97f};
constexpr Color kRow{0.2f, 0.26f, 0.4f, 1};
constexpr Color kTab{0.22f, 0.38f, 0.72f, 1};
constexpr float kRowHeight = 130;

// Seven equipment cells and six cat cells in a strip.
void BuildCells(RectTransform* parent, RankCells& cells, engine::Vector2 at) {
  // Seven cells of 54 at steps of 58 leave gaps of 4 and make the strip 406 wide. The push order
  // below is the index that ShowEquip and ShowPets use.
  RectTransform* strip = UiBuilder::Place("Cells", parent, AnchorPreset::MiddleRight, PivotPreset::MiddleRight, {7 * 58.0f, 56}, at);
  for (int i = 0; i < 7; ++i) {
    RectTransform* cell = UiBuilder::Place("Equip" + std::to_string(i), strip, AnchorPreset::MiddleLeft, PivotPreset::MiddleLeft,
                                           {54, 54}, {58.0f * static_cast<float>(i), 0});
    RankCells::Cell c;
    c.bg = UiBuilder::Panel(cell, Color{0.3f, 0.3f, 0.36f, 1});
    RectTransform* img = UiBuilder::Place("img", cell, AnchorPreset::StretchAll, PivotPreset::MiddleCenter, {-8, -8}, {0, 0});
    c.img = UiBuilder::Panel(img, Color::white());
    c.img->showLabel = c.bg->showLabel = false;
    c.text = UiBuilder::RichLabel(cell, "", 18);
    cells.equip.push_back(c);
  }
  // The cats are placed from the right edge: with at.x = -10 the last one sits at -10 and the
  // first at -10 - 58 * 5 = -300. They are children of the row, not of the strip, so they stay
  // visible when RankCells::Use hides the strip.
  for (int i = 0; i < 6; ++i) {
    RectTransform* cell = UiBuilder::Place("Pet" + std::to_string(i), parent, AnchorPreset::MiddleRight, PivotPreset::MiddleRight,
                                           {54, 54}, {at.x - 58.0f * static_cast<float>(5 - i), at.y});
    RankCells::Cell c;
    c.bg = UiBuilder::Panel(cell, Color{0.3f, 0.3f, 0.36f, 1});
    RectTransform* img = UiBuilder::Place("img", cell, AnchorPreset::StretchAll, PivotPreset::MiddleCenter, {-8, -8}, {0, 0});
    c.img = UiBuilder::Panel(img, Color::white());
    c.img->showLabel = c.bg->showLabel = false;
    c.text = UiBuilder::Label(cell, "", 18);
    cells.pets.push_back(c);
  }
}

engine::Text* Field(RectTransform* parent, const char* name, engine::Vector2 size, engine::Vector2 at, float font,
                    engine::TextAlign align = engine::TextAlign::Left) {
  RectTransform* rect = UiBuilder::Place(name, parent, AnchorPreset::TopLeft, PivotPreset::TopLeft, size, at);
  return UiBuilder::RichLabel(rect, "", font, align);
}

engine::GameObject* BuildRow(engine::Transform& content, RankType type) {
  engine::GameObject* go = engine::GameObject::Create<RectTransform>("RankSlot", &content);
  // Inactive until the type and the texts are set, so that nothing runs on a half-built row when
  // it is enabled.
  go->SetActive(false);
  auto* rect = static_cast<RectTransform*>(&go->transform());
  rect->SetSizeDelta({-40, kRowHeight});  // the list stretches it across, less the margins
  // A gap between the rows: the background is a little shorter than the row.
  UiBuilder::Panel(UiBuilder::Place("Back", rect, AnchorPreset::StretchAll, PivotPreset::MiddleCenter, {0, -10}, {0, 0}), kRow)
      ->SetRaycastTarget(false);
  auto* slot = go->AddComponent<RankSlot>();
  slot->rankType = type;
  slot->idxTmp = Field(rect, "idxTmp", {110, 60}, {10, -30}, 34, engine::TextAlign::Center);
  slot->descTmp = Field(rect, "descTmp", {330, 56}, {130, -6}, 32);
  slot->stageNumTmp = Field(rect, "stageNumTmp", {330, 56}, {130, -62}, 28);
  slot->rankRewardTmp = Field(rect, "rankRewardTmp", {250, 110}, {470, -6}, 24);
  BuildCells(rect, slot->cells, {-10, 0});
  go->SetActive(true);
  return go;
}
}  // namespace

// Builds the three pages from one loop. The loop number is the RankType value as well as the index
// into tabs, pages, lists and own panels, so a new type needs its name at the same position.
void Popup_Full_Rank::Build(engine::GameObject& go) {
  auto& rect = static_cast<RectTransform&>(go.transform());
  rect.SetSizeDelta({1200, 1040});
  UiBuilder::Panel(&rect, kSheet);
  auto* popup = go.AddComponent<Popup_Full_Rank>();
  RectTransform* title = UiBuilder::Place("Title", &rect, AnchorPreset::HorStretchTop, PivotPreset::TopCenter, {0, 100}, {0, 0});
  UiBuilder::Caption(title, "랭킹", "Rankings", 48)->SetBold(true);
  const std::pair<const char*, const char*> names[] = {{"스테이지", "Stage"}, {"데미지", "Damage"}, {"고양이", "Cats"}};
  for (int i = 0; i < 3; ++i) {
    const auto type = static_cast<RankType>(i);
    engine::Button* tab = UiBuilder::Button(&rect, "Btn_RankTab" + std::to_string(i), "", AnchorPreset::TopLeft, {300, 76},
                                            {200 + 320.0f * static_cast<float>(i), -128}, kTab, 0.3f);
    UiBuilder::Caption(&tab->transform(), names[i].first, names[i].second, 32)->SetBold(true);
    popup->tabs.push_back(tab);
    RectTransform* page = UiBuilder::Place("RankPage" + std::to_string(i), &rect, AnchorPreset::TopCenter, PivotPreset::TopCenter,
                                           {1140, 860}, {0, -172});
    // Pages start hidden; ShowTab opens the first one when the popup is enabled.
    page->gameObject()->SetActive(false);
    popup->pages.push_back(page->gameObject());
    RectTransform* timer = UiBuilder::Place("RewardTimer", page, AnchorPreset::TopCenter, PivotPreset::TopCenter, {1100, 44}, {0, 0});
    auto* timerLabel = timer->gameObject()->AddComponent<RewardTimer>();
    timerLabel->timeTmp = UiBuilder::Label(timer, "", 26);
    // A page is 860 high. The list covers 46 to 626 from its top and the own panel 630 to 850, so
    // a change to either height needs the other adjusted. At 130 a row, between four and five rows
    // are visible at once.
    RectTransform* view = UiBuilder::Place("List", page, AnchorPreset::TopCenter, PivotPreset::TopCenter, {1140, 580}, {0, -46});
    UiBuilder::Panel(view, Color{0.06f, 0.07f, 0.11f, 1});
    // The type is captured by value, because the loop variable is gone by the time a row is built
    // later.
    popup->itemControllerLimited.push_back(ItemControllerLimited::Build(
        *view, kRowHeight, kRows, [type](engine::Transform& content) { return BuildRow(content, type); }));
    // The own place under the list.
    RectTransform* mine = UiBuilder::Place("MyRankSlot", page, AnchorPreset::BottonCenter, PivotPreset::BottomCenter, {1140, 220}, {0, 10});
    UiBuilder::Panel(mine, Color{0.25f, 0.3f, 0.5f, 1});
    // MyRankSlot reads its type and button in OnEnable, so the object stays off until both are
    // set.
    mine->gameObject()->SetActive(false);
    auto* slot = mine->gameObject()->AddComponent<MyRankSlot>();
    slot->rankType = type;
    slot->idxTmp = Field(mine, "idxTmp", {160, 60}, {16, -20}, 38, engine::TextAlign::Center);
    slot->descTmp = Field(mine, "descTmp", {420, 50}, {190, -10}, 32);
    slot->stageNumTmp = Field(mine, "stageNumTmp", {420, 48}, {190, -62}, 30);
    // The x position is the button's centre: 190 + 330 / 2 = 355, which lines its left edge up
    // with the texts at 190.
    slot->rewardBtn = UiBuilder::Button(mine, "rewardBtn", "", AnchorPreset::BottomLeft, {330, 96}, {190 + 165, 58},
                                        Color{0.85f, 0.6f, 0.1f, 1}, 0.3f);
    slot->rewardTmp = UiBuilder::RichLabel(&slot->rewardBtn->transform(), "", 26);
    BuildCells(mine, slot->cells, {-16, 20});
    mine->gameObject()->SetActive(true);
    popup->mySlots.push_back(slot);
  }
  popup->closeBtn = UiBuilder::Button(&rect, "Btn_Close", "X", AnchorPreset::TopRight, {84, 84}, {-54, -52},
                                      Color{0.7f, 0.2f, 0.2f, 1}, 0.5f);
  auto* pooling = ::AddUiPooling(go);
  // The close button hands this component to ReturnToPool, so it is stored with the popup.
  popup->pooling = pooling;
}

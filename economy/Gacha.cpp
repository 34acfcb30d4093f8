/*
 * Turns weight lists into random picks, either through a WeightedRandomizer keyed by index or
 * through DrawIndex, which walks plain floats. Cats, stones and lucky boxes are granted through
 * RewardDropData as they are drawn, while the idle boxes, RuletteInit and the pet option only
 * report indexes. A lucky box with a cat row goes through the cat draw, which does the granting.
 * The equipment roll fills one shared scratch item, compares it with the worn piece, then gives
 * the slot machine a copy or sells it. Queues reach callbacks by reference and should be read or
 * copied there.
 */
#include "economy/Gacha.h"

#include <algorithm>
#include <memory>

#include "economy/SlotMachineManager.h"
#include "economy/WeightedRandomizer.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "foundation/CoroutineRunner.h"
#include "foundation/DropItem.h"
#include "foundation/EnumNames.h"
#include "foundation/EventManager.h"
#include "foundation/GoodsManager.h"
#include "foundation/KeyUtil.h"
#include "foundation/MissionUtil.h"
#include "foundation/ObjectCreator.h"
#include "foundation/tables/TableManager.h"
#include "growth/EquipManager.h"
#include "growth/EquipTableResolver.h"
#include "growth/LvManager.h"
#include "growth/UpgradeManager.h"
#include "pets/PetManager.h"
#include "rewards/PassAchManager.h"
#include "rewards/PetDataJson.h"
#include "rewards/RewardDropData.h"
#include "server/ChatUtil.h"
#include "stages/StageManager.h"
#include "ui/CanvasSystem.h"
#include "ui/PopupManager.h"
#include "ui/Popup_SleepMode.h"

namespace GameLogic {

namespace {
// The artifact types of one kind whose level is below `cap`, in type order, with each type's stone.
struct StoneCandidates {
  // The two vectors run in parallel: entry j of `stones` belongs to entry j of `types`, so both
  // must be pushed together.
  std::vector<int> types;
  std::vector<Dev::RewardType> stones;
};

// A template because the two artifact kinds keep different record and table types. A record at the
// cap is left out: with a cap of 10, level 9 stays in and level 10 does not. Without a table row
// the type is still listed, with None as its stone.
template <class Records, class Table>
StoneCandidates Below(const Records& records, const Table* table, int cap) {
  StoneCandidates out;
  const auto* sheet = table && !table->sheets.empty() ? &table->sheets[0] : nullptr;
  for (const auto& record : records) {
    if (record.Lv() >= cap) continue;
    const auto* row = sheet ? sheet->TryGetParam(record.statType) : nullptr;
    out.types.push_back(record.statType);
    out.stones.push_back(row ? static_cast<Dev::RewardType>(row->currencyType) : Dev::RewardType::None);
  }
  return out;
}

// Reads the levels afresh on each call, so an upgrade made between two draws is taken into
// account. Any kind other than Artifact is read as the transcendent one, which is why CanDraw
// answers for Pet before coming here.
StoneCandidates CandidatesOf(Dev::GachaType kind) {
  const UpgradeManager* upgrades = UpgradeManager::Instance();
  const TableManager* tables = TableManager::Instance();
  if (!upgrades) return {};
  if (kind == Dev::GachaType::Artifact)
    return Below(upgrades->ArtfactsDatas(), tables ? tables->entityArtifacts.get() : nullptr, Gacha::kArtifactCap);
  return Below(upgrades->TranscendentArtifactsDatas(), tables ? tables->entityTranscendentArtifacts.get() : nullptr,
               Gacha::kTranscendentArtifactCap);
}

// The stone draw both artifact kinds share: evenly among the candidates, one stone each into the wallet.
void DrawStones(Dev::GachaType kind, int count, const std::function<void(Gacha::IndexQueue&)>& callback) {
  const StoneCandidates candidates = CandidatesOf(kind);
  // With every type at its cap nothing is granted and the callback does not run; CanDraw tells the
  // caller this beforehand.
  if (candidates.types.empty()) return;
  WeightedRandomizer<int> picker;
  const double weight = 1.0 / static_cast<double>(candidates.types.size());
  for (size_t j = 0; j < candidates.types.size(); ++j) picker.AddOrUpdateWeight(static_cast<int>(j), weight);
  Gacha::IndexQueue drawn;
  for (int i = 0; i < count; ++i) {
    // The picker returns a position in the candidate list, not an artifact type. With types 2, 5
    // and 7 left, each weighs 1/3 and a pick of 1 means type 5.
    const auto j = static_cast<size_t>(picker.GetNext());
    if (candidates.stones[j] != Dev::RewardType::None) {
      ItemResultData stone(candidates.stones[j], BigDouble(1));
      RewardDropData::ProcessReward(stone);
    } else {
      engine::Log::Error("ArtifactInit: artifact type " + std::to_string(candidates.types[j]) + " has no stone");
    }
    // Pushed even when the stone was missing, so the callback finds exactly `count` entries.
    drawn.push(candidates.types[j]);
  }
  // One count per stone, saved and checked once for the whole draw.
  if (kind == Dev::GachaType::TranscendentArtifacts && count > 0)
    MissionUtil::IncreaseMissionCount(Dev::MissionType::GachaDataArtifacts_Count, count);
  if (callback) callback(drawn);
}
}  // namespace

void Gacha::ArtifactInit(int count, const std::function<void(IndexQueue&)>& callback) {
  DrawStones(Dev::GachaType::Artifact, count, callback);
}

void Gacha::TranscendentInit(int count, const std::function<void(IndexQueue&)>& callback) {
  DrawStones(Dev::GachaType::TranscendentArtifacts, count, callback);
}

// Cats have no level cap to run out of, so they can be drawn at any time; an artifact kind needs
// at least one type below its cap.
bool Gacha::CanDraw(Dev::GachaType kind) {
  return kind == Dev::GachaType::Pet || !CandidatesOf(kind).types.empty();
}

// Subtracts each weight from one random number until the rest falls inside a weight. With weights
// 2, 0, 3 the total is 5; r = 2.5 passes the first row, leaving 0.5, passes the empty one and
// lands in row 2. Negative weights count as 0 in both loops, which must agree or the walk would
// not match the total.
int Gacha::DrawIndex(const std::vector<float>& weights) {
  float total = 0;
  for (float w : weights) total += w > 0 ? w : 0;
  if (total <= 0) return -1;
  float r = engine::Random::Global().Range(0.0f, total);
  for (size_t i = 0; i < weights.size(); ++i) {
    const float w = weights[i] > 0 ? weights[i] : 0;
    // Strictly less, so a row of weight 0 is not hit here even when r has come down to exactly 0.
    if (r < w) return static_cast<int>(i);
    r -= w;
  }
  return static_cast<int>(weights.size()) - 1;  // r landed on the total itself
}

void Gacha::CatInit(int count, const std::vector<float>& probability, const std::function<void(CatQueue&)>& callback) {
  WeightedRandomizer<int> picker;
  for (size_t i = 0; i < probability.size(); ++i) picker.AddOrUpdateWeight(static_cast<int>(i), probability[i]);
  CatQueue drawn;
  // The species the collection holds (fewer than the grade list's ten in the shipped table: a group past
  // them would be drawn and then refused, the cat lost); the grade list's count only before it has loaded.
  const PetManager* pets = PetManager::Instance();
  const int groups = pets && !pets->petGroups.empty() ? static_cast<int>(pets->petGroups.size())
                                                      : Dev::GetEnumCount<Dev::PetGradeType>() - 1;
  for (int i = 0; i < count; ++i) {
    // The group is drawn before the grade; swapping the two would change what a seeded run gives.
    const int group = engine::Random::Global().Range(0, groups);
    const int grade = picker.GetNext();
    RewardDropData::AddCatCopies(PetSlotData(group, static_cast<Dev::PetGradeType>(grade)), 1);
    if (grade > static_cast<int>(Dev::PetGradeType::S))
      if (CoroutineRunner* host = CoroutineRunner::Instance())
        host->RunCoroutine(
            ChatUtil::CorUpload("펫 " + Dev::ToString(static_cast<Dev::PetGradeType>(grade)), ChatType::gacha, ""));
    // Grade first, then group, the reverse of the order PetSlotData takes. Both are plain ints, so
    // a mix-up would compile.
    drawn.emplace(grade, group);
  }
  // The whole draw counted at once: one save and one mission check, not one per cat.
  if (count > 0) MissionUtil::IncreaseMissionCount(Dev::MissionType::GachaDataCat_Count, count);
  if (callback) callback(drawn);
}

// The returned item only describes a cat that CatInit has already put into the collection. Passing
// it to ProcessReward would grant a second one.
std::optional<ItemResultData> Gacha::LuckyBoxCatInit(int luckBoxNum) {
  const TableManager* tables = TableManager::Instance();
  const auto* sheet = tables && tables->entityGachaDataCat ? tables->entityGachaDataCat->SheetAt(luckBoxNum) : nullptr;
  if (!sheet || sheet->gachaProbability.empty()) {
    engine::Log::Warning("LuckyBoxCatInit: no cat draw for lucky box " + std::to_string(luckBoxNum));
    return std::nullopt;
  }
  std::optional<std::pair<int, int>> cat;
  // Capturing the local by reference works because CatInit runs its callback before it returns.
  CatInit(1, sheet->gachaProbability, [&cat](CatQueue& drawn) {
    if (!drawn.empty()) cat = drawn.front();
  });
  if (!cat) return std::nullopt;
  int group = cat->second;
  const PetManager* pets = PetManager::Instance();
  const int groups = pets && !pets->petGroups.empty() ? static_cast<int>(pets->petGroups.size())
                                                      : Dev::GetEnumCount<Dev::GradeType>();
  // These bounds touch only the description handed back; the copy was granted with the values as
  // drawn.
  group = std::clamp(group, 0, groups - 1);
  const auto grade = cat->first >= 0 && cat->first < Dev::GetEnumCount<Dev::PetGradeType>()
                         ? static_cast<Dev::PetGradeType>(cat->first)
                         : Dev::PetGradeType::E;
  return ItemResultData(Dev::RewardType::CatItem, BigDouble(1), PetDataJson::Write(group, grade),
                        PetSlotData(group, grade));
}

// A result of 0 or more names the row drawn, not proof of a reward: the index also comes back when
// the stage row, the box row or its cat draw is missing.
int Gacha::LuckyBoxInit(float per, const std::vector<float>& probability, int luckBoxNum) {
  // The chance is in percent and the limit itself passes: with `per` at 30 a draw of 30 opens a
  // box and 30.5 does not.
  if (engine::Random::Global().Range(0.0f, 100.0f) > per) return -1;
  const int index = DrawIndex(probability);
  if (index < 0) return -1;
  const TableManager* tables = TableManager::Instance();
  StageManager* stages = StageManager::Instance();
  if (!tables || !tables->entityLuck) return index;
  // A negative number means the box of the current normal stage, looked up in the stage table;
  // stage 1 stands in without a StageManager.
  if (luckBoxNum < 0) {
    const int stage = stages ? stages->GetStage(Dev::StageType::Normal) : 1;
    const Entity_Stage::Param* row = tables->entityStage ? tables->entityStage->TryRow(0, stage) : nullptr;
    if (!row) return index;
    luckBoxNum = row->luckBoxNum;
  }
  const Entity_Luck::Param* box = tables->entityLuck->TryRow(luckBoxNum, index);
  if (!box || box->luckReward.empty()) return index;
  // Only the first entry of the row's reward list is granted.
  const auto type = static_cast<Dev::RewardType>(box->luckReward.front().type);
  std::optional<ItemResultData> result;
  if (type == Dev::RewardType::CatItem) {
    result = LuckyBoxCatInit(luckBoxNum);  // granted by the draw: the box counts what it gave
    if (!result) return index;
  } else {
    result.emplace(type, BigDouble(box->luckReward.front().count));
    RewardDropData::ProcessReward(*result);
  }
  // Both branches have granted by now, so the sleep screen and the drop label only display the
  // result.
  if (Popup_SleepMode* sleep = Popup_SleepMode::Shown()) sleep->Init(*result);
  CanvasSystem* canvases = CanvasSystem::Instance();
  // A copy for the lambda to hold by value, so the label's setup does not depend on this call's
  // locals still existing.
  const ItemResultData shown = *result;
  ObjectCreator::CreateUiWithAction<DropItem>(
      KeyUtil::DropItemKey, canvases ? canvases->dropItemTf.get() : nullptr, engine::Vector3::zero(),
      engine::Vector3::one(), [shown](DropItem* label) {
        if (shown.rewardType == Dev::RewardType::CatItem && shown.PetSlotData)
          label->CatInit(shown.PetSlotData->petGroupIdx, shown.PetSlotData->petGradeType, shown.rewardValue);
        else
          label->Init(shown.rewardType, shown.rewardValue);
        if (PopupManager* popups = PopupManager::Instance()) popups->InsertDropItems(label->gameObject());
      });
  return index;
}

// ---- the slot machine's equipment roll and the cost roulettes

int Gacha::RuletteInit(const std::vector<float>& probability) {
  WeightedRandomizer<int> picker;
  for (size_t i = 0; i < probability.size(); ++i)
    picker.AddOrUpdateWeight(static_cast<int>(i), probability[i] > 0 ? probability[i] : 0);
  // A picker that cannot choose throws; here that becomes a warning and -1, so callers must check
  // the index before using it.
  try {
    return picker.GetNext();
  } catch (const WeightedRandomizerError& e) {
    engine::Log::Warning(std::string("RuletteInit: ") + e.what());
    return -1;
  }
}

// One item reused by every equipment roll, so its contents last only until the next one. Copying
// the EquipItem alone still shares its stat data through the pointer.
EquipItem& Gacha::ScratchItem() {
  static EquipItem item;
  return item;
}

// One better stat is enough, even if others are worse: 12 and 5 against a worn 10 and 50 wins on
// the first. An empty slot loses to anything. Equal values do not count, and a stat the worn piece
// lacks is passed over.
bool Gacha::BeatsWorn(const EquipItem& item, const EquipItem* worn) {
  if (!worn || worn->equipItemGradeType == Dev::EquipItemGradeType::None || !worn->equipItemStatData) return true;
  if (!item.equipItemStatData) return false;
  for (const auto& [stat, value] : item.equipItemStatData->data) {
    const auto it = worn->equipItemStatData->data.find(stat);
    if (it != worn->equipItemStatData->data.end() && value > it->second) return true;
  }
  return false;
}

float Gacha::SellFactor(Dev::EquipItemGradeType grade) {
  TableManager* tables = TableManager::Instance();
  // Stands in for the factors when no config is loaded; the result is then 0.
  const std::vector<float> none;
  const std::vector<float>& factors = tables && tables->entityGlobalConfig ? tables->entityGlobalConfig->EquipSellCostValue() : none;
  const auto index = static_cast<size_t>(grade);
  if (index < factors.size()) return factors[index];
  // Once per loaded set of tables (held by handle: a new set may sit where a destroyed one was).
  static engine::Ref<TableManager> warnedFor;
  if (tables && warnedFor.get() != tables) {
    warnedFor = tables;
    engine::Log::Warning("EquipSellCost: no factor for grade " + EnumToString(grade) + "; grade E's is paid");
  }
  return factors.empty() ? 0.0f : factors.front();
}

namespace {
// The slot machine's grade picker for a sheet of weights. Summing the weights as decimals is the dear part of
// a picker, and a press rolls up to ten times: the picker is built once and kept while the weights it was
// built from are those of the sheet rolled by (a new level, or a changed table, builds it again).
WeightedRandomizer<int>& GradePicker(const Entity_SlotGacha::Sheet& sheet) {
  constexpr size_t kGrades = EnumCount<Dev::EquipItemGradeType>() - 1;  // every grade but None
  struct Built {
    std::vector<double> weights;
    WeightedRandomizer<int> picker;
  };
  static Built built;
  static std::vector<double> weights;  // this roll's, kept to spare an allocation a roll
  weights.clear();
  for (size_t g = 0; g < sheet.list.size() && g < kGrades; ++g) weights.push_back(sheet.list[g].per > 0 ? sheet.list[g].per : 0);
  // The first check covers the time before anything is built, when two empty weight lists would
  // otherwise compare equal.
  if (!built.picker.Weights().empty() && weights == built.weights) return built.picker;
  // Replaced whole, not updated in place, so that grades of a longer former sheet cannot linger in
  // the picker.
  built = Built{weights, {}};
  for (size_t g = 0; g < weights.size(); ++g) built.picker.AddOrUpdateWeight(static_cast<int>(g), weights[g]);
  return built.picker;
}
}  // namespace

// Draws type, grade and level in that order, then keeps or sells the item. False means no roll
// took place: no callback, no reward and no mission count, so the caller can tell a failed press
// from a sale.
bool Gacha::RouletteInit(const std::function<void(EquipQueue&)>& callback) {
  static EquipQueue rouletteQueue;
  SlotMachineManager* machine = SlotMachineManager::Instance();
  const int machineLv = machine ? machine->lv : 1;
  const Entity_SlotGacha::Sheet* sheet = SlotMachineManager::GradeSheet(machineLv);
  if (!sheet || sheet->list.empty()) {
    engine::Log::Warning("RouletteInit: no grade weights for slot machine level " + std::to_string(machineLv));
    return false;
  }
  const std::shared_ptr<IRandomizationProvider> source =
      rollProvider ? rollProvider : DefaultRandomizationProvider::Default();
  // Scales a fraction to an index: 0.6 with a count of 4 gives 2.4, hence 2. The clamp covers a
  // source that returns 1 itself, which would otherwise give 4.
  auto uniform = [&source](int count) {  // [0, count)
    const int i = static_cast<int>(source->NextRandomValue() * count);
    return std::clamp(i, 0, count - 1);
  };
  WeightedRandomizer<int>& picker = GradePicker(*sheet);
  // Set on every roll because the picker outlives the call and would go on using the source of an
  // earlier one.
  picker.SetProvider(source);

  while (!rouletteQueue.empty()) rouletteQueue.pop();
  const auto type = static_cast<Dev::EquipType>(uniform(EnumCount<Dev::EquipType>()));
  int gradeValue = 0;
  try {
    gradeValue = picker.GetNext();
  } catch (const WeightedRandomizerError& e) {
    engine::Log::Warning(std::string("RouletteInit: ") + e.what());
    return false;
  }
  const auto grade = static_cast<Dev::EquipItemGradeType>(gradeValue);

  // The scratch item: every stat at 0, the type's row stats at level L, values as the worn item gets them.
  EquipItem& item = ScratchItem();
  if (!item.equipItemStatData) item.equipItemStatData = std::make_shared<EquipItemStatData>();
  // Cleared first, since the scratch item still carries the stats of the roll before.
  item.equipItemStatData->data.clear();
  item.equipItemStatData->keyValue.clear();
  item.SetEquipItemType(type);
  item.index = static_cast<int>(type);
  item.equipItemGradeType = grade;
  const LvManager* player = LvManager::Instance();
  const int playerLv = player ? player->Lv : 1;
  const int rolled = uniform(playerLv > 1 ? playerLv - 1 : 1);  // drawn also at level 1, to keep the order
  // The level stays below the player's own: at level 50 `rolled` is 0 to 48, giving 1 to 49. At
  // levels 1 and 2 the result is 1.
  const int level = playerLv > 1 ? 1 + rolled : 1;
  bool hasRow = false;
  for (int s = 0; s < EnumCount<Dev::EquipItemEstatType>(); ++s) {
    const auto stat = static_cast<Dev::EquipItemEstatType>(s);
    EquipTableResolver::EquipStatMeta meta;
    const bool listed = EquipTableResolver::TryGetStatMeta(type, grade, stat, meta);
    // One listed stat is enough to show that the table has a row for this type and grade.
    hasRow = hasRow || listed;
    item.equipItemStatData->data[stat] = 0;
    item.equipItemStatData->keyValue[stat] = listed ? level : 0;
  }
  item.RebuildStatDataFromTable();

  const EquipManager* equips = EquipManager::Instance();
  const auto slot = static_cast<size_t>(type);
  // Null when the slot lies outside the worn list, which BeatsWorn treats as an empty slot.
  const EquipItem* worn = equips && slot < equips->equipItem.size() ? &equips->equipItem[slot] : nullptr;
  // Queued before the outcome is known, so the callback sees the roll whether the item is kept or
  // sold.
  rouletteQueue.emplace(gradeValue, static_cast<int>(type));
  if (!hasRow) {
    static bool logged = false;
    if (!logged) {
      logged = true;
      engine::Log::Warning("RouletteInit: no equipment row for " + EnumToString(type) + " " + EnumToString(grade) +
                           "; sold at grade E's factor");
    }
    if (machine) machine->GetReward(SellFactor(Dev::EquipItemGradeType::E));
  } else if (BeatsWorn(item, worn)) {
    EquipItem kept = item;
    // The copy above shares the scratch item's stat data. Without data of its own, the kept item
    // would be wiped when the next roll clears the maps.
    kept.equipItemStatData = std::make_shared<EquipItemStatData>(*item.equipItemStatData);
    if (machine) machine->slotItemList.push_back(std::move(kept));
    // Inside the kept branch, so a high grade that loses to the worn piece is sold without a chat
    // line.
    if (grade >= Dev::EquipItemGradeType::R)
      if (CoroutineRunner* host = CoroutineRunner::Instance())
        host->RunCoroutine(ChatUtil::CorUpload(EnumToString(type), ChatType::gacha, EnumToString(grade)));
  } else if (machine) {
    machine->GetReward(SellFactor(grade));
  }
  // By now the item is in slotItemList or its sale has been passed to the machine, so the callback
  // may read the machine's new state.
  if (callback) callback(rouletteQueue);

  MissionUtil::IncreaseMissionCount(Dev::MissionType::SlotMachineCoin_Count, 1);
  if (EventManager* bus = EventManager::Instance()) {
    bus->AchCheckEvent.Invoke(Dev::AchievementType::Ach_SlotMachineCoin_Count);
    bus->DailyQuestEvent.Invoke(Dev::DailyQuestType::Daily_QuestSlotMachineCoin_Count);
  }
  if (PassAchManager* pass = PassAchManager::Instance()) pass->PassAchCheck.Invoke(Dev::PassAchType::Pass_Ach_SlotMachineCoin_Count);
  return true;
}

void Gacha::IdleLuckyBoxInit(float per, int count, const std::vector<float>& probability,
                             const std::function<void(IndexQueue&)>& callback) {
  int hits = 0;
  // One try per kill: 200 kills at `per` 5 give about 10 boxes. With a count of 0 the loop adds
  // nothing and the next line still yields one box.
  for (int i = 0; i < count; ++i) hits += engine::Random::Global().Range(0.0f, 100.0f) <= per ? 1 : 0;
  hits = std::max(hits, 1);
  WeightedRandomizer<int> picker;
  for (size_t i = 0; i < probability.size(); ++i) picker.AddOrUpdateWeight(static_cast<int>(i), probability[i]);
  IndexQueue drawn;
  for (int i = 0; i < hits; ++i) drawn.push(picker.GetNext());
  if (callback) callback(drawn);
}

// Hands the callback a row index into the first sheet. Without a table, or when no row has a
// positive weight, the callback does not run at all, so a caller must not wait for it.
void Gacha::PetOptionInit(const std::function<void(int)>& callback) {
  const TableManager* tables = TableManager::Instance();
  const auto* options = tables ? tables->entityPetOptionItem.get() : nullptr;
  if (!options || options->sheets.empty()) return;
  std::vector<float> weights;
  for (const auto& row : options->sheets[0].list) weights.push_back(static_cast<float>(row.gachaProbability));
  const int row = DrawIndex(weights);
  if (row >= 0 && callback) callback(row);
}

}  // namespace GameLogic

/*
 * Builds the stat, artifact, equipment and cat lines of the growth screens as rich text from the
 * live managers. An artifact or equipment line subscribes when enabled and then raises the same
 * event, so its first text comes through its own listener and the lines already listening refresh
 * with it. Name and value share one row: a line height of zero before the break keeps the
 * right-aligned value level with the name. An artifact line whose manager, row or record is
 * missing keeps its former text.
 */
#include "hud/StatInfoReceivers.h"

#include "engine/base/BigDouble.h"
#include "engine/base/TextFormat.h"
#include "foundation/Admin.h"
#include "combat/StatData.h"
#include "foundation/DataSoManager.h"
#include "foundation/EnumNames.h"
#include "foundation/EventManager.h"
#include "foundation/FormatHelper.h"
#include "foundation/tables/TableManager.h"
#include "growth/EquipManager.h"
#include "growth/UpgradeManager.h"
#include "pets/PetManager.h"
#include "ui/LocalizationManager.h"
#include "ui/LocalizationUtil.h"
#include "ui/UiBuilder.h"

void StatTypeInfoReceiver::Write(const std::string& text) {
  if (engine::Text* label = thisTmp.get()) label->SetText(text);
}

// ---- cats

void CatTypeInfoReceiver::SetTmp() {
  if (!thisTmp) return;
  const PetManager* pets = PetManager::Instance();
  const auto language = LocalizationManager::Current();
  const std::string name = language ? language->GetLocalizedString("Cats Buff") : "Cats Buff";
  // The summed buff is a ratio, so 0.25 is passed on as 25; without a pet manager the line shows
  // the value for 0.
  Write("<align=left>" + name + "<line-height=0%>\n<align=right><color=#00F52E>" +
        FormatHelper::Format(engine::BigDouble(static_cast<double>(pets ? pets->BuffEffectValue() : 0) * 100), 2, false) + "%");
}

// ---- equipment

void EquipTypeInfoReceiver::OnEnable() {
  EventManager* bus = EventManager::Instance();
  if (!bus) return;
  if (!_subscription) _subscription = bus->event_ArtifactsInfoReceiver.AddListener(this, [this] { SetTmp(); });
  // Raised after subscribing, because this call is also what fills this line for the first time.
  bus->event_ArtifactsInfoReceiver.Invoke();
}

void EquipTypeInfoReceiver::OnDisable() {
  if (EventManager* bus = EventManager::Instance(); bus && _subscription)
    bus->event_ArtifactsInfoReceiver.RemoveListener(_subscription);
  // Cleared even when the bus is already gone. The empty handle makes the second call from
  // OnDestroy harmless and lets the next OnEnable subscribe again.
  _subscription = {};
}

void EquipTypeInfoReceiver::SetTmp() {
  if (!thisTmp) return;
  const std::string left = "<align=\"left\">" + LocalizationUtil::GetKoreanStatName(equipItemEstatType);
  const EquipManager* equips = EquipManager::Instance();
  if (!equips || !equips->equipItemStatData) {
    Write(left + "<line-height=0%>\n<align=\"right\"><color=#FF0000>Error</color>");
    return;
  }
  const auto& totals = equips->equipItemStatData->data;
  const auto it = totals.find(equipItemEstatType);
  // The totals are already percentages, unlike the artifact ratios: 12.5 shows as 12.50% with no
  // factor of 100. A stat missing from the map gives a bare 0 without a percent sign.
  const std::string value = it == totals.end() ? "0" : engine::Format("{0:F2}%", it->second);
  Write(left + "<line-height=0%>\n<align=\"right\"><color=#00F52E>" + value + "</color>");
}

void EquipTypeInfoReceiver::BuildTotalLines(engine::GameObject& equipMenu) {
  using engine::AnchorPreset;
  using engine::PivotPreset;
  // Between the slots' two columns and the totals panel.
  auto* column = UiBuilder::Place("EquipTypeInfo", &equipMenu.transform(), AnchorPreset::TopLeft, PivotPreset::TopLeft,
                                  {420, 900}, {830, -140});
  UiBuilder::Panel(column, engine::Color{0.14f, 0.16f, 0.24f, 1})->SetRaycastTarget(false);
  constexpr float kLine = 64;
  // The cast from the counter needs the enum's values to run from 0 without gaps.
  for (int s = 0; s < EnumCount<Dev::EquipItemEstatType>(); ++s) {
    const auto stat = static_cast<Dev::EquipItemEstatType>(s);
    // Rows go down from the top edge, 64 apart after a margin of 16: stat 0 sits at -16, stat 1 at
    // -80, stat 2 at -144. The column is 900 high, so 13 rows fit whole.
    auto* line = UiBuilder::Place("EquipTypeInfo_" + EnumToString(stat), column, AnchorPreset::HorStretchTop,
                                  PivotPreset::TopCenter, {-16, kLine}, {0, -16 - kLine * static_cast<float>(s)});
    // The menu is still inactive, so OnEnable waits until the stat and the label below have been
    // set. In an active menu it would run here, with the default stat and no label.
    auto* receiver = line->gameObject()->AddComponent<EquipTypeInfoReceiver>();
    receiver->equipItemEstatType = stat;
    receiver->thisTmp = UiBuilder::RichLabel(line, "", 22, engine::TextAlign::Left, 0);  // the longest English name beside its value
  }
}

// ---- artifacts

std::string ArtifactsTypeInfoReceiver::Line(const std::string& name, float value) {
  return "<align=\"left\">" + name + "<line-height=0%>\n<align=\"right\"><color=#00F52E>" +
         (engine::BigDouble(value) * engine::BigDouble(100)).ToStringFixed(2) + "%</color>";
}

void ArtifactsTypeInfoReceiver::OnEnable() {
  EventManager* bus = EventManager::Instance();
  if (!bus) return;
  if (!_subscription) _subscription = bus->event_ArtifactsInfoReceiver.AddListener(this, [this] { SetTmp(); });
  bus->event_ArtifactsInfoReceiver.Invoke();
}

void ArtifactsTypeInfoReceiver::OnDisable() {
  if (EventManager* bus = EventManager::Instance(); bus && _subscription)
    bus->event_ArtifactsInfoReceiver.RemoveListener(_subscription);
  _subscription = {};
}

namespace {
// The line of row `index` of a table's sheet 0 with the matching record of the upgrade manager.
template <class Table, class Record>
std::string ArtifactLine(const std::shared_ptr<Table>& table, const std::vector<Record>& records, int index) {
  // The same index picks the sheet row, which gives the name, and the record, which gives the
  // value, so both lists must keep the same order.
  const auto* row = table ? table->TryRow(0, index) : nullptr;
  // An empty string tells the caller to leave the label alone. With 10 records, index 10 is
  // refused here even if the sheet has such a row.
  if (!row || index < 0 || static_cast<size_t>(index) >= records.size()) return {};
  return ArtifactsTypeInfoReceiver::Line(row->NameKor(), records[static_cast<size_t>(index)].GetData(*table));
}
}  // namespace

void ArtifactsTypeInfoReceiver::SetTmp() {
  const UpgradeManager* upgrades = UpgradeManager::Instance();
  const TableManager* tables = TableManager::Instance();
  if (!upgrades || !tables) return;
  if (std::string line = ArtifactLine(tables->entityArtifacts, upgrades->artfactsDatas, ArtifactsType); !line.empty())
    Write(line);
}

void TranscendentArtifactInfoReceiver::OnEnable() {
  EventManager* bus = EventManager::Instance();
  if (!bus) return;
  // Here an old subscription is replaced, where the other lines keep theirs; either way one
  // listener remains however often the line is enabled.
  if (_subscription) bus->event_TranscendentArtifactInfoReceiver.RemoveListener(_subscription);
  _subscription = bus->event_TranscendentArtifactInfoReceiver.AddListener(this, [this] { SetTmp(); });
  bus->event_TranscendentArtifactInfoReceiver.Invoke();
}

void TranscendentArtifactInfoReceiver::OnDisable() {
  if (EventManager* bus = EventManager::Instance(); bus && _subscription)
    bus->event_TranscendentArtifactInfoReceiver.RemoveListener(_subscription);
  _subscription = {};
}

void TranscendentArtifactInfoReceiver::SetTmp() {
  const UpgradeManager* upgrades = UpgradeManager::Instance();
  const TableManager* tables = TableManager::Instance();
  if (!upgrades || !tables) return;
  if (std::string line = ArtifactLine(tables->entityTranscendentArtifacts, upgrades->transcendentArtifactsDatas, Type);
      !line.empty())
    Write(line);
}

// ---- stats

void EStatTypeInfoReceiver::OnEnable() {
  // Nothing is raised here: the first text comes from Start, later ones from the event.
  if (EventManager* bus = EventManager::Instance(); bus && !_subscription)
    _subscription = bus->event_EStatInfoReceiver.AddListener(this, [this] { SetTmp(); });
}

void EStatTypeInfoReceiver::OnDisable() {
  if (EventManager* bus = EventManager::Instance(); bus && _subscription)
    bus->event_EStatInfoReceiver.RemoveListener(_subscription);
  _subscription = {};
}

void EStatTypeInfoReceiver::SetTmp() { Write(StatData::FormatEStatTypeInfo(eStatType)); }

void StatTmpMenu::OnEnable() {
  engine::Text* label = statTmp.get();
  if (!label) return;
  // Written before the checks, so this text stays on the label when something needed below is not
  // there yet.
  label->SetText(LocalizationManager::Text("Hud_Loading"));
  const TableManager* tables = TableManager::Instance();
  const UpgradeManager* upgrades = UpgradeManager::Instance();
  const Admin* admin = Admin::Instance();
  const auto language = LocalizationManager::Current();
  // The size check covers the fixed indexes 0 and 1 used for the two level lines.
  if (!tables || !tables->entityGrowth || !upgrades || upgrades->growthDatas.size() < 2 || !admin ||
      !admin->dataSoManager || !language)
    return;
  // A missing growth row gives an empty name, and the line then shows its value alone.
  auto name = [&](int row) {
    const auto* growth = tables->entityGrowth->TryRow(0, row);
    return growth ? language->GetLocalizedString(growth->nameKey) : std::string();
  };
  const CriticalData& critical = admin->dataSoManager->StatData->criticalData;
  std::string text;
  // Rows 0 and 1 pair a name with a growth level. Rows 2 to 5 take only their name from the table
  // and their value from the critical record, damage ratios before rates, so reordering the sheet
  // would put names beside the wrong values.
  text += engine::Format("{0}{1}\n", name(0), upgrades->growthDatas[0].Lv);
  text += engine::Format("{0}{1}\n", name(1), upgrades->growthDatas[1].Lv);
  text += engine::Format("{0}{1}%\n", name(2), critical._growthCriticalDamageRatio.ToString());
  text += engine::Format("{0}{1}%\n", name(3), critical._growthSsCriticalDamageRatio.ToString());
  text += engine::Format("{0}{1}%\n", name(4), critical._growthCriticalRate.ToString());
  text += engine::Format("{0}{1}%\n", name(5), critical._growthSsCriticalRate.ToString());
  label->SetText(text);
}

/*
 * Draws and drives the affinity screen, one column per species. A column reads its species' kills
 * and affinity level from PetManager and looks up the row one level higher in the affinity table.
 * From that pair it sets the bar, the button, the red dot and the level lines. A kill event or a
 * level-up ends in the same full redraw, so no part of a column is updated alone. BuildScreen
 * assembles the popup once as a UI template and keeps each column inactive until its fields are
 * filled, because the first activation already draws.
 */
#include "pets/Slot_pet_Affinity.h"

// Sections: a level line · a species view · the screen

#include "engine/base/TextFormat.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "foundation/CoroutineRunner.h"
#include "foundation/EnumNames.h"
#include "foundation/ImageSoManager.h"
#include "foundation/PoolSoManager.h"
#include "foundation/Pooling.h"
#include "foundation/tables/TableManager.h"
#include "pets/PetManager.h"
#include "pets/PetSlot.h"
#include "server/ChatUtil.h"
#include "server/PlayFabLogin.h"
#include "ui/ScreenPalette.h"
#include "ui/UiBuilder.h"

using engine::AnchorPreset;
using engine::Color;
using engine::PivotPreset;
using engine::RectTransform;

namespace {
// Returns the first sheet's rows, or null when the manager, the table or its sheets are missing;
// callers treat null as a table without levels. The pointer refers into the table itself, so it is
// fetched anew for each use and not kept.
const std::vector<Entity_Affinity::Param>* Rows() {
  const TableManager* tables = TableManager::Instance();
  if (!tables || !tables->entityAffinity || tables->entityAffinity->sheets.empty()) return nullptr;
  return &tables->entityAffinity->sheets[0].list;
}
}  // namespace

// ---- a level line

std::string AffinitySlotDesc::Desc(const Entity_Affinity::Param& row) {
  // The table holds the bonus as a fraction: a value of 0.5 is shown as 50%.
  return engine::Format("{0} {1}%", row.desc, row.value * 100);
}

// Called again on every redraw, so it only overwrites what the line shows. cur is the species'
// present level, and a row counts as reached when its level is not above it: with cur 3, row 3
// takes the unlocked colour and row 4 the locked one.
void AffinitySlotDesc::Init(const Entity_Affinity::Param& row, int cur, int species) {
  affinityData = row;
  petGroupIdx = species;
  if (engine::Text* label = lvTmp.get()) label->SetText(engine::Format("Lv.{0}", row.lv));
  if (engine::Text* label = descTmp.get()) label->SetText(Desc(row));
  if (engine::Image* back = bgImage.get()) back->SetColor(cur < row.lv ? lockedColor : unlockedColor);
}

// ---- a species view

std::string Slot_pet_Affinity::SpeciesName(int species) {
  // An index outside the grade enum has no name to look up, so its number goes into the key
  // instead: 99 would ask for "catName 99". The range test must come before the cast.
  const bool named = species >= 0 && species < EnumCount<Dev::PetGradeType>();
  return PetViews::LocalText("catName " + (named ? EnumToString(static_cast<Dev::PetGradeType>(species)) : std::to_string(species)));
}

// The click handler is added here and not in OnEnable, so hiding and showing the column does not
// stack a second handler. The button has to be assigned before the object first becomes active.
void Slot_pet_Affinity::Awake() {
  if (engine::Button* button = upgradeBtn.get()) button->onClick.AddListener([this] { Upgrade(); });
}

void Slot_pet_Affinity::OnEnable() {
  if (PetManager* pets = PetManager::Instance()) {
    // Dropping the earlier subscription first keeps one listener per column even if this runs
    // twice without an OnDisable between; two would redraw twice per kill.
    pets->OnKillCountChanged.RemoveListener(_killCount);
    _killCount = pets->OnKillCountChanged.AddListener(this, [this](int species) { OnKillCountChanged(species); });
  }
  // Kills made while the column was disabled raised no redraw here, so everything is read afresh.
  Init();
}

// Clearing the handle leaves nothing stale for the next OnEnable to remove.
void Slot_pet_Affinity::OnDisable() {
  if (PetManager* pets = PetManager::Instance()) pets->OnKillCountChanged.RemoveListener(_killCount);
  _killCount = {};
}

// The event reports kills of any species; the others are ignored, as a redraw touches every level
// line.
void Slot_pet_Affinity::OnKillCountChanged(int species) {
  if (species == petGroupIdx) Init();
}

// Searches by level number, not by position, so the rows may stand in any order. Level 0 finds the
// row of level 1. A gap in the numbers ends the climb: with rows 1, 2 and 4, level 2 has no next
// row and is drawn as the top.
const Entity_Affinity::Param* Slot_pet_Affinity::Next(int lv) const {
  if (const auto* rows = Rows())
    for (const auto& row : *rows)
      if (row.lv == lv + 1) return &row;
  return nullptr;
}

// Redraws the whole column from the current data. The name is set before the checks, so a species
// without a pet group still shows its name while the rest stays as it was.
void Slot_pet_Affinity::Init() {
  if (engine::Text* label = nameTmp.get()) label->SetText(SpeciesName(petGroupIdx));
  PetManager* pets = PetManager::Instance();
  if (!pets || petGroupIdx < 0 || static_cast<size_t>(petGroupIdx) >= pets->petGroups.size()) return;
  const PetGroup& group = pets->petGroups[static_cast<size_t>(petGroupIdx)];
  killCount = group.GetTotalKillCount();
  // A group that has no affinity object yet is drawn as level 0, so its goal is the row of level
  // 1.
  const int lv = group.petAffinity ? group.petAffinity->Lv() : 0;
  engine::Slider* bar = killCountSlider.get();
  engine::Button* button = upgradeBtn.get();
  if (const Entity_Affinity::Param* next = Next(lv)) {
    // The same comparison guards Upgrade; if one changes, the other must too, or the button would
    // be lit for a press that does nothing.
    const bool ready = killCount >= next->killCount;
    if (bar) {
      // A row that asks for 0 kills would give the bar an empty range from 0 to 0, hence the
      // minimum of 1.
      bar->SetRange(0, static_cast<float>(std::max(next->killCount, 1)));
      bar->SetValueWithoutNotify(static_cast<float>(killCount));
    }
    if (engine::Text* label = countTmp.get())
      label->SetText(engine::Format("Lv.{0}   {1} / {2}", lv, killCount, next->killCount));
    if (button) button->SetInteractable(ready);
    if (engine::GameObject* dot = reddotGo.get()) dot->SetActive(ready);
    if (engine::Text* label = upgradeConditionTmp.get()) label->SetText(engine::Format("필요 킬수: {0}", next->killCount));
  } else {
    // No next row: either the top level is reached or the table has no rows. The bar is shown full
    // with a range of its own, since there is no goal to measure against.
    if (bar) {
      bar->SetRange(0, 1);
      bar->SetValueWithoutNotify(1);
    }
    if (engine::Text* label = countTmp.get()) label->SetText(engine::Format("Lv.{0}   {1} / MAX", lv, killCount));
    if (button) button->SetInteractable(false);
    // Nothing is left to take at the top: no dot.
    if (engine::GameObject* dot = reddotGo.get()) dot->SetActive(false);
    if (engine::Text* label = upgradeConditionTmp.get()) label->SetText("최대 레벨 도달");
  }
  PetViews::ShowCat(portImg.get(), nullptr, petGroupIdx, Dev::PetGradeType::None);
  ShowAllAffinityDescs();
}

// Raises the level by one. It checks the index, the next row and a fresh kill count itself and
// does not rely on the button's state or on the last drawn numbers. The total is compared but
// never reduced, so with rows at 100 and 250 kills, a species with 300 can be raised twice in a
// row.
void Slot_pet_Affinity::Upgrade() {
  PetManager* pets = PetManager::Instance();
  if (!pets || petGroupIdx < 0 || static_cast<size_t>(petGroupIdx) >= pets->petGroups.size()) return;
  PetGroup& group = pets->petGroups[static_cast<size_t>(petGroupIdx)];
  PetAffinity* affinity = group.GetPetAffinity();
  if (!affinity) return;
  const Entity_Affinity::Param* next = Next(affinity->Lv());
  killCount = group.GetTotalKillCount();
  if (!next || killCount < next->killCount) return;
  const PlayFabLogin* login = PlayFabLogin::Instance();
  // Built before SetLevel, so the level it announces is the current one plus 1. Without a login
  // the name part is left blank.
  const std::string line = (login ? login->DisplayID() : std::string()) + "님의 " +
                           engine::Format("{0}이 친밀도레벨.{1}를 오픈했습니다.", SpeciesName(petGroupIdx), affinity->Lv() + 1);
  // The upload runs as a coroutine and is not waited for; the level goes up whether or not a
  // runner exists to send the line.
  if (CoroutineRunner* runner = CoroutineRunner::Instance())
    runner->RunCoroutine(ChatUtil::CorUpload(line, ChatType::normal, ""));
  affinity->SetLevel(affinity->Lv() + 1);
  // Must follow SetLevel: the redraw reads the new level, picks the next goal and recolours the
  // lines.
  Init();
}

// Keeps one line object per table row and refills them all. Lines are rebuilt only when their
// number differs from the row count.
void Slot_pet_Affinity::ShowAllAffinityDescs() {
  const auto* rows = Rows();
  const size_t count = rows ? rows->size() : 0;
  RectTransform* parent = slotDescParent.get();
  // Made once per table shape; a kill only redraws their texts.
  if (slotDescInstances.size() != count && parent) {
    // The objects are destroyed before the list is cleared, as the list holds the references
    // needed to reach them.
    for (const engine::Ref<AffinitySlotDesc>& ref : slotDescInstances)
      if (AffinitySlotDesc* line = ref.get()) engine::GameObject::Destroy(line->gameObject());
    slotDescInstances.clear();
    for (size_t i = 0; i < count; ++i) {
      RectTransform* rect = UiBuilder::Place("AffinitySlotDesc_" + std::to_string(i), parent, AnchorPreset::HorStretchTop,
                                             PivotPreset::TopCenter, {-8, 34}, {0, -4 - static_cast<float>(i) * 36});
      engine::GameObject& go = *rect->gameObject();
      // Inactive while its fields are filled, so the component does not wake half built.
      go.SetActive(false);
      auto* line = go.AddComponent<AffinitySlotDesc>();
      line->bgImage = UiBuilder::Panel(rect, line->lockedColor);
      line->bgImage->SetRaycastTarget(false);
      RectTransform* lv = UiBuilder::Place("Lv", rect, AnchorPreset::MiddleLeft, PivotPreset::MiddleLeft, {90, 32}, {6, 0});
      line->lvTmp = UiBuilder::RichLabel(lv, "", 22, engine::TextAlign::Left);
      line->lvTmp->SetColor(Color{0.1f, 0.1f, 0.12f, 1});
      // The level label covers x 6 to 96, so the description starts at 100; being 110 narrower
      // than the line, it ends 10 before the right edge.
      RectTransform* desc = UiBuilder::Place("Desc", rect, AnchorPreset::StretchAll, PivotPreset::MiddleLeft, {-110, 0}, {100, 0});
      line->descTmp = UiBuilder::RichLabel(desc, "", 22, engine::TextAlign::Left);
      line->descTmp->SetColor(Color{0.1f, 0.1f, 0.12f, 1});
      go.SetActive(true);
      slotDescInstances.emplace_back(line);
      ++linesMade;
    }
  }
  PetManager* pets = PetManager::Instance();
  // A negative index turns into a huge size_t and fails the comparison, so it needs no test of its
  // own.
  const PetAffinity* affinity = pets && static_cast<size_t>(petGroupIdx) < pets->petGroups.size()
                                    ? pets->petGroups[static_cast<size_t>(petGroupIdx)].GetPetAffinity() : nullptr;
  const int cur = affinity ? affinity->Lv() : 0;
  // Both limits are needed: without a parent the lines are not rebuilt, and their number may then
  // differ from the row count.
  for (size_t i = 0; i < slotDescInstances.size() && i < count; ++i)
    if (AffinitySlotDesc* line = slotDescInstances[i].get()) line->Init((*rows)[i], cur, petGroupIdx);
}

// ---- the screen: a column per species, scrolled across

Popup_PetAffinity* Popup_PetAffinity::Open() { return PetViews::OpenOnCanvas<Popup_PetAffinity>(kTemplate); }

namespace {
constexpr float kViewW = 330, kViewH = 760;

// Builds one column and returns it active. Columns stand 342 apart (330 wide plus a gap of 12)
// after a margin of 10, so species 2 starts at 694.
Slot_pet_Affinity* BuildView(RectTransform* content, int species) {
  RectTransform* rect = UiBuilder::Place("Slot_pet_Affinity_" + std::to_string(species), content, AnchorPreset::TopLeft,
                                         PivotPreset::TopLeft, {kViewW, kViewH}, {10 + species * (kViewW + 12), -10});
  engine::GameObject& go = *rect->gameObject();
  go.SetActive(false);  // every value is set before the view first wakes
  UiBuilder::Panel(rect, palette::kRow)->SetRaycastTarget(false);
  auto* view = go.AddComponent<Slot_pet_Affinity>();
  // Has to be set before SetActive(true) below, as OnEnable draws the species this index names.
  view->petGroupIdx = species;
  RectTransform* name = UiBuilder::Place("Name", rect, AnchorPreset::HorStretchTop, PivotPreset::TopCenter, {-16, 44}, {0, -6});
  view->nameTmp = UiBuilder::RichLabel(name, "", 30, engine::TextAlign::Center);
  view->nameTmp->SetColor(palette::kGoldText);
  RectTransform* frame = UiBuilder::Place("PortBg", rect, AnchorPreset::TopCenter, PivotPreset::TopCenter, {130, 130}, {0, -54});
  view->portBgImg = UiBuilder::Panel(frame, Color{0.08f, 0.09f, 0.13f, 1});
  view->portBgImg->SetRaycastTarget(false);
  RectTransform* picture = UiBuilder::Place("Port", frame, AnchorPreset::StretchAll, PivotPreset::MiddleCenter, {-16, -16}, {0, 0});
  view->portImg = UiBuilder::Panel(picture, Color::white());
  view->portImg->showLabel = false;
  view->portImg->SetRaycastTarget(false);
  RectTransform* bar = UiBuilder::Place("KillCount", rect, AnchorPreset::HorStretchTop, PivotPreset::TopCenter, {-20, 40}, {0, -194});
  view->killCountSlider = UiBuilder::Bar(bar, Color{0.08f, 0.09f, 0.13f, 1}, Color{0.9f, 0.35f, 0.45f, 1});
  view->countTmp = UiBuilder::RichLabel(bar, "", 22, engine::TextAlign::Center);
  RectTransform* need = UiBuilder::Place("Need", rect, AnchorPreset::HorStretchTop, PivotPreset::TopCenter, {-20, 34}, {0, -238});
  view->upgradeConditionTmp = UiBuilder::RichLabel(need, "", 22, engine::TextAlign::Center);
  view->upgradeBtn = PetViews::LevelUpButton(rect, "Btn_AffinityUp", AnchorPreset::TopCenter, {240, 70}, {0, -312}, view->reddotGo);
  // Starts at 360 and is 400 high, which ends exactly at the column's height of 760. Eleven level
  // lines fit: the last one ends at 4 + 10 * 36 + 34 = 398.
  RectTransform* lines = UiBuilder::Place("Lines", rect, AnchorPreset::TopCenter, PivotPreset::TopCenter, {kViewW - 12, 400}, {0, -360});
  view->slotDescParent = lines;
  go.SetActive(true);
  return view;
}

void BuildScreen(engine::GameObject& go) {
  RectTransform& rect = PetViews::PopupFrame(go, "친밀도", "Affinity");
  auto* screen = go.AddComponent<Popup_PetAffinity>();
  RectTransform* view = UiBuilder::Place("List", &rect, AnchorPreset::TopLeft, PivotPreset::TopLeft, {1700, 800}, {30, -110});
  UiBuilder::Panel(view, Color{0.13f, 0.15f, 0.24f, 1});
  // The mask cuts off the columns that lie outside the 1700 wide window while the content scrolls
  // behind it.
  view->gameObject()->AddComponent<engine::Mask>();
  auto* scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
  scroll->movementType = engine::ScrollRect::MovementType::Clamped;
  scroll->horizontal = true;
  scroll->vertical = false;
  const TableManager* tables = TableManager::Instance();
  // The columns are counted by the sheets of the cat list, one per species, not by PetManager's
  // groups. Without the table the popup opens with no columns.
  const int species = tables && tables->entityNewCatList ? static_cast<int>(tables->entityNewCatList->sheets.size()) : 0;
  // The width follows the columns: five need 10 + 5 * 342 = 1720, a little more than the window's
  // 1700, so scrolling starts there.
  RectTransform* content = UiBuilder::Place("Content", view, AnchorPreset::VertStretchLeft, PivotPreset::TopLeft,
                                            {10 + species * (kViewW + 12), 0}, {0, 0});
  scroll->content = content;
  // Pushed in index order, so slots[s] is the column of species s.
  for (int s = 0; s < species; ++s) screen->slots.emplace_back(BuildView(content, s));
  PetViews::CloseButton(go, rect);
  PetViews::PoolAsUi(go);
}
}  // namespace

// BuildScreen is registered under the same name that Open asks for, so the two must keep sharing
// kTemplate.
void Popup_PetAffinity::RegisterTemplate() { PoolSoManager::RegisterUiTemplate(kTemplate, BuildScreen); }

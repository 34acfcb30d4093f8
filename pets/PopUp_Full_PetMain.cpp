/*
 * Runs the cat screen over data that PetManager owns: it lays out a slot per cat and hands button
 * presses on to the manager, the event bus or another popup. Start builds the grid and stores the
 * screen in the manager, which is also how IsOpen finds it. OnEnable and OnDisable pair the
 * subscriptions, so the buff text and the badges follow events only while the screen is enabled.
 * GetBuffValue is the shared redraw of the buff, reached from Start, from enabling and from the
 * bus events.
 */
#include "pets/PopUp_Full_PetMain.h"

#include "engine/core/GameObject.h"
#include "foundation/FormatHelper.h"
#include "foundation/ObjectCreator.h"
#include "pets/PetManager.h"
#include "pets/PetSlot.h"
#include "pets/Popup_Collpet.h"
#include "pets/Slot_pet_Affinity.h"
#include "ui/CanvasSystem.h"
#include "ui/RedDotManager.h"
#include "ui/UiBuilder.h"
#include "ui/GameScreenHooks.h"

void PopUp_Full_PetMain::Awake() {
  if (engine::Button* b = recommendBtn.get()) b->onClick.AddListener([this] { RecommendDeck(); });
  if (engine::Button* b = autoMergeBtn.get()) b->onClick.AddListener([this] { AllMerge(); });
  if (engine::Button* b = autoUpgradeBtn.get()) b->onClick.AddListener([this] { PetAllAutoLvUp(); });
  if (engine::Button* b = affinityBtn.get()) b->onClick.AddListener([] { Popup_PetAffinity::Open(); });
  if (engine::Button* b = collpetBtn.get()) b->onClick.AddListener([] { Popup_Collpet::Open(); });
}

void PopUp_Full_PetMain::Start() {
  PetManager* pets = PetManager::Instance();
  if (!pets) return;
  // OnEnable compares against this pointer and IsOpen reads it, so neither treats the screen as
  // ready before this line has run.
  pets->popUpFullPetMain = this;
  engine::RectTransform* content = petContentTr.get();
  const float rowH = kSlotH + kSlotGap;
  if (content) {
    // The content must be as tall as its rows for scrolling to reach the last one: five species
    // give 5 * 198 + 16 = 1006.
    content->SetSizeDelta({0, static_cast<float>(pets->petGroups.size()) * rowH + 16});
    for (const PetGroup& group : pets->petGroups) {
      engine::RectTransform* name = UiBuilder::Place("Species_" + std::to_string(group.groupIdx), content,
                                                     engine::AnchorPreset::TopLeft, engine::PivotPreset::TopLeft,
                                                     {kRowLabelW - 8, kSlotH}, {4, -static_cast<float>(group.groupIdx) * rowH});
      const std::string species = Dev::ToString(static_cast<Dev::PetGradeType>(group.groupIdx));
      UiBuilder::Caption(name, PetViews::LocalText("catName " + species), "", 24)->SetColor({0.7f, 0.72f, 0.8f, 1});
    }
  }
  for (const PetGroup& group : pets->petGroups)
    for (const PetItem& item : group.petItem) {
      const int species = item.groupIdx;
      const Dev::PetGradeType grade = item.petGradeType;
      // Columns follow the grade and rows the species, with y going down as negative. Grade 2 of
      // species 1 lands at x = 120 + 2 * 158 = 436, y = -198.
      const engine::Vector2 at{kRowLabelW + static_cast<float>(grade) * (kSlotW + kSlotGap),
                               -static_cast<float>(species) * rowH};
      // The action borrows at, species and grade by reference, so it is valid only while this loop
      // step runs and must not be stored for later.
      ObjectCreator::CreateUiWithAction<PetSlot>(PetSlot::kTemplate, content, engine::Vector3::zero(),
                                                 engine::Vector3::one(), [&](PetSlot* slot) {
                                                   static_cast<engine::RectTransform&>(slot->transform()).SetAnchoredPosition(at);
                                                   slot->Init(species, PetSlotType::normalMode, grade);
                                                   petSlots.emplace_back(slot);
                                                 });
    }
  GetBuffValue();
}

void PopUp_Full_PetMain::OnEnable() {
  // The screen is pooled and enabled many times; clearing first keeps one set of listeners instead
  // of adding another on each enable.
  listeners_.Clear();
  listeners_.Bus(&EventManager::event_Gacha, this, [this] { GetBuffValue(); });
  // A merge can bring a cat of the next grade into the player's hands, and with it its buff. The event
  // also follows every candy level-up, which changes no buff: the hero's stats are recomputed only on a change.
  listeners_.Bus(&EventManager::PetSlotInitEvent, this, [this] {
    if (const PetManager* pets = PetManager::Instance(); pets && pets->PetBuffSum() != pets->BuffEffectValue()) GetBuffValue();
  });
  // On the first enable Start has not registered the screen yet, so the test fails and Start does
  // the first draw itself. Later enables redraw here.
  if (PetManager* pets = PetManager::Instance(); pets && pets->popUpFullPetMain.get() == this) GetBuffValue();
  if (RedDotManager* redDots = RedDotManager::Instance()) {
    redDots->OnRedDotTypeStateChanged.RemoveListener(_redDots);
    _redDots = redDots->OnRedDotTypeStateChanged.AddListener(this, [this](RedDotType type, bool) {
      if (type == RedDotType::PetAffinityGroup_All || type == RedDotType::Collect) ShowRedDots();
    });
  }
  ShowRedDots();
}

void PopUp_Full_PetMain::OnDisable() {
  listeners_.Clear();
  if (RedDotManager* redDots = RedDotManager::Instance()) redDots->OnRedDotTypeStateChanged.RemoveListener(_redDots);
  _redDots = {};
}

// Without a red dot manager both badges are switched off, not left as they were.
void PopUp_Full_PetMain::ShowRedDots() {
  const RedDotManager* redDots = RedDotManager::Instance();
  if (engine::GameObject* dot = affinityRedDot.get())
    dot->SetActive(redDots && redDots->CheckSpecificRedDot(RedDotType::PetAffinityGroup_All));
  if (engine::GameObject* dot = collpetRedDot.get()) dot->SetActive(redDots && redDots->CheckSpecificRedDot(RedDotType::Collect));
}

// The buff is a ratio, so 0.25 is shown as 25 with a percent sign. With no manager or no buff
// label it returns early, before the summary line is touched.
void PopUp_Full_PetMain::GetBuffValue() {
  PetManager* pets = PetManager::Instance();
  engine::Text* label = petBuffDesc.get();
  if (!pets || !label) return;
  label->SetText(PetViews::LocalText("Attack Power") + " : +" +
                 FormatHelper::Format(BigDouble(static_cast<double>(pets->GetPetBuffValue()) * 100), 2, false) + "%");
  if (engine::Text* line = catBuffLine.get()) GameScreenHooks::ShowCatBuffLine(*line);
}

// The tutorial advances on the press itself, whether or not a manager is there to change the deck.
void PopUp_Full_PetMain::RecommendDeck() {
  GameScreenHooks::AdvanceTutorial();
  if (PetManager* pets = PetManager::Instance()) pets->RecommendDeck();
}

// Only raises the event; the levelling is done by whoever listens to it.
void PopUp_Full_PetMain::PetAllAutoLvUp() {
  if (EventManager* bus = EventManager::Instance()) bus->event_PetAllAutoLvUp.Invoke();
}

// Each group is walked in its stored order, so copies that a merge adds to a later cat can still
// be merged in the same pass. The event is raised after the whole pass, when the counts are final.
void PopUp_Full_PetMain::AllMerge() {
  PetManager* pets = PetManager::Instance();
  if (!pets) return;
  for (PetGroup& group : pets->petGroups)
    for (PetItem& item : group.petItem) item.MergePet();
  if (EventManager* bus = EventManager::Instance()) bus->PetSlotInitEvent.Invoke();
  if (const RedDotManager* redDots = RedDotManager::Instance()) redDots->CheckSpecificRedDot(RedDotType::PetMerge);
}

bool PopUp_Full_PetMain::IsOpen() {
  const PetManager* pets = PetManager::Instance();
  const PopUp_Full_PetMain* screen = pets ? pets->popUpFullPetMain.get() : nullptr;
  return screen && screen->gameObject()->activeInHierarchy();
}

PopUp_Full_PetMain* PopUp_Full_PetMain::Open() { return PetViews::OpenOnCanvas<PopUp_Full_PetMain>(kTemplate); }

// A mergeCount of 0 marks a cat that does not merge; without that test, any Count would satisfy
// the comparison. With a mergeCount of 5, four copies answer false and five answer true.
bool PopUp_Full_PetMain::CanMergeAny() {
  const PetManager* pets = PetManager::Instance();
  if (!pets) return false;
  for (const PetGroup& group : pets->petGroups)
    for (const PetItem& item : group.petItem)
      if (item.Table().mergeCount > 0 && item.Count >= item.Table().mergeCount) return true;
  return false;
}

#include "pets/PetsRegistration.h"

#include "combat/CombatModels.h"
#include "foundation/EnumNames.h"
#include "foundation/ImageSoManager.h"
#include "foundation/RunReport.h"
#include "foundation/SceneSteps.h"
#include "ui/CanvasSystem.h"
#include "pets/CallectManager.h"
#include "pets/PetIndicator.h"
#include "pets/PetManager.h"
#include "pets/PetOptionManager.h"
#include "pets/PopUp_Full_PetMain.h"

namespace {
// The screens' cat portraits by species (the picture of each species' field model) and the grade frames
// by grade number, the last (None) an empty one (content/art/ui).
void FillCatSprites() {
  ImageSoManager* images = ImageSoManager::Load(ImageSoManager::kPath);
  if (!images) return;
  if (images->catSpr.empty())
    for (int species = 0;; ++species) {
      const CombatModel* model = CombatModels::Find("cat_" + std::to_string(species) + "_E");
      if (!model) break;
      images->catSpr.push_back(Sprite{model->picture});
    }
  if (images->catFrameSpr.empty())
    for (int grade = 0; grade < EnumCount<Dev::PetGradeType>(); ++grade)
      images->catFrameSpr.push_back(Sprite{"cat_frame_" + EnumToString(static_cast<Dev::PetGradeType>(grade))});
}
}  // namespace

void RegisterPets() {
  // ---- the run report: every cat's kills
  RunReport::Add("cat_kills", [] {
    const PetManager* pets = PetManager::Instance();
    return RunReport::Json(pets ? pets->TotalKillCount() : 0);
  });
  // ---- the run report: owned cats' summed levels
  RunReport::Add("cat_levels", [] {
    const PetManager* pets = PetManager::Instance();
    int levels = 0;
    if (pets)
      for (const PetGroup& group : pets->petGroups)
        for (const PetItem& item : group.petItem)
          if (item.IsOpen()) levels += item.Lv;
    return RunReport::Json(levels);
  });
  // ---- the run report: option rolls, affinity levels, book levels
  RunReport::Add("option_rolls", [] { return RunReport::Json(PetOptionSlot::rollsThisRun); });
  RunReport::Add("affinity_levels", [] {
    const PetManager* pets = PetManager::Instance();
    int levels = 0;
    if (pets)
      for (const PetGroup& group : pets->petGroups)
        if (const PetAffinity* affinity = group.GetPetAffinity()) levels += affinity->Lv();
    return RunReport::Json(levels);
  });
  RunReport::Add("book_levels", [] {
    const CallectManager* book = CallectManager::Instance();
    return RunReport::Json(book ? book->SummedLevels() : 0);
  });
  SceneSteps::AddManager<PetManager>("Game", "PetManager");
  SceneSteps::AddManager<CallectManager>("Game", "CallectManager");
  // ---- the deck slots on the battle screen the interface shell has built
  SceneSteps::Add("Game", [](engine::Scene&) {
    if (CanvasSystem* canvases = CanvasSystem::Instance()) PetIndicator::BuildAll(canvases->canvas.get());
  });
  FillCatSprites();
  PopUp_Full_PetMain::RegisterTemplates();
}

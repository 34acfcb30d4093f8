#include "pets/PetsRegistration.h"

#include "combat/CombatModels.h"
#include "foundation/ImageSoManager.h"
#include "foundation/SceneSteps.h"
#include "pets/CallectManager.h"
#include "pets/PetManager.h"

namespace {
// The screens' cat portraits by species: the picture of each species' field model.
void FillCatSprites() {
  ImageSoManager* images = ImageSoManager::Load(ImageSoManager::kPath);
  if (!images || !images->catSpr.empty()) return;
  for (int species = 0;; ++species) {
    const CombatModel* model = CombatModels::Find("cat_" + std::to_string(species) + "_E");
    if (!model) break;
    images->catSpr.push_back(Sprite{model->picture});
  }
}
}  // namespace

void RegisterPets() {
  SceneSteps::AddManager<PetManager>("Game", "PetManager");
  SceneSteps::AddManager<CallectManager>("Game", "CallectManager");
  FillCatSprites();
}

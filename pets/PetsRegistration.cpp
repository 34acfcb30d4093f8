#include "pets/PetsRegistration.h"

#include "foundation/SceneSteps.h"
#include "pets/CallectManager.h"
#include "pets/PetManager.h"

void RegisterPets() {
  SceneSteps::AddManager<PetManager>("Game", "PetManager");
  SceneSteps::AddManager<CallectManager>("Game", "CallectManager");
}

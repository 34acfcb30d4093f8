#include "pets/PetGroup.h"

#include "foundation/tables/CatTables.h"
#include "foundation/tables/TableManager.h"
// A group and its cats ask the manager that owns them (the deck, the saved state) and the manager builds
// them: the three call each other as the cat data model has them.
#include "pets/PetManager.h"

PetGroup::PetGroup(int species) : groupIdx(species) {
  const TableManager* tables = TableManager::Instance();
  const auto* sheet = tables && tables->entityNewCatList ? tables->entityNewCatList->SheetAt(species) : nullptr;
  const size_t grades = sheet ? sheet->list.size() : 0;
  petItem.resize(grades);
  for (size_t g = 0; g < grades; ++g) petItem[g].Init(species, static_cast<Dev::PetGradeType>(g));
  petAffinity = std::make_unique<PetAffinity>("PetAffinity_" + std::to_string(species));
}

int PetGroup::GetTotalKillCount() const {
  int total = 0;
  for (const PetItem& item : petItem) total += item.killCount;
  return total;
}

bool PetGroup::CanUpgradeAffinity() const {
  const TableManager* tables = TableManager::Instance();
  if (!tables || !tables->entityAffinity || tables->entityAffinity->sheets.empty()) return false;
  const auto& rows = tables->entityAffinity->sheets[0].list;
  if (rows.empty()) return false;
  const int next = (petAffinity ? petAffinity->Lv() : 0) + 1;
  for (const auto& row : rows)
    if (row.lv == next) return GetTotalKillCount() >= row.killCount;
  return false;
}

std::map<AffinityType, float> PetGroup::GetAffinityBonusDict() const {
  return petAffinity ? petAffinity->GetBonusDict() : std::map<AffinityType, float>();
}

void PetGroup::Spawns() {
  for (PetItem& item : petItem) item.SetPet(true);
}

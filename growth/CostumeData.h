#pragma once
// Ownership of one character costume or sword: the first of each is always owned, the others once the
// back end's "Costume" record names them.

#include "foundation/Dev.h"
#include "foundation/EnumNames.h"

class CostumeManager;

// One record shape for both kinds; T is CharacterCostume or SwordCostume.
template <class T>
struct OwnedCostume {
  T type{};
  bool isPurchase = false;
  void Init(T t) {
    type = t;
    LoadServerData();
  }
  bool IsPurchase() const { return isPurchase; }
  void LoadServerData();  // owned: the first value, or a key of the manager's server record
};

struct CostumeData : OwnedCostume<Dev::CharacterCostume> {
  Dev::CharacterCostume GetCharacterCostumeType() const { return type; }
};

struct SwordData : OwnedCostume<Dev::SwordCostume> {
  Dev::SwordCostume GetSwordCostumeType() const { return type; }
};

#pragma once
// A costume (character or sword) granted by name through the back end's "Costume" record, as chapter rewards
// give them: saved, then owned once its record says so. The completion gets false for a name that is no
// costume, a save that did not take, or ownership that did not show within kOwnershipWaitSeconds.

#include <functional>
#include <string>

#include "engine/core/Routine.h"

class PurchaseItem {
 public:
  static constexpr double kOwnershipWaitSeconds = 10;
  static engine::Routine IePurchase(std::string key, std::function<void(bool)> onComplete);
};

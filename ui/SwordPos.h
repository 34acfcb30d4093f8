#pragma once
// On a character model: where the sword attaches.

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

class SwordPos : public engine::Component {
 public:
  engine::Ref<engine::Transform> SwordTr;  // the sword's parent inside the model
};

#pragma once
// A reward view goes back to its pool through its handle; one made without a pool (a test's bare object) is
// only hidden. Its template gives it that handle in the screen pool.

#include "engine/core/GameObject.h"
#include "foundation/Pooling.h"
#include "foundation/UiPooling.h"

inline void ReturnToPool(engine::Component& view, Pooling* link) {
  if (link) link->SetPooling();
  else view.gameObject()->SetActive(false);
}

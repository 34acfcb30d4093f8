#pragma once
// A screen made from a template returns to the interface pool when closed, and closes with every popup.

#include "engine/core/GameObject.h"
#include "foundation/Pooling.h"

inline Pooling* AddUiPooling(engine::GameObject& go) {
  auto* pooling = go.AddComponent<Pooling>();
  pooling->poolingDirectoryType = PoolingDirectoryType::UI;
  return pooling;
}

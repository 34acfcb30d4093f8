/*
 * Returns a list entry to its pool through the object's ::Pooling component, qualified because the
 * method hides that name.
 */
#include "foundation/GoodsItem.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "foundation/Pooling.h"

void GoodsItem::Pooling() {
  if (auto* pooling = gameObject()->GetComponent<::Pooling>()) {
    pooling->SetPooling();
    return;
  }
  engine::Log::Error("GoodsItem \"" + gameObject()->name() + "\" has no Pooling and cannot return to its pool");
}

#pragma once
// On a screen's close button (its click is bound to SetBtn where the screen is built): closes a container's
// children, then the screen itself, each by its own close type.

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "foundation/EnumNames.h"

GAME_ENUM(CloseType, Destroy, Pooling, Hide)
GAME_ENUM(ChildCloseType, Destroy, Pooling, Hide)

class BtnCloseSystem : public engine::Component {
 public:
  CloseType closeType = CloseType::Pooling;
  engine::Ref<engine::Transform> targetTran;  // the screen to close
  bool hasChild = false;
  ChildCloseType childCloseType = ChildCloseType::Pooling;
  engine::Ref<engine::Transform> childTran;   // a container whose children close first

  void SetBtn();  // the children by childCloseType, then the target by closeType; Hide does nothing
};

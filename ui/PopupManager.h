#pragma once
// The reveal queue of dropped-reward labels: queued labels are hidden and shown one after another, the
// first at the end of the current frame, the rest 0.1 s of game time apart. Labels queued while a reveal
// runs are shown by the same run.

#include <deque>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "foundation/Singleton.h"

class PopupManager : public Singleton<PopupManager> {
 public:
  std::deque<engine::Ref<engine::GameObject>> DropItem_q;  // labels waiting, oldest first
  engine::Coroutine dropItemRoutine;                        // the running reveal, or none

  void InsertDropItems(engine::GameObject* item);  // hides the label and queues it

 private:
  engine::Routine IeDropItems(float step);
};

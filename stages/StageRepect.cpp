/*
 * Switches between repeating a stage and breaking through, with the saved flag as the one source
 * of truth. The buttons write the flag and then redraw from it, and the repeat-image event causes
 * the same redraw.
 */
#include "stages/StageRepect.h"

#include "foundation/EventManager.h"
#include "foundation/KeyUtil.h"
#include "foundation/ObscuredPrefsManager.h"
#include "ui/UiBuilder.h"

namespace {
void Show(engine::GameObject* go, bool on) {
  if (go) go->SetActive(on);
}
}  // namespace

void StageRepect::Awake() {
  ObscuredPrefsManager::Set(KeyUtil::BossbreakthroughKey, false);
  Show(onRepectImg ? onRepectImg->gameObject() : nullptr, false);
  Show(repectFx.get(), false);
  Show(nonRepectImg ? nonRepectImg->gameObject() : nullptr, true);
  UiBuilder::Localize(thisTmp.get(), "Stage_Breakthrough");
  if (EventManager* bus = EventManager::Instance()) {
    bus->event_stageRepeatImgEvent.RemoveListener(_stageRepeatImgEvent);
    _stageRepeatImgEvent = bus->event_stageRepeatImgEvent.AddListener(this, &StageRepect::ChangeImg);
  }
  // The click handlers hold this reference instead of a bare pointer: the flag is saved even if
  // the component is gone, and the redraw is skipped.
  engine::Ref<StageRepect> self = this;
  auto setMode = [self](bool breakthrough) {
    ObscuredPrefsManager::Set(KeyUtil::BossbreakthroughKey, breakthrough);
    if (self) self->ChangeImg();
  };
  // A button that already has persistent click events gets no handler here, so one click does not
  // set the mode twice.
  if (engine::Button* b = stageLoopOffBtn.get(); b && b->onClick.GetPersistentEventCount() == 0)
    b->onClick.AddListener([setMode] { setMode(true); });
  if (engine::Button* b = stageLoopOnBtn.get(); b && b->onClick.GetPersistentEventCount() == 0)
    b->onClick.AddListener([setMode] { setMode(false); });
}

void StageRepect::ChangeImg() {
  // Reading the store here lets code elsewhere change the flag and raise the event without passing
  // the mode along.
  const bool breakthrough = ObscuredPrefsManager::Get(KeyUtil::BossbreakthroughKey, false);
  Show(onRepectImg ? onRepectImg->gameObject() : nullptr, breakthrough);
  Show(repectFx.get(), breakthrough);
  Show(nonRepectImg ? nonRepectImg->gameObject() : nullptr, !breakthrough);
  UiBuilder::Localize(thisTmp.get(), breakthrough ? "Stage_Repeat" : "Stage_Breakthrough");
}
